// The list control of list_control.h: one table model of ours (the rows, an id -> row hash,
// the selected ids and the focused id) shown by a tree view in report mode and a list view
// in the icon modes. Selection and focus are our own store, not the views', so that every
// change, the user's or the program's, is asked of the owner before it happens.
//
// [SECTION] Store   [SECTION] Model   [SECTION] Views   [SECTION] Registry   [SECTION] Calls
#include "platform/gui/list_control.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/gui/text_codec.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

// These two bits live in the model's selected set and focused id. They are changed through
// change_states when the owner must be asked, and are never kept in a row's own states.
constexpr int focus_and_selection = list_state::focused | list_state::selected;
// The only bits kept in list_row::states. Code that stores a row masks with this, so that
// selection and focus have a single home.
constexpr int stored_bits = list_state::cut | list_state::drop_highlighted;

// ---------------------------------------------------------------- [SECTION] Store

struct list_rec;
list_rec* rec_of(window_id list);

// ASCII case folding, as the sort styles order labels.
int compare_folded(const std::string& a, const std::string& b) {
    // Compares the common length first and lets the shorter text win a tie: "ab" comes before
    // "ABC", and "Ab" equals "aB". Bytes from 0x80 up are compared as unsigned values without
    // folding.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

const std::string& label_of(const list_row& r) {
    // A static empty string, so that the returned reference stays valid for a row without texts.
    static const std::string none;
    return r.texts.empty() ? none : r.texts.front();
}

unsigned char folded(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

// The eight folded bytes of a label from `from` on, big-endian, zero-padded: a smaller key
// means a smaller label in compare_folded's order when every label agrees before `from`,
// and only equal keys need the full comparison.
std::uint64_t folded_key(const std::string& s, std::size_t from) {
    std::uint64_t key = 0;
    // Past the end of the label zeros are shifted in, so "ab" and "abc" differ in the third byte
    // and the shorter one gets the smaller key. A label that really holds a zero byte can tie with
    // a shorter one, which the full comparison then settles.
    for (std::size_t i = from; i < from + 8; ++i) key = key << 8 | (i < s.size() ? folded(s[i]) : 0u);
    return key;
}

// Rows stable-sorted by label in the sort style's order. The rows are sorted as indices
// keyed by the bytes after the labels' common folded prefix ("Object " in a whole list of
// them), then moved once, since moving whole rows per merge step costs more than the
// comparisons on 60,000 rows.
void sort_by_label(std::vector<list_row>& rows, bool descending) {
    struct keyed {
        std::uint64_t key;
        std::uint32_t row;
    };
    // Starts with the whole first label and shrinks with each row. For "Object 12", "Object 7" and
    // "object 30" it ends at 7, the length of "Object " in any case.
    std::size_t common = rows.empty() ? 0 : label_of(rows.front()).size();
    for (const list_row& r : rows) {
        const std::string& a = label_of(rows.front());
        const std::string& b = label_of(r);
        std::size_t i = 0;
        while (i < common && i < b.size() && folded(a[i]) == folded(b[i])) ++i;
        common = i;
    }
    std::vector<keyed> order(rows.size());
    // The key starts behind the common prefix, so its eight bytes are spent where the labels
    // differ. With a prefix of 7, "Object 12" is keyed by "12" and "Object 7" by "7", and the
    // first sorts in front because '1' is less than '7'.
    for (std::size_t i = 0; i < rows.size(); ++i) order[i] = {folded_key(label_of(rows[i]), common), static_cast<std::uint32_t>(i)};
    std::stable_sort(order.begin(), order.end(), [&rows, descending](const keyed& a, const keyed& b) {
        int c = a.key < b.key ? -1 : a.key > b.key ? 1 : 0;
        // Equal keys say only that eight bytes agree, so the labels are then compared in full.
        if (c == 0) c = compare_folded(label_of(rows[a.row]), label_of(rows[b.row]));
        // Descending turns the test around instead of reversing the result, so rows with equal
        // labels keep their given order in both directions.
        return descending ? c > 0 : c < 0;
    });
    std::vector<list_row> sorted;
    sorted.reserve(rows.size());
    // Each index occurs once in order, so no row is moved from twice.
    for (const keyed& k : order) sorted.push_back(std::move(rows[k.row]));
    rows = std::move(sorted);
}

// Bottom-up merge sort of order[first, last): a later element moves before an earlier one
// only when before(later, earlier) is true. Every step is bounded by both runs, so an owner
// whose answers contradict each other still gets a permutation, never a fault.
void merge_sort(std::vector<int>& order, std::size_t first, std::size_t last,
                const std::function<bool(int, int)>& before) {
    // As long as the whole order, though only [first, last) is used, so that both vectors share
    // the same indices.
    std::vector<int> tmp(order.size());
    // The width of the sorted runs doubles with each pass: five elements take passes of width 1, 2
    // and 4. last must not be less than first, since the difference is unsigned.
    for (std::size_t width = 1; width < last - first; width *= 2) {
        for (std::size_t lo = first; lo < last; lo += 2 * width) {
            // Both ends are cut to last. With five elements and width 1, the final step has lo = 4
            // and mid = hi = 5, so its right run is empty and the element is copied as it is.
            const std::size_t mid = std::min(lo + width, last), hi = std::min(lo + 2 * width, last);
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) tmp[k++] = before(order[j], order[i]) ? order[j++] : order[i++];
            while (i < mid) tmp[k++] = order[i++];
            while (j < hi) tmp[k++] = order[j++];
        }
        // The merged pass goes back into order, which the next pass reads again. Elements outside
        // the range are never written.
        std::copy(tmp.begin() + static_cast<std::ptrdiff_t>(first), tmp.begin() + static_cast<std::ptrdiff_t>(last),
                  order.begin() + static_cast<std::ptrdiff_t>(first));
    }
}

// ---------------------------------------------------------------- [SECTION] Model

class list_model final : public QAbstractTableModel {
public:
    list_model(window_id list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

    std::vector<list_row> rows;  // states hold only the cut and drop bits
    // Must match rows after every change: whoever inserts, removes or moves rows calls reindex,
    // and whoever removes one also erases its id.
    std::unordered_map<std::int32_t, int> row_of;
    std::vector<list_column> columns;
    // Holds ids rather than row numbers, so sorting, inserting and deleting rows leave the
    // selection on the same items.
    std::unordered_set<std::int32_t> selected;
    std::optional<std::int32_t> focused;

    // Puts the full state together on each call: cut and drop bits from the row, selected and
    // focused from the model's own store. The row number must be in range.
    int states_of(int row) const {
        const list_row& r = rows[static_cast<std::size_t>(row)];
        int s = r.states & stored_bits;
        if (selected.count(r.id)) s |= list_state::selected;
        if (focused && *focused == r.id) s |= list_state::focused;
        return s;
    }
    void reindex(int from) {
        // Writes entries from the given row on, which is enough after an insertion or removal, as
        // the rows in front keep their numbers. It only adds or overwrites; ids that are gone stay
        // until the caller erases them.
        for (int i = from; i < static_cast<int>(rows.size()); ++i) row_of[rows[static_cast<std::size_t>(i)].id] = i;
    }
    void row_changed(int row) {
        // Rows out of range are ignored. All columns are reported, because selection colours run
        // across the whole row.
        if (row >= 0 && row < static_cast<int>(rows.size()))
            emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
    }
    // Qt keeps these begin and end calls protected, so the free functions below reach them through
    // these wrappers. The change to rows or columns has to lie between the two calls, or the
    // views' idea of the table no longer fits the data.
    void reset_begin() { beginResetModel(); }
    void reset_end() { endResetModel(); }
    void insert_begin(int at) { beginInsertRows({}, at, at); }
    void insert_end() { endInsertRows(); }
    void remove_begin(int at) { beginRemoveRows({}, at, at); }
    void remove_end() { endRemoveRows(); }
    void columns_insert_begin(int at) { beginInsertColumns({}, at, at); }
    void columns_insert_end() { endInsertColumns(); }
    void columns_remove_begin(int at) { beginRemoveColumns({}, at, at); }
    void columns_remove_end() { endRemoveColumns(); }
    void header_changed(int c) { emit headerDataChanged(Qt::Horizontal, c, c); }
    // Puts the rows in order (order[i] = the old row of new row i); the views keep their
    // current index and an open editor on the rows that moved.
    void reorder(const std::vector<int>& order, int first) {
        // The views are told before anything moves, so that they can save what they hold by row.
        // order must name every row exactly once, and the entries in front of first must be
        // unchanged, as reindex starts there.
        emit layoutAboutToBeChanged();
        std::vector<list_row> sorted;
        sorted.reserve(rows.size());
        std::vector<int> new_row_of_old(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            sorted.push_back(std::move(rows[static_cast<std::size_t>(order[i])]));
            // The inverse of order, needed to move indices: order {2, 0, 1} puts old row 2 first
            // and gives new_row_of_old {1, 2, 0}, so an index on old row 0 moves to row 1.
            new_row_of_old[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        }
        const QModelIndexList old = persistentIndexList();
        rows = std::move(sorted);
        reindex(first);
        QModelIndexList moved;
        for (const QModelIndex& i : old) moved.append(index(new_row_of_old[static_cast<std::size_t>(i.row())], i.column()));
        // Moves the persistent indices in one step, before layoutChanged lets the views read the
        // model again.
        changePersistentIndexList(old, moved);
        emit layoutChanged();
    }

    int rowCount(const QModelIndex& parent) const override {
        // A valid parent is a row, and rows have no children. Without this the tree view would
        // find the whole list again under each item.
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        // At least one column, so that labels show in the icon views and in a report without
        // columns. insert_list_column and delete_list_column rely on this when they add the first
        // column or drop the last.
        return parent.isValid() ? 0 : std::max(1, static_cast<int>(columns.size()));
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    window_id list_;
};

// ---------------------------------------------------------------- [SECTION] Registry

struct list_rec {
    window_id win = no_window;
    QWidget* box = nullptr;
    list_model* model = nullptr;
    QTreeView* report = nullptr;
    QListView* icons = nullptr;
    list_notify notify;
    handler on_event;
    int style = 0;
    list_view_mode mode = list_view_mode::report;
    // Index 0 holds the normal pictures and 1 the small ones. A row's large_image and small_image
    // are positions in these lists.
    std::vector<QPixmap> pictures[2];  // normal, small
    QSize picture_size[2];
    colour text = black;
    colour back = white;

    QAbstractItemView* view() const {
        // The view of the current mode. Only this one is given the model by apply_mode, so
        // questions about positions, scrolling and the current index must go to it.
        return mode == list_view_mode::report ? static_cast<QAbstractItemView*>(report) : icons;
    }
    int count() const { return static_cast<int>(model->rows.size()); }
};

std::unordered_map<window_id, std::unique_ptr<list_rec>>& lists() {
    static std::unordered_map<window_id, std::unique_ptr<list_rec>> m;
    return m;
}

list_rec* rec_of(window_id list) {
    // Needs both the record and a live window. Since an owner may destroy the list while it
    // handles a note, code that goes on after tell() looks the record up again instead of trusting
    // its old pointer.
    auto it = lists().find(list);
    return it == lists().end() || !is_window(list) ? nullptr : it->second.get();
}

// Tells the owner; an exception in the owner stops here and refuses nothing.
bool tell(window_id list, const list_note& n) {
    list_rec* r = rec_of(list);
    // False also stands for a list that is gone or has no callback. Callers that ask permission
    // read true as a refusal, so a list without an owner's callback permits everything.
    if (!r || !r->notify) return false;
    list_notify notify = r->notify;  // the owner may replace or destroy the list meanwhile
    try {
        return notify(list, n);
    } catch (...) {
        return false;
    }
}

// The program's bytes of an edited label: the old bytes when the shown text is unchanged,
// so that a label that is not valid UTF-8 survives an edit that keeps it.
std::string edited_bytes(const QString& shown, const std::string& old) {
    if (shown == detail::to_display_text(old)) return old;
    return shown.toUtf8().toStdString();
}

QVariant list_model::data(const QModelIndex& index, int role) const {
    list_rec* r = rec_of(list_);
    // Without a record there is no mode, style or picture list to answer from, so the view gets an
    // empty value.
    if (!r || !index.isValid() || index.row() >= static_cast<int>(rows.size())) return {};
    const list_row& row = rows[static_cast<std::size_t>(index.row())];
    const int col = index.column();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // A row may hold fewer texts than there are columns; the cells beyond them are blank.
            return static_cast<std::size_t>(col) < row.texts.size()
                       ? detail::to_display_text(row.texts[static_cast<std::size_t>(col)])
                       : QString();
        case Qt::DecorationRole: {
            if (col != 0) return {};
            // Only the icon mode uses the large pictures; small icon, list and report share the
            // small ones. A picture number outside the list, such as -1, draws none.
            const bool small = r->mode != list_view_mode::icon;
            const int i = small ? row.small_image : row.large_image;
            const auto& set = r->pictures[small ? 1 : 0];
            return i >= 0 && i < static_cast<int>(set.size()) ? QVariant(set[static_cast<std::size_t>(i)]) : QVariant();
        }
        case Qt::TextAlignmentRole: {
            // Column 0 holds the label and reads from the left whatever its column says.
            const list_align a = col > 0 && col < static_cast<int>(columns.size())
                                     ? columns[static_cast<std::size_t>(col)].align
                                     : list_align::left;
            const Qt::Alignment h = a == list_align::right ? Qt::AlignRight : a == list_align::center ? Qt::AlignHCenter : Qt::AlignLeft;
            return QVariant::fromValue(h | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole:
        case Qt::ForegroundRole: {
            const int s = states_of(index.row());
            // Without show_selection_always, selected rows lose their highlight while the list has
            // no keyboard focus. They stay selected; only the colours change.
            const bool shown_selected = (s & list_state::selected) &&
                                        ((r->style & list_style::show_selection_always) || r->view()->hasFocus());
            const QPalette& p = r->view()->palette();
            // A drop target is highlighted with or without the focus. Since this returns first, a
            // cut row that is also highlighted is drawn in the highlight colours and not greyed.
            if (shown_selected || (s & list_state::drop_highlighted))
                return role == Qt::BackgroundRole ? p.brush(QPalette::Highlight) : p.brush(QPalette::HighlightedText);
            if (role == Qt::ForegroundRole && (s & list_state::cut)) return p.brush(QPalette::Disabled, QPalette::Text);
            return {};
        }
        default: return {};
    }
}

QVariant list_model::headerData(int section, Qt::Orientation o, int role) const {
    // With no columns set the table still has one section, and it gets no caption here.
    if (o != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns.size())) return {};
    const list_column& c = columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return detail::to_display_text(c.title);
    if (role == Qt::TextAlignmentRole) {
        const list_align a = section == 0 ? list_align::left : c.align;
        return QVariant::fromValue((a == list_align::right ? Qt::AlignRight : a == list_align::center ? Qt::AlignHCenter : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags list_model::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // ItemIsSelectable is left out, because selection is kept in the model's own set and drawn
    // through the colour roles.
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    list_rec* r = rec_of(list_);
    // Only the label column can be edited, and only while the style allows it. Being editable here
    // is not enough to start an edit: the view also asks the owner.
    if (r && index.column() == 0 && (r->style & list_style::edit_labels)) f |= Qt::ItemIsEditable;
    return f;
}

// The editor's commit: the owner hears the new label and, when it accepts, rewrites the
// row itself; the control never changes a label on its own.
bool list_model::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0) return false;
    const int row = index.row();
    if (row >= static_cast<int>(rows.size())) return false;
    list_note n;
    n.kind = list_note_kind::end_edit;
    n.row = row;
    // Compared with the label as it is now, so an unchanged text gives the owner back the exact
    // stored bytes.
    n.text = edited_bytes(value.toString(), label_of(rows[static_cast<std::size_t>(row)]));
    tell(list_, n);
    // False even when the owner has rewritten the row: the new label reaches the views through
    // set_list_row and its own change signal, not through this commit.
    return false;
}

// The views draw the focus rectangle at their current index, which follows our focused id.
void sync_current(list_rec* r) {
    list_model* m = r->model;
    // The focused id may have no row, in which case the views get an invalid index and draw no
    // focus rectangle.
    const auto focus_row = m->focused ? m->row_of.find(*m->focused) : m->row_of.end();
    const QModelIndex current = focus_row != m->row_of.end() ? m->index(focus_row->second, 0) : QModelIndex();
    // NoUpdate moves the current index without touching the view's selection. The view on show
    // must already have the model, since the selection model comes with it; apply_mode sees to
    // that before it calls here.
    r->view()->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

// Changes focus and selection to the wanted sets: every row whose bits change is asked
// first (the rows losing bits, then those gaining them); one refusal keeps everything as
// it was. Then the change is made and told row by row.
bool change_states(window_id list, const std::unordered_set<std::int32_t>& want_selected,
                   std::optional<std::int32_t> want_focused) {
    list_rec* r = rec_of(list);
    if (!r) return false;
    list_model* m = r->model;
    struct change { std::int32_t id; int old_state, new_state; };
    std::vector<change> changes;
    auto note_id = [&](std::int32_t id) {
        auto it = m->row_of.find(id);
        if (it == m->row_of.end()) return;
        // An id can be reached both through the selection and through the focus. One entry holds
        // both bits, so moving from row A to row B gives two changes and not four.
        for (const change& c : changes)
            if (c.id == id) return;
        const int old_s = m->states_of(it->second);
        // Only the two bits are replaced. Cut and drop bits appear alike in the old and new state,
        // so the owner sees just the real difference.
        int new_s = old_s & ~focus_and_selection;
        if (want_selected.count(id)) new_s |= list_state::selected;
        if (want_focused && *want_focused == id) new_s |= list_state::focused;
        if (new_s != old_s) changes.push_back({id, old_s, new_s});
    };
    // Collects every id that could differ: rows leaving the selection, the row losing the focus,
    // the wanted rows and the new focus. note_id drops those whose state stays the same.
    for (std::int32_t id : m->selected)
        if (!want_selected.count(id)) note_id(id);
    if (m->focused && m->focused != want_focused) note_id(*m->focused);
    for (std::int32_t id : want_selected) note_id(id);
    if (want_focused) note_id(*want_focused);
    // Nothing to do counts as success, and the owner hears nothing.
    if (changes.empty()) return true;
    std::stable_sort(changes.begin(), changes.end(), [](const change& a, const change& b) {
        // Rows that gain no bit come first; a row that gains one bit and loses the other belongs
        // to the second group. With A selected and B clicked, the notes read "A loses", then "B
        // gains". The stable sort keeps the collected order within each group.
        return (a.new_state & ~a.old_state) == 0 && (b.new_state & ~b.old_state) != 0;
    });

    for (const change& c : changes) {
        auto it = m->row_of.find(c.id);
        // The owner may delete rows while it is being asked, so each id is looked up again.
        if (it == m->row_of.end()) continue;
        list_note n;
        n.kind = list_note_kind::item_changing;
        n.row = it->second;
        n.old_state = c.old_state;
        n.new_state = c.new_state;
        // Nothing has been changed yet, so a refusal at any row needs no undoing.
        if (tell(list, n)) return false;
        // The owner may have destroyed the list in its answer. Then there is nothing left to
        // change and the call reports failure.
        if (!(r = rec_of(list))) return false;
    }
    m = r->model;
    for (const change& c : changes) {
        // Ids deleted during the questions must not get back into the selection or the focus.
        if (!m->row_of.count(c.id)) continue;
        if (c.new_state & list_state::selected) m->selected.insert(c.id);
        else m->selected.erase(c.id);
        if (c.new_state & list_state::focused) m->focused = c.id;
        else if (m->focused == c.id) m->focused.reset();
    }
    // All of the store and the current index are updated before the first item_changed, so an
    // owner that reads the list from its callback sees the final state and not a half-made one.
    sync_current(r);
    for (const change& c : changes) {
        // The row number is taken anew for each note, because an earlier callback may have
        // inserted, deleted or sorted rows.
        auto it = m->row_of.find(c.id);
        if (it == m->row_of.end()) continue;
        m->row_changed(it->second);
        list_note n;
        n.kind = list_note_kind::item_changed;
        n.row = it->second;
        n.old_state = c.old_state;
        n.new_state = c.new_state;
        tell(list, n);
        // The list is gone, but the change itself was made, so the answer is still true.
        if (!(r = rec_of(list))) return true;
        m = r->model;
    }
    return true;
}

// What a click or a navigation key does to the selection: the row becomes focused and,
// with Ctrl in a multiple selection, toggles; else it becomes the only selected row.
void user_select(window_id list, std::optional<int> row, int key_state) {
    list_rec* r = rec_of(list);
    if (!r) return;
    list_model* m = r->model;
    const bool single = r->style & list_style::single_selection;
    std::unordered_set<std::int32_t> sel;
    // The focus is carried over, so a click on empty space keeps the focused row while it may
    // clear the selection.
    std::optional<std::int32_t> focus = m->focused;
    if (row && *row >= 0 && *row < r->count()) {
        const std::int32_t id = m->rows[static_cast<std::size_t>(*row)].id;
        focus = id;
        if (!single && (key_state & control_key)) {
            sel = m->selected;
            // erase returns 0 when the id was not selected, and only then is it inserted: with {3,
            // 5} selected, Ctrl on 5 leaves {3}, and Ctrl on 8 gives {3, 5, 8}.
            if (!sel.erase(id)) sel.insert(id);
        } else {
            sel.insert(id);
        }
    } else if (!single && (key_state & control_key)) {
        // Ctrl on empty space keeps the selection. Without Ctrl, or in a single selection list,
        // sel stays empty and everything is deselected.
        sel = m->selected;
    }
    change_states(list, sel, focus);
}

// ---------------------------------------------------------------- [SECTION] Views

screen_point to_list_point(const list_rec* r, QWidget* from, const QPoint& p) {
    // Mouse positions arrive relative to a view's viewport, while owners work in the list window's
    // pixels. In report mode the two differ by the header's height.
    const QPoint q = from->mapTo(r->box, p);
    return {q.x(), q.y()};
}

// Behaviour shared by the report view (a tree view) and the icon views (a list view):
// mouse, keys and focus become notes, and label edits start only when the owner agrees.
template <class Base>
class list_view_widget : public Base {
public:
    list_view_widget(window_id list, QWidget* parent) : Base(parent), list_(list) {
        // Turns off the view's own selection and edit triggers. Both would otherwise act without
        // asking the owner, beside the model's store.
        this->setSelectionMode(QAbstractItemView::NoSelection);
        this->setEditTriggers(QAbstractItemView::NoEditTriggers);
        this->setMouseTracking(false);
    }
    using Base::edit;
    using Base::moveCursor;
    bool editing() const { return this->state() == QAbstractItemView::EditingState; }

protected:
    bool edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger, QEvent* event) override {
        list_rec* r = rec_of(list_);
        // Only the program, the F2 key and a second click start an edit; the views' own
        // triggers (a change of the current row among them) start none.
        const bool ours = trigger == QAbstractItemView::AllEditTriggers || trigger == QAbstractItemView::EditKeyPressed ||
                          trigger == QAbstractItemView::SelectedClicked;
        if (!r || !ours || !index.isValid() || !(r->style & list_style::edit_labels)) return false;
        // An edit already open is kept, and the owner is not asked a second time.
        if (this->state() == QAbstractItemView::EditingState) return false;
        // Editing always goes to the label, whichever column the index came from.
        const QModelIndex label = index.siblingAtColumn(0);
        list_note n;
        n.kind = list_note_kind::begin_edit;
        n.row = label.row();
        // A true answer forbids the edit. The list may also have been destroyed by the callback,
        // so the base class is called only if it still exists.
        if (tell(list_, n) || !rec_of(list_)) return false;
        return Base::edit(label, trigger, event);
    }
    void mousePressEvent(QMouseEvent* me) override {
        list_rec* r = rec_of(list_);
        if (!r) return;
        const QModelIndex at = this->indexAt(me->position().toPoint());
        // -1 marks a press on empty space, which starts no drag and opens no editor on release.
        press_row_ = at.isValid() ? at.row() : -1;
        press_pos_ = me->position().toPoint();
        press_button_ = me->button() == Qt::RightButton ? 1 : 0;
        dragging_ = false;
        was_chosen_ = false;
        if (press_row_ >= 0) {
            const int s = r->model->states_of(press_row_);
            // Read before user_select, which makes the row focused and selected. Read afterwards
            // it would be true for a first click as well, and each click would open the label
            // editor.
            was_chosen_ = (s & focus_and_selection) == focus_and_selection;
        }
        this->setFocus(Qt::MouseFocusReason);
        // The base class is never called, as it would change the current row and the selection by
        // its own rules.
        user_select(list_, press_row_ >= 0 ? std::optional<int>(press_row_) : std::nullopt, detail::key_state_of(me->modifiers()));
    }
    void mouseMoveEvent(QMouseEvent* me) override {
        // One drag note per press: dragging_ stays set until the next press. Moves without a
        // button held are ignored.
        if (press_row_ < 0 || dragging_ || me->buttons() == Qt::NoButton) return;
        // The distance is the sum of both axes, so a small tremble during a click starts no drag.
        if ((me->position().toPoint() - press_pos_).manhattanLength() < QApplication::startDragDistance()) return;
        list_rec* r = rec_of(list_);
        if (!r || press_row_ >= r->count()) return;
        dragging_ = true;
        list_note n;
        n.kind = press_button_ == 1 ? list_note_kind::begin_rdrag : list_note_kind::begin_drag;
        n.row = press_row_;
        // Reports where the button went down, not where the pointer has got to, so the owner can
        // tell which part of the row was grasped.
        n.point = to_list_point(r, this->viewport(), press_pos_);
        tell(list_, n);
    }
    void mouseReleaseEvent(QMouseEvent* me) override {
        list_rec* r = rec_of(list_);
        const int row = press_row_;
        // Cleared even when a drag ends, so that later moves cannot start another one. After a
        // drag the release is no click.
        press_row_ = -1;
        if (!r || dragging_) return;
        list_note n;
        n.kind = me->button() == Qt::RightButton ? list_note_kind::rclick : list_note_kind::click;
        n.point = to_list_point(r, this->viewport(), me->position().toPoint());
        tell(list_, n);
        // A second click on the chosen row edits its label, as the platform's lists do.
        if ((r = rec_of(list_)) && row >= 0 && was_chosen_ && me->button() == Qt::LeftButton &&
            me->modifiers() == Qt::NoModifier && this->indexAt(me->position().toPoint()).row() == row)
            this->edit(r->model->index(row, 0), QAbstractItemView::SelectedClicked, nullptr);
    }
    void mouseDoubleClickEvent(QMouseEvent* me) override {
        list_rec* r = rec_of(list_);
        if (!r) return;
        press_row_ = -1;
        // The release that ends a double click comes after this. With both fields cleared it still
        // sends a click note but cannot open the label editor.
        was_chosen_ = false;
        list_note n;
        n.kind = me->button() == Qt::RightButton ? list_note_kind::rdblclick : list_note_kind::dblclick;
        n.point = to_list_point(r, this->viewport(), me->position().toPoint());
        tell(list_, n);
    }
    void keyPressEvent(QKeyEvent* ke) override {
        const int vk = detail::virtual_key(ke->key());
        if (vk) {
            list_note n;
            n.kind = list_note_kind::keydown;
            n.key = vk;
            // The owner hears the key before the list acts on it. Its answer is not used, so it
            // cannot stop the movement this way. Keys without a virtual code send no note.
            tell(list_, n);
        }
        // Looked up after the note, since the owner may close the list on a key.
        list_rec* r = rec_of(list_);
        if (!r) return;
        QAbstractItemView::CursorAction move{};
        bool moves = true;
        switch (ke->key()) {
            case Qt::Key_Up: move = QAbstractItemView::MoveUp; break;
            case Qt::Key_Down: move = QAbstractItemView::MoveDown; break;
            case Qt::Key_Left: move = QAbstractItemView::MoveLeft; break;
            case Qt::Key_Right: move = QAbstractItemView::MoveRight; break;
            case Qt::Key_Home: move = QAbstractItemView::MoveHome; break;
            case Qt::Key_End: move = QAbstractItemView::MoveEnd; break;
            case Qt::Key_PageUp: move = QAbstractItemView::MovePageUp; break;
            case Qt::Key_PageDown: move = QAbstractItemView::MovePageDown; break;
            default: moves = false;
        }
        if (moves) {
            // Starts from the view's current index, which sync_current keeps at the focused row,
            // and so follows the layout of the mode on show.
            const QModelIndex to = moveCursor(move, ke->modifiers());
            if (to.isValid()) {
                // Ctrl is taken out, so a navigation key selects the row it reaches and never
                // toggles it. Shift does not extend the selection, because user_select does not
                // look at it.
                user_select(list_, to.row(), detail::key_state_of(ke->modifiers()) & ~control_key);
                this->scrollTo(to);
            }
            return;
        }
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            list_note n;
            n.kind = list_note_kind::return_key;
            tell(list_, n);
            return;
        }
        if (ke->key() == Qt::Key_F2 && r->model->focused) {
            auto it = r->model->row_of.find(*r->model->focused);
            // Goes through edit(), so F2 needs the edit_labels style and the owner's consent like
            // any other start.
            if (it != r->model->row_of.end()) this->edit(r->model->index(it->second, 0), QAbstractItemView::EditKeyPressed, nullptr);
        }
    }
    // The views' own focus handling would make the first row current, which is the
    // owner's to decide.
    void focusInEvent(QFocusEvent* fe) override {
        this->QAbstractScrollArea::focusInEvent(fe);
        // Selected rows may be coloured by whether the view has the focus, so all visible rows are
        // drawn again when it comes or goes.
        this->viewport()->update();
        list_note n;
        n.kind = list_note_kind::setfocus;
        tell(list_, n);
    }
    void focusOutEvent(QFocusEvent* fe) override {
        this->QAbstractScrollArea::focusOutEvent(fe);
        this->viewport()->update();
        list_note n;
        n.kind = list_note_kind::killfocus;
        tell(list_, n);
    }

private:
    window_id list_;
    int press_row_ = -1;
    QPoint press_pos_;
    int press_button_ = 0;
    bool dragging_ = false;
    bool was_chosen_ = false;
};

using report_view = list_view_widget<QTreeView>;

class icon_view final : public list_view_widget<QListView> {
public:
    using list_view_widget<QListView>::list_view_widget;
    using QListView::setPositionForIndex;
};

void apply_style(list_rec* r) {
    const int s = r->style;
    r->icons->setWordWrap(!(s & list_style::no_label_wrap));
    r->icons->setMovement(s & list_style::auto_arrange ? QListView::Static : QListView::Free);
    r->icons->setFlow(s & list_style::align_left ? QListView::TopToBottom : QListView::LeftToRight);
    // Both views get the scroll bar policy, the hidden one too, whichever mode is on show.
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(r->report), static_cast<QAbstractItemView*>(r->icons)}) {
        const auto policy = s & list_style::no_scroll ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
        v->setHorizontalScrollBarPolicy(policy);
        v->setVerticalScrollBarPolicy(policy);
    }
}

void apply_mode(list_rec* r) {
    const bool report = r->mode == list_view_mode::report;
    QListView* l = r->icons;
    switch (r->mode) {
        case list_view_mode::icon:
            l->setViewMode(QListView::IconMode);
            l->setIconSize(r->picture_size[0]);
            break;
        case list_view_mode::small_icon:
            l->setViewMode(QListView::ListMode);
            l->setFlow(r->style & list_style::align_left ? QListView::TopToBottom : QListView::LeftToRight);
            l->setWrapping(true);
            l->setIconSize(r->picture_size[1]);
            break;
        case list_view_mode::list:
            l->setViewMode(QListView::ListMode);
            l->setFlow(QListView::TopToBottom);
            l->setWrapping(true);
            l->setIconSize(r->picture_size[1]);
            break;
        case list_view_mode::report: break;
    }
    apply_style(r);
    if (r->mode == list_view_mode::icon || r->mode == list_view_mode::small_icon)
        l->setFlow(r->style & list_style::align_left ? QListView::TopToBottom : QListView::LeftToRight);
    r->report->setIconSize(r->picture_size[1]);
    // Only the view on show has the model: a hidden view would lay out every row too.
    QAbstractItemView* shown = r->view();
    QAbstractItemView* hidden = report ? static_cast<QAbstractItemView*>(r->icons) : r->report;
    // The model is taken from the hidden view before the other view gets it. Both tests leave a
    // view that is already right alone, so style and picture changes do not reset its scroll
    // position through a new setModel.
    if (hidden->model() == r->model) hidden->setModel(nullptr);
    if (shown->model() != r->model) {
        shown->setModel(r->model);
        // A view that has just been given the model starts with a fresh selection model, so the
        // focused row has to be made current again.
        sync_current(r);
    }
    r->report->setVisible(report);
    r->icons->setVisible(!report);
}

void apply_colours(list_rec* r) {
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(r->report), static_cast<QAbstractItemView*>(r->icons)}) {
        // Starts from the view's present palette and replaces two colours, so the highlight and
        // disabled colours that data() uses stay as they were.
        QPalette p = v->palette();
        p.setColor(QPalette::Text, QColor(red_of(r->text), green_of(r->text), blue_of(r->text)));
        p.setColor(QPalette::Base, QColor(red_of(r->back), green_of(r->back), blue_of(r->back)));
        v->setPalette(p);
    }
}

