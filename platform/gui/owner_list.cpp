// Owner-drawn list boxes: an item delegate hands each item to the program's painter on an
// image context and shows the image; the list toggles one item per click.
#include "platform/gui/owner_list.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/gui/text_codec.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

// Makes a list box show items painted by the program and toggle one item per click. owner_delegate
// describes an item from the model, has paint_owner_item run the painter on an image of it, and
// draws the image in the list. one_toggle_filter watches both the list and its viewport and takes
// the place of the toolkit's mouse selection. The public functions keep no state: they look the
// list box up by dialog and id at each call, and do nothing or give an empty result when it is not
// there.
QColor to_q(colour c) { return QColor(red_of(c), green_of(c), blue_of(c)); }
colour from_q(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

// Reading pixel by pixel costs width x height reads per item (some 5,000 for a list line),
// far below what a repaint of the list costs anyway.
QImage image_of(const draw_context& dc) {
    QImage out(dc.width(), dc.height(), QImage::Format_RGB32);
    // A pixel for which the context has no value becomes white.
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x) out.setPixel(x, y, to_q(dc.device_pixel(x, y).value_or(white)).rgb());
    return out;
}

class owner_delegate final : public QStyledItemDelegate {
public:
    owner_delegate(int item_height, owner_item_painter paint, QObject* parent)
        : QStyledItemDelegate(parent), height_(item_height), paint_(std::move(paint)) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, height_}; }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The image runs from the list's left edge, not from the item's. QRect::right() is left +
        // width - 1, so an item at x 4 that is 96 wide has right() 99 and gets an image 100 wide,
        // drawn at x 0 below.
        owner_item item = describe(index, option.rect.right() + 1, option.rect.height(),
                                   (option.state & QStyle::State_Selected) != 0, option.palette);
        const draw_context dc = render(item);
        p->drawImage(QPoint(0, option.rect.top()), image_of(dc));
    }

    draw_context render(const owner_item& item) const {
        return paint_owner_item(paint_, item);
    }

    // Shared by the screen path and paint_list_item, so both tell the painter the same things. The
    // colours are the plain text and base ones even for a selected item: the painter has to show
    // the selection itself, from item.selected.
    static owner_item describe(const QModelIndex& index, int width, int height, bool selected, const QPalette& pal) {
        owner_item item;
        item.index = index.row();
        item.text = index.data(Qt::DisplayRole).toString().toUtf8().toStdString();
        item.selected = selected;
        item.width = std::max(1, width);
        item.height = std::max(1, height);
        item.text_colour = from_q(pal.color(QPalette::Text));
        item.back_colour = from_q(pal.color(QPalette::Base));
        return item;
    }

private:
    int height_;
    owner_item_painter paint_;
};

QListWidget* list_of(window_id dlg, int id) { return qobject_cast<QListWidget*>(detail::dialog_control(dlg, id)); }

// The toolkit's multiple selection also selects by dragging and by Ctrl+A; here a press
// toggles the item under it and nothing else does, so the program sees one item per change.
class one_toggle_filter final : public QObject {
public:
    explicit one_toggle_filter(QListWidget* list) : QObject(list), list_(list) {}

protected:
    // Mouse events arrive at the viewport and keys at the list, hence the checks on watched.
    // Returning true ends the event here; false passes it on to the toolkit's own handling.
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            // The toolkit sends a double click in place of the second press. Handled as a press,
            // two quick clicks toggle the item twice and leave it as it was.
            case QEvent::MouseButtonDblClick: {
                if (watched != list_->viewport()) return false;
                auto* me = static_cast<QMouseEvent*>(e);
                if (me->button() != Qt::LeftButton) return true;
                const QModelIndex at = list_->indexAt(me->position().toPoint());
                list_->setFocus(Qt::MouseFocusReason);
                // One call moves the caret and toggles the item. A press below the last item finds
                // no valid index and only takes the focus.
                if (at.isValid()) list_->setCurrentRow(at.row(), QItemSelectionModel::Toggle);
                return true;
            }
            case QEvent::MouseMove:
            // Kept from the viewport, which would otherwise go on to select by dragging.
            case QEvent::MouseButtonRelease: return watched == list_->viewport();
            case QEvent::KeyPress: {
                if (watched != list_) return false;
                auto* ke = static_cast<QKeyEvent*>(e);
                if (ke == QKeySequence::SelectAll) return true;
                // Space needs a caret to act on; currentRow() is -1 without one. Other keys, such
                // as the arrows, go on to the toolkit.
                if (ke->key() == Qt::Key_Space && list_->currentRow() >= 0) {
                    list_->setCurrentRow(list_->currentRow(), QItemSelectionModel::Toggle);
                    return true;
                }
                return false;
            }
            default: return false;
        }
    }

