// The Analyzer's result pane as the analyses see it: a text editor written in large pieces,
// yielding to the pending events, and a Stop flag that its owner raises.
#pragma once

#include <string_view>

#include "platform/gui/text_editor.h"
#include "platform/gui/windows.h"
#include "tools/analysis_pane.h"

namespace mdr {

class editor_pane final : public analysis_pane {
public:
    // stop is read at each yield; it must outlive the pane.
    editor_pane(window_id editor, const bool& stop) : editor_(editor), stop_(stop) {}
    void append(std::string_view text) override { gui::editor_append(editor_, text); }
    void replace_text(std::string_view text) override { gui::set_editor_text(editor_, text); }
    void clear() override { gui::set_editor_text(editor_, ""); }
    // The editor gone while the analysis yielded (its dialog closed) stops it as Stop does.
    bool yield_stopped() override {
        gui::process_pending_events();
        return stop_ || !gui::is_window(editor_);
    }

private:
    window_id editor_;
    const bool& stop_;
};

}  // namespace mdr