// Places a row by label among rows sorted by the style's order, after its equals.
int sorted_place(const list_rec* r, const list_row& row) {
    // With both sort bits set, ascending wins. set_list_rows uses the same rule, so single and
    // bulk insertion agree.
    const bool descending = (r->style & list_style::sort_descending) && !(r->style & list_style::sort_ascending);
    const auto& rows = r->model->rows;
    // A binary search, so the rows must already be in the style's order. Among "a", "b", "B", "c"
    // a new "b" goes to place 3, behind its equals, and items added in turn keep that order.
    auto it = std::upper_bound(rows.begin(), rows.end(), row, [descending](const list_row& a, const list_row& b) {
        const int c = compare_folded(label_of(a), label_of(b));
        return descending ? c > 0 : c < 0;
    });
    return static_cast<int>(it - rows.begin());
}

bool sorts_on_insert(const list_rec* r) {
    return r->style & (list_style::sort_ascending | list_style::sort_descending);
}

QAbstractItemView* active_view(window_id list) {
    list_rec* r = rec_of(list);
    return r ? r->view() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Calls

window_id create_list_control(window_id parent, const screen_rect& rect, list_view_mode mode, int style,
                              list_notify notify, handler on_event) {
    auto rec = std::make_unique<list_rec>();
    list_rec* r = rec.get();
    r->notify = std::move(notify);
    r->on_event = std::move(on_event);
    // Bits outside the known styles are dropped here and in set_list_style, so list_style_of never
    // returns them.
    r->style = style & list_style::all;
    r->mode = mode;
    window_spec desc;
    desc.kind = window_kind::child;
    desc.parent = parent;
    desc.rect = rect;
    desc.title = "List View";
    // The list's window forwards to the owner's handler; its own rows go with it.
    desc.on_event = [](window_id w, const event& e) -> result {
        auto it = lists().find(w);
        // Events that come before the record is stored below find no entry and are left
        // unanswered.
        if (it == lists().end()) return std::nullopt;
        // A copy, because the handler may destroy the list and with it the record that holds the
        // original.
        handler h = it->second->on_event;
        result res = h ? h(w, e) : std::nullopt;
        // Last, so the owner's handler still finds an entry for the list while it hears of the
        // end.
        if (e.kind == event_kind::destroy) lists().erase(w);
        return res;
    };
    // The record must exist when the window hears its creation, so it is keyed by the id
    // the window will get: created hidden first, then filled.
    desc.visible = false;
    const window_id w = create_window(desc);
    QWidget* box = detail::widget_of(w);
    if (!box) return no_window;
    r->win = w;
    r->box = box;
    // The model and both views are children of the window's widget, which deletes them. The record
    // only points to them and owns none.
    r->model = new list_model(w, box);
    r->report = new report_view(w, box);
    r->icons = new icon_view(w, box);
    // Stored before the views get the model in apply_mode: the model finds its record by window
    // id, and without one data() would answer nothing.
    lists()[w] = std::move(rec);
    r->report->setRootIsDecorated(false);
    // Lets the tree view measure one row for all, which keeps long lists quick; every row must
    // then have the same height.
    r->report->setUniformRowHeights(true);
    r->report->setItemsExpandable(false);
    r->report->setAllColumnsShowFocus(true);
    r->report->header()->setSectionsClickable(true);
    r->report->header()->setStretchLastSection(false);
    // Owners narrow a column to hide it: any width down to 0 stays as set.
    r->report->header()->setMinimumSectionSize(0);
    r->icons->setUniformItemSizes(true);
    r->icons->setResizeMode(QListView::Adjust);
    // With box as the context object, the connection ends when the window's widget is destroyed.
    QObject::connect(r->report->header(), &QHeaderView::sectionClicked, box, [w](int section) {
        list_note n;
        n.kind = list_note_kind::column_click;
        n.column = section;
        tell(w, n);
    });
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Both views sit in one layout without margins, and apply_mode hides one of them, so the view
    // on show fills the window.
    layout->addWidget(r->report);
    layout->addWidget(r->icons);
    apply_mode(r);
    apply_colours(r);
    show_window(w, true);
    return w;
}

bool is_list_control(window_id list) { return rec_of(list) != nullptr; }

int list_style_of(window_id list) {
    list_rec* r = rec_of(list);
    return r ? r->style : 0;
}

void set_list_style(window_id list, int style) {
    list_rec* r = rec_of(list);
    if (!r) return;
    r->style = style & list_style::all;
    // Flow and scroll bars depend on the style, so the whole mode is applied again. Rows already
    // in the list are not sorted, even if a sort bit was just added.
    apply_mode(r);
    r->view()->viewport()->update();
}

list_view_mode list_mode_of(window_id list) {
    list_rec* r = rec_of(list);
    return r ? r->mode : list_view_mode::report;
}

void set_list_mode(window_id list, list_view_mode mode) {
    list_rec* r = rec_of(list);
    if (!r) return;
    r->mode = mode;
    apply_mode(r);
    // The mode decides which picture a row shows, so every row's label cell is announced as
    // changed. An empty list has no valid index to announce.
    if (r->count()) emit r->model->dataChanged(r->model->index(0, 0), r->model->index(r->count() - 1, 0));
}

int add_list_picture(window_id list, bool small, const draw_context& picture) {
    list_rec* r = rec_of(list);
    // -1 is also what data() takes as "no picture", so a failed call can be stored in a row as it
    // is.
    if (!r || picture.width() <= 0 || picture.height() <= 0) return -1;
    QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Pixels the picture cannot give become white.
            const colour c = picture.device_pixel(x, y).value_or(white);
            image.setPixel(x, y, qRgb(red_of(c), green_of(c), blue_of(c)));
        }
    auto& set = r->pictures[small ? 1 : 0];
    set.push_back(QPixmap::fromImage(image));
    // The icon area grows to the largest picture in each direction: 16 x 16 followed by 32 x 12
    // gives 32 x 16. It never shrinks.
    r->picture_size[small ? 1 : 0] = r->picture_size[small ? 1 : 0].expandedTo(image.size());
    apply_mode(r);
    return static_cast<int>(set.size()) - 1;
}

