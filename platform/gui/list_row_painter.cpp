// The line painter of list controls: an item delegate that hands each row in view to the
// program's painter on an image and shows the image.
#include "platform/gui/list_row_painter.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "platform/gui/list_control.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

// Holds the list's id and asks for the row and colours at each paint, so changes to the rows need
// no update here.
class row_delegate final : public QStyledItemDelegate {
public:
    row_delegate(window_id list, int height, owner_item_painter paint, QObject* parent)
        : QStyledItemDelegate(parent), list_(list), height_(height), paint_(std::move(paint)) {}

    // The height is the same for each row, as the view's uniform row heights require.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, height_}; }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The image of column 0 covers the line from the left edge, so other columns draw nothing.
        if (index.column() != 0) return;
        // QRect::right() is the last pixel inside: a cell over pixels 0 to 99 gives 99, hence a
        // width of 100.
        const draw_context dc = render(index.row(), option.rect.right() + 1);
        p->drawImage(QPoint(0, option.rect.top()), detail::image_of_picture(dc));
    }

    draw_context render(int row, int width) const {
        owner_item item;
        item.index = row;
        item.width = std::max(1, width);
        item.height = height_;
        item.text_colour = list_text_colour(list_);
        item.back_colour = list_back_colour(list_);
        // Without a stored row the item keeps its index, size and colours and is still painted.
        if (const std::optional<list_row> r = list_row_at(list_, row)) {
            if (!r->texts.empty()) item.text = r->texts.front();
            item.selected = (r->states & list_state::selected) != 0;
        }
        return paint_owner_item(paint_, item);
    }

private:
    window_id list_;
    int height_;
    owner_item_painter paint_;
};

// Null when the window is gone or holds no tree view; both callers check for it.
QTreeView* report_of(window_id list) {
    QWidget* w = detail::widget_of(list);
    return w ? w->findChild<QTreeView*>() : nullptr;
}

}  // namespace

void set_list_row_painter(window_id list, int row_height, owner_item_painter paint) {
    QTreeView* view = report_of(list);
    if (!view) return;
    view->setHeaderHidden(true);
    view->setUniformRowHeights(true);
    view->setRootIsDecorated(false);
    // The style's hover fill would cover the owner's selection mark.
    view->setAttribute(Qt::WA_Hover, false);
    view->viewport()->setAttribute(Qt::WA_Hover, false);
    // The view does not take ownership of a delegate set on it; passing it as the parent gets the
    // delegate deleted with the view.
    view->setItemDelegate(new row_delegate(list, std::max(1, row_height), std::move(paint), view));
}

draw_context paint_list_row(window_id list, int row, int width) {
    QTreeView* view = report_of(list);
    // row_delegate has no Q_OBJECT, so dynamic_cast tells it from the view's ordinary delegate; a
    // list given no row painter yields the 1 x 1 image too.
    auto* delegate = view ? dynamic_cast<row_delegate*>(view->itemDelegate()) : nullptr;
    if (!delegate || row < 0 || row >= list_row_count(list)) return draw_context::for_image(1, 1);
    return delegate->render(row, width);
}

}  // namespace mdr::gui
