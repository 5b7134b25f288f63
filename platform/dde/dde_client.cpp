// The DDE client over the service sockets of the channel folder, with a recording mode for
// tests. Each transaction waits for its answer, at most dde_wait_ms.
#include "platform/dde/dde_client.h"

#include <chrono>
#include <map>

#include "platform/dde/dde_server.h"
#include "platform/dde/local_socket.h"

namespace mdr {

namespace {

// Holds one conversation at a time with a service over a local socket, or, in recording mode, logs
// the calls and gives preset answers without touching a socket. dde_connect must succeed before an
// execute or request can go out on the socket; transact then sends one message and waits for its
// answer. The state is shared by the whole file: the socket, the reader with its leftover bytes,
// the connected flag and the record. A failed send or a missing answer closes the conversation, so
// the caller has to connect again.
struct dde_record {
    bool on = false;
    std::vector<std::string> calls;
    std::map<std::string, int> errors;
    std::optional<std::string> reply;
};
dde_record record;

using clock_type = std::chrono::steady_clock;

bool connected = false;
local_socket conversation;
dde_frame_reader reader;

int elapsed_ms(clock_type::time_point since) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - since).count());
}

// Logs the call as verb and text, then gives the number preset for that verb, or 0 if there is
// none.
int recorded_answer(const std::string& verb, const std::string& line) {
    record.calls.push_back(verb + " " + line);
    const auto e = record.errors.find(verb);
    return e == record.errors.end() ? 0 : e->second;
}

void close_conversation() {
    conversation.close();
    // Bytes left from the old conversation would otherwise be read as the start of the next one's
    // first message.
    reader = {};
    connected = false;
}

// Sends a message, waiting at most wait_ms for it to leave.
bool send(const std::vector<std::string>& fields, int wait_ms) {
    const std::string bytes = dde_frame(fields);
    if (bytes.empty()) return false;
    return write_local_waiting(conversation, bytes, wait_ms);
}

// The service's answer to the message just sent; none when it did not come in time.
std::optional<std::vector<std::string>> answer(int wait_ms) {
    // The start is taken once, so the limit covers the whole answer however many pieces it comes
    // in. With a limit of 2000 and 1500 ms gone, the next read may wait 500.
    const clock_type::time_point start = clock_type::now();
    std::vector<std::string> fields;
    for (;;) {
        // Buffered bytes are tried before the time is checked, so an answer already received is
        // returned even when no time is left.
        switch (reader.next(fields)) {
            case dde_frame_reader::status::message:
                return fields;
            case dde_frame_reader::status::oversized:
                return std::nullopt;
            case dde_frame_reader::status::more:
                break;
        }
        const int left = wait_ms - elapsed_ms(start);
        std::string bytes;
        if (left <= 0 || read_local_waiting(conversation, bytes, dde_max_message + 4, left) != read_result::bytes)
            return std::nullopt;
        reader.feed(bytes);
    }
}

// One transaction: 0 and the answer's fields, or the error.
int transact(const std::string& verb, const std::string& text, std::vector<std::string>& fields) {
    if (!connected) return dde_no_conversation_error;
    if (!send({verb, text}, dde_wait_ms)) {
        close_conversation();
        return dde_timeout_error;
    }
    std::optional<std::vector<std::string>> got = answer(dde_wait_ms);
    if (!got || got->empty()) {
        // The conversation can't go on after a missed answer: if it came late, it would be taken
        // for the answer to the next message.
        close_conversation();
        return dde_timeout_error;
    }
    fields = std::move(*got);
    // A first field of "0" means the service refused; the conversation stays open for further
    // transactions.
    return fields[0] == "0" ? dde_not_processed_error : 0;
}

}  // namespace

// Connecting, sending the topic and waiting for the answer share wait_ms: if connecting takes 300
// of 2000, the other two steps have 1700 between them. An earlier conversation is closed first,
// even when the new one then fails.
int dde_connect(const std::string& service, const std::string& topic, int wait_ms) {
    if (record.on) {
        const int error = recorded_answer("connect", service + "|" + topic);
        // The flag is kept while recording too, as dde_disconnect depends on it.
        connected = error == 0;
        return error;
    }
    close_conversation();
    if (dde_serves(service)) return dde_no_conversation_error;
    const std::optional<std::string> path = dde_service_socket(service);
    if (!path) return dde_no_conversation_error;
    const clock_type::time_point start = clock_type::now();
    std::optional<local_socket> s = connect_local(*path, wait_ms);
    if (!s) return dde_no_conversation_error;
    conversation = std::move(*s);
    if (!send({dde_verb_connect, topic}, std::max(0, wait_ms - elapsed_ms(start)))) {
        close_conversation();
        return dde_no_conversation_error;
    }
    const std::optional<std::vector<std::string>> got = answer(std::max(0, wait_ms - elapsed_ms(start)));
    if (!got || got->empty() || (*got)[0] == "0") {
        close_conversation();
        return dde_no_conversation_error;
    }
    // Set only once the service has accepted the topic, so transact can't run on a half-made
    // conversation.
    connected = true;
    return 0;
}

int dde_execute(const std::string& command) {
    if (record.on) return recorded_answer("execute", command);
    std::vector<std::string> fields;
    return transact(dde_verb_execute, command, fields);
}

// A result of 0 says only that the message was sent, not that the service carried it out.
int dde_execute_no_wait(const std::string& command, int wait_ms) {
    if (record.on) return recorded_answer("execute", command);
    if (!connected) return dde_no_conversation_error;
    if (!send({dde_verb_execute, command}, wait_ms)) {
        close_conversation();
        return dde_timeout_error;
    }
    return 0;
}

int dde_request(const std::string& item, std::optional<std::string>& text) {
    // Resetting first means that no text from an earlier request survives a failure.
    text.reset();
    if (record.on) {
        const int error = recorded_answer("request", item);
        if (error == 0) text = record.reply;
        return error;
    }
    std::vector<std::string> fields;
    const int error = transact(dde_verb_request, item, fields);
    // An answer with nothing after its status counts as a success without text.
    if (error == 0 && fields.size() > 1) text = fields[1];
    return error;
}

void dde_disconnect() {
    if (record.on) {
        // A disconnect is logged only if a recorded connect succeeded before it, so a second one
        // in a row leaves no entry.
        if (connected) record.calls.push_back("disconnect");
        connected = false;
        return;
    }
    close_conversation();
}

// Switching either way wipes the log, the preset errors and the reply, so presets must be made
// after recording is turned on.
void record_dde_calls(bool on) {
    close_conversation();
    record = {};
    record.on = on;
}

// The number answers every later call of that verb until it is set again or the record is wiped;
// the verbs looked up are "connect", "execute" and "request".
void set_recorded_dde_error(const std::string& verb, int number) { record.errors[verb] = number; }

void set_recorded_dde_reply(std::optional<std::string> reply) { record.reply = std::move(reply); }

// This refers to the live log, so a caller that wants to keep the calls past the next
// record_dde_calls must copy them.
const std::vector<std::string>& recorded_dde_calls() { return record.calls; }

}  // namespace mdr