int list_picture_count(window_id list, bool small) {
    list_rec* r = rec_of(list);
    return r ? static_cast<int>(r->pictures[small ? 1 : 0].size()) : 0;
}

colour list_text_colour(window_id list) {
    list_rec* r = rec_of(list);
    return r ? r->text : black;
}
colour list_back_colour(window_id list) {
    list_rec* r = rec_of(list);
    return r ? r->back : white;
}

int list_column_count(window_id list) {
    list_rec* r = rec_of(list);
    return r ? static_cast<int>(r->model->columns.size()) : 0;
}

std::optional<list_column> list_column_at(window_id list, int index) {
    list_rec* r = rec_of(list);
    if (!r || index < 0 || index >= list_column_count(list)) return std::nullopt;
    list_column c = r->model->columns[static_cast<std::size_t>(index)];
    // The width is read from the header, because dragging a column edge and the minimum for the
    // caption change it there and not in the stored column.
    c.width = r->report->header()->sectionSize(index);
    return c;
}

namespace {

// A column keeps at least the width its caption needs in the header's font. Owners hide a
// column by narrowing it to 10 pixels or less: such a width stays as set.
int column_width(const list_rec* r, const list_column& c) {
    constexpr int hidden_width = 10;
    // A width of 10 is kept, while 11 may be widened until the caption fits. Columns without a
    // caption keep their width, and negative widths become 0.
    if (c.width <= hidden_width || c.title.empty()) return std::max(0, c.width);
    QHeaderView* h = r->report->header();
    QStyleOptionHeader opt;
    opt.initFrom(h);
    opt.text = detail::to_display_text(c.title);
    // Asks the style for the size of a header section with this caption, so its margins count
    // along with the text.
    return std::max(c.width, h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h).width());
}

}  // namespace

