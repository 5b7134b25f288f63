// Dialogs from templates: the handler sees create with its controls in place, control
// values are read and written by id, clicks notify and OK / Cancel end a modal dialog with
// their id; message boxes and common dialogs take queued answers without showing a window.
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFont>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>

#include <string>
#include <vector>

#include "platform/gui/message_box.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {
namespace {

constexpr int name_edit = 101, bold_check = 102, size_list = 103, left_radio = 104, right_radio = 105,
              top_radio = 106, bottom_radio = 107, side_group = 110, edge_group = 111;

const control_template form_controls[] = {
    {side_group, control_kind::group_box, "Side", 0, 0, 3, 1},
    {left_radio, control_kind::radio_button, "Left", 1, 0},
    {right_radio, control_kind::radio_button, "Right", 2, 0},
    {edge_group, control_kind::group_box, "Edge", 0, 1, 3, 1},
    {top_radio, control_kind::radio_button, "Top", 1, 1},
    {bottom_radio, control_kind::radio_button, "Bottom", 2, 1},
    {name_edit, control_kind::edit, "start", 3, 0, 1, 2},
    {bold_check, control_kind::check_box, "Bold", 4, 0},
    {size_list, control_kind::list_box, "", 5, 0, 1, 2, true, control_style::sorted},
    {ok_id, control_kind::default_button, "OK", 6, 0},
    {cancel_id, control_kind::button, "Cancel", 6, 1},
};
const dialog_template form{900, "Form", 160, 120, dialog_layout::grid, true, form_controls};

struct seen {
    std::vector<event_kind> kinds;
    std::vector<int> clicked;
    std::string text_at_create;
};

TEST(Dialogs, ModalDialogRunsUntilOkAndGivesControlValuesById) {
    seen s;
    std::string name;
    int bold = -1;
    std::vector<std::string> items;
    std::optional<int> picked;
    int code = run_modal_dialog(form, no_window, [&](window_id d, const event& e) -> result {
        s.kinds.push_back(e.kind);
        if (e.kind == event_kind::create) {
            s.text_at_create = get_control_text(d, name_edit);
            for (const char* item : {"pear", "Apple", "fig"}) add_list_item(d, size_list, item);
            set_control_text(d, name_edit, "Ann");
            post_event(d, event{});  // the user's turn comes once the dialog runs
            return 0;
        }
        if (e.kind == event_kind::user) {
            click_control(d, bold_check);
            set_list_selection(d, size_list, 2);
            click_control(d, ok_id);
            return 0;
        }
        if (e.kind == event_kind::control && e.notify == notify_code::clicked) {
            s.clicked.push_back(e.control_id);
            if (e.control_id == ok_id) {
                name = get_control_text(d, name_edit);
                bold = get_check(d, bold_check);
                items = list_items(d, size_list);
                picked = list_selection(d, size_list);
            }
        }
        return std::nullopt;
    });
    EXPECT_EQ(code, ok_id);
    EXPECT_EQ(s.text_at_create, "start");
    EXPECT_EQ(name, "Ann");
    EXPECT_EQ(bold, 1);
    EXPECT_EQ(items, (std::vector<std::string>{"Apple", "fig", "pear"}));
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(s.clicked, (std::vector<int>{bold_check, ok_id}));
    ASSERT_FALSE(s.kinds.empty());
    EXPECT_EQ(s.kinds.front(), event_kind::create);
    EXPECT_EQ(s.kinds.back(), event_kind::destroy);
}

TEST(Dialogs, HandledCancelKeepsTheDialogAndEndDialogGivesItsCode) {
    int cancels = 0;
    int code = run_modal_dialog(form, no_window, [&](window_id d, const event& e) -> result {
        if (e.kind == event_kind::create) {
            post_event(d, event{});
            return 0;
        }
        if (e.kind == event_kind::user) {
            click_control(d, cancel_id);  // refused below: the dialog stays
            EXPECT_TRUE(is_dialog(d));
            end_dialog(d, 42);
            return 0;
        }
        if (e.kind == event_kind::control && e.control_id == cancel_id) {
            ++cancels;
            return 0;
        }
        return std::nullopt;
    });
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(code, 42);
}

TEST(Dialogs, RadioButtonsExcludeEachOtherWithinTheirGroupBox) {
    window_id d = create_modeless_dialog(form, no_window, nullptr);
    ASSERT_TRUE(is_dialog(d));
    EXPECT_EQ(dialog_template_id(d), 900);
    click_control(d, left_radio);
    click_control(d, top_radio);
    EXPECT_EQ(get_check(d, left_radio), 1);
    EXPECT_EQ(get_check(d, top_radio), 1);
    click_control(d, right_radio);
    EXPECT_EQ(get_check(d, left_radio), 0);
    EXPECT_EQ(get_check(d, right_radio), 1);
    EXPECT_EQ(get_check(d, top_radio), 1);
    set_check(d, right_radio, 0);  // code may clear a group entirely
    EXPECT_EQ(get_check(d, right_radio), 0);
    // Unhandled Cancel destroys a modeless dialog.
    click_control(d, cancel_id);
    EXPECT_FALSE(is_dialog(d));
    EXPECT_FALSE(is_window(d));
}

// A fixed layout made for a narrow font, built in a wider one: every caption gets its text's
// width (measured as the program measures text), the neighbours keep their order, and the
// window is wider than its title.
TEST(Dialogs, FixedLayoutGivesEveryCaptionItsTextWidthInAWideFont) {
    const control_template tight[] = {
        fixed_control(201, control_kind::static_text, "Replace texts", 5, 21, 45, 10),
        fixed_control(202, control_kind::edit, "", 52, 19, 118, 13),
        fixed_control(203, control_kind::check_box, "Seq#", 5, 36, 31, 10),
        fixed_control(204, control_kind::check_box, "Curr Lev", 39, 36, 42, 10),
        fixed_control(205, control_kind::button, "Set Defaults", 92, 50, 48, 12),
        fixed_control(206, control_kind::button, "...", 142, 50, 15, 12),
        fixed_control(207, control_kind::radio_button, "Current color", 5, 66, 52, 10),
        fixed_control(208, control_kind::group_box, "Point color", 60, 62, 40, 30),
        fixed_control(cancel_id, control_kind::button, "&Cancel", 5, 96, 36, 12),
    };
    const dialog_template t{901, "Clear Points (No Undo) and more", 175, 112, dialog_layout::fixed, false, tight};
    const QFont before = QApplication::font();
    // The desktop's usual face at its usual size and larger: its words are wider beside its
    // average letter than the template's font's were.
    for (int pixels : {12, 13, 16}) {
        QFont wide_face(QStringLiteral("DejaVu Sans"));
        wide_face.setPixelSize(pixels);
        QApplication::setFont(wide_face);
        font wide;
        wide.face = "DejaVu Sans";
        wide.height = pixels;
        draw_context measure = draw_context::for_image(1, 1);
        measure.set_font(wide);
        const window_id dlg = create_modeless_dialog(t, no_window, {});
        ASSERT_TRUE(is_dialog(dlg));
        const int line = measure.text_extent("X").height;
        for (const control_template& c : tight) {
            if (c.kind == control_kind::edit) continue;
            std::string caption(c.caption);
            std::erase(caption, '&');
            int need = measure.text_extent(caption).width;
            // A box or circle stands beside the text of a check box or radio button.
            if (c.kind == control_kind::check_box || c.kind == control_kind::radio_button) need += line;
            EXPECT_GE(control_rect(dlg, c.id).width(), need) << pixels << " " << caption;
        }
        EXPECT_GE(control_rect(dlg, 202).left, control_rect(dlg, 201).right);
        EXPECT_GE(control_rect(dlg, 204).left, control_rect(dlg, 203).right);
        EXPECT_GE(control_rect(dlg, 206).left, control_rect(dlg, 205).right);
        EXPECT_EQ(cut_captions(dlg), std::vector<int>{}) << pixels;
        font bold = wide;
        bold.weight = 700;
        measure.set_font(bold);
        EXPECT_GT(client_rect(dlg).width(), measure.text_extent(std::string(t.caption)).width) << pixels;
        destroy_window(dlg);
    }
    QApplication::setFont(before);
}

TEST(Dialogs, MissingControlsAnswerEmpty) {
    window_id d = create_modeless_dialog(form, no_window, nullptr);
    EXPECT_FALSE(has_control(d, 999));
    EXPECT_EQ(get_control_text(d, 999), "");
    EXPECT_EQ(list_selection(d, 999), std::nullopt);
    set_control_text(d, 999, "x");
    EXPECT_EQ(list_selection(d, size_list), std::nullopt);
    destroy_window(d);
    EXPECT_FALSE(is_dialog(d));
    EXPECT_EQ(get_control_text(d, name_edit), "");
}

TEST(MessageBoxes, QueuedAnswersAreTakenInOrderWithoutAWindow) {
    clear_box_log();
    script_answer(answer_button(box_answer::yes));
    script_answer(answer_button(box_answer::no));
    script_answer(answer_cancel());
    script_answer(answer_path("/tmp/out.mdr", 1));
    script_answer(answer_color(0x0000FF));
    EXPECT_EQ(message_box("Save changes?", "Mindara", box_icon::question, box_buttons::yes_no_cancel), box_answer::yes);
    EXPECT_EQ(message_box("Save changes?", "Mindara", box_icon::question, box_buttons::yes_no_cancel), box_answer::no);
    EXPECT_EQ(message_box("Save changes?", "Mindara", box_icon::question, box_buttons::yes_no_cancel),
              box_answer::cancel);
    auto file = save_file_dialog({"Save As", "", "a.mdr", {{"Mindara files", "*.mdr"}, {"Text", "*.txt"}}});
    ASSERT_TRUE(file);
    EXPECT_EQ(file->path, "/tmp/out.mdr");
    EXPECT_EQ(file->filter_index, 1);
    EXPECT_EQ(choose_color(0), 0x0000FF);
    EXPECT_EQ(scripted_answers_left(), 0u);
    const auto& log = box_log();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].text, "Save changes?");
    EXPECT_TRUE(log[0].scripted);
    EXPECT_EQ(log[3].kind, box_kind::save_file);
    EXPECT_EQ(log[3].title, "Save As");
}

