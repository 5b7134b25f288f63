// The critical path over a small network: the times written into the events, the critical
// marks, the report beside the document and the chart on level 2 as one undo step with its
// clearing; refused networks (none, several ends, a cycle) change nothing; durations, the
// tolerance, reruns, a report that is not one, and removing the marks.
#include "compute/critical_path.h"
#include "compute/recompute.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/edit_codes.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/undo_records.h"
#include "editing/undo/undo.h"
#include "files/file_state.h"
#include "platform/gui/message_box.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "support/edit_fixture.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;
using testing_support::shape_on;

// Builds small networks of Objects (events) and Links (activities), runs pert_compute on them and
// reads the outcome back from the tables, the report file, the undo steps and the message boxes.
// The fixture names plan.mdr in a temporary folder as the current document, and the report is
// expected next to it as plan.txt. Most tests start from three_activities, whose times are easy to
// work out by hand, and then change one condition: the tolerance, a lock, the file name or a file
// already in the way. The static helpers turn table rows into plain values, so that one comparison
// covers a whole chart.
constexpr std::uint16_t a = 1, b = 2, c = 3, d = 4;

class CriticalPath : public testing_support::edit_fixture {
protected:
    testing_support::temp_folder folder{"critical_path"};
    std::string report;

    void SetUp() override {
        edit_fixture::SetUp();
        gui::clear_scripted_answers();
        gui::clear_box_log();
        clear_file_state();
        currentmdr_.push_back({1, folder.file("plan.mdr")});
        report = folder.file("plan.txt");
    }
    void TearDown() override {
        gui::clear_scripted_answers();
        clear_file_state();
        edit_fixture::TearDown();
    }