void set_list_column(window_id list, int index, const list_column& c) {
    list_rec* r = rec_of(list);
    if (!r || index < 0 || index >= list_column_count(list)) return;
    list_column& k = r->model->columns[static_cast<std::size_t>(index)];
    k = c;
    if (index == 0) k.align = list_align::left;  // the label column always reads from the left
    r->report->header()->resizeSection(index, column_width(r, c));
    // Only the caption needs drawing again; the width was already set on the header.
    r->model->header_changed(index);
}

void insert_list_column(window_id list, int index, const list_column& c) {
    list_rec* r = rec_of(list);
    if (!r) return;
    list_model* m = r->model;
    const bool first = m->columns.empty();
    // Positions out of range are pulled in: with three columns, 9 appends at 3 and -1 inserts at
    // 0.
    index = std::clamp(index, 0, static_cast<int>(m->columns.size()));
    // The model always shows one column; the first real one takes its place.
    if (!first) m->columns_insert_begin(index);
    m->columns.insert(m->columns.begin() + index, c);
    // A column placed in front becomes the label column and loses its own alignment.
    if (index == 0) m->columns.front().align = list_align::left;
    if (!first) {
        // The rows' texts shift along with the columns. Rows too short to reach the new column are
        // left alone, since missing texts show as blanks.
        for (list_row& row : m->rows)
            if (static_cast<std::size_t>(index) < row.texts.size()) row.texts.insert(row.texts.begin() + index, std::string());
        m->columns_insert_end();
    } else {
        // The column count the views see is 1 before and after, so an insertion signal would be
        // wrong. The texts do not shift either: the labels already shown belong to this column.
        m->header_changed(0);
    }
    r->report->header()->resizeSection(index, column_width(r, c));
}

