// The Checklist Editor (descriptions and topics of the index's checklists, new ones, removal
// from the index, a checklist file opened as text) and the Add New Checklist dialog.
#pragma once

#include <string>

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int checklist_editor_dialog_id = 10757;
constexpr int add_checklist_dialog_id = 10784;

namespace editor_ctl {
constexpr int index_file = 10759;
constexpr int file_combo = 10761;
constexpr int description = 10763;
constexpr int add_button = 10764;
constexpr int delete_button = 10765;
constexpr int edit_button = 10766;  // topic t is box 10766 + t
constexpr int first_topic_box = 10767;
constexpr int last_topic_box = 10782;
constexpr int help_button = 10783;
constexpr int new_file_name = 10786;
constexpr int new_description = 10788;
}  // namespace editor_ctl

// The editor over parent, modal, on the current checklist. Save Changes writes the index;
// Cancel drops the changes; Edit File opens the checklist's file (a per-user copy of an
// installed one) in a text window.
void open_checklist_editor(window_id parent);

// Add New Checklist over parent, modal: a new row at the front of the index, its file made
// empty when it exists nowhere, and the index written.
void open_add_checklist(window_id parent);

// True for a name a new checklist may have: a bare file name (no "/", not "." or "..") of
// at most 255 bytes, which can only name a file in the index's own folder.
bool is_bare_file_name(const std::string& name);

}  // namespace mdr
