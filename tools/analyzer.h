// The Analyzer (F5): a modal dialog that runs one of its analyses over the whole document or
// one Object's text and shows the result in an editable pane, with Stop, deferred re-runs
// when the source, the ID form or the Search text changes, Draft, Copy, Print and Help.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gui/window_id.h"
#include "shell/commands/command_row.h"

namespace mdr {

constexpr int analyzer_dialog_id = 10393;

namespace analyzer_ctl {
constexpr int pane = 10394;           // the host of the result pane's editor
constexpr int draft_button = 10395;
constexpr int source_combo = 10396;   // "<Entire file>", then one item per Object
constexpr int analysis_list = 10397;
constexpr int copy_button = 10398;
constexpr int caption = 10399;        // the running analysis's description
constexpr int id_label = 10400;
constexpr int help_button = 10401;
constexpr int search_label = 10402;   // "Search", or "Checklist" for the checklist analyses
constexpr int search_combo = 10403;
constexpr int print_button = 10404;
constexpr int extend_button = 10405;
constexpr int id_form_label = 10406;
constexpr int id_form_combo = 10407;  // the form of the IDs in the document's headings
}  // namespace analyzer_ctl

// The window class of the result pane.
constexpr const char* analyze_class = "Analyze";

// Opens the Analyzer over window and returns when it is closed. Its source is Object ref when
// that Object opens a hypertext or rich-text window; with ref 0 the Object the last Analyzer
// was closed on, while it exists; otherwise the whole document.
void analyzer_entry(window_id window, std::uint16_t ref);

// The source Object the last Analyzer was closed on (0: the whole document); kept while the
// program runs.
std::uint16_t analyzer_prev_ref();

// Whether an analysis is running in the open Analyzer.
bool analyzer_running();

// The remembered source back to the whole document.
void reset_analyzer();

// Analyzer... (F5) with the first marked Object, or none.
std::span<const command_row> analyzer_command_rows();

// Puts analyzer_entry into the text windows' hooks.
void register_analyzer();

}  // namespace mdr