void delete_list_column(window_id list, int index) {
    list_rec* r = rec_of(list);
    if (!r || index < 0 || index >= list_column_count(list)) return;
    list_model* m = r->model;
    // The last column goes without a removal signal, as the count the views see stays 1. The rows
    // keep their texts, so the labels remain on show.
    if (m->columns.size() == 1) {
        m->columns.clear();
        m->header_changed(0);
        return;
    }
    m->columns_remove_begin(index);
    m->columns.erase(m->columns.begin() + index);
    // Drops the text of the removed column from each row that has one, so later texts stay under
    // their own captions.
    for (list_row& row : m->rows)
        if (static_cast<std::size_t>(index) < row.texts.size()) row.texts.erase(row.texts.begin() + index);
    m->columns_remove_end();
}

void show_list_sort(window_id list, int column, bool ascending) {
    list_rec* r = rec_of(list);
    if (!r) return;
    QHeaderView* h = r->report->header();
    // A negative column only hides the arrow. No rows are moved here; the arrow just shows what
    // the owner has sorted by.
    h->setSortIndicatorShown(column >= 0);
    if (column >= 0) h->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int list_row_count(window_id list) {
    list_rec* r = rec_of(list);
    return r ? r->count() : 0;
}

void set_list_rows(window_id list, std::vector<list_row> rows) {
    list_rec* r = rec_of(list);
    if (!r) return;
    list_model* m = r->model;
    // The whole exchange lies within one model reset, and the owner gets no item notes, neither
    // for the old rows nor for the new selection.
    m->reset_begin();
    m->rows = std::move(rows);
    m->selected.clear();
    m->focused.reset();
    if (sorts_on_insert(r))
        sort_by_label(m->rows, (r->style & list_style::sort_descending) && !(r->style & list_style::sort_ascending));
    m->row_of.clear();
    m->row_of.reserve(m->rows.size());
    for (list_row& row : m->rows) {
        if (row.states & list_state::selected) {
            // In a single selection list the last row marked selected wins: with rows 2 and 5
            // marked, only row 5 stays selected. The focus works the same way in every style.
            if (r->style & list_style::single_selection) m->selected.clear();
            m->selected.insert(row.id);
        }
        if (row.states & list_state::focused) m->focused = row.id;
        // The bits now live in the sets above, so they are removed from the row itself.
        row.states &= stored_bits;
    }
    // After sorting, since the map must hold the final places.
    m->reindex(0);
    m->reset_end();
    // A reset clears the views' current index, so the focus is handed to them again.
    sync_current(r);
}

int insert_list_row(window_id list, int at, list_row row) {
    list_rec* r = rec_of(list);
    if (!r) return -1;
    list_model* m = r->model;
    // With a sort style the wanted place is ignored; otherwise it is clamped, so a large number
    // appends.
    at = sorts_on_insert(r) ? sorted_place(r, row) : std::clamp(at, 0, r->count());
    // Saved first, because the next line strips selected and focused from the row that is stored.
    const int states = row.states;
    row.states &= stored_bits;
    m->insert_begin(at);
    m->rows.insert(m->rows.begin() + at, std::move(row));
    // The new row and all rows behind it have new numbers. This comes before insert_end, when the
    // views may start asking.
    m->reindex(at);
    m->insert_end();
    // Read back from the list, because row was moved from above.
    const std::int32_t id = m->rows[static_cast<std::size_t>(at)].id;
    // Initial states are set directly without asking the owner, as in set_list_rows.
    if (states & list_state::selected) {
        if (r->style & list_style::single_selection) m->selected.clear();
        m->selected.insert(id);
    }
    if (states & list_state::focused) {
        m->focused = id;
        sync_current(r);
    }
    return at;
}

void delete_list_row(window_id list, int row) {
    list_rec* r = rec_of(list);
    if (!r || row < 0 || row >= r->count()) return;
    list_model* m = r->model;
    const std::int32_t id = m->rows[static_cast<std::size_t>(row)].id;
    m->remove_begin(row);
    m->rows.erase(m->rows.begin() + row);
    // reindex writes only the rows that remain, so the deleted id has to be taken out of the map
    // by hand, and out of the selection and focus below.
    m->row_of.erase(id);
    m->reindex(row);
    m->selected.erase(id);
    if (m->focused == id) m->focused.reset();
    m->remove_end();
}

void clear_list_rows(window_id list) { set_list_rows(list, {}); }

std::optional<int> list_row_of_id(window_id list, std::int32_t id) {
    list_rec* r = rec_of(list);
    if (!r) return std::nullopt;
    auto it = r->model->row_of.find(id);
    return it == r->model->row_of.end() ? std::nullopt : std::optional<int>(it->second);
}

std::optional<list_row> list_row_at(window_id list, int row) {
    list_rec* r = rec_of(list);
    if (!r || row < 0 || row >= r->count()) return std::nullopt;
    list_row copy = r->model->rows[static_cast<std::size_t>(row)];
    // The stored row holds only cut and drop bits; the copy gets the full state, with selected and
    // focused added.
    copy.states = r->model->states_of(row);
    return copy;
}

std::optional<std::int32_t> list_id_at(window_id list, int row) {
    list_rec* r = rec_of(list);
    if (!r || row < 0 || row >= r->count()) return std::nullopt;
    return r->model->rows[static_cast<std::size_t>(row)].id;
}

const std::string* list_text_at(window_id list, int row, int column) {
    list_rec* r = rec_of(list);
    if (!r || row < 0 || row >= r->count() || column < 0) return nullptr;
    const list_row& x = r->model->rows[static_cast<std::size_t>(row)];
    // Points into the list's own store, so it holds only until the rows or their texts change.
    // Null when the row has no text for that column.
    return static_cast<std::size_t>(column) < x.texts.size() ? &x.texts[static_cast<std::size_t>(column)] : nullptr;
}

void set_list_row(window_id list, int row, const list_row& n) {
    list_rec* r = rec_of(list);
    if (!r || row < 0 || row >= r->count()) return;
    list_model* m = r->model;
    list_row& x = m->rows[static_cast<std::size_t>(row)];
    // Grown first so that the copy fits. Texts beyond those given are kept: one text given for a
    // row of three replaces only the label.
    if (n.texts.size() > x.texts.size()) x.texts.resize(n.texts.size());
    std::copy(n.texts.begin(), n.texts.end(), x.texts.begin());
    x.large_image = n.large_image;
    x.small_image = n.small_image;
    x.states = (x.states & ~stored_bits) | (n.states & stored_bits);
    m->row_changed(row);
    // Focus and selection go through the owner, who may refuse them. The texts, pictures and other
    // bits set above remain in either case.
    set_list_row_states(list, row, focus_and_selection, n.states & focus_and_selection);
}

bool set_list_row_states(window_id list, int row, int mask, int bits) {
    list_rec* r = rec_of(list);
    if (!r || row < 0 || row >= r->count()) return false;
    list_model* m = r->model;
    list_row& x = m->rows[static_cast<std::size_t>(row)];
    if (mask & stored_bits) {
        // mask names the bits to touch and bits their new values: a mask of cut and selected with
        // only cut in bits sets cut and deselects the row. Cut and drop bits change without a
        // question to the owner.
        x.states = (x.states & ~(mask & stored_bits)) | (bits & mask & stored_bits);
        m->row_changed(row);
    }
    if (!(mask & focus_and_selection)) return true;
    const std::int32_t id = x.id;
    // Works on copies, as change_states compares the wanted sets with the present ones to find out
    // what changes.
    std::unordered_set<std::int32_t> sel = m->selected;
    std::optional<std::int32_t> focus = m->focused;
    if (mask & list_state::selected) {
        if (bits & list_state::selected) {
            if (r->style & list_style::single_selection) sel.clear();
            sel.insert(id);
        } else {
            sel.erase(id);
        }
    }
    if (mask & list_state::focused) {
        if (bits & list_state::focused) focus = id;
        else if (focus == id) focus.reset();
    }
    // False when the owner refused. Cut and drop bits from the same call have been changed by
    // then.
    return change_states(list, sel, focus);
}

std::vector<int> list_rows_with_state(window_id list, int bits) {
    std::vector<int> out;
    list_rec* r = rec_of(list);
    if (!r) return out;
    // A row counts when it has at least one of the asked bits. Selected and focused bits are
    // masked out and find nothing here; list_selected_rows and list_focused_row answer for those.
    const auto& rows = r->model->rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].states & bits & stored_bits) out.push_back(static_cast<int>(i));
    return out;
}

