// A view around each release case with the undo tables, level locks and a settable clock,
// the drag row to release, and the whole document as ordered rows to compare before and
// after a step and its Undo.
#pragma once

#include <chrono>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/undo_records.h"
#include "editing/undo/undo.h"
#include "platform/clock.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "support/plain_view_fixture.h"
#include "support/undo_steps.h"
#include "viewport/drag_state.h"

namespace mdr {

class release_fixture : public plain_view_fixture {
protected:
    std::chrono::system_clock::time_point now{std::chrono::milliseconds(1'000'000)};
    std::vector<std::string> boxes;

    void SetUp() override {
        plain_view_fixture::SetUp();
        clear_undo_tables();
        load_level_masks();
        set_clock([this] { return now; });
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
    }
    void TearDown() override {
        clear_undo_tables();
        plain_view_fixture::TearDown();
        load_level_masks();
    }
    void later(int ms) { now += std::chrono::milliseconds(ms); }
    static void lock_level(int level) {
        set_para(para::locked_levels, 1 << level);
        load_level_masks();
    }
    static mouse_input left(int keys = 0, std::int32_t x = 0, std::int32_t y = 0) {
        mouse_input m;
        m.keys = keys;
        m.button = mouse_button::left;
        m.x = x;
        m.y = y;
        return m;
    }
    static std::vector<std::string> step_names() { return testing_support::undo_step_names(); }
};

// 32-bit little-endian values, as point lists and control records hold them.
inline binary le32s(std::initializer_list<std::int32_t> values) {
    binary data;
    for (std::int32_t v : values)
        for (int k = 0; k < 4; ++k) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
    return data;
}

// Every document row, in table order: equal documents hold the same rows at the same places.
// The counts of Objects and Links are statistics kept apart from the steps and are skipped.
inline bool same_document(const std::vector<document_record>& a, const std::vector<document_record>& b) {
    const auto kept = [](const std::vector<document_record>& all) {
        std::vector<const document_record*> out;
        for (const document_record& r : all) {
            const num_param_row* p = std::get_if<record_table::p>(&r);
            if (!p || (p->code != para::object_count && p->code != para::link_count)) out.push_back(&r);
        }
        return out;
    };
    const auto ka = kept(a), kb = kept(b);
    if (ka.size() != kb.size()) return false;
    for (std::size_t i = 0; i < ka.size(); ++i)
        if (!records_equal(*ka[i], *kb[i])) return false;
    return true;
}

}  // namespace mdr
