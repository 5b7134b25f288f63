// A fresh program state and document for each test, with the base's hooks replaced by
// recording fakes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/entities.h"
#include "document/records.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state_tables.h"
#include "support/program_reset.h"
#include "support/rows.h"

namespace mdr::testing_support {

class document_fixture : public ::testing::Test {
protected:
    int modified = 0;          // set_modified_flag and mark_document_modified calls
    int plain_marks = 0;       // set_modified_flag: changed only
    int toolbar_marks = 0;     // mark_document_modified: changed, toolbar's save state refreshed
    std::vector<std::string> boxes;  // "title: text" of every error box
    bool file_locked = false;

    void SetUp() override {
        reset_program_state();
        hooks::shell.set_modified_flag = [this] {
            ++modified;
            ++plain_marks;
        };
        hooks::shell.mark_document_modified = [this] {
            ++modified;
            ++toolbar_marks;
        };
        hooks::shell.is_file_locked = [this] { return file_locked; };
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
    }
    void TearDown() override { reset_program_state(); }

    static object_builder object(std::uint16_t ref, std::string id = "obj", std::int32_t level = 1) {
        return object_at(ref, level, 0, 0).with_id(std::move(id));
    }
    template <class Table>
    static std::vector<std::uint16_t> refs_of(const Table& t) {
        std::vector<std::uint16_t> out;
        for (const auto& r : t) out.push_back(r.ref);
        return out;
    }
};

}  // namespace mdr::testing_support