TEST(MessageBoxes, AnAnswerThatDoesNotFitIsFlaggedAndCountsAsCancel) {
    clear_box_log();
    script_answer(answer_path("/tmp/x"));
    script_answer(answer_button(box_answer::yes));
    EXPECT_EQ(message_box("Delete?", "Mindara", box_icon::question, box_buttons::ok_cancel), box_answer::cancel);
    EXPECT_EQ(open_file_dialog({"Open"}), std::nullopt);
    ASSERT_EQ(box_log().size(), 2u);
    EXPECT_TRUE(box_log()[0].wrong_answer);
    EXPECT_TRUE(box_log()[1].wrong_answer);
}

// The file dialog gets each filter's patterns once, in its own form (blank-separated, "*"
// for every file), whether the name shows them already or not.
TEST(MessageBoxes, FileFilterTextNamesEachPatternOnce) {
    const struct {
        file_filter filter;
        const char* text;
    } cases[] = {
        {{"Mindarafiles(*.mdr)", "*.mdr"}, "Mindarafiles(*.mdr)"},
        {{"Mindara Files", "*.mdr"}, "Mindara Files (*.mdr)"},
        {{"Pictures(*.bmp;*.pcx)", "*.bmp;*.pcx"}, "Pictures(*.bmp *.pcx)"},
        {{"Pictures", "*.bmp; *.gif"}, "Pictures (*.bmp *.gif)"},
        {{"All Files(*.*)", "*.*"}, "All Files(*)"},
        // The name's list is what the user reads, so it is also what is listed.
        {{"Mindarafile(*.encrypted.mdr)", "*.mdz"}, "Mindarafile(*.encrypted.mdr)"},
    };
    for (const auto& c : cases) EXPECT_EQ(file_filter_text(c.filter), c.text) << c.filter.name;
}

