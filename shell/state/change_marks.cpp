// The marks of what one event changed, kept until the refresh after the event takes them.
#include "shell/state/change_marks.h"

#include <algorithm>
#include <utility>

#include "document/records.h"
#include "shell/state/status_item_codes.h"

namespace mdr {

flag_table mindarafile_changed_;

namespace {

change_marks marks_;

}  // namespace

// Whole view outranks the finer marks: they are dropped here, and the functions that add them do
// nothing while it is set. Document, toolbar, status and job marks stay.
void mark_view_changed() {
    marks_.whole_view = true;
    marks_.areas.clear();
    marks_.objects.clear();
    marks_.drawn_objects.clear();
    marks_.shapes.clear();
    marks_.links.clear();
}

void mark_area_changed(const rect& area, int margin) {
    if (!marks_.whole_view) marks_.areas.push_back({area, margin});
}

void mark_object_changed(std::uint16_t ref) {
    if (!marks_.whole_view && std::find(marks_.objects.begin(), marks_.objects.end(), ref) == marks_.objects.end())
        marks_.objects.push_back(ref);
}

// Copies the refs and each Shape's present rectangle, so later unmarking or moving cannot alter
// what gets repainted. A marked Shape without a row in s_ is skipped.
void mark_marked_changed() {
    if (marks_.whole_view) return;
    for (const marked_ref_row& m : marked_obj_) marks_.drawn_objects.push_back(m.ref);
    for (const marked_ref_row& m : marked_shape_)
        if (const shape_row* s = s_.find(by_key, m.ref)) marks_.shapes.push_back({m.ref, {s->left, s->top, s->right, s->bottom}});
    for (const marked_link_row& m : marked_link_) marks_.links.emplace_back(m.ref1, m.ref2);
}

// The table serves as a flag, so a second call adds no second row; the document mark is set again
// even then, because an earlier refresh may have taken it.
void mark_document_changed() {
    if (mindarafile_changed_.empty()) mindarafile_changed_.push_back({});
    marks_.document = true;
}

void clear_document_changed() {
    mindarafile_changed_.clear();
    marks_.toolbar = true;
}

void mark_toolbar_changed() { marks_.toolbar = true; }

// The linear search keeps first-marked order without repeats: marking 3, 1, 3 leaves 3, 1.
void mark_status_changed(int item) {
    if (std::find(marks_.status_items.begin(), marks_.status_items.end(), item) == marks_.status_items.end())
        marks_.status_items.push_back(item);
}

void mark_menu_states_changed() { marks_.menu_states = true; }

void mark_formulas_changed() { marks_.formulas = true; }

void mark_fit_window() { marks_.fit_window = true; }

void mark_all_changed() {
    mark_view_changed();
    mark_toolbar_changed();
    for (int item : {status_item::counts, status_item::scale, status_item::level}) mark_status_changed(item);
    mark_menu_states_changed();
}

// Resetting whole_view along with the lists lets areas and Objects marked after this paint be
// recorded again.
change_marks take_view_marks() {
    change_marks view;
    view.whole_view = std::exchange(marks_.whole_view, false);
    view.areas = std::exchange(marks_.areas, {});
    view.objects = std::exchange(marks_.objects, {});
    view.drawn_objects = std::exchange(marks_.drawn_objects, {});
    view.shapes = std::exchange(marks_.shapes, {});
    view.links = std::exchange(marks_.links, {});
    return view;
}

change_marks take_job_marks() {
    change_marks jobs;
    jobs.formulas = std::exchange(marks_.formulas, false);
    jobs.fit_window = std::exchange(marks_.fit_window, false);
    return jobs;
}

// Leaves a fresh set behind, so marks made while the caller works through the result wait for the
// next take.
change_marks take_change_marks() { return std::exchange(marks_, change_marks{}); }

// Refers to the live set: later marks show through it, and a take empties it.
const change_marks& pending_change_marks() { return marks_; }

// Tests every field of change_marks; a field added there needs its term here, or its mark alone
// would count as nothing.
bool no_change_marked() {
    return !marks_.whole_view && marks_.areas.empty() && marks_.objects.empty() && marks_.drawn_objects.empty() &&
           marks_.shapes.empty() && marks_.links.empty() && !marks_.document && !marks_.toolbar &&
           marks_.status_items.empty() && !marks_.menu_states && !marks_.formulas &&
           !marks_.fit_window;
}

}  // namespace mdr
