// Drag and drop between windows: targets registered with a callback hear the phases of a
// drag over them. Over the program's own windows a drag is carried by looking up the window
// under the cursor; once it leaves them it goes on as a toolkit drag, which other running
// instances (and this one, when the cursor comes back) hear through the incoming handler.
#include "controls/drag_drop.h"

#include <cstdio>
#include <optional>
#include <random>
#include <unordered_map>

#include "controls/drag_drop_wire.h"
#include "platform/gui/drag_drop.h"
#include "shell/state/state_tables.h"
#include "shell/state/text_box_codes.h"

namespace mdr {

namespace {

// The callback of each registered target window; a row whose window is gone is dropped
// when it is next looked at (ids are never given out again).
std::unordered_map<window_id, dd_callback> dd_cb_;
// The window the cursor was over at the last step of the drag this program carries; empty
// between drags.
std::optional<window_id> dd_drag_win_;
// The same for a toolkit drag arriving over our windows, with what the last one carried.
std::optional<window_id> incoming_win_;
window_id incoming_source_ = no_window;
std::string incoming_text_;
// Set when a drag that left the program's windows has ended in the toolkit's loop, which
// delivered its drop (or cancelled it): the caller's dd_drop then has nothing to do.
bool outside_ended_ = false;

// Tells this instance's drags from another's: a random name made once per run.
const std::string& this_instance() {
    static const std::string name = [] {
        std::random_device rd;
        const unsigned long long v = (static_cast<unsigned long long>(rd()) << 32) ^ rd();
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", v);
        return std::string(buf);
    }();
    return name;
}

// A drag whose text would not fit the record other instances accept is refused here too,
// so a text behaves the same wherever it is dropped.
bool text_fits(window_id source, std::int32_t number, const std::string& text) {
    return dd_payload_size({this_instance(), source, number, text}) <= gui::max_drag_payload;
}

// Runs target's callback with the message; false when target has none.
bool deliver(dd_phase phase, window_id target, window_id source, gui::screen_point point, std::int32_t number,
             const std::string& text) {
    auto it = dd_cb_.find(target);
    if (it == dd_cb_.end()) return false;
    if (!gui::is_window(target)) {
        dd_cb_.erase(it);
        return false;
    }
    const dd_callback call = it->second;  // the callback may register again or close its window
    call(dd_mess{phase, target, source, point, number, text});
    return true;
}

// Moving onto target: the window the cursor was over hears that the drag left it, and
// target hears it arrive, once per entry.
void enter_target(std::optional<window_id>& current, window_id target, window_id source, const std::string& text) {
    const bool moved = !current || *current != target;
    if (current && *current != target) deliver(dd_phase::dragend, *current, source, {}, 0, text);
    current = target;
    if (moved) deliver(dd_phase::dragbeg, target, source, {}, 0, text);
}

// A toolkit drag over our windows, from another instance or from this one.
bool hear_incoming(const gui::incoming_drag& d) {
    if (d.phase == gui::incoming_phase::leave) {
        if (incoming_win_) deliver(dd_phase::dragend, *incoming_win_, incoming_source_, {}, 0, incoming_text_);
        incoming_win_.reset();
        return false;
    }
    if (!d.payload) return false;
    std::optional<dd_payload> p = read_dd_payload(*d.payload);
    if (!p) return false;
    // Window ids mean nothing in another instance.
    incoming_source_ = p->instance == this_instance() ? p->source : no_window;
    incoming_text_ = std::move(p->text);
    switch (d.phase) {
        case gui::incoming_phase::enter:
            enter_target(incoming_win_, d.window, incoming_source_, incoming_text_);
            return dd_cb_.contains(d.window) && gui::is_window(d.window);
        case gui::incoming_phase::move:
            enter_target(incoming_win_, d.window, incoming_source_, incoming_text_);
            return deliver(dd_phase::drag, d.window, incoming_source_, d.point, p->number, incoming_text_);
        case gui::incoming_phase::drop:
            incoming_win_.reset();
            return deliver(dd_phase::drop, d.window, incoming_source_, d.point, p->number, incoming_text_);
        case gui::incoming_phase::leave: break;
    }
    return false;
}

}  // namespace

void dd_register(window_id win, dd_callback callback) {
    if (!gui::is_window(win)) return;
    if (dd_cb_.empty()) gui::set_incoming_drag_handler(hear_incoming);
    if (callback)
        dd_cb_[win] = std::move(callback);
    else
        dd_cb_.erase(win);
}

bool dd_drag(window_id source, gui::screen_point point, std::int32_t number, const std::string& text) {
    outside_ended_ = false;
    if (!gui::is_window(source) || !text_fits(source, number, text)) return false;
    const gui::window_under under = gui::window_at(gui::client_to_screen(source, point));
    if (under.over_program) {
        enter_target(dd_drag_win_, under.window, source, text);
        return deliver(dd_phase::drag, under.window, source, under.point, number, text);
    }
    // Beyond our windows the toolkit carries the drag, in its own loop, to the end.
    if (dd_drag_win_) deliver(dd_phase::dragend, *dd_drag_win_, source, {}, 0, text);
    dd_drag_win_.reset();
    gui::run_outside_drag(source, write_dd_payload({this_instance(), source, number, text}));
    outside_ended_ = true;
    return false;
}

void dd_drop(window_id source, gui::screen_point point, std::int32_t number, const std::string& text) {
    if (!textbox_inst_.empty()) {
        gui::release_mouse();
        gui::event e;
        e.kind = gui::event_kind::user;
        e.message = textbox_event::commit;
        gui::send_event(textbox_inst_[textbox_inst_.first()].win, e);
    }
    dd_drag_win_.reset();
    if (outside_ended_) {
        outside_ended_ = false;
        return;
    }
    if (!gui::is_window(source) || !text_fits(source, number, text)) return;
    const gui::window_under under = gui::window_at(gui::client_to_screen(source, point));
    if (under.over_program) deliver(dd_phase::drop, under.window, source, under.point, number, text);
}

}  // namespace mdr
