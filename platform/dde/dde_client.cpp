// The DDE client over the service sockets of the channel folder, with a recording mode for
// tests. Each transaction waits for its answer, at most dde_wait_ms.
#include "platform/dde/dde_client.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <map>
#include <memory>

#include "platform/dde/dde_server.h"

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
std::unique_ptr<QLocalSocket> conversation;
dde_frame_reader reader;

int recorded_answer(const std::string& verb, const std::string& line) {
    record.calls.push_back(verb + " " + line);
    const auto e = record.errors.find(verb);
    return e == record.errors.end() ? 0 : e->second;
}

void close_conversation() {
    if (conversation) {
        conversation->abort();
        conversation.reset();
    }
    reader = {};
    connected = false;
}

bool send(const std::vector<std::string>& fields) {
    const std::string bytes = dde_frame(fields);
    if (bytes.empty()) return false;
    return conversation->write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

bool wait_written(int wait_ms) {
    QElapsedTimer clock;
    clock.start();
    while (conversation->bytesToWrite() > 0) {
        const qint64 left = wait_ms - clock.elapsed();
        if (left <= 0 || !conversation->waitForBytesWritten(static_cast<int>(left))) return false;
    }
    return true;
}

// The service's answer to the message just sent; none when it did not come in time.
std::optional<std::vector<std::string>> answer(int wait_ms) {
    QElapsedTimer clock;
    clock.start();
    std::vector<std::string> fields;
    for (;;) {
        switch (reader.next(fields)) {
            case dde_frame_reader::status::message:
                return fields;
            case dde_frame_reader::status::oversized:
                return std::nullopt;
            case dde_frame_reader::status::more:
                break;
        }
        const qint64 left = wait_ms - clock.elapsed();
        if (left <= 0 || !conversation->waitForReadyRead(static_cast<int>(left))) return std::nullopt;
        const QByteArray bytes = conversation->read(static_cast<qint64>(dde_max_message + 4));
        reader.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
}

// One transaction: 0 and the answer's fields, or the error.
int transact(const std::string& verb, const std::string& text, std::vector<std::string>& fields) {
    if (!connected) return dde_no_conversation_error;
    if (!send({verb, text})) return dde_timeout_error;
    std::optional<std::vector<std::string>> got = answer(dde_wait_ms);
    if (!got || got->empty()) {
        close_conversation();
        return dde_timeout_error;
    }
    fields = std::move(*got);
    return fields[0] == "0" ? dde_not_processed_error : 0;
}

}  // namespace

int dde_connect(const std::string& service, const std::string& topic, int wait_ms) {
    if (record.on) {
        const int error = recorded_answer("connect", service + "|" + topic);
        connected = error == 0;
        return error;
    }
    close_conversation();
    if (dde_serves(service)) return dde_no_conversation_error;
    const std::optional<std::string> path = dde_service_socket(service);
    if (!path) return dde_no_conversation_error;
    QElapsedTimer clock;
    clock.start();
    conversation = std::make_unique<QLocalSocket>();
    conversation->setReadBufferSize(static_cast<qint64>(dde_max_message + 4));
    conversation->connectToServer(QString::fromLocal8Bit(path->data(), static_cast<qsizetype>(path->size())));
    if (!conversation->waitForConnected(wait_ms) || !send({dde_verb_connect, topic})) {
        close_conversation();
        return dde_no_conversation_error;
    }
    const std::optional<std::vector<std::string>> got = answer(std::max<int>(0, wait_ms - static_cast<int>(clock.elapsed())));
    if (!got || got->empty() || (*got)[0] == "0") {
        close_conversation();
        return dde_no_conversation_error;
    }
    connected = true;
    return 0;
}

int dde_execute(const std::string& command) {
    if (record.on) return recorded_answer("execute", command);
    std::vector<std::string> fields;
    return transact(dde_verb_execute, command, fields);
}

int dde_execute_no_wait(const std::string& command, int wait_ms) {
    if (record.on) return recorded_answer("execute", command);
    if (!connected) return dde_no_conversation_error;
    if (!send({dde_verb_execute, command}) || !wait_written(wait_ms)) {
        close_conversation();
        return dde_timeout_error;
    }
    return 0;
}

int dde_request(const std::string& item, std::optional<std::string>& text) {
    text.reset();
    if (record.on) {
        const int error = recorded_answer("request", item);
        if (error == 0) text = record.reply;
        return error;
    }
    std::vector<std::string> fields;
    const int error = transact(dde_verb_request, item, fields);
    if (error == 0 && fields.size() > 1) text = fields[1];
    return error;
}

void dde_disconnect() {
    if (record.on) {
        if (connected) record.calls.push_back("disconnect");
        connected = false;
        return;
    }
    if (conversation && conversation->state() == QLocalSocket::ConnectedState) {
        conversation->disconnectFromServer();
        if (conversation->state() != QLocalSocket::UnconnectedState) conversation->waitForDisconnected(100);
    }
    close_conversation();
}

void record_dde_calls(bool on) {
    close_conversation();
    record = {};
    record.on = on;
}

void set_recorded_dde_error(const std::string& verb, int number) { record.errors[verb] = number; }

void set_recorded_dde_reply(std::optional<std::string> reply) { record.reply = std::move(reply); }

const std::vector<std::string>& recorded_dde_calls() { return record.calls; }

}  // namespace mdr
