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
#include "shell/state/state_tables.h"
#include "support/change_probe.h"
#include "support/program_reset.h"
#include "support/rows.h"

namespace mdr::testing_support {

class document_fixture : public ::testing::Test {
protected:
    changed_flag_probe modified;  // the document's changed flag; `modified = 0` clears it
    std::vector<std::string> boxes;  // "title: text" of every error box
    bool file_locked = false;

    void SetUp() override {
        reset_program_state();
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