std::vector<int> list_selected_rows(window_id list) {
    std::vector<int> out;
    list_rec* r = rec_of(list);
    if (!r) return out;
    // Walks the id set, so the rows come in no particular order; a caller that needs them from top
    // to bottom has to sort them.
    for (std::int32_t id : r->model->selected) {
        auto it = r->model->row_of.find(id);
        if (it != r->model->row_of.end()) out.push_back(it->second);
    }
    return out;
}

std::optional<int> list_focused_row(window_id list) {
    list_rec* r = rec_of(list);
    if (!r || !r->model->focused) return std::nullopt;
    return list_row_of_id(list, *r->model->focused);
}

void sort_list_rows(window_id list, int first, int last, const list_before& before) {
    list_rec* r = rec_of(list);
    if (!r) return;
    first = std::clamp(first, 0, r->count());
    // last is one past the end and is never less than first: in a list of 10, the range 4..99
    // sorts rows 4 to 9.
    last = std::clamp(last, first, r->count());
    if (last - first < 2) return;
    list_model* m = r->model;
    // Covers the whole list although only the range is sorted, because reorder expects an entry
    // for each row. Those outside the range stay at their own number.
    std::vector<int> order(m->rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // The owner's comparison may read the list, so the rows stay in place until the end.
    const std::vector<list_row>& rows = m->rows;
    merge_sort(order, static_cast<std::size_t>(first), static_cast<std::size_t>(last),
               [&](int a, int b) { return before(rows[static_cast<std::size_t>(a)], rows[static_cast<std::size_t>(b)]); });
    if (!(r = rec_of(list)) || r->model->rows.size() != order.size()) return;  // the list changed under the sort
    r->model->reorder(order, first);
}

std::optional<int> list_row_at_point(window_id list, screen_point p) {
    list_rec* r = rec_of(list);
    if (!r) return std::nullopt;
    QAbstractItemView* v = r->view();
    // From the window's pixels to the viewport's, the reverse of to_list_point.
    const QModelIndex i = v->indexAt(v->viewport()->mapFrom(r->box, QPoint(p.x, p.y)));
    return i.isValid() ? std::optional<int>(i.row()) : std::nullopt;
}

void ensure_list_row_visible(window_id list, int row) {
    list_rec* r = rec_of(list);
    if (!r || row < 0 || row >= r->count()) return;
    r->view()->scrollTo(r->model->index(row, 0), QAbstractItemView::EnsureVisible);
}

std::optional<int> list_next_row(window_id list, int row, int direction) {
    list_rec* r = rec_of(list);
    if (!r || row < 0 || row >= r->count()) return std::nullopt;
    if (r->mode == list_view_mode::report) {
        // In the report, 0 is the row above and 1 the row below. Nothing lies to the left or
        // right, so other directions give no row.
        if (direction == 0) return row > 0 ? std::optional<int>(row - 1) : std::nullopt;
        if (direction == 1) return row + 1 < r->count() ? std::optional<int>(row + 1) : std::nullopt;
        return std::nullopt;
    }
    // The icon views: the nearest item whose centre lies that way. O(n), icon lists are short.
    QAbstractItemView* v = r->view();
    const QPoint from = v->visualRect(r->model->index(row, 0)).center();
    std::optional<int> best;
    long best_d = 0;
    for (int i = 0; i < r->count(); ++i) {
        if (i == row) continue;
        const QPoint c = v->visualRect(r->model->index(i, 0)).center();
        const QPoint d = c - from;
        // An item lies in a direction when that axis has the larger share: from (50, 50), an item
        // at (60, 90) is 10 across and 40 down and counts only as below. At exactly 45 degrees it
        // counts for both directions.
        const bool way = direction == 0 ? d.y() < 0 && std::abs(d.x()) <= -d.y()
                         : direction == 1 ? d.y() > 0 && std::abs(d.x()) <= d.y()
                         : direction == 2 ? d.x() < 0 && std::abs(d.y()) <= -d.x()
                                          : d.x() > 0 && std::abs(d.y()) <= d.x();
        // The squared distance is enough for comparing, so no root is taken. For 10 across and 40
        // down it is 1700. On a tie the earlier row stays.
        const long dist = static_cast<long>(d.x()) * d.x() + static_cast<long>(d.y()) * d.y();
        if (way && (!best || dist < best_d)) {
            best = i;
            best_d = dist;
        }
    }
    return best;
}

screen_point list_item_position(window_id list, int row) {
    list_rec* r = rec_of(list);
    if (!r || row < 0 || row >= r->count()) return {};
    QAbstractItemView* v = r->view();
    return to_list_point(r, v->viewport(), v->visualRect(r->model->index(row, 0)).topLeft());
}

void begin_list_edit(window_id list, int row) {
    list_rec* r = rec_of(list);
    if (!r || row < 0 || row >= r->count()) return;
    // The one-argument edit passes AllEditTriggers to the override in list_view_widget, which
    // checks the style and asks the owner, so the call may open no editor.
    r->view()->edit(r->model->index(row, 0));
}

bool list_editing(window_id list) {
    list_rec* r = rec_of(list);
    if (!r) return false;
    return r->mode == list_view_mode::report ? static_cast<report_view*>(r->report)->editing()
                                             : static_cast<icon_view*>(r->icons)->editing();
}

// ---------------------------------------------------------------- [SECTION] Test entries

namespace {

void send_mouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                Qt::KeyboardModifiers mods) {
    // The event carries the position both within the widget and on the screen, as a real one does.
    QMouseEvent e(type, QPointF(at), QPointF(to->mapToGlobal(at)), button, held, mods);
    QCoreApplication::sendEvent(to, &e);
}

QPoint row_centre(list_rec* r, int row) { return r->view()->visualRect(r->model->index(row, 0)).center(); }

}  // namespace

