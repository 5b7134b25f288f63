// The file services' hooks: the one instance and the defaults that show a box.
#include "files/hooks.h"

#include "shell/hooks.h"

namespace mdr::hooks {

namespace {

void text_windows_missing(const std::string&, int) {
    shell.error_box("Text windows are not available yet", "Open File");
}

}  // namespace

files_hooks::files_hooks() : open_rich_text_window(text_windows_missing) {}

files_hooks files;

}  // namespace mdr::hooks
