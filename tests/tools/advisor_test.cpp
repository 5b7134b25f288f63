// The advisor's rules and tick: the 41 rules as built in, the test language with its
// operand counts and scores, the progress stage, the variables copied on each tick without
// marking the document changed, the candidates of the highest priority with the draw among
// those that changed last, repeat expiry, the program-folder restriction, and random lines
// of checklist files that never give the title line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "controls/ticker_messages.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "support/program_reset.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "tools/advisor_engine.h"
#include "tools/advisor_rules.h"

namespace mdr {
namespace {

using namespace advisor_var;

// Fixture for the advisor's tables, which are global. A tick is one call of run_advisor_step; the
// helpers read back which rules were candidates and which were shown, set the tick, or predict the
// random draw.
class Advisor : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::reset_program_state();
        clear_document_tables();
        clear_file_state();
        clear_document_changed();
        // Later cases change two of these settings: item 4 set to 1 stops shown rules from coming
        // back, and item 6 set to 99 switches the ticks off.
        regi_set_list("Hint", {0, 1, 0, 0, 0, 50});
        // Parameter changes mark the document changed as the document workflow does.
        hooks::shell.auto_backup_if_due = [] {};
    }
    void TearDown() override {
        clear_document_changed();
        testing_support::reset_program_state();
    }

    // The counter made and the generator seeded, so that the next draw is known.
    static void seed(int s) {
        (void)current_tick();
        // Seeding comes last, so that nothing done while making the counter can use up the draw to
        // be predicted.
        seed_random(s);
    }
    // Repeats the first draw after seeding with s. It reseeds the shared generator, so it is
    // called after the step whose choice it predicts; before that step it would use up the draw.
    static int next_draw(int s) {
        seed_random(s);
        return random_int(100);
    }
    // Keeps the table's order, which the expected lists below spell out.
    static std::vector<int> candidates() {
        std::vector<int> ids;
        for (const hot_rule_row& h : hot_rule_) ids.push_back(h.rule_id);
        return ids;
    }
    static std::vector<int> fired() {
        std::vector<int> ids;
        for (const fired_row& f : fired_) ids.push_back(f.rule_id);
        return ids;
    }
    // Leaves a single counter row. The next step counts on from it, so set_tick(13) makes the
    // following tick 14.
    static void set_tick(int t) {
        time_.clear();
        time_.push_back({t});
    }
    static bool is_candidate(int id) {
        return hot_rule_.find_first_if([id](const hot_rule_row& h) { return h.rule_id == id; }) != hot_rule_.npos;
    }
    static bool fired_rule(int id) {
        return fired_.find_first_if([id](const fired_row& f) { return f.rule_id == id; }) != fired_.npos;
    }
};

// ---------------------------------------------------------------- [SECTION] Rules

