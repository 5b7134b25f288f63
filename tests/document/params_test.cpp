// Document parameters read their built-in defaults, store a row only when it says
// something, and mark the document changed exactly when a row changes.
#include "document/para_codes.h"
#include "document/params.h"

#include "shell/state/undo_queue.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

using Params = testing_support::document_fixture;

// A code that no part of the program uses and that has no default.
constexpr std::int32_t unlisted_code = 999;

TEST_F(Params, FreshDocumentReadsDefaults) {
    EXPECT_EQ(get_para(para::zoom), 100);
    EXPECT_EQ(get_para(para::object_tool), 161);
    EXPECT_EQ(get_para(unlisted_code), 0);
    EXPECT_EQ(get_string_para(para::sequence_style), "1.1.1.1.1");
    EXPECT_EQ(get_string_para(para::title), "");
    EXPECT_TRUE(p_.empty());
}

struct set_case {
    const char* what;
    std::vector<std::pair<int, int>> calls;  // (code, value) in order
    std::vector<std::pair<int, int>> rows;   // p_ afterwards, in table order
    int changes;                             // 1 when the document was marked changed
};

class ParamsSet : public testing_support::document_fixture, public testing::WithParamInterface<set_case> {};

TEST_P(ParamsSet, StoresOnlyWhatDiffers) {
    const set_case& c = GetParam();
    for (auto [code, value] : c.calls) set_para(code, value);
    std::vector<std::pair<int, int>> rows;
    for (const num_param_row& r : p_) rows.emplace_back(r.code, r.value);
    EXPECT_EQ(rows, c.rows) << c.what;
    EXPECT_EQ(modified, c.changes) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParamsSet,
    testing::Values(set_case{"the default of a listed code stores nothing", {{para::zoom, 100}}, {}, 0},
                    set_case{"a new value is added", {{para::zoom, 120}}, {{para::zoom, 120}}, 1},
                    set_case{"the same value again changes nothing",
                             {{para::zoom, 120}, {para::zoom, 120}},
                             {{para::zoom, 120}},
                             1},
                    set_case{"zero for an unlisted code stores nothing", {{unlisted_code, 0}}, {}, 0},
                    set_case{"a stored row set back to the default stays",
                             {{unlisted_code, 5}, {unlisted_code, 0}},
                             {{unlisted_code, 0}},
                             1},
                    set_case{"a replaced row moves to the end", {{1, 7}, {2, 8}, {1, 9}}, {{2, 8}, {1, 9}}, 1}));

// Regression: a file that repeats a code kept its old rows after a set, so get_para went on
// answering the old value (an old format number was converted again at every opening).
TEST_F(Params, SettingARepeatedCodeLeavesOneRow) {
    for (int value : {20000, 20000, 20310}) p_.push_back({para::file_format, value});
    q_.push_back({para::title, "old"});
    q_.push_back({para::title, "older"});
    set_para(para::file_format, 20310);
    set_string_para(para::title, "old");
    EXPECT_EQ(get_para(para::file_format), 20310);
    EXPECT_EQ(p_.size(), 1u);
    EXPECT_EQ(get_string_para(para::title), "old");
    EXPECT_EQ(q_.size(), 1u);
    EXPECT_EQ(modified, 1);
}

TEST_F(Params, StringParametersFollowTheSameRules) {
    set_string_para(para::title, "");
    set_string_para(para::sequence_style, "1.1.1.1.1");
    EXPECT_TRUE(q_.empty());
    EXPECT_EQ(modified, 0);
    set_string_para(para::title, "Title");
    set_string_para(para::title, "Title");
    set_string_para(para::sequence_style, "a");
    set_string_para(para::title, "New");
    std::vector<std::pair<int, std::string>> rows;
    for (const str_param_row& r : q_) rows.emplace_back(r.code, r.text);
    EXPECT_EQ(rows, (std::vector<std::pair<int, std::string>>{{25, "a"}, {22, "New"}}));
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(get_string_para(para::title), "New");
}

TEST_F(Params, ChangeParaIsOneNamedUndoStepWithTheParameterMarked) {
    set_para(para::hidden_levels, 1);
    marked_obj_.push_back({4});
    change_para(para::hidden_levels, 3);
    // The step, loaded as the newest, holds the parameter alone, before and after: it was the
    // only one marked.
    ASSERT_EQ(undoq_.size(), 1u);
    EXPECT_EQ(undoq_[undoq_.first()].name, "Change Para");
    auto values = [](const ordered_table<record_row>& rows) {
        std::vector<std::pair<int, int>> out;
        for (const document_record& r : records_of(rows)) {
            const auto* p = std::get_if<record_table::p>(&r);
            out.emplace_back(p ? p->code : -1, p ? p->value : -1);
        }
        return out;
    };
    EXPECT_EQ(values(before_), (std::vector<std::pair<int, int>>{{para::hidden_levels, 1}}));
    EXPECT_EQ(values(after_), (std::vector<std::pair<int, int>>{{para::hidden_levels, 3}}));
    clear_undo_tables();
    EXPECT_EQ(get_para(para::hidden_levels), 3);
    EXPECT_TRUE(marked_para_.empty());
    EXPECT_TRUE(marked_obj_.empty());  // the selection was cleared first
}

}  // namespace
}  // namespace mdr