private:
    QListWidget* list_;
};

}  // namespace

// Gives an image already filled with the item's background. Text is drawn transparently, so that
// it leaves this fill, or whatever the painter put there first, visible between the letters.
draw_context paint_owner_item(const owner_item_painter& paint, const owner_item& item) {
    draw_context dc = draw_context::for_image(item.width, item.height, item.back_colour, target_kind::screen);
    dc.set_text_colour(item.text_colour);
    dc.set_background(background_mode::transparent, item.back_colour);
    // The painter is the program's: nothing it throws may reach the toolkit.
    try {
        // An empty painter leaves the plain background. If the painter throws halfway, dc keeps
        // what was drawn until then and is still returned.
        if (paint) paint(dc, item);
    } catch (...) {
    }
    return dc;
}

void make_owner_drawn_list(window_id dlg, int id, int item_height, owner_item_painter paint) {
    QListWidget* list = list_of(dlg, id);
    if (!list) return;
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setUniformItemSizes(true);
    // The view does not take ownership of a delegate; having the list as parent is what gets it
    // deleted.
    list->setItemDelegate(new owner_delegate(item_height, std::move(paint), list));
    auto* filter = new one_toggle_filter(list);
    list->installEventFilter(filter);
    list->viewport()->installEventFilter(filter);
}

void insert_list_item(window_id dlg, int id, int index, std::string_view text) {
    QListWidget* list = list_of(dlg, id);
    if (!list) return;
    // Only the list object is silenced, so no selection or caret change is told. The model's own
    // signals still reach the view, which therefore keeps up with the new row.
    QSignalBlocker quiet(list);
    // In a list of 3 items, index 9 becomes 3 and appends, and index -1 becomes 0 and inserts at
    // the front.
    list->insertItem(std::clamp(index, 0, list->count()), detail::to_display_text(text));
}

void delete_list_item(window_id dlg, int id, int index) {
    QListWidget* list = list_of(dlg, id);
    if (!list || index < 0 || index >= list->count()) return;
    QSignalBlocker quiet(list);
    // takeItem hands the item over to the caller, who has to delete it.
    delete list->takeItem(index);
}

std::optional<int> list_caret(window_id dlg, int id) {
    QListWidget* list = list_of(dlg, id);
    if (!list || list->currentRow() < 0) return std::nullopt;
    return list->currentRow();
}

void scroll_list_to(window_id dlg, int id, int index) {
    QListWidget* list = list_of(dlg, id);
    if (!list || index < 0 || index >= list->count()) return;
    list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
}

void redraw_list(window_id dlg, int id) {
    if (QListWidget* list = list_of(dlg, id)) list->viewport()->update();
}

void click_list_item(window_id dlg, int id, int index) {
    QListWidget* list = list_of(dlg, id);
    if (!list || index < 0 || index >= list->count()) return;
    // The same toggle as in the event filter, made without a mouse event. No signal blocker here:
    // the change must be heard.
    list->setCurrentRow(index, QItemSelectionModel::Toggle);
}

draw_context paint_list_item(window_id dlg, int id, int index, int width) {
    QListWidget* list = list_of(dlg, id);
    // A list that was not made owner drawn has another delegate type, so the cast gives null and
    // the call ends with the 1 x 1 image.
    auto* delegate = list ? dynamic_cast<owner_delegate*>(list->itemDelegate()) : nullptr;
    if (!delegate || index < 0 || index >= list->count()) return draw_context::for_image(1, 1);
    const QModelIndex at = list->model()->index(index, 0);
    // A default option will do, since this delegate's sizeHint looks at neither argument.
    const QStyleOptionViewItem option;
    const int height = delegate->sizeHint(option, at).height();
    return delegate->render(owner_delegate::describe(at, width, height, list->item(index)->isSelected(), list->palette()));
}

}  // namespace mdr::gui