void click_list_row(window_id list, int row, int button, int key_state, bool twice) {
    list_rec* r = rec_of(list);
    if (!r) return;
    QWidget* vp = r->view()->viewport();
    // Any row out of range, such as -1, stands for a click near the bottom right corner, which is
    // empty space only when no item reaches that far.
    const QPoint at = row >= 0 && row < r->count() ? row_centre(r, row) : QPoint(vp->width() - 2, vp->height() - 2);
    const Qt::MouseButton b = button == 1 ? Qt::RightButton : Qt::LeftButton;
    const Qt::KeyboardModifiers m = detail::modifiers_of(key_state);
    // Sends the same events as a real click: press and release, then for a double click a second
    // press of its own type and its release. Each step can run the owner's code, so the list is
    // looked up again before the next event.
    send_mouse(vp, QEvent::MouseButtonPress, at, b, b, m);
    if (!rec_of(list)) return;
    send_mouse(vp, QEvent::MouseButtonRelease, at, b, Qt::NoButton, m);
    if (!twice || !rec_of(list)) return;
    send_mouse(vp, QEvent::MouseButtonDblClick, at, b, b, m);
    if (rec_of(list)) send_mouse(vp, QEvent::MouseButtonRelease, at, b, Qt::NoButton, m);
}

void press_list_key(window_id list, int virtual_key, int key_state) {
    QAbstractItemView* v = active_view(list);
    const int k = detail::qt_key_of(virtual_key);
    // A code with no matching toolkit key sends nothing.
    if (!v || !k) return;
    QKeyEvent e(QEvent::KeyPress, k, detail::modifiers_of(key_state));
    QCoreApplication::sendEvent(v, &e);
}

