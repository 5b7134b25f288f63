// Integer and real fields: OK is held back, with the refused field named, while a field is
// empty (when mandatory), not a number of its kind or out of its range; the handler then
// never hears the press and the dialog stays open until the field is put right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"

namespace mdr::gui {
namespace {

constexpr int top_edit = 401, count_edit = 402;

const control_template copy_controls[] = {
    {top_edit, control_kind::edit, "", 0, 0},
    {count_edit, control_kind::edit, "", 1, 0},
    {ok_id, control_kind::default_button, "OK", 2, 0},
    {cancel_id, control_kind::button, "Cancel", 2, 1},
};
const dialog_template copies{970, "Make Copies", 100, 60, dialog_layout::grid, true, copy_controls};

struct field_case {
    const char* text;
    bool mandatory;
    std::optional<int> value;  // what the field reads as
    bool passes;               // whether OK goes through with it
};

const field_case field_cases[] = {
    {"25", true, 25, true},
    {"  -7 ", true, -7, true},
    {"+3", true, 3, true},
    {"-10000", true, -10000, true},
    {"10001", true, std::nullopt, false},
    {"", true, std::nullopt, false},
    {"  ", false, std::nullopt, true},
    {"", false, std::nullopt, true},
    {"1e3", true, std::nullopt, false},
    {"12a", true, std::nullopt, false},
    {"--1", true, std::nullopt, false},
    {"+-1", true, std::nullopt, false},
    {"0x10", true, std::nullopt, false},
    {"99999999999999999999", true, std::nullopt, false},
};

TEST(IntegerFields, EachTextReadsAndPassesAsItsRuleSays) {
    for (const field_case& c : field_cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        clear_box_log();
        std::vector<int> clicks;
        std::optional<int> read;
        const window_id dlg = create_modeless_dialog(copies, no_window, [&](window_id, const event& e) -> result {
            if (e.kind == event_kind::control && e.notify == notify_code::clicked) clicks.push_back(e.control_id);
            return std::nullopt;
        });
        set_integer_field(dlg, top_edit, {"Top", -10000, 10000, c.mandatory});
        set_control_text(dlg, top_edit, c.text);
        read = integer_field_value(dlg, top_edit);
        EXPECT_EQ(read, c.value);
        click_control(dlg, ok_id);
        if (c.passes) {
            EXPECT_EQ(clicks, std::vector<int>{ok_id});
            EXPECT_FALSE(is_window(dlg));
            EXPECT_TRUE(box_log().empty());
        } else {
            EXPECT_TRUE(clicks.empty());
            ASSERT_TRUE(is_window(dlg));
            ASSERT_EQ(box_log().size(), 1u);
            EXPECT_EQ(box_log()[0].text, "Top: enter a whole number from -10000 to 10000");
            EXPECT_EQ(box_log()[0].title, "Make Copies");
            EXPECT_EQ(box_log()[0].icon, box_icon::stop);
            destroy_window(dlg);
        }
    }
}

TEST(IntegerFields, TheFirstRefusedFieldIsNamedAndOkPassesOnceItIsRight) {
    clear_box_log();
    std::vector<std::string> named;
    int oks_heard = 0;
    int code = run_modal_dialog(copies, no_window, [&](window_id d, const event& e) -> result {
        if (e.kind == event_kind::create) {
            set_integer_field(d, top_edit, {"Top", -10000, 10000});
            set_integer_field(d, count_edit, {"Copies", 0, 100});
            set_control_text(d, top_edit, "abc");
            set_control_text(d, count_edit, "500");
            post_event(d, event{});
            return 0;
        }
        if (e.kind == event_kind::user) {
            click_control(d, ok_id);  // both refused: the first is named
            set_control_text(d, top_edit, "40");
            click_control(d, ok_id);  // the second is named now
            set_control_text(d, count_edit, "3");
            for (const box_record& b : box_log()) named.push_back(b.text);
            click_control(d, ok_id);
            return 0;
        }
        if (e.kind == event_kind::control && e.control_id == ok_id) {
            ++oks_heard;
            EXPECT_EQ(integer_field_value(d, count_edit), 3);
        }
        return std::nullopt;
    });
    EXPECT_EQ(code, ok_id);
    EXPECT_EQ(oks_heard, 1);
    EXPECT_EQ(named, (std::vector<std::string>{"Top: enter a whole number from -10000 to 10000",
                                               "Copies: enter a whole number from 0 to 100"}));
}

TEST(RealFields, EachTextReadsAndPassesAsItsRuleSays) {
    const struct {
        const char* text;
        std::optional<double> value;  // what the field reads as; none: refused (it is not mandatory)
    } cases[] = {
        {"1.5", 1.5}, {" -0.25 ", -0.25}, {"+.5", 0.5}, {"1e-3", 0.001}, {"-100", -100},
        {"", std::nullopt}, {"100.5", std::nullopt}, {"abc", std::nullopt}, {"1.5.2", std::nullopt},
        {"1,5", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e999", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        clear_box_log();
        const window_id dlg = create_modeless_dialog(copies, no_window, [](window_id, const event&) -> result {
            return std::nullopt;
        });
        set_real_field(dlg, top_edit, {"Left", -100, 100, false});
        set_control_text(dlg, top_edit, c.text);
        EXPECT_EQ(real_field_value(dlg, top_edit), c.value);
        EXPECT_EQ(integer_field_value(dlg, top_edit), std::nullopt);  // no integer field
        click_control(dlg, ok_id);
        const bool passes = c.value || std::string(c.text).empty();
        EXPECT_EQ(is_window(dlg), !passes);
        if (passes) continue;
        ASSERT_EQ(box_log().size(), 1u);
        EXPECT_EQ(box_log()[0].text, "Left: enter a number from -100 to 100");
        destroy_window(dlg);
    }
}

}  // namespace
}  // namespace mdr::gui