TEST_F(Advisor, TheBuiltInRulesStandInTheirOrderWithTheirKindsPrioritiesAndRepeats) {
    // The order matters beyond this check: candidates are listed with the rule evaluated last
    // first, so moving a rule changes which one a given draw picks.
    const std::vector<int> ids = {7001, 7002, 7003, 7004, 7005, 7006, 7100, 7102, 7103, 7104, 7114, 7115, 7200, 7201,
                                  7251, 7253, 7254, 7255, 7301, 7302, 7303, 7304, 7305, 7306, 7320, 7321, 7322, 7401,
                                  7402, 7403, 7501, 7601, 7602, 7603, 7650, 7651, 7652, 7653, 7750, 7850, 7851};
    std::vector<int> in_table;
    for (const advisor_rule& r : r_) in_table.push_back(r.id);
    EXPECT_EQ(in_table, ids);
    EXPECT_EQ(builtin_advisor_rules().size(), 41u);

    // A sample covering several kinds and test codes, with every field compared, including the
    // trailing values of the tests that take a list.
    const struct {
        int id, test, kind, priority, repeat, code;
        std::vector<int> operands;
        const char* prompt;
        const char* detail;
    } rows[] = {
        {7001, 101, 5, 3, 50, 331, {331, 0}, "What's your Goal?", "Just browsing\nAnalyze\nSell\nDesign\nExplain\nInform\nDecide"},
        {7002, 203, 1, 3, 10, 1, {6020, 1, 331, 0}, "Do not work on system file", "Create your files in another directory"},
        {7003, 101, 6, 3, 15, 0, {6006, 0}, "Proverb: ", "proverb.l"},
        {7103, 201, 4, 3, 20, 333, {6001, 0, 333, 0}, "No. of Objects expected?", "Enter the expected number of Objects."},
        {7201, 203, 1, 2, 100, 1, {6006, 0, 330, 6, 7}, "Work on the easier tasks first.", "One idea may lead to another."},
        {7321, 102, 1, 2, 20, 6, {330, 1, 4, 5, 6, 9}, "Try analogies for ideas.", "analogy.l"},
        {7401, 101, 1, 3, 20, 8, {334, 0}, "Display questions?", ""},
        {7402, 204, 8, 3, 20, 8, {6006, 0, 334, 0}, "Display questions?", ""},
        {7601, 201, 7, 1, 10, 0, {6001, 1, 6009, 1}, "", ""},
        {7851, 204, 1, 2, 100, 6, {6006, 2, 6004, 10}, "Are your objectives met?", "goal.l"},
    };
    for (const auto& w : rows) {
        const advisor_rule* r = find_rule(w.id);
        // Stops at a missing rule, since the lines below read through the pointer.
        ASSERT_NE(r, nullptr) << w.id;
        EXPECT_EQ(r->test, w.test) << w.id;
        EXPECT_EQ(r->operands, w.operands) << w.id;
        EXPECT_EQ(r->kind, w.kind) << w.id;
        EXPECT_EQ(r->priority, w.priority) << w.id;
        EXPECT_EQ(r->repeat_after, w.repeat) << w.id;
        EXPECT_EQ(r->code, w.code) << w.id;
        EXPECT_EQ(r->prompt, w.prompt) << w.id;
        EXPECT_EQ(r->detail, w.detail) << w.id;
    }
    EXPECT_EQ(find_rule(7000), nullptr);
}

TEST_F(Advisor, TestsHoldOnRecordedFactsAndScoreTheLatestTimeOfTheirVariables) {
    // Each row is variable, value, time. The times 4, 9, 2 and 0 all differ, so a score shows
    // which variable supplied it.
    fact_.push_back({10, 1, 4});
    fact_.push_back({11, 5, 9});
    fact_.push_back({12, 0, 2});
    fact_.push_back({13, -3, 0});
    // Operands are pairs of variable and value, with a list at the end for some tests. For 201,
    // variable 10 is 1 and variable 11 is 5, so both pairs hold and the score is the later of 4
    // and 9. In 203 the last variable must not be in the list: variable 12 is 0, so {1, 7} holds
    // and {0, 7} fails.
    const struct {
        int test;
        std::vector<int> operands;
        std::optional<int> score;
    } cases[] = {
        {101, {10, 1}, 4},
        {101, {10, 2}, std::nullopt},
        {101, {99, 0}, std::nullopt},              // a variable without a value
        {101, {10}, std::nullopt},                 // one operand short
        {101, {10, 1, 5}, std::nullopt},           // one too many
        {102, {11, 4, 5, 6}, 9},
        {102, {11, 4, 6}, std::nullopt},
        {102, {11}, std::nullopt},                 // no value to be among
        {103, {11, 4, 6}, 9},
        {103, {11, 5}, std::nullopt},
        {103, {99, 5}, std::nullopt},              // without a value, none of them still fails
        {103, {11}, 9},
        {201, {10, 1, 11, 5}, 9},
        {201, {10, 1, 11}, std::nullopt},
        {201, {10, 1, 11, 5, 0}, std::nullopt},
        {202, {10, 1, 12, 0, 7}, 4},
        {203, {10, 1, 12, 1, 7}, 4},
        {203, {10, 1, 12, 0, 7}, std::nullopt},
        {204, {10, 1, 11, 4}, 9},
        {204, {10, 1, 11, 5}, std::nullopt},       // strictly greater
        {205, {10, 1, 11, 6}, 9},
        {205, {10, 1, 11, 5}, std::nullopt},       // strictly less
        {205, {10, 1, 13, -2}, 4},
        {301, {10, 1, 11, 5, 12, 0}, 9},
        {301, {10, 1, 11, 5, 12, 1}, std::nullopt},
        {301, {12, 0, 13, -3, 12, 0}, 2},
        {302, {10, 1, 11, 5, 12, 3, 0}, 9},
        {303, {10, 1, 11, 5, 12, 3, 4}, 9},
        {303, {10, 1, 11, 5}, std::nullopt},
        {401, {10, 1, 11, 5, 12, 0, 13, -3}, 9},
        {401, {13, -3, 13, -3, 13, -3, 13, -3}, 0},
        {401, {10, 1, 11, 5, 12, 0, 13}, std::nullopt},
        {999, {10, 1}, std::nullopt},
        {0, {}, std::nullopt},
    };
    // A failed test gives no score, which differs from a score of 0: test 401 on variable 13 four
    // times holds and scores 0, the time of that fact.
    for (const auto& c : cases) {
        std::string shown;
        for (int o : c.operands) shown += std::to_string(o) + " ";
        EXPECT_EQ(eval_rule_test(c.test, c.operands), c.score) << c.test << ": " << shown;
    }
}