void click_list_header(window_id list, int column) {
    list_rec* r = rec_of(list);
    if (!r || column < 0 || column >= r->model->columnCount()) return;
    QHeaderView* h = r->report->header();
    // The middle of the section keeps clear of its edges, where a press would start resizing the
    // column.
    const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    send_mouse(h->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, {});
    send_mouse(h->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, {});
}

void focus_list(window_id list) {
    if (QAbstractItemView* v = active_view(list)) {
        v->setFocus(Qt::OtherFocusReason);
        // The list's focus code must run even where the toolkit grants no focus, so the event is
        // sent by hand, but only then; otherwise the owner would hear setfocus twice.
        QFocusEvent e(QEvent::FocusIn, Qt::OtherFocusReason);
        if (!v->hasFocus()) QCoreApplication::sendEvent(v, &e);  // no active window offscreen
    }
}

void drag_list_row(window_id list, int row, int button) {
    list_rec* r = rec_of(list);
    if (!r || row < 0 || row >= r->count()) return;
    QWidget* vp = r->view()->viewport();
    const QPoint at = row_centre(r, row);
    const Qt::MouseButton b = button == 1 ? Qt::RightButton : Qt::LeftButton;
    send_mouse(vp, QEvent::MouseButtonPress, at, b, b, {});
    // Moves 4 pixels past the drag distance, so the move is sure to count as a drag. No release
    // follows; the next press clears the drag state.
    if (rec_of(list)) send_mouse(vp, QEvent::MouseMove, at + QPoint(QApplication::startDragDistance() + 4, 0), Qt::NoButton, b, {});
}

void finish_list_edit(window_id list, const std::optional<std::string>& text) {
    QAbstractItemView* v = active_view(list);
    if (!v) return;
    QLineEdit* editor = nullptr;
    // An editor that was closed may still exist as a hidden child until the toolkit deletes it, so
    // only one not hidden counts.
    for (QLineEdit* e : v->viewport()->findChildren<QLineEdit*>())
        if (!e->isHidden()) editor = e;
    if (!editor) return;
    if (!text) {
        // Escape closes the editor without a commit, so setData is not called and the owner gets
        // no end_edit.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &e);
        return;
    }
    // What Return does, without waiting for the delegate's queued commit.
    editor->setText(detail::to_display_text(*text));
    QAbstractItemDelegate* d = v->itemDelegate();
    // The commit leads to list_model::setData and so to the owner's end_edit note; the editor is
    // closed afterwards, whatever the owner decided.
    emit d->commitData(editor);
    emit d->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
}

draw_context grab_list_control(window_id list) {
    list_rec* r = rec_of(list);
    // A list that is gone still gives a valid picture of one pixel.
    if (!r) return draw_context::for_image(1, 1);
    const QImage image = r->box->grab().toImage().convertToFormat(QImage::Format_RGB888);
    draw_context dc = draw_context::for_image(std::max(1, image.width()), std::max(1, image.height()));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(image.width() * image.height() * 3));
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        // Copied line by line, because QImage pads each line to a multiple of 4 bytes: 5 pixels
        // take 15 bytes in a line of 16, and the padding must not get into the packed array.
        bytes.insert(bytes.end(), line, line + image.width() * 3);
    }
    dc.draw_rgb_image(0, 0, image.width(), image.height(), bytes, image.width(), image.height());
    return dc;
}

}  // namespace mdr::gui
