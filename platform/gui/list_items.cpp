// Many list items in one update of a list box or a drop-down list, or none at all.
#include "platform/gui/list_items.h"

#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>

#include "platform/gui/dialogs.h"
#include "platform/gui/text_codec.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

// From this many items a drop-down list stops measuring each one for its width.
constexpr int long_list = 500;
// Contents width, in characters, of a drop-down list that has reached long_list items, however
// long its texts are.
constexpr int long_list_characters = 30;

QStringList display_texts(const std::vector<std::string>& texts) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& t : texts) out << detail::to_display_text(t);
    return out;
}

}  // namespace

void add_list_items(window_id dlg, int id, const std::vector<std::string>& texts) {
    QWidget* w = detail::dialog_control(dlg, id);
    if (!w || texts.empty()) return;
    // Sorted controls take the texts one at a time through add_list_item, since the bulk addItems
    // below appends in the given order.
    if (w->property("mdr_sorted").toBool()) {
        for (const std::string& t : texts) add_list_item(dlg, id, t);
        return;
    }
    if (auto* x = qobject_cast<QListWidget*>(w)) {
        QSignalBlocker quiet(x);
        x->setUniformItemSizes(true);
        x->addItems(display_texts(texts));
    } else if (auto* x = qobject_cast<QComboBox*>(w)) {
        QSignalBlocker quiet(x);
        // Read before the insert: Qt makes the first item current when an empty combo box is
        // filled, and the last step undoes that only for a box that began empty, so an existing
        // choice stays.
        const bool was_empty = x->count() == 0;
        // Items already present count too: 400 in the box and 100 new ones reach the limit of 500.
        // The policy is set before addItems so that the new items are not measured.
        if (x->count() + static_cast<qsizetype>(texts.size()) >= long_list) {
            x->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            x->setMinimumContentsLength(long_list_characters);
            if (auto* v = qobject_cast<QListView*>(x->view())) v->setUniformItemSizes(true);
        }
        x->addItems(display_texts(texts));
        if (!x->isEditable() && was_empty) x->setCurrentIndex(-1);
    }
}

void clear_list_items(window_id dlg, int id) {
    QWidget* w = detail::dialog_control(dlg, id);
    // A missing control gives null, which both casts pass on, so nothing happens.
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        QSignalBlocker quiet(list);
        list->clear();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QSignalBlocker quiet(combo);
        // Taken before clear(), which empties the edit field as well.
        const QString typed = combo->isEditable() ? combo->currentText() : QString();
        combo->clear();
        if (combo->isEditable()) combo->setEditText(typed);
    }
}

}  // namespace mdr::gui
