// A test whose view window paints through the view's own handler, over a diagram the test
// makes: each test starts and ends with empty tables and nothing learnt by earlier paints.
#pragma once

#include <gtest/gtest.h>

#include "document/entities.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "support/reset_hooks.h"
#include "view/link_culling.h"
#include "view/object_culling.h"
#include "view/view_window.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace mdr::testing_support {

class painting_view_test : public testing::Test {
protected:
    window_id view = no_window;

    painting_view_test(int width, int height, void (*make_diagram)())
        : width_(width), height_(height), make_diagram_(make_diagram) {}

    void SetUp() override {
        reset();
        make_diagram_();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, width_, height_};
        desc.on_event = [this](window_id w, const gui::event& e) -> gui::result {
            if (w != view || e.kind != gui::event_kind::update) return std::nullopt;
            return win_view_eh(w, e);
        };
        view = gui::create_window(desc);
        view_inst_.push_back({view});
        gui::process_pending_events();
    }
    void TearDown() override {
        gui::destroy_window(view);
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        reset_all_hooks();
        clear_document_tables();
        clear_state_tables();
        objrect_.clear();
        label_pt_.clear();
        reset_view_state();
        forget_object_culling();
        forget_link_culling();
    }

private:
    int width_, height_;
    void (*make_diagram_)();
};

}  // namespace mdr::testing_support