    // A at Y 0, B at 100, C at 200 on level 1; A -> B 3, B -> C 4, A -> C 2 (colour 9).
    static void three_activities() {
        // By way of B the project takes 3 + 4 = 7, directly only 2, so A -> C has a float of 7 - 2
        // = 5 and the other two Links have none. Expected times, bars and marks in the tests below
        // rest on these numbers.
        j_.push_back(object_at(a, 1, 0, 0).with_id("A"));
        j_.push_back(object_at(b, 1, 0, 100).with_id("B"));
        j_.push_back(object_at(c, 1, 0, 200).with_id("C"));
        b_.push_back(link_between(a, b).with_label("3"));
        b_.push_back(link_between(b, c).with_label("4 days"));
        link_row ac = link_between(a, c).with_label("2");
        // The chart draws critical activities in colour 4 and the others in the colour of their
        // label, so a 9 in the chart can only come from this Link.
        ac.label_pos_color = 9;
        b_.push_back(ac);
    }
    // The Object must exist: the result of the lookup is dereferenced without a check.
    static void set_contents(std::uint16_t ref, std::string text) {
        object_row o = *get_object(ref);
        o.contents = std::move(text);
        set_object(std::move(o));
    }
    // A missing Object reads as "?", which keeps it apart from an Object with empty contents.
    static std::string contents(std::uint16_t ref) { return get_object_contents(ref).value_or("?"); }
    // A missing Link gives the bits of a default row, so this value alone does not tell whether
    // the Link exists.
    static std::uint32_t bits(std::uint16_t r1, std::uint16_t r2) {
        return get_link(r1, r2).value_or(link_row{}).bits;
    }
    // Binary mode keeps the line ends as they were written, so the comparison is byte for byte. A
    // file that cannot be opened reads as an empty string.
    std::string slurp(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The level-2 Objects other than the 21 of the time scale, as "ID @ Y colour".
    static std::vector<std::string> chart_labels() {
        // Labels are recognised by their x of -1000. The cut at 42 characters keeps the two names,
        // 20 characters and a space each, and drops the figures after them. The result follows
        // table order, so the expected lists depend on the order in which the chart adds its rows.
        std::vector<std::string> out;
        for (const object_row& o : j_)
            if (o.level == 2 && o.x == -1000) out.push_back(o.id.substr(0, 42) + "@" + std::to_string(o.y) + " " +
                                                            std::to_string(o.color));
        return out;
    }
    static std::vector<std::vector<std::int32_t>> chart_bars() {
        // The seven numbers are kind, fill, style, left, top, right and bottom; top is the larger
        // Y.
        std::vector<std::vector<std::int32_t>> out;
        for (const shape_row& s : s_)
            if (s.level == 2) out.push_back({s.kind, s.curve_fill, s.style, s.left, s.top, s.right, s.bottom});
        return out;
    }
    // The sizes are compared first because the loop indexes both lists by the length of one. A
    // changed order of the records counts as a difference too.
    static bool same_document(const std::vector<document_record>& before) {
        const std::vector<document_record> now = all_document_records();
        if (now.size() != before.size()) return false;
        for (std::size_t k = 0; k < now.size(); ++k)
            if (!records_equal(now[k], before[k])) return false;
        return true;
    }
};

// Names take 20 characters and a space, figures are right-aligned to 8 with a space between them.
// The same text is the first line of the report and, cut to 42 characters, the top label of the
// chart.
const std::string header =
    "EVENT1               EVENT2                    DUR       ES       EC       LS       LC    FLOAT";

TEST_F(CriticalPath, ThreeActivitiesGiveTimesMarksReportAndChart) {
    three_activities();
    // What level 2 held before: an Object, a Shape and a point.
    j_.push_back(object_at(200, 2, 500, 500).with_id("old"));
    s_.push_back(shape_on(30, 1, 2, {0, 10, 10, 0}));
    xy_.push_back({1, 2, 5, 5, 0});
    b_.push_back(link_between(c, a).with_style(temporary_link_style));  // no activity, so no cycle

    pert_compute(pert_mode::compute);

    // Forwards, B can start at 3 and C at max(3 + 4, 0 + 2) = 7. Backwards from 7, B must be
    // reached by 7 - 4 = 3 and A by min(3 - 3, 7 - 2) = 0.
    EXPECT_EQ(contents(a), "[ES=0  LC=0]");
    EXPECT_EQ(contents(b), "[ES=3  LC=3]");
    EXPECT_EQ(contents(c), "[ES=7  LC=7]");
    // The value 4 is the critical mark in a Link's bits; A -> C, with its float of 5, stays
    // without it.
    EXPECT_EQ(bits(a, b), 4u);
    EXPECT_EQ(bits(b, c), 4u);
    EXPECT_EQ(bits(a, c), 0u);
    // Rows from the last Link but one back to the first, then the last.
    EXPECT_EQ(slurp(report), header + "\n" +
                                 "B                    C                        4.00     3.00     7.00     3.00     7.00     0.00 CP\n"
                                 "A                    B                        3.00     0.00     3.00     0.00     3.00     0.00 CP\n"
                                 "A                    C                        2.00     0.00     2.00     5.00     7.00     5.00 \n");
    // Rows at (middle Y div 30) x 40, moved up past 0, 40 and the rows taken; the header
    // 60 above the highest.
    const auto name = [](std::string id1, std::string id2) {
        id1.resize(20, ' ');
        id2.resize(20, ' ');
        return id1 + " " + id2 + " ";
    };
    // B -> C has its middle at 150: 150 div 30 = 5, times 40 gives 200. A -> B has 50, which gives
    // 40; that row is reserved, so it moves up to 80. A -> C has 100, which gives 120. The header
    // goes to 200 + 60 = 260. Labels sit 8 below these values: 192, 72, 112 and 252.
    EXPECT_EQ(chart_labels(), (std::vector<std::string>{name("B", "C") + "@192 4", name("A", "B") + "@72 4",
                                                        name("A", "C") + "@112 9", header.substr(0, 42) + "@252 15"}));
    // An activity has two Shapes, at 10 units of x for one unit of time. The one with style 0x401
    // runs from the earliest start to the earliest end, so B -> C spans 30 to 70. The other starts
    // at the same x and is as long as the float, but at least 1 wide: 0 to 50 for A -> C, 30 to 31
    // for B -> C. The Shapes come in the reverse order of the labels.
    EXPECT_EQ(chart_bars(), (std::vector<std::vector<std::int32_t>>{
                                {1, 15, 0x401, 0, 260, 0, 220},   // header: times 0
                                {1, 15, 0, 0, 260, 1, 220},
                                {1, 9, 0x401, 0, 120, 20, 80},    // A -> C: 0 to 2, float to 5
                                {1, 9, 0, 0, 120, 50, 80},
                                {1, 4, 0x401, 0, 80, 30, 40},     // A -> B
                                {1, 4, 0, 0, 80, 1, 40},
                                {1, 4, 0x401, 30, 200, 70, 160},  // B -> C
                                {1, 4, 0, 30, 200, 31, 160},
                            }));
    EXPECT_FALSE(find_object(200));
    EXPECT_TRUE(xy_.empty());
    EXPECT_TRUE(boxes.empty());

    // One Undo brings level 2 back whole and takes the scale and the chart away.
    EXPECT_EQ(step_names(), std::vector<std::string>{"Clear Level"});
    edit_command(edit_code::undo);
    EXPECT_TRUE(find_object(200));
    EXPECT_TRUE(s_.find(by_key, 30));
    EXPECT_EQ(xy_.size(), 1u);
    EXPECT_TRUE(chart_labels().empty());
    EXPECT_EQ(chart_bars(), (std::vector<std::vector<std::int32_t>>{{1, 0, 0, 0, 10, 10, 0}}));
    // chart_labels sees only Objects at x -1000, so this count over the whole level is what shows
    // that the time scale went as well. The one left is "old".
    std::size_t level_2 = 0;
    for (const object_row& o : j_) level_2 += o.level == 2;
    EXPECT_EQ(level_2, 1u);
    // Redo puts the scale and the chart back once.
    edit_command(edit_code::redo);
    // Three activities and the header make 4 labels and, with two Shapes each, 8 bars; a chart put
    // back twice would double both.
    EXPECT_EQ(chart_labels().size(), 4u);
    EXPECT_EQ(chart_bars().size(), 8u);
}

TEST_F(CriticalPath, RefusedNetworksChangeNothing) {
    // The two chains end in B and in D, hence the 2 in the message. In the last case no event is
    // without an outgoing Link, and it is still reported as a cycle, not as a missing end.
    const struct {
        const char* name;
        std::vector<link_row> links;
        std::string box;
    } cases[] = {
        {"no Link", {}, "Computing PERT: Not a PERT project, no activity found"},
        {"only a temporary Link", {link_between(a, b).with_style(temporary_link_style)},
         "Computing PERT: Not a PERT project, no activity found"},
        {"two chains", {link_between(a, b).with_label("1"), link_between(c, d).with_label("1")},
         "Error: Cannot have multiple (2) end nodes"},
        {"a cycle before the end",
         {link_between(a, b).with_label("1"), link_between(b, c).with_label("1"), link_between(c, b).with_label("1"),
          link_between(c, d).with_label("1")},
         "Computing PERT: The Links form a cycle through B: it has no critical path"},
        {"a cycle without an end", {link_between(a, b), link_between(b, a)},
         "Computing PERT: The Links form a cycle through A: it has no critical path"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // All cases share one test and one fixture, so tables and messages must be emptied here,
        // or a case would see the network of the one before.
        j_.clear();
        b_.clear();
        boxes.clear();
        for (std::uint16_t r = a; r <= d; ++r)
            j_.push_back(object_at(r, 1, 0, 0).with_id(std::string(1, static_cast<char>('A' + r - 1))));
        for (const link_row& l : k.links) b_.push_back(l);
        const std::vector<document_record> before = all_document_records();
        pert_compute(pert_mode::compute);
        EXPECT_EQ(boxes, std::vector<std::string>{k.box});
        EXPECT_TRUE(same_document(before));
        EXPECT_TRUE(step_names().empty());
        EXPECT_FALSE(std::filesystem::exists(report));
    }
}

TEST_F(CriticalPath, DurationsComeFromTheLabelsFirstToken) {
    // Only the first token counts, so "days 5" gives 0 and the 5 is not looked for. Negative
    // numbers and 1e999, which no double can hold, also give 0 without counting as cut. 1000.005
    // still passes unchanged, while 1500 is cut to 1000.
    const struct {
        const char* label;
        double duration;
        bool cut;
    } cases[] = {
        {"3", 3, false},        {"4.5 weeks", 4.5, false}, {".25", 0.25, false},     {"days 5", 0, false},
        {"", 0, false},         {"-3", 0, false},          {"1000.005", 1000.005, false}, {"1500", 1000, true},
        {"1e308", 1000, true},  {".5e9", 1000, true},      {"1e999", 0, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.label);
        bool cut = false;
        EXPECT_DOUBLE_EQ(activity_duration(k.label, cut), k.duration);
        EXPECT_EQ(cut, k.cut);
    }
    // A run tells once, however many labels were cut.
    three_activities();
    b_.push_back(link_between(c, d).with_label("1500"));
    b_.push_back(link_between(d, 5).with_label("2000"));
    j_.push_back(object_at(d, 1, 0, 0).with_id("D"));
    j_.push_back(object_at(5, 1, 0, 0).with_id("E"));
    pert_compute(pert_mode::compute);
    EXPECT_EQ(boxes, std::vector<std::string>{"Computing PERT: Duration must be <1000.0"});
    // Both long labels are cut to 1000, so E is reached at 7 + 1000 + 1000 = 2007.
    EXPECT_EQ(contents(5), "[ES=2007  LC=2007]");
}

TEST_F(CriticalPath, ToleranceRerunsAndRemovingTheMarks) {
    three_activities();
    // The parameter holds hundredths: 600 stands for 6, and the float of 5 on A -> C lies below
    // it.
    set_para(para::critical_path, 600);  // floats below 6 are critical
    // An old tag goes together with everything behind it, here " old", before the new one is
    // appended. The second run below must replace the tag of the first, not add another.
    set_contents(a, "Start\n[ES=9  LC=9] old");
    set_contents(b, "\n");
    pert_compute(pert_mode::compute);
    pert_compute(pert_mode::compute);
    EXPECT_EQ(contents(a), "Start\n[ES=0  LC=0]");
    EXPECT_EQ(contents(b), "[ES=3  LC=3]");
    EXPECT_EQ(bits(a, c), 4u);
    EXPECT_NE(slurp(report).find("     5.00 CP\n"), std::string::npos);
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Clear Level", "Clear Level"}));

    // Other bits of a Link stay through the marking and its removal.
    link_row bc = *get_link(b, c);
    // The Link now holds 0x14; taking the mark away must leave 0x10.
    bc.bits |= 0x10;
    replace_link(b, c, bc);
    pert_compute(pert_mode::unmark);
    EXPECT_EQ(bits(a, b), 0u);
    EXPECT_EQ(bits(b, c), 0x10u);
    EXPECT_EQ(bits(a, c), 0u);
    EXPECT_EQ(contents(a), "Start\n[ES=0  LC=0]");  // the tags stay

    const struct {
        const char* contents;
        const char* stripped;
    } strips[] = {{"abc[ES=1  LC=2]", "abc"}, {"\n", ""}, {"x [ES=", "x "}, {"no tag", "no tag"}, {"", ""}};
    // Everything from "[ES=" on is cut, even when the tag is unfinished, but the space before it
    // stays. Contents of a lone line break become empty.
    for (const auto& s : strips) EXPECT_EQ(strip_pert_tag(s.contents), s.stripped) << s.contents;
}

TEST_F(CriticalPath, AFileThatIsNoReportIsReplacedOnlyOnYes) {
    three_activities();
    std::ofstream(report, std::ios::binary) << "my notes\n";
    // The answer has to be queued before the run, because the question comes up inside
    // pert_compute.
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    pert_compute(pert_mode::compute);
    EXPECT_EQ(slurp(report), "my notes\n");
    EXPECT_TRUE(chart_labels().empty());  // no report, no chart: the scale alone
    // Answering No costs only the report and the chart; the times and the critical marks are
    // written all the same.
    EXPECT_EQ(contents(c), "[ES=7  LC=7]");
    EXPECT_EQ(bits(a, b), 4u);
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_EQ(gui::box_log()[0].title, "Computing PERT");

    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    pert_compute(pert_mode::compute);
    EXPECT_EQ(slurp(report).substr(0, header.size() + 1), header + "\n");
    EXPECT_EQ(chart_labels().size(), 4u);

    // A report of an earlier run is replaced without asking.
    gui::clear_box_log();
    pert_compute(pert_mode::compute);
    EXPECT_TRUE(gui::box_log().empty());
    EXPECT_EQ(chart_labels().size(), 4u);
}

TEST_F(CriticalPath, ADocumentNotSavedAsMdrGetsNoReportNorChart) {
    three_activities();
    currentmdr_.clear();
    // With this ending no report path is derived, yet the times still reach the events.
    currentmdr_.push_back({1, folder.file("plan.bk2")});
    pert_compute(pert_mode::compute);
    EXPECT_FALSE(std::filesystem::exists(folder.file("plan.txt")));
    EXPECT_TRUE(chart_labels().empty());
    EXPECT_EQ(contents(b), "[ES=3  LC=3]");
}

TEST_F(CriticalPath, EventsOnALockedLevelKeepTheirTextsWithOneMessage) {
    three_activities();
    int warnings = 0;
    // Bit n stands for level n, so 1 << 1 locks level 1, which holds all three events.
    set_para(para::locked_levels, 1 << 1);
    load_level_masks();
    // The hook holds a reference to the local counter, so it must not be called after this test
    // has ended. It counts only calls that ask for a warning: three events are refused, but one
    // warning is expected.
    hooks::shell.check_level_lock = [&warnings](int level, bool warn) {
        warnings += level == 1 && warn;
        return level == 1;
    };
    pert_compute(pert_mode::compute);
    EXPECT_EQ(contents(a), "");
    EXPECT_EQ(contents(c), "");
    EXPECT_EQ(bits(a, b), 0u);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(chart_labels().size(), 4u);  // level 2 is not locked
}

TEST_F(CriticalPath, RecomputeRunsItInTheModeCriticalPath) {
    three_activities();
    // Mode 1 has to run first: after mode 2 the tag would already be there, and the check for
    // empty contents would mean nothing.
    recompute_document(1);
    EXPECT_EQ(contents(a), "");
    recompute_document(2);
    EXPECT_EQ(contents(a), "[ES=0  LC=0]");
}

}  // namespace
}  // namespace mdr
