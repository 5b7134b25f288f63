// The service "Mindara" and the hand-over of a later start.
#include "frame/single_instance.h"

#include <chrono>
#include <cstdio>

#include "files/file_state.h"
#include "files/workflow.h"
#include "frame/command_line.h"
#include "frame/frame.h"
#include "platform/dde/dde_channel.h"
#include "platform/dde/dde_client.h"
#include "platform/error.h"
#include "platform/gui/windows.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/strings.h"

namespace mdr {

namespace {

std::string& hand_over_document() {
    static std::string name;
    return name;
}

bool is_our_topic(const dde_event& e) {
    return e.service == dde_service_name && (e.topic == "System" || e.topic == "Open");
}

// A name to open must be a full name on one line: a relative one would be read against
// wherever the running instance happens to stand.
bool openable_name(const std::string& name) {
    if (name.empty() || name.front() != '/') return false;
    for (unsigned char c : name)
        if (c < ' ' || c == 0x7F) return false;
    return true;
}

bool is_current_document(const std::string& name) {
    const std::optional<current_file> current = current_file_name();
    return current && current->full_name == name;
}

void open_handed_over(const std::string& name) {
    if (is_current_document(name)) return;
    open_document_file(name);
    if (std::optional<window_id> frame = only_window(main_inst_)) gui::raise_window(*frame);
}

std::optional<long> run_open_command(const dde_event& e) {
    std::optional<std::string> name = name_to_open(e.text);
    if (!name) return std::nullopt;
    // A document handed over while the user answers a question (the save question of the
    // previous hand-over, say) opens once it is answered: opened inside it, its own question
    // would stack on the first, and the first answer would then act on the wrong document.
    if (gui::modal_open()) {
        gui::post_call_after_modal([text = e.text, name = *name] {
            try {
                open_handed_over(name);
            } catch (const numbered_error& error) {
                report_error("Executing command %s", text, error.number());
            }
        });
        return dde_acknowledged;
    }
    gui::process_pending_events();
    if (is_current_document(*name)) return std::nullopt;
    open_handed_over(*name);
    return dde_acknowledged;
}

std::optional<long> answer_event(const dde_event& e) {
    try {
        return dde_server_eh(e);
    } catch (const numbered_error& error) {
        report_error("Executing command %s", e.text, error.number());
        return std::nullopt;
    } catch (const std::exception&) {
        // Nothing may cross into the toolkit's socket handling; the client sees "not done".
        return std::nullopt;
    }
}

}  // namespace

bool is_command_line_switch(const std::string& command_switch) {
    return command_line_switch_tag(command_switch).has_value();
}

std::string open_command(const std::string& full_name) { return "[open(\"" + full_name + "\")]"; }

std::optional<std::string> open_command_name(const std::string& text) {
    constexpr std::string_view head = "[open(\"";
    if (text.size() < head.size() || ascii_lower(std::string_view(text).substr(0, head.size())) != head)
        return std::nullopt;
    return trim_trailing(std::string_view(text).substr(head.size()), "\")]");
}

std::optional<std::string> name_to_open(const std::string& text) {
    std::optional<std::string> name = open_command_name(text);
    if (!name || !openable_name(*name)) return std::nullopt;
    return name;
}

std::optional<long> dde_server_eh(const dde_event& e) {
    switch (e.kind) {
        case dde_event_kind::connect:
            if (is_our_topic(e)) return dde_accepted;
            return std::nullopt;
        case dde_event_kind::connect_confirm:
            if (is_our_topic(e)) return dde_acknowledged;
            return std::nullopt;
        case dde_event_kind::execute:
            // The switch as received: a client that sends it in capitals is not obeyed.
            if (e.topic == "System") {
                if (std::optional<int> tag = command_line_switch_tag(e.text)) {
                    run_frame_command(*tag, 0);
                    return dde_accepted;
                }
            }
            return run_open_command(e);
        case dde_event_kind::disconnect:
            return 0;
        case dde_event_kind::request:
            return std::nullopt;
    }
    return std::nullopt;
}

void start_dde_service() {
    std::string refusal;
    if (!dde_channel_folder(&refusal)) {
        std::fprintf(stderr, "mindara2003: no single-instance service: %s\n", refusal.c_str());
        return;
    }
    const dde_start_result started = dde_start_service(
        dde_service_name, [](const dde_event& e, std::string&) { return answer_event(e); });
    if (started == dde_start_result::refused)
        std::fprintf(stderr, "mindara2003: no single-instance service: its socket cannot be made\n");
}

void stop_dde_service() { dde_stop_service(); }

bool hand_over_to_running_instance(const std::string& text) {
    using clock = std::chrono::steady_clock;
    const clock::time_point start = clock::now();
    if (dde_connect(dde_service_name, "System", dde_wait_ms) != 0) return false;
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - start).count();
    const int left = std::max(1, dde_wait_ms - static_cast<int>(spent));
    if (const int error = dde_execute_no_wait(text, left)) {
        report_error("Executing command %s", text, error);
        dde_disconnect();
        return false;
    }
    dde_disconnect();
    return true;
}

void set_hand_over_document(std::string full_name) { hand_over_document() = std::move(full_name); }

bool hand_over_start(const std::string& command_line) {
    if (const std::string& name = hand_over_document(); !name.empty()) {
        if (openable_name(name)) return hand_over_to_running_instance(open_command(name));
        // The running instance would refuse the name: the user learns why here, and this
        // start ends as a hand-over would. Without a running instance the start opens it.
        if (dde_connect(dde_service_name, "System", dde_wait_ms) != 0) return false;
        dde_disconnect();
        seams::user_output.error_box(insert_argument("%s cannot be handed to the running Mindara2003: its name holds a line "
                                               "break or another control character.",
                                               name),
                               "Error");
        return true;
    }
    const std::string command_switch = ascii_lower(command_line);
    return is_command_line_switch(command_switch) && hand_over_to_running_instance(command_switch);
}

}  // namespace mdr