TEST_F(Advisor, TheStageNeedsFewerThanTenObjectsAndMoreThanTenExpected) {
    // The results fit the count divided by a whole third of the expected number: 9 of 12 is 9 / 4
    // = 2, and 3 of 11 is 3 / 3 = 1, where 3 * 3 / 11 would give 0. Both limits are strict, so 10
    // of 12 and 5 of 10 give 0.
    const struct {
        int n, expected, stage;
    } cases[] = {
        {9, 12, 2}, {10, 12, 0}, {5, 12, 1}, {3, 12, 0}, {0, 12, 0}, {5, 10, 0}, {3, 11, 1},
        {9, 30, 0}, {9, 27, 1}, {9, 0, 0}, {9, -40, 0}, {-9, 12, -2}, {9, 2147483647, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(progress_stage(c.n, c.expected), c.stage) << c.n << " of " << c.expected;
}

// ---------------------------------------------------------------- [SECTION] Ticks

TEST_F(Advisor, TheFirstTickRecordsEveryVariableAtTickOneAndDrawsAmongAllTopRules) {
    // Has to come before the step, so that the draw inside it can be worked out again afterwards.
    seed(11);
    run_advisor_step();
    EXPECT_EQ(current_tick(), 1);
    for (int var : {6005, 15, 330, 331, 332, 333, 334, 341, 342, 6006, 6001, 6002, 6009, 6020}) {
        const fact_row* f = find_fact(var);
        ASSERT_NE(f, nullptr) << var;
        EXPECT_EQ(f->time, 1) << var;
    }
    EXPECT_EQ(fact_value(6005), 1);
    // These two get no fact from a tick alone, so a test on them fails until something records a
    // value.
    EXPECT_EQ(find_fact(advisor_var::background), nullptr);
    EXPECT_EQ(find_fact(goal_objects), nullptr);
    // Every candidate of priority 3, the one evaluated last first.
    const std::vector<int> finalists = {7401, 7103, 7102, 7100, 7003, 7001};
    // All variables date from tick 1, so the scores are equal and every candidate of the top
    // priority takes part in the draw.
    EXPECT_EQ(candidates(), finalists);
    // The draw is reduced by the number of finalists and used as an index: with six of them, a
    // draw of 47 would pick index 5, the last.
    const int chosen = finalists[static_cast<std::size_t>(next_draw(11)) % finalists.size()];
    EXPECT_EQ(fired(), std::vector<int>{chosen});
    ASSERT_FALSE(messg_q_.empty());
    const ticker_message_row& m = messg_q_[messg_q_.last()];
    EXPECT_EQ(m.rule_id, chosen);
    // A checklist rule posts a line drawn from its file after the prompt, so only the start of the
    // text can be foreseen. The other rules post their prompt as it stands.
    if (chosen == 7003) {
        EXPECT_TRUE(m.text.starts_with("Proverb: ")) << m.text;
        EXPECT_EQ(m.colour, advisor_yellow);
    } else {
        EXPECT_EQ(m.text, find_rule(chosen)->prompt);
        EXPECT_EQ(m.colour, advisor_gray);
    }
}

TEST_F(Advisor, TheRulesThatReactedToTheLatestAnswerWinAndTheDrawTakesTheIthOfThem) {
    regi_set_int("Hint", 4, 1);  // no rule comes back: six ticks use up priority 3
    for (int t = 0; t < 6; ++t) run_advisor_step();
    EXPECT_EQ(fired().size(), 6u);
    // Recorded between two ticks, the answer takes the time of the current tick, 6, and gives the
    // rules that test it a later score than the rest.
    record_fact(project_type, 2);  // Flowchart, answered at tick 6
    seed(5);
    run_advisor_step();
    // Priority 2: the two "no links, no icons" rules changed at tick 1, the three that
    // test the project type at tick 6.
    EXPECT_EQ(candidates(), (std::vector<int>{7303, 7302, 7201, 7115, 7114}));
    // Listed in the order of the candidates above. Only the three with 6 enter the draw, so the
    // index is taken modulo 3 and not modulo 5.
    const int scores[] = {6, 6, 6, 1, 1};
    int k = 0;
    for (const hot_rule_row& h : hot_rule_) EXPECT_EQ(h.score, scores[k++]) << h.rule_id;
    const std::vector<int> finalists = {7303, 7302, 7201};
    EXPECT_EQ(fired().back(), finalists[static_cast<std::size_t>(next_draw(5)) % 3]);
    EXPECT_EQ(get_para(para::project_type), 2);
}

TEST_F(Advisor, AShownRuleIsDueAgainWhenItsRepeatIntervalHasPassedUnlessNoRepeatIsOn) {
    testing_support::temp_folder program("advisor-program");
    // Points the program folder at the temporary one. Declared after the folder, it is undone
    // before the folder is removed.
    testing_support::scoped_env data("MDR_DATA_DIR", program.path().c_str());
    currentmdr_.push_back({1, program.file("mine.mdr")});
    // With the file in the program folder and a goal other than 0, the test of rule 7002 holds on
    // each tick here, so just the repeat interval decides whether it is a candidate.
    set_para(para::goal, 2);
    // 7002 (repeat 10) shown at tick 5: not a candidate at tick 14, one again at tick 15.
    fired_.push_back({7002, 5});
    // The next step is tick 14, and 14 - 5 = 9 is still short of the interval of 10. The step
    // after it is tick 15, where the 10 is reached.
    set_tick(13);
    run_advisor_step();
    EXPECT_EQ(fact_value(in_program_folder), 1);
    EXPECT_FALSE(is_candidate(7002));
    EXPECT_TRUE(fired_rule(7002));
    run_advisor_step();
    EXPECT_EQ(current_tick(), 15);
    EXPECT_TRUE(is_candidate(7002));

    regi_set_int("Hint", 4, 1);
    fired_.clear();
    fired_.push_back({7002, 5});
    // Tick 41 is 36 after the showing, far beyond the interval, so only the setting keeps the rule
    // away.
    set_tick(40);
    run_advisor_step();
    EXPECT_FALSE(is_candidate(7002));
}

TEST_F(Advisor, InTheProgramFolderOnlyTheFirstRulesAreOffered) {
    testing_support::temp_folder program("advisor-program");
    testing_support::scoped_env data("MDR_DATA_DIR", program.path().c_str());
    currentmdr_.push_back({1, program.file("mine.mdr")});
    regi_set_int("Hint", 4, 1);
    // Twelve ticks are more than the three rules need. As none comes back, the remaining ticks
    // would show any further rule that was let through.
    for (int t = 0; t < 12; ++t) run_advisor_step();
    std::vector<int> shown = fired();
    // The draw decides the order in which the rules appear, so only the set is compared.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{7001, 7003, 7005}));

    // The per-user folder holds the program's copies of its documents: the same there.
    reset_advisor();
    currentmdr_.clear();
    currentmdr_.push_back({1, user_data_file("copy.mdr").value()});
    run_advisor_step();
    EXPECT_EQ(fact_value(in_program_folder), 1);
    currentmdr_.clear();
    // A file in a subfolder does not count as lying in the program folder.
    currentmdr_.push_back({1, program.file("sub/mine.mdr")});
    run_advisor_step();
    EXPECT_EQ(fact_value(in_program_folder), 0);
}

TEST_F(Advisor, ATickLeavesAnUnchangedDocumentUnchangedAndKeepsTheTimesOfUnchangedValues) {
    set_para(para::expected_objects, 12);
    set_para(para::object_count, 5);
    // Setting the parameters marks the document changed, so the mark is cleared before the ticks
    // that must not set it.
    clear_document_changed();
    run_advisor_step();
    run_advisor_step();
    EXPECT_EQ(document_modified(), 0);
    // The second tick copied the same value again, and the fact keeps the time it was first seen.
    // Otherwise each rule would look as if it had just reacted.
    EXPECT_EQ(find_fact(expected_objects)->time, 1);
    EXPECT_EQ(fact_value(stage), 1);
    // Variable 6005 follows the tick count, so its value and its time both move on.
    EXPECT_EQ(fact_value(6005), 2);
    EXPECT_EQ(find_fact(6005)->time, 2);

    // A changed document stays changed; a new value takes the tick it was seen at.
    set_para(para::object_count, 9);
    EXPECT_EQ(document_modified(), 1);
    run_advisor_step();
    EXPECT_EQ(document_modified(), 1);
    // The count went from 5 to 9 of 12 expected, which takes the stage from 1 to 2 and gives it
    // the time of this tick.
    EXPECT_EQ(fact_value(stage), 2);
    EXPECT_EQ(find_fact(stage)->time, 3);
    EXPECT_EQ(find_fact(object_count)->time, 3);
}

TEST_F(Advisor, AnAnswerReachesTheDocumentEvenWhenTheVariableAlreadyHeldIt) {
    record_fact(goal, 2);
    EXPECT_EQ(get_para(para::goal), 2);
    // Another document is opened: its parameter is 0 while the variable still says 2.
    clear_document_tables();
    clear_document_changed();
    // The variable does not change here, so a shortcut for equal values would leave the new
    // document's parameter at 0.
    record_fact(goal, 2);
    EXPECT_EQ(get_para(para::goal), 2);
    EXPECT_EQ(document_modified(), 1);
    // Variables from 5000 on are the advisor's own.
    record_fact(stage, 1);
    // Such a variable must not spill into the document's parameters, where its number has no
    // place.
    EXPECT_EQ(get_para(stage), 0);
}

TEST_F(Advisor, OutOfRangeParametersNeverBreakATick) {
    for (int p : {para::project_type, para::goal, para::audience, para::expected_objects, para::questions,
                  para::object_count, para::link_count})
        for (int v : {-2147483647 - 1, -1, 99, 2147483647}) {
            // One parameter at a time holds an extreme value and is set back to 0, so a failure
            // points at a single cause. The lowest int is written as a subtraction because its
            // positive counterpart does not fit an int.
            set_para(p, v);
            run_advisor_step();
            set_para(p, 0);
        }
    // Seven parameters with four values each make 28 ticks, so the counter passes 20 only if the
    // steps really ran.
    EXPECT_GT(current_tick(), 20);
}

TEST_F(Advisor, WhileSwitchedOffNoTickRuns) {
    regi_set_int("Hint", 6, 99);
    run_advisor_step();
    // The table is checked directly, because asking for the current tick would make the counter
    // row.
    EXPECT_TRUE(time_.empty());
    EXPECT_TRUE(fact_.empty());
    EXPECT_TRUE(messg_q_.empty());
    regi_set_int("Hint", 6, 98);
    run_advisor_step();
    // The call made while switched off was not counted.
    EXPECT_EQ(current_tick(), 1);
}

TEST_F(Advisor, TheElaborationRuleOffersTheOldestWaitingAnswerOnce) {
    // Everything else used up: only 7601 remains a candidate with a text window open.
    elaborate_on_.push_back({"Sell"});
    elaborate_on_.push_back({"Essay"});
    for (const advisor_rule& r : r_)
        if (r.id != 7601) fired_.push_back({r.id, 0});
    regi_set_int("Hint", 4, 1);
    // Only a registry row, with no real window behind the id, to meet the rule's condition of an
    // open text window. It is taken out right after the step, so that nothing else treats the id
    // as a window.
    wind_inst_.push_back({1, 0, 1});
    run_advisor_step();
    wind_inst_.clear();
    ASSERT_FALSE(messg_q_.empty());
    EXPECT_EQ(messg_q_[messg_q_.last()].text, "Can you elaborate on Sell");
    EXPECT_EQ(messg_q_[messg_q_.last()].rule_id, 7601);
    // The answer that was used leaves the list, so it is not offered twice, and the newer one
    // waits its turn.
    ASSERT_EQ(elaborate_on_.size(), 1u);
    EXPECT_EQ(elaborate_on_[elaborate_on_.first()].answer_text, "Essay");
}

// ---------------------------------------------------------------- [SECTION] Checklist lines

TEST_F(Advisor, ARandomLineIsNeverTheTitleNorABlankLedLineNorAnUnendedLastLine) {
    testing_support::temp_folder program("advisor-lines");
    testing_support::scoped_env data("MDR_DATA_DIR", program.path().c_str());
    // The second, third and fifth lines after the title are not all alike: " two" starts with a
    // blank and is refused, the empty line counts as a line, and "last" has no line end and is
    // left out.
    std::ofstream(program.file("a.l")) << "Title\r\none\n two\n\nthree\nlast";
    std::ofstream(program.file("single.l")) << "Only line\n";
    std::ofstream(program.file("blanks.l")) << "Title\n x\n y\n";
    std::ofstream(program.file("empty.l")) << "";
    seed_random(3);
    // Many draws are collected and reduced to the distinct lines, so the check covers both what
    // may come up and what must not. Draws without a result are skipped.
    std::vector<std::string> seen;
    for (int i = 0; i < 150; ++i)
        if (std::optional<std::string> line = random_line("a.l")) seen.push_back(*line);
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"", "one", "three"}));
    // Four ways to have nothing to offer: a title alone, blank-led lines only, no content, and no
    // file.
    for (const char* name : {"single.l", "blanks.l", "empty.l", "missing.l"})
        EXPECT_EQ(random_line(name), std::nullopt) << name;
}

