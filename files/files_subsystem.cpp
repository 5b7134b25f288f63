/*
 * Connects the file services to the program's start, reset and close by forwarding to the routines
 * that own the work.
 */
#include "files/files_subsystem.h"

#include "files/backup.h"
#include "files/dictionaries.h"
#include "files/file_settings_dialog.h"
#include "files/file_state.h"
#include "files/history.h"
#include "files/paths.h"
#include "files/workflow.h"

namespace mdr {

void register_files() {
    register_path_services();
    register_document_workflow();
}

void reset_files() {
    clear_file_state();
    clear_dictionaries();
    mindarafile_changed_.clear();
    next_auto_save_.clear();
    file_settings::fileset_.clear();
    file_settings::curr_lv_sel_ = 1;
}

void restore_files_settings() { load_recent_files(); }

// Saving takes the written rows off the opened-files list, so a second call would not write the
// same names.
bool save_files_settings(window_id) { return save_recent_files(); }

}  // namespace mdr
