// The advisor in the running program: the ticker's empty queue gives it its ticks, Respond to
// Message and a click on the ticker answer the rule of the message shown (its detail, its
// choice or number question, a checklist), answers reach the document and the answer log,
// Previous Answers lists them oldest first and changes or deletes them, and whatever the
// advisor did not post is ignored.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "chrome/status_window.h"
#include "chrome/ticker.h"
#include "controls/ticker_messages.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/ui/list_select.h"
#include "support/dialog_actions.h"
#include "support/program_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "tools/advisor_engine.h"
#include "tools/advisor_responses.h"
#include "tools/advisor_rules.h"
#include "tools/checklist_dialog.h"
#include "tools/text_input_box.h"

namespace mdr {
namespace {

using lines = std::vector<std::string>;
using testing_support::pick_list_item;

// Acts on modal dialogs as they come up, one step each, in order: a step waits for a dialog
// of its id that no earlier step acted on, so a dialog that closes and opens again gets the
// next step, and a dialog opened from inside a step is reached too. It looks on a timer:
// posted events would be run in the very pass that posts them, never letting a closing
// dialog's loop end.
class dialog_steps {
public:
    using action = std::function<void(window_id)>;
    dialog_steps() {
        gui::window_spec desc;
        desc.visible = false;
        desc.kind = gui::window_kind::frame;
        desc.on_event = [this](window_id self, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::timer || e.timer_id != timer_) return std::nullopt;
            if (steps_.empty()) {
                gui::stop_timer(self, timer_);
                return 0;
            }
            const window_id dlg = fresh_dialog(steps_.front().first);
            if (dlg == no_window) return 0;
            action act = std::move(steps_.front().second);
            steps_.pop_front();
            acted_.insert(dlg);
            // A timer does not fire inside its own turn: a new one looks on while the step
            // runs, for the dialogs it opens.
            gui::stop_timer(self, timer_);
            gui::start_timer(self, ++timer_, look_ms);
            act(dlg);
            return 0;
        };
        helper_ = gui::create_window(desc);
    }
    ~dialog_steps() { gui::destroy_window(helper_); }
    dialog_steps(const dialog_steps&) = delete;
    dialog_steps& operator=(const dialog_steps&) = delete;

    dialog_steps& then(int dialog_id, action a) {
        steps_.emplace_back(dialog_id, std::move(a));
        return *this;
    }
    // Runs open, which shows the first dialog; every step must have run when it returns.
    void run(const std::function<void()>& open) {
        gui::start_timer(helper_, ++timer_, look_ms);
        open();
        gui::stop_timer(helper_, timer_);
    }
    bool done() const { return steps_.empty(); }

private:
    static constexpr int look_ms = 5;
    window_id fresh_dialog(int dialog_id) const {
        for (const auto* table : {&modaldlg_inst_, &modelessdlg_inst_})
            for (const dialog_row& d : *table)
                if (d.dialog_id == dialog_id && !acted_.contains(d.win) && gui::is_window(d.win)) return d.win;
        return no_window;
    }
    window_id helper_ = no_window;
    int timer_ = 0;
    std::deque<std::pair<int, action>> steps_;
    std::set<window_id> acted_;
};

// The list pick: checks what it offers, then chooses item (or cancels with -1).
dialog_steps::action pick(int item, std::optional<int> expect_selected = std::nullopt, lines expect_items = {}) {
    return [=](window_id dlg) {
        if (!expect_items.empty()) {
            EXPECT_EQ(gui::list_items(dlg, list_select_ctl::item_list), expect_items);
        }
        if (expect_selected) {
            EXPECT_EQ(gui::list_selection(dlg, list_select_ctl::item_list),
                      *expect_selected == -1 ? std::nullopt : expect_selected);
        }
        if (item < 0) {
            gui::click_control(dlg, gui::cancel_id);
            return;
        }
        pick_list_item(dlg, list_select_ctl::item_list, item);
        gui::click_control(dlg, gui::ok_id);
    };
}

// The text-input box: checks its default, then types text and presses OK (none: Cancel).
dialog_steps::action type(std::optional<std::string> text, std::string expect_default = {}) {
    return [=](window_id dlg) {
        if (!expect_default.empty()) {
            EXPECT_EQ(gui::get_control_text(dlg, text_input_ctl::entry), expect_default);
        }
        if (!text) {
            gui::click_control(dlg, gui::cancel_id);
            return;
        }
        gui::set_control_text(dlg, text_input_ctl::entry, *text);
        gui::click_control(dlg, gui::ok_id);
    };
}

class AdvisorProgram : public testing_support::program_fixture {
protected:
    std::vector<std::string> boxes;  // "title: text" of every box shown

