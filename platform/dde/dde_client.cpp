// The DDE client, answering that no service is there until the channel is built.
#include "platform/dde/dde_client.h"

#include <map>

namespace mdr {

namespace {

struct dde_record {
    bool on = false;
    std::vector<std::string> calls;
    std::map<std::string, int> errors;
    std::optional<std::string> reply;
};
dde_record record;

bool connected = false;

int recorded_answer(const std::string& verb, const std::string& line) {
    record.calls.push_back(verb + " " + line);
    const auto e = record.errors.find(verb);
    return e == record.errors.end() ? 0 : e->second;
}

}  // namespace

int dde_connect(const std::string& service, const std::string& topic) {
    if (record.on) {
        const int error = recorded_answer("connect", service + "|" + topic);
        connected = error == 0;
        return error;
    }
    return dde_no_conversation_error;
}

int dde_execute(const std::string& command) {
    if (record.on) return recorded_answer("execute", command);
    return connected ? 0 : dde_no_conversation_error;
}

int dde_request(const std::string& item, std::optional<std::string>& text) {
    text.reset();
    if (record.on) {
        const int error = recorded_answer("request", item);
        if (error == 0) text = record.reply;
        return error;
    }
    return dde_no_conversation_error;
}

void dde_disconnect() {
    if (record.on && connected) record.calls.push_back("disconnect");
    connected = false;
}

void record_dde_calls(bool on) {
    record = {};
    record.on = on;
    connected = false;
}

void set_recorded_dde_error(const std::string& verb, int number) { record.errors[verb] = number; }

void set_recorded_dde_reply(std::optional<std::string> reply) { record.reply = std::move(reply); }

const std::vector<std::string>& recorded_dde_calls() { return record.calls; }

}  // namespace mdr