TEST_F(Advisor, AChecklistRuleWhoseFileIsMissingPostsNothingYetCountsAsShown) {
    testing_support::temp_folder program("advisor-missing");
    testing_support::scoped_env data("MDR_DATA_DIR", program.path().c_str());
    // Marks all other rules as shown, so that with repeats off 7003 is the one rule left to
    // choose.
    for (const advisor_rule& r : r_)
        if (r.id != 7003) fired_.push_back({r.id, 0});
    regi_set_int("Hint", 4, 1);
    run_advisor_step();
    // The folder holds no proverb.l, so no text can be drawn, yet the rule is used up as if it had
    // been shown.
    EXPECT_TRUE(fired_rule(7003));
    EXPECT_TRUE(messg_q_.empty());
}

TEST_F(Advisor, EveryChecklistTheRulesNameIsShippedWithLinesToDraw) {
    std::vector<std::string> files;
    for (const advisor_rule& r : builtin_advisor_rules())
        if (r.kind == rule_kind::checklist || (r.kind == rule_kind::note && r.code == note_response::checklist))
            files.push_back(r.detail);
    // Several rules may name the same file, so duplicates are dropped before counting; unique
    // needs the sorted order.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    EXPECT_EQ(files.size(), 11u);
    // The program folder is not redirected here, so the index and the checklists are the ones that
    // come with the program.
    std::ifstream index(program_folder_file("clist.kba", ""));
    const std::string listed((std::istreambuf_iterator<char>(index)), std::istreambuf_iterator<char>());
    for (const std::string& f : files) {
        // The name is searched together with its opening and closing marks, so a longer name that
        // merely contains it does not match.
        EXPECT_NE(listed.find("index_(\"" + f + "\","), std::string::npos) << f;
        EXPECT_TRUE(random_line(f).has_value()) << f;
    }
}

}  // namespace
}  // namespace mdr