    void SetUp() override {
        program_fixture::SetUp();
        ASSERT_NE(start(), no_window);
        settle();
        // The tests turn the ticker themselves; a turn the timer took while the program
        // started (a slow machine) is forgotten.
        pause_ticker();
        reset_advisor();
        regi_set_list("Hint", {0, 1, 0, 0, 0, 50});
        messg_q_.clear();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
        seams::user_output.information_box = seams::user_output.error_box;
    }
    void TearDown() override {
        close_checklist_dialog();
        program_fixture::TearDown();
    }

    static window_id status() { return only_window(status_inst_).value_or(no_window); }
    static void ticker_command(int tag) {
        gui::event e;
        e.kind = gui::event_kind::menu;
        e.tag = tag;
        gui::send_event(status(), e);
    }
    // The message on show is the advisor's post of this rule.
    static void show_rule(int rule_id) {
        messg_q_.clear();
        post_ticker_message(0, advisor_gray, find_rule(rule_id)->prompt, rule_id);
    }
    static void close_checklist_dialog() {
        for (const dialog_row& d : modelessdlg_inst_)
            if (d.dialog_id == checklist_dialog_id) {
                gui::destroy_window(d.win);
                break;
            }
        gui::process_pending_events();
    }
    static std::vector<std::pair<int, int>> answer_log() {
        std::vector<std::pair<int, int>> out;
        for (const ans_log_row& a : ans_log_) out.emplace_back(a.rule_id, a.answer);
        return out;
    }
};

TEST_F(AdvisorProgram, TheTickerAsksForTheGoalAndRespondingWithSellSetsIt) {
    // Each turn of the ticker with nothing queued is an advisor tick; on a new document the
    // goal question comes within the six rules of the first priority.
    regi_set_int("Hint", 4, 1);
    bool asked = false;
    for (int turn = 0; turn < 6 && !asked; ++turn) {
        messg_q_.clear();
        EXPECT_EQ(current_ticker_message().rule_id, -1);
        ASSERT_EQ(messg_q_.size(), 1u);
        asked = messg_q_[messg_q_.first()].rule_id == 7001;
    }
    ASSERT_TRUE(asked);
    EXPECT_EQ(messg_q_[messg_q_.first()].text, "What's your Goal?");
    clear_document_changed();

    dialog_steps steps;
    steps.then(list_select_dialog_id, [](window_id dlg) {
        EXPECT_EQ(gui::window_title(dlg), "What's your Goal?");
        pick(2, 0, {"Just browsing", "Analyze", "Sell", "Design", "Explain", "Inform", "Decide"})(dlg);
    });
    steps.run([] { ticker_command(menu_tag::respond_to_message); });
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(get_para(para::goal), 2);
    EXPECT_EQ(fact_value(advisor_var::goal), 2);
    EXPECT_EQ(document_modified(), 1);
    EXPECT_EQ(answer_log(), (std::vector<std::pair<int, int>>{{7001, 2}}));
    ASSERT_EQ(elaborate_on_.size(), 1u);
    EXPECT_EQ(elaborate_on_[elaborate_on_.first()].answer_text, "Sell");
}

TEST_F(AdvisorProgram, NoteRulesShowTheirDetailOnRespondAndOnAClickOfTheTicker) {
    show_rule(7114);
    ticker_command(menu_tag::respond_to_message);
    show_rule(7115);
    ticker_details();
    show_rule(7002);
    ticker_details();
    EXPECT_EQ(boxes, (lines{"Tickerbox Response: No detail available",
                                    "Tickerbox Response: Icons is a better means of communication.",
                                    "Tickerbox Response: Create your files in another directory"}));
    // A click on a paused ticker lets it run again.
    pause_ticker();
    ticker_details();
    EXPECT_NE(timer_[timer_.first()].timer, 0);
}

TEST_F(AdvisorProgram, WhatTheAdvisorDidNotPostAsksNothing) {
    // A clipboard message, a rule id that was never one, one of a deleted rule, an empty queue.
    post_ticker_message(0, 0, "from the clipboard", 0);
    ticker_command(menu_tag::respond_to_message);
    ticker_details();
    for (int id : {-1, 1, 7000, 7852, 2147483647}) ask_rule_question(id);
    r_.erase_if([](const advisor_rule& r) { return r.id == 7114; });
    messg_q_.clear();
    post_ticker_message(0, advisor_gray, "Add some links.", 7114);
    ticker_command(menu_tag::respond_to_message);
    messg_q_.clear();
    ticker_command(menu_tag::respond_to_message);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(modaldlg_inst_.empty());
    EXPECT_TRUE(modelessdlg_inst_.empty());
    EXPECT_TRUE(ans_log_.empty());
}

TEST_F(AdvisorProgram, IntegerAnswersAreDecimalWithinThirtyTwoBitsAndOthersAreRefused) {
    const struct {
        std::optional<std::string> typed;
        std::optional<int> taken;  // none: refused or cancelled, the old value stays
    } cases[] = {
        {"12", 12},
        {"  -5 ", -5},
        {"\t40\t", 40},
        {"-2147483648", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+3", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {std::nullopt, std::nullopt},  // Cancel
    };
    int now = 0;
    for (const auto& c : cases) {
        boxes.clear();
        dialog_steps steps;
        steps.then(text_input_dialog_id, type(c.typed, std::to_string(now)));
        steps.run([] { ask_rule_question(7103); });
        EXPECT_TRUE(steps.done());
        if (c.taken) now = *c.taken;
        EXPECT_EQ(get_para(para::expected_objects), now) << c.typed.value_or("(cancel)");
        EXPECT_EQ(fact_value(advisor_var::expected_objects).value_or(0), now);
        if (c.typed && !c.taken) {
            EXPECT_EQ(boxes, lines{"Incorrect Response: " + *c.typed + " is not an integer"});
        } else {
            EXPECT_TRUE(boxes.empty()) << c.typed.value_or("(cancel)");
        }
    }
    EXPECT_EQ(answer_log(), (std::vector<std::pair<int, int>>{{7103, 2147483647}}));
}

TEST_F(AdvisorProgram, AChoiceWhoseValueIsNoAnswerOffersTheListWithNothingChosen) {
    for (int bad : {99, 10, -1, -2147483647 - 1}) {
        set_para(para::project_type, bad);
        run_advisor_step();
        dialog_steps steps;
        steps.then(list_select_dialog_id, pick(1, -1));
        steps.run([] { ask_rule_question(7100); });
        EXPECT_TRUE(steps.done());
        EXPECT_EQ(get_para(para::project_type), 1) << bad;
    }
    // Cancel changes nothing.
    dialog_steps steps;
    steps.then(list_select_dialog_id, pick(-1, 1));
    steps.run([] { ask_rule_question(7100); });
    EXPECT_EQ(get_para(para::project_type), 1);
    EXPECT_EQ(elaborate_on_.size(), 4u);
}

TEST_F(AdvisorProgram, PreviousAnswersListsOldestFirstAndChangesAndDeletesAnswers) {
    dialog_steps answers;
    answers.then(list_select_dialog_id, pick(2)).then(list_select_dialog_id, pick(1));
    answers.run([] {
        ask_rule_question(7001);  // Sell
        ask_rule_question(7100);  // Essay
    });
    ASSERT_TRUE(answers.done());

    dialog_steps steps;
    steps.then(previous_answers_dialog_id, [](window_id dlg) {
             EXPECT_EQ(gui::list_items(dlg, answers_ctl::answer_list),
                       (lines{"What's your Goal?: [Sell]", "What type of Project?: [Essay]"}));
             EXPECT_EQ(gui::list_selection(dlg, answers_ctl::answer_list), 0);
             gui::click_control(dlg, answers_ctl::change_button);
         })
        .then(list_select_dialog_id, pick(6, 2))
        .then(previous_answers_dialog_id, [](window_id dlg) {
            // Answered again, the goal moves to the bottom.
            EXPECT_EQ(gui::list_items(dlg, answers_ctl::answer_list),
                      (lines{"What type of Project?: [Essay]", "What's your Goal?: [Decide]"}));
            gui::set_list_selection(dlg, answers_ctl::answer_list, std::nullopt);
            gui::click_control(dlg, answers_ctl::delete_button);  // nothing selected: nothing happens
            gui::click_control(dlg, answers_ctl::change_button);
            EXPECT_EQ(gui::list_count(dlg, answers_ctl::answer_list), 2);
            gui::set_list_selection(dlg, answers_ctl::answer_list, 1);
            gui::click_control(dlg, answers_ctl::delete_button);
        })
        .then(previous_answers_dialog_id, [](window_id dlg) {
            EXPECT_EQ(gui::list_items(dlg, answers_ctl::answer_list), (lines{"What type of Project?: [Essay]"}));
            gui::click_control(dlg, gui::ok_id);
        });
    steps.run([] { ticker_command(menu_tag::previous_answers); });
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(get_para(para::goal), 6);
    EXPECT_EQ(find_rule(7001), nullptr);
    EXPECT_EQ(answer_log(), (std::vector<std::pair<int, int>>{{7100, 1}}));

    // The deleted rule is never offered again, even with the goal back at 0, and its
    // messages ask nothing.
    set_para(para::goal, 0);
    regi_set_int("Hint", 4, 1);
    for (int t = 0; t < 30; ++t) run_advisor_step();
    EXPECT_EQ(fired_.find_first_if([](const fired_row& f) { return f.rule_id == 7001; }), fired_.npos);
    show_rule(7100);
    messg_q_.clear();
    post_ticker_message(0, advisor_gray, "What's your Goal?", 7001);
    boxes.clear();
    ticker_command(menu_tag::respond_to_message);
    EXPECT_TRUE(modaldlg_inst_.empty());

    // Delete on the last line leaves an empty list.
    dialog_steps last;
    last.then(previous_answers_dialog_id, [](window_id dlg) { gui::click_control(dlg, answers_ctl::delete_button); })
        .then(previous_answers_dialog_id, [](window_id dlg) {
            EXPECT_EQ(gui::list_count(dlg, answers_ctl::answer_list), 0);
            gui::click_control(dlg, gui::cancel_id);
        });
    last.run([] { open_previous_answers(no_window); });
    EXPECT_TRUE(last.done());
    EXPECT_TRUE(ans_log_.empty());
}

TEST_F(AdvisorProgram, TheElaborationRuleOpensPreviousAnswers) {
    set_answer_log(7102, 3);
    dialog_steps steps;
    steps.then(previous_answers_dialog_id, [](window_id dlg) {
        EXPECT_EQ(gui::list_items(dlg, answers_ctl::answer_list), (lines{"Who are your Audience?: [Professionals]"}));
        gui::click_control(dlg, gui::cancel_id);
    });
    steps.run([] { ask_rule_question(7601); });
    EXPECT_TRUE(steps.done());
}

TEST_F(AdvisorProgram, ChecklistRulesOpenTheirChecklist) {
    const struct {
        int rule;
        const char* file;
    } cases[] = {{7003, "proverb.l"}, {7004, "proverb.l"}, {7321, "analogy.l"}, {7403, "w5h.l"}, {7303, "ldiagram.l"}};
    for (const auto& c : cases) {
        show_rule(c.rule);
        ticker_command(menu_tag::respond_to_message);
        gui::process_pending_events();
        EXPECT_EQ(current_checklist_file(), c.file) << c.rule;
        close_checklist_dialog();
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AdvisorProgram, AMissingChecklistFileShowsAsNotFound) {
    testing_support::temp_folder program("advisor-missing");
    std::ofstream(program.file("clist.kba")) << "index_(\"goal.l\",\"Goals\",32,0)\ntopic_(6,\"Advisor\")\n";
    testing_support::scoped_env data("MDR_DATA_DIR", program.path().c_str());
    show_rule(7305);
    ticker_command(menu_tag::respond_to_message);
    gui::process_pending_events();
    EXPECT_EQ(current_checklist_file(), "goal.l");
    window_id dlg = no_window;
    for (const dialog_row& d : modelessdlg_inst_)
        if (d.dialog_id == checklist_dialog_id) dlg = d.win;
    ASSERT_NE(dlg, no_window);
    EXPECT_EQ(gui::list_items(dlg, clist_ctl::item_list), lines{"goal.l not found"});
}

TEST_F(AdvisorProgram, DisplayQuestionsTakesTheRulesSubject) {
    set_string_para(para::question_set, "old idea");
    show_rule(7401);
    ticker_command(menu_tag::respond_to_message);
    EXPECT_EQ(get_string_para(para::question_set), "");
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace mdr