// The file dialog in a wide font: the size, type and date columns hold their headings and
// every row's text, and the places beside them show their names whole.
TEST(MessageBoxes, FileDialogShowsItsColumnsAndPlacesWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/a folder with a long name");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/plan.mdr"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(123456, 'x'));
    file.close();

    QFileDialog d(nullptr, QStringLiteral("Save File as"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    QFont wide(QStringLiteral("DejaVu Sans"));
    wide.setPixelSize(16);
    d.setFont(wide);
    d.setViewMode(QFileDialog::Detail);
    d.setSidebarUrls({QUrl::fromLocalFile(folder)});
    d.setDirectory(folder);
    // As large as the dialog first opens on a desktop, its places as narrow as a state the
    // toolkit restored may leave them.
    d.resize(600, 400);
    auto* split = d.findChild<QSplitter*>();
    ASSERT_NE(split, nullptr);
    split->setSizes({60, 540});
    detail::show_file_columns_whole(d);
    d.show();
    auto* view = d.findChild<QTreeView*>();
    auto* model = d.findChild<QFileSystemModel*>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(model, nullptr);
    // The folder is read in the background.
    QElapsedTimer waited;
    waited.start();
    while (model->rowCount(view->rootIndex()) == 0 && waited.elapsed() < 5000) QApplication::processEvents();
    ASSERT_EQ(model->rowCount(view->rootIndex()), 1);
    QApplication::processEvents();
    const QModelIndex row = model->index(0, 0, view->rootIndex());
    QHeaderView* h = view->header();
    for (int col = 1; col < 4; ++col) {
        const int heading = h->fontMetrics().horizontalAdvance(model->headerData(col, Qt::Horizontal).toString());
        const int text = view->fontMetrics().horizontalAdvance(model->data(row.siblingAtColumn(col)).toString());
        EXPECT_GE(h->sectionSize(col), std::max(heading, text)) << col;
    }
    auto* places = d.findChild<QListView*>(QStringLiteral("sidebar"));
    ASSERT_NE(places, nullptr);
    ASSERT_EQ(places->model()->rowCount(), 1);
    EXPECT_GE(places->viewport()->width(), places->sizeHintForIndex(places->model()->index(0, 0)).width());
}

TEST(MessageBoxes, WithoutADisplayAnUnscriptedBoxTakesTheCautiousAnswer) {
    ASSERT_FALSE(display_attached());  // the tests run offscreen
    clear_scripted_answers();
    EXPECT_EQ(message_box("Replace?", "Mindara", box_icon::question, box_buttons::yes_no), box_answer::no);
    EXPECT_EQ(message_box("Save?", "Mindara", box_icon::question, box_buttons::yes_no_cancel), box_answer::cancel);
    EXPECT_EQ(message_box("Done", "Mindara", box_icon::information, box_buttons::ok), box_answer::ok);
    EXPECT_EQ(choose_folder("Folder", "/tmp"), std::nullopt);
}

}  // namespace
}  // namespace mdr::gui
