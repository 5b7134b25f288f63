// The critical path: the network is built from the Links and checked whole (activities, one
// end event, no cycle) before the document changes; then the times, the tags, the report,
// the chart on level 2 (one undo step with its clearing) and the critical marks.
//
// [SECTION] Network   [SECTION] Passes   [SECTION] Report and chart   [SECTION] Writing
#include "compute/critical_path.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/refs.h"
#include "document/undo_records.h"
#include "editing/arrange/arrangement_commands.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "platform/gui/message_box.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"
#include "viewport/invalidation.h"

namespace mdr {

const std::string_view pert_report_header =
    "EVENT1               EVENT2                    DUR       ES       EC       LS       LC    FLOAT";

namespace {

constexpr const char* pert_title = "Computing PERT";
constexpr double max_duration = 1000.0;
constexpr std::uint32_t critical_bit = 4;
constexpr std::int32_t critical_colour = 4;
constexpr std::int32_t chart_level = 2;
constexpr std::int32_t row_height = 40;
constexpr std::int32_t header_gap = 60;
constexpr std::int32_t float_bar_style = 0;     // the bar from the earliest to the latest start
constexpr std::int32_t duration_bar_style = 0x401;  // the bar from the earliest start to its end
constexpr std::int32_t label_x = -1000;
constexpr std::int32_t label_shape = 170;
constexpr std::int32_t label_size = 10;
constexpr std::size_t label_length = 95;

// ---------------------------------------------------------------- [SECTION] Network

struct pert_event {
    std::uint16_t ref = 0;
    std::int32_t y = 0;
    double es = -1.0;
    double lc = -1.0;
    std::vector<std::size_t> in;   // activities into the event
    std::vector<std::size_t> out;  // activities out of it
};

struct pert_activity {
    std::uint16_t ref1 = 0, ref2 = 0;
    std::size_t from = 0, to = 0;  // events
    double duration = 0.0;
    std::int32_t colour = 0;
    double fl = -1.0;
    bool critical = false;
};

struct pert_network {
    std::vector<pert_event> events;  // in Object table order
    std::vector<pert_activity> activities;  // in Link table order
    bool duration_cut = false;
};

// Activities from the non-temporary Links between two Objects; events from the Objects at
// their ends, in table order.
pert_network build_pert_network() {
    pert_network net;
    std::vector<int> event_of(0x10000, -1);
    for (const link_row& l : b_) {
        if (is_temporary_link(l) || !find_object(l.ref1) || !find_object(l.ref2)) continue;
        pert_activity a;
        a.ref1 = l.ref1;
        a.ref2 = l.ref2;
        bool cut = false;
        a.duration = activity_duration(l.label, cut);
        net.duration_cut = net.duration_cut || cut;
        a.colour = static_cast<std::int32_t>(l.label_pos_color & 0xFFFF);
        event_of[l.ref1] = event_of[l.ref2] = 0;
        net.activities.push_back(std::move(a));
    }
    for (const object_row& o : j_) {
        if (event_of[o.ref] != 0) continue;
        event_of[o.ref] = static_cast<int>(net.events.size());
        net.events.push_back({o.ref, o.y});
    }
    for (std::size_t k = 0; k < net.activities.size(); ++k) {
        pert_activity& a = net.activities[k];
        a.from = static_cast<std::size_t>(event_of[a.ref1]);
        a.to = static_cast<std::size_t>(event_of[a.ref2]);
        net.events[a.from].out.push_back(k);
        net.events[a.to].in.push_back(k);
    }
    return net;
}

// ---------------------------------------------------------------- [SECTION] Passes

std::string object_name(std::uint16_t ref) {
    const object_row* o = find_object(ref);
    if (o && !o->id.empty()) return o->id;
    return "#" + std::to_string(ref);
}

// An event on a cycle, found from one the forward pass never reached: each such event has
// an activity from another one, so walking those back must come round to an event twice.
std::size_t event_on_cycle(const pert_network& net, const std::vector<bool>& done, std::size_t start) {
    std::vector<bool> seen(net.events.size(), false);
    std::size_t e = start;
    while (!seen[e]) {
        seen[e] = true;
        for (std::size_t k : net.events[e].in)
            if (!done[net.activities[k].from]) {
                e = net.activities[k].from;
                break;
            }
    }
    return e;
}

// The earliest times in an order where every event follows its predecessors; the events
// in that order, or none, after naming an Object of a cycle, when there is one.
std::optional<std::vector<std::size_t>> forward_pass(pert_network& net) {
    std::vector<std::size_t> waiting(net.events.size());
    std::vector<std::size_t> order;
    order.reserve(net.events.size());
    for (std::size_t e = 0; e < net.events.size(); ++e) {
        waiting[e] = net.events[e].in.size();
        if (waiting[e] == 0) order.push_back(e);
    }
    for (std::size_t next = 0; next < order.size(); ++next) {
        pert_event& ev = net.events[order[next]];
        ev.es = 0.0;
        for (std::size_t k : ev.in) {
            const pert_activity& a = net.activities[k];
            ev.es = std::max(ev.es, net.events[a.from].es + a.duration);
        }
        for (std::size_t k : ev.out)
            if (--waiting[net.activities[k].to] == 0) order.push_back(net.activities[k].to);
    }
    if (order.size() == net.events.size()) return order;
    std::vector<bool> done(net.events.size(), false);
    for (std::size_t e : order) done[e] = true;
    const auto left = static_cast<std::size_t>(std::find(done.begin(), done.end(), false) - done.begin());
    seams::user_output.error_box("The Links form a cycle through " + object_name(net.events[event_on_cycle(net, done, left)].ref) +
                               ": it has no critical path",
                           pert_title);
    return std::nullopt;
}

// The latest times, from the end event (which gets the project's length t) back.
void backward_pass(pert_network& net, const std::vector<std::size_t>& order, double t) {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        pert_event& ev = net.events[*it];
        ev.lc = t;
        for (std::size_t k : ev.out) {
            const pert_activity& a = net.activities[k];
            ev.lc = std::min(ev.lc, net.events[a.to].lc - a.duration);
        }
    }
}

void compute_floats(pert_network& net) {
    const double tolerance = get_para(para::critical_path) * 0.01 + 0.0001;
    for (pert_activity& a : net.activities) {
        a.fl = net.events[a.to].lc - net.events[a.from].es - a.duration;
        a.critical = a.fl < tolerance;
    }
}

// The report's order: the Links from the last but one back to the first, then the last.
std::vector<std::size_t> report_order(std::size_t n) {
    std::vector<std::size_t> out;
    out.reserve(n);
    for (std::size_t k = n - 1; k-- > 0;) out.push_back(k);
    out.push_back(n - 1);
    return out;
}

// ---------------------------------------------------------------- [SECTION] Report and chart

std::string fit_20(std::string_view text) {
    std::string out(text.substr(0, 20));
    out.resize(20, ' ');
    return out;
}

std::string report_line(const pert_network& net, const pert_activity& a) {
    const double es = net.events[a.from].es;
    const double lc = net.events[a.to].lc;
    char times[200];
    std::snprintf(times, sizeof times, "%8.2f %8.2f %8.2f %8.2f %8.2f %8.2f", a.duration, es, es + a.duration,
                  lc - a.duration, lc, a.fl);
    return fit_20(get_object_id(a.ref1).value_or("")) + " " + fit_20(get_object_id(a.ref2).value_or("")) + " " +
           times + " " + (a.critical ? "CP" : "");
}

// Chart rows 40 apart, never at 0 or 40, each used once: a taken row sends a request on to
// the next free one above it, remembered so that many rows asking at one place cost little.
class row_slots {
public:
    row_slots() {
        next_[0] = 1;
        next_[1] = 2;
    }
    std::int64_t take(std::int64_t y) {
        std::int64_t k = y / row_height;
        std::vector<std::int64_t> path;
        for (auto it = next_.find(k); it != next_.end(); it = next_.find(k)) {
            path.push_back(k);
            k = it->second;
        }
        for (std::int64_t p : path) next_[p] = k;
        next_[k] = k + 1;
        highest_ = taken_ ? std::max(highest_, k * row_height) : k * row_height;
        taken_ = true;
        return k * row_height;
    }
    // The highest row taken; 0 before any.
    std::int64_t highest() const { return highest_; }

private:
    std::unordered_map<std::int64_t, std::int64_t> next_;  // slot -> a slot at or below the next free one
    std::int64_t highest_ = 0;
    bool taken_ = false;
};

std::int32_t chart_coordinate(double v) {
    return static_cast<std::int32_t>(std::clamp<double>(std::round(v), -coordinate_limit, coordinate_limit));
}

// New rows on the chart level, added straight to the tables (no Shape to merge with on a
// cleared level) and to after_, so that they belong to the clearing's undo step. Once the
// references of a kind run out, the rest of the chart goes without that kind.
class chart_writer {
public:
    // A bar from the earliest to the latest start (at least one unit wide), one from the
    // earliest start to the earliest end, and the label at the left; times 10 units apart.
    void row(std::int64_t y, const std::string& text, std::int32_t colour, double duration, double es, double ls) {
        const std::int32_t left = chart_coordinate(es * 10);
        std::int32_t late = chart_coordinate(ls * 10);
        if (late == left) late = chart_coordinate(es * 10 + 1);
        const std::int32_t top = chart_coordinate(static_cast<double>(y));
        const std::int32_t bottom = chart_coordinate(static_cast<double>(y - row_height));
        bar(colour, float_bar_style, left, top, late, bottom);
        bar(colour, duration_bar_style, left, top, chart_coordinate((es + duration) * 10), bottom);
        label(text, colour, chart_coordinate(static_cast<double>(y) - 8));
    }

private:
    void bar(std::int32_t colour, std::int32_t style, std::int32_t left, std::int32_t top, std::int32_t right,
             std::int32_t bottom) {
        const std::optional<std::uint16_t> ref = shapes_full_ ? std::nullopt : new_unused_shape_ref();
        if (!ref) {
            shapes_full_ = true;
            return;
        }
        s_.push_front({.ref = *ref, .kind = shape_kind::rectangle, .level = chart_level,
                       .curve_fill = static_cast<std::uint16_t>(colour & 0xFFFF), .style = style, .left = left,
                       .top = top, .right = right, .bottom = bottom});
        after_.push_back(copy_placed<record_table::s>(s_, s_.first()));
    }
    void label(const std::string& text, std::int32_t colour, std::int32_t y) {
        const std::optional<std::uint16_t> ref = objects_full_ ? std::nullopt : new_unused_object_ref();
        if (!ref) {
            objects_full_ = true;
            return;
        }
        j_.push_back({.ref = *ref, .id = text, .level = chart_level, .x = label_x, .y = y, .color = colour,
                      .action = action_code::no_action, .shape = label_shape, .size = label_size});
        after_.push_back(copy_placed<record_table::j>(j_, j_.last()));
    }

