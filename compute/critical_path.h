// The critical path of the activity network the document's Links make: the earliest and
// latest times of the events, the floats of the activities, the critical marks on the Links,
// the report beside the document and the time chart on level 2.
#pragma once

#include <string>
#include <string_view>


namespace mdr {

namespace pert_mode {
constexpr int compute = 2;  // compute the path, write the tags, the report and the chart
constexpr int unmark = 9;   // remove the critical marks of all Links
}  // namespace pert_mode

// The first line of the report; a report line puts its columns under these words.
extern const std::string_view pert_report_header;

// Mode 2: Objects are events and the non-temporary Links activities lasting what their
// labels say. Writes "[ES=..  LC=..]" into the events' contents, marks the critical Links
// (Bits 4), and, for a document saved as ".mdr", writes the report as its ".txt" and draws
// the chart on level 2, whose clearing and drawing are one undo step. A network without
// activities, with several end events or with a cycle is refused with a message before
// anything changes. Mode 9 removes the critical marks; other modes do nothing.
// O(events + activities).
void pert_compute(int mode);

// The duration a label gives: its first token read as a number (".5" as 0.5), cut to
// 1000 with cut set; 0 for an empty label, a word or a leading "-".
double activity_duration(std::string_view label, bool& cut);

// Contents without the tag of an earlier run: cut at the first "[ES=", the text before it
// kept; contents that are exactly a line feed become empty.
std::string strip_pert_tag(std::string_view contents);

}  // namespace mdr
