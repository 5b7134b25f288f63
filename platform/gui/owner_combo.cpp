// Owner-drawn combo boxes: an item delegate hands each item of the drop-down list to the
// program's painter, and the closed box paints its frame through the style, then the
// selected item's picture in its text field.
#include "platform/gui/owner_combo.h"

#include <QComboBox>
#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

// Gives a combo box items that the program paints itself. One shared combo_painter turns an item
// into a picture; combo_delegate draws that picture in the drop-down list, and
// closed_painter_filter draws it in the closed box. make_owner_drawn_combo ties both to the combo
// box as its children, so they go when it goes, and the painter with the last of them.
// paint_combo_item reaches the painter again through the combo box's delegate, while
// paint_combo_box grabs the whole widget.
colour from_q(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }


class combo_painter final {
public:
    combo_painter(int item_height, owner_item_painter paint) : height_(item_height), paint_(std::move(paint)) {}

    int height() const { return height_; }

    // Describes the item and hands it to paint_owner_item, which keeps in whatever the painter
    // throws. Sizes are raised to at least 1, so an empty rectangle still gives an image. A
    // selected item gets the palette's highlight colours here, where the list boxes keep the plain
    // ones and leave the difference to the painter.
    draw_context render(const QComboBox* combo, int index, int width, int height, bool selected,
                        const QPalette& pal) const {
        owner_item item;
        item.index = index;
        item.text = combo->itemText(index).toUtf8().toStdString();
        item.selected = selected;
        item.width = std::max(1, width);
        item.height = std::max(1, height);
        item.text_colour = from_q(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        item.back_colour = from_q(pal.color(selected ? QPalette::Highlight : QPalette::Base));
        return paint_owner_item(paint_, item);
    }

private:
    int height_;
    owner_item_painter paint_;
};

class combo_delegate final : public QStyledItemDelegate {
public:
    combo_delegate(QComboBox* combo, std::shared_ptr<combo_painter> painter)
        : QStyledItemDelegate(combo), combo_(combo), painter_(std::move(painter)) {}

    // The height is the same for each item, which is what lets the list be told that its items
    // have uniform sizes.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, painter_->height()}; }
    const combo_painter& painter() const { return *painter_; }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const draw_context dc = painter_->render(combo_, index.row(), option.rect.width(), option.rect.height(),
                                                 (option.state & QStyle::State_Selected) != 0, option.palette);
        p->drawImage(option.rect.topLeft(), detail::image_of_picture(dc));
    }

private:
    QComboBox* combo_;
    std::shared_ptr<combo_painter> painter_;
};

// The field of the closed box where the selected item is shown.
QRect field_rect(const QComboBox* combo, QStyleOptionComboBox& opt) {
    // initFrom copies only what all widgets share, such as state, palette and rectangle. The lines
    // after it add what the style needs to place a combo box's parts. The filled opt goes back to
    // the caller, who draws the frame with it.
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    opt.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
}

// Paints the closed box: the style's frame and arrow with no text, then the item's picture.
void paint_closed(QComboBox* combo, const combo_painter& painter, QPainter& p) {
    QStyleOptionComboBox opt;
    const QRect field = field_rect(combo, opt);
    combo->style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &p, combo);
    const int index = combo->currentIndex();
    // With no current item the index is -1, and a very small box may leave no field: then the
    // frame and arrow stand alone.
    if (index < 0 || field.width() <= 0 || field.height() <= 0) return;
    const draw_context dc = painter.render(combo, index, field.width(), field.height(), combo->hasFocus(), combo->palette());
    p.drawImage(field.topLeft(), detail::image_of_picture(dc));
}

class closed_painter_filter final : public QObject {
public:
    closed_painter_filter(QComboBox* combo, std::shared_ptr<combo_painter> painter)
        : QObject(combo), combo_(combo), painter_(std::move(painter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // An editable box is left to the toolkit, since its text field is a widget of its own.
        if (watched != combo_ || e->type() != QEvent::Paint || combo_->isEditable()) return false;
        QPainter p(combo_);
        paint_closed(combo_, *painter_, p);
        // True stops the event here; the combo box's own painting would otherwise run next and
        // cover the picture.
        return true;
    }

private:
    QComboBox* combo_;
    std::shared_ptr<combo_painter> painter_;
};

QComboBox* combo_of(window_id dlg, int id) { return qobject_cast<QComboBox*>(detail::dialog_control(dlg, id)); }

// Null for a null combo box, and also for one whose delegate is of another type because
// make_owner_drawn_combo was not called for it.
const combo_delegate* delegate_of(QComboBox* combo) {
    return combo ? dynamic_cast<const combo_delegate*>(combo->itemDelegate()) : nullptr;
}

}  // namespace

void make_owner_drawn_combo(window_id dlg, int id, int item_height, owner_item_painter paint) {
    QComboBox* combo = combo_of(dlg, id);
    if (!combo) return;
    // Delegate and filter share this one painter, so list and closed box cannot differ in height
    // or painting function.
    auto painter = std::make_shared<combo_painter>(std::max(1, item_height), std::move(paint));
    combo->setItemDelegate(new combo_delegate(combo, painter));
    if (auto* list = qobject_cast<QListView*>(combo->view())) list->setUniformItemSizes(true);
    combo->installEventFilter(new closed_painter_filter(combo, painter));
    // Leaves room for the frame around the picture: items 16 pixels high give a box at least 22
    // high.
    combo->setMinimumHeight(item_height + 6);
    combo->update();
}

draw_context paint_combo_item(window_id dlg, int id, int index, int width) {
    QComboBox* combo = combo_of(dlg, id);
    const combo_delegate* d = delegate_of(combo);
    if (!d || index < 0 || index >= combo->count()) return draw_context::for_image(1, 1);
    return d->painter().render(combo, index, width, d->painter().height(), index == combo->currentIndex(),
                               combo->palette());
}

draw_context paint_combo_box(window_id dlg, int id) {
    QComboBox* combo = combo_of(dlg, id);
    if (!combo) return draw_context::for_image(1, 1);
    combo->ensurePolished();
    // A box not laid out yet can be too narrow to show its parts. The resize is made on the real
    // widget and stays after the call.
    if (combo->size().width() < 20) combo->resize(combo->sizeHint());
    // grab sends the widget through its normal painting, so the event filter draws the selected
    // item here as it does on the screen.
    return detail::picture_of_image(combo->grab().toImage());
}

}  // namespace mdr::gui