    bool shapes_full_ = false;
    bool objects_full_ = false;
};

void draw_chart(const pert_network& net, const std::vector<std::size_t>& order, const std::vector<std::string>& lines) {
    row_slots slots;
    chart_writer chart;
    for (std::size_t n = 0; n < order.size(); ++n) {
        const pert_activity& a = net.activities[order[n]];
        // Division truncating toward zero, as the rows were always placed.
        const std::int64_t middle = (static_cast<std::int64_t>(net.events[a.from].y) + net.events[a.to].y) / 2;
        const std::int64_t y = slots.take(middle / 30 * row_height);
        const double es = net.events[a.from].es;
        chart.row(y, lines[n].substr(0, label_length), a.critical ? critical_colour : a.colour, a.duration, es,
                  net.events[a.to].lc - a.duration);
    }
    chart.row(slots.highest() + header_gap, std::string(pert_report_header), get_para(para::line_colour), 0, 0, 0);
}

// The report's name beside a document saved as ".mdr"; none for another name, or when the
// file there is not a report and the user keeps it.
std::optional<std::string> report_file_name() {
    const std::optional<current_file> doc = current_file_name();
    if (!doc || !doc->full_name.ends_with(".mdr")) return std::nullopt;
    std::string name = doc->full_name.substr(0, doc->full_name.size() - 4) + ".txt";
    std::error_code ec;
    if (!std::filesystem::exists(name, ec) && !ec) return name;
    std::string start(pert_report_header.size(), '\0');
    std::ifstream in(name, std::ios::binary);
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    if (in.gcount() == static_cast<std::streamsize>(start.size()) && start == pert_report_header) return name;
    const int answer = gui::message_box(name + " is not a critical path report.\nReplace it with the report?", pert_title,
                                        gui::box_icon::question, gui::box_buttons::yes_no);
    if (answer != gui::box_answer::yes) return std::nullopt;
    return name;
}

// ---------------------------------------------------------------- [SECTION] Writing

// One locked-level message for a whole run, however many events or Links meet the lock.
struct lock_notice {
    bool told = false;
    bool refuses(std::int32_t level) {
        if (!hooks::shell.check_level_lock(level, !told)) return false;
        told = true;
        return true;
    }
};

std::string format_g(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

void write_event_tags(const pert_network& net, lock_notice& lock) {
    for (const pert_event& ev : net.events) {
        std::optional<object_row> o = get_object(ev.ref);
        if (!o || lock.refuses(o->level)) continue;
        o->contents = strip_pert_tag(o->contents) + "[ES=" + format_g(ev.es) + "  LC=" + format_g(ev.lc) + "]";
        set_object(std::move(*o));
    }
}

// Sets or clears the critical bit of each Link that still stands, leaving Links that
// already carry the right value as they are.
void mark_critical_links(const pert_network& net, lock_notice& lock) {
    for (const pert_activity& a : net.activities) {
        std::optional<link_row> l = get_link(a.ref1, a.ref2);
        if (!l) continue;
        const std::uint32_t bits = (l->bits & ~critical_bit) | (a.critical ? critical_bit : 0u);
        if (bits == l->bits) continue;
        const object_row* o1 = find_object(a.ref1);
        const object_row* o2 = find_object(a.ref2);
        if (o1 && o2 && o1->level == o2->level && level_is_locked(o1->level)) {
            if (!lock.told) locked_level_warning();
            lock.told = true;
            continue;
        }
        l->bits = bits;
        replace_link(a.ref1, a.ref2, std::move(*l));
    }
}

void compute_critical_path() {
    pert_network net = build_pert_network();
    if (net.activities.empty()) {
        seams::user_output.error_box("Not a PERT project, no activity found", pert_title);
        return;
    }
    if (net.duration_cut) seams::user_output.error_box("Duration must be <1000.0", pert_title);
    const auto ends = std::count_if(net.events.begin(), net.events.end(), [](const pert_event& e) { return e.out.empty(); });
    if (ends > 1) {
        report_error("Cannot have multiple (%s) end nodes", std::to_string(ends), 0);
        return;
    }
    const std::optional<std::vector<std::size_t>> order = forward_pass(net);
    if (!order) return;
    backward_pass(net, *order, net.events[order->back()].es);
    compute_floats(net);

    const std::vector<std::size_t> rows = report_order(net.activities.size());
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (std::size_t k : rows) lines.push_back(report_line(net, net.activities[k]));
    std::optional<std::string> report = report_file_name();
    if (report && !open_output_file(*report)) report.reset();

    draw_time_scale([&] {
        if (report) draw_chart(net, rows, lines);
    });
    lock_notice lock;
    write_event_tags(net, lock);
    if (report) {
        std::string text(pert_report_header);
        text += '\n';
        for (const std::string& line : lines) text += line + '\n';
        if (write_output(text)) close_output_file();
    }
    mark_critical_links(net, lock);
    mark_view_changed();
}

void unmark_critical_links() {
    pert_network net = build_pert_network();
    for (pert_activity& a : net.activities) a.critical = false;
    lock_notice lock;
    mark_critical_links(net, lock);
    mark_view_changed();
}

}  // namespace

void pert_compute(int mode) {
    if (mode == pert_mode::compute)
        compute_critical_path();
    else if (mode == pert_mode::unmark)
        unmark_critical_links();
}

double activity_duration(std::string_view label, bool& cut) {
    cut = false;
    std::string token = get_first_token(label);
    if (token == ".") token = get_first_token("0" + std::string(label));
    const std::optional<double> d = parse_real(token);
    if (!d || !std::isfinite(*d) || *d < 0) return 0.0;
    if (*d < max_duration + 0.01) return *d;
    cut = true;
    return max_duration;
}

std::string strip_pert_tag(std::string_view contents) {
    if (contents == "\n") return {};
    return std::string(contents.substr(0, contents.find("[ES=")));
}

}  // namespace mdr
