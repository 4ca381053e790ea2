/*
 * Runs a flat list on Qt's tree widget and paints its cells itself. Rows of the list go from
 * drawRow through the delegate's paint, and the blank area below them from paintEvent; both reach
 * PaintCellBackground, which applies the stripes, the subclass's hook and the highlight. The
 * delegate then adds the text and also looks after the cell editor that EditCell opens.
 * DisableFocus and SetAutoVScrollbar look at the row height (DisableFocus at heading and columns
 * too) only when called, so the owner sets those first. A press goes through Event_MouseDown
 * before Qt's own handling sees it.
 */
#include "controls/uberlistbox.h"

#include "controls/frameontop.h"

#include <QApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

const QColor kStripeColor(237, 243, 254);
const QColor kCellEdgeColor(217, 217, 217);

} // namespace

// Paints each cell through the list's background rule and hooks, sizes rows to the list's
// fixed height and selects the whole text of an opened editor.
class UberListboxDelegate : public QStyledItemDelegate
{
public:
    explicit UberListboxDelegate(UberListbox* list)
        : QStyledItemDelegate(list)
        , mList(list)
    {
    }

    // Paints in three layers: background and highlight, then the subclass's content hook, then the
    // item's own text if the hook returned false.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        mList->PaintCellBackground(*painter, option.rect, index.row(), index.column(), selected);

        // The hook gets an origin at the cell's top left and cannot draw outside the cell; restore
        // also drops whatever pen, brush or font it set.
        painter->save();
        painter->translate(option.rect.topLeft());
        painter->setClipRect(QRect(QPoint(), option.rect.size()));
        const bool painted = mList->CellTextPaint(*painter, option.rect.size(), index.row(), index.column());
        painter->restore();
        if (painted)
            return;
        // The item's text and icon, without a background of the style's own.
        QStyleOptionViewItem text = option;
        initStyleOption(&text, index);
        text.backgroundBrush = Qt::NoBrush;
        // PaintCellBackground has already drawn the highlight, so the style must not draw its own
        // selection or focus. Without the selected state the style would use the normal text
        // colour, hence the explicit highlighted colour below.
        text.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (selected)
            text.palette.setColor(QPalette::Text, option.palette.color(QPalette::HighlightedText));
        mList->style()->drawControl(QStyle::CE_ItemViewItem, &text, painter, mList);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only the height is replaced; the width still comes from the text.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (mList->DefaultRowHeight() > 0)
            size.setHeight(mList->DefaultRowHeight());
        return size;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The base call puts the text into the editor, so the selection has to come after it.
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto* field = qobject_cast<QLineEdit*>(editor))
            field->selectAll();
    }

protected:
    // A menu opened over the edited cell, by the mouse or by its key, and another window (a
    // dialog, a floating window, another application) only borrow the keys: the cell stays open
    // and has them back when the menu or the window closes, as a text field does. Where the
    // focus lands elsewhere in the cell's window instead (a command moved it), the cell closes
    // as on any focus loss.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && object->isWidgetType()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason
                || reason == Qt::ActiveWindowFocusReason) {
                // The base filter would commit and close the editor on this event. Skipping it
                // keeps the editor open, and returning false still lets the editor handle its own
                // loss of focus.
                CloseWhenFocusLandsElsewhere(static_cast<QWidget*>(object));
                return false;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // Waits for the focus to settle after a menu or another window borrowed it. Focus on nothing,
    // in another window or on a menu bar keeps the wait going; focus back in the editor or a child
    // of it ends the wait with the cell still open; any other widget of the same window commits
    // and closes the cell.
    void CloseWhenFocusLandsElsewhere(QWidget* editor)
    {
        // At most one watch exists at a time, however often the focus is borrowed. With the editor
        // as context object, the connection also ends when the editor is destroyed.
        disconnect(mFocusWatch);
        mFocusWatch = connect(qApp, &QApplication::focusChanged, editor, [this, editor](QWidget*, QWidget* now) {
            if (!now || now->window() != editor->window() || qobject_cast<QMenuBar*>(now))
                return;
            // Ended before the signals below, because closing the editor can move the focus again.
            disconnect(mFocusWatch);
            if (now != editor && !editor->isAncestorOf(now)) {
                // Committed first, while the editor still holds the text.
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
            }
        });
    }

    UberListbox* mList;
    QMetaObject::Connection mFocusWatch;
};

UberListbox::UberListbox(QWidget* parent)
    : QTreeWidget(parent)
{
    new FrameOnTop(this, [this](QPainter& painter) { drawFrame(&painter); });
    setItemDelegate(new UberListboxDelegate(this));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    // All rows share one height, which lets EmptyRowHeight take the first row's height for the
    // blank rows.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers); // cells are edited through EditCell
    // Makes the scroll bar's value a row number, which ScrollPosition, SetScrollPosition and
    // Event_MouseDown rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void UberListbox::SetStriped(bool striped)
{
    mStriped = striped;
    viewport()->update();
}

bool UberListbox::HasHeading() const
{
    return !isHeaderHidden();
}

void UberListbox::SetHasHeading(bool heading)
{
    setHeaderHidden(!heading);
}

void UberListbox::SetDefaultRowHeight(int height)
{
    // Zero and negative heights all become -1, the one value that DisableFocus and
    // SetAutoVScrollbar test for. The new layout is needed because the delegate's sizeHint now
    // answers differently.
    mDefaultRowHeight = height > 0 ? height : -1;
    doItemsLayout();
}

int UberListbox::ListCount() const
{
    return topLevelItemCount();
}

int UberListbox::ColumnCount() const
{
    return columnCount();
}

// Goes by the selection, not by Qt's current item.
int UberListbox::ListIndex() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void UberListbox::SetListIndex(int row)
{
    if (row >= 0 && row < ListCount()) {
        setCurrentItem(topLevelItem(row));
    } else {
        // Both are reset, so that neither a highlighted row nor a current row stays behind.
        clearSelection();
        setCurrentIndex(QModelIndex());
    }
}

int UberListbox::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

void UberListbox::SetScrollPosition(int row)
{
    verticalScrollBar()->setValue(row);
}

bool UberListbox::ScrollBarVertical() const
{
    // Reads the policy, not the bar's visibility on screen, so the answer also holds before the
    // list is shown.
    return verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

bool UberListbox::AreRowAndColumnValid(int row, int column) const
{
    return row >= 0 && row < ListCount() && column >= 0 && column < ColumnCount();
}

void UberListbox::EditCell(int row, int column)
{
    if (!AreRowAndColumnValid(row, column))
        return;
    QTreeWidgetItem* item = topLevelItem(row);
    // Tree items are not editable by default, and editItem would then open nothing. The flag stays
    // set afterwards, but with no edit triggers the user's clicks and keys still open no editor.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    editItem(item, column);
}

void UberListbox::DisableFocus()
{
    if (HasHeading() || mDefaultRowHeight == -1 || ColumnCount() >= 2)
        return;
    mAcceptFocus = false;
    setFocusPolicy(Qt::NoFocus);
}

void UberListbox::SetAutoVScrollbar(bool autoScrollbar)
{
    mAutoVScrollbar = autoScrollbar && mDefaultRowHeight != -1;
    AdjustVScrollbarVisibility();
}

// Compares the rows' total height with the room for them. At height 204 with a frame of 2 and no
// heading the room is 200: ten rows of 20 just fit and the bar goes, while eleven need 220 and
// keep it.
void UberListbox::AdjustVScrollbarVisibility()
{
    if (mAutoVScrollbar) {
        // The rows' room: the list less its frame and heading.
        const int heading = HasHeading() ? header()->sizeHint().height() : 0;
        const int room = height() - 2 * frameWidth() - heading;
        if (room >= ListCount() * mDefaultRowHeight) {
            // Back to the first row before the bar goes, so that no row stays scrolled out of
            // sight.
            SetScrollPosition(0);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            return;
        }
    }
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

bool UberListbox::CellBackgroundPaint(QPainter&, const QSize&, int, int, bool) const
{
    return false;
}

bool UberListbox::CellTextPaint(QPainter&, const QSize&, int, int) const
{
    return false;
}

bool UberListbox::MouseDown(int, int)
{
    return false;
}

void UberListbox::AcceptOwnRowDrop(QDropEvent* event)
{
    event->setDropAction(Qt::IgnoreAction);
    // Plain accept keeps the action set above; acceptProposedAction would put the proposed move
    // back.
    event->accept();
}

// A selected row, or any row of a list without stripes, goes straight to the hook. Otherwise
// stripe and edge are drawn first and the hook paints over them.
bool UberListbox::Event_CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column, bool selected) const
{
    if (!mStriped || selected)
        return CellBackgroundPaint(g, cell, row, column, AreRowAndColumnValid(row, column));
    // Rows count from 0, so the first row stays plain and the second is tinted.
    if (row % 2 == 1)
        g.fillRect(0, 0, cell.width(), cell.height(), kStripeColor);
    g.setPen(kCellEdgeColor);
    g.drawLine(cell.width() - 1, 0, cell.width() - 1, cell.height());
    // In a striped list the hook is not asked about the blank rows; without stripes it is, with
    // isValid false.
    if (row < ListCount() && column < ColumnCount())
        return CellBackgroundPaint(g, cell, row, column, AreRowAndColumnValid(row, column));
    return false;
}

void UberListbox::PaintCellBackground(QPainter& painter, const QRect& cell, int row, int column, bool selected) const
{
    painter.save();
    painter.translate(cell.topLeft());
    painter.setClipRect(QRect(QPoint(), cell.size()));
    const bool painted = Event_CellBackgroundPaint(painter, cell.size(), row, column, selected);
    painter.restore();
    // Filled after the hook, so the highlight lies over anything a hook drew before returning
    // false.
    if (!painted && selected)
        painter.fillRect(cell, palette().brush(QPalette::Highlight));
}

void UberListbox::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Every cell through the delegate, with no row background of the style's own.
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    QStyleOptionViewItem cellOption = option;
    cellOption.state.setFlag(QStyle::State_Selected, selected);
    // Columns are logical indexes; the header supplies each one's place and width, so moved or
    // resized columns are painted where they show.
    for (int column = 0; column < header()->count(); ++column) {
        if (header()->isSectionHidden(column))
            continue;
        const QModelIndex cellIndex = model()->index(index.row(), column, index.parent());
        cellOption.rect = QRect(header()->sectionViewportPosition(column), option.rect.y(),
                                header()->sectionSize(column), option.rect.height());
        itemDelegateForIndex(cellIndex)->paint(painter, cellOption, cellIndex);
    }
}

void UberListbox::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    // The empty area below the last row, as rows of the default height.
    const int rowHeight = EmptyRowHeight();
    int row = ListCount();
    // With three rows of 20 in a viewport 100 high, filling starts at 60 and paints rows 3 and 4.
    // Row numbers run on from the last row, so the stripes keep alternating. A last row that ends
    // below the viewport leaves nothing to fill.
    int top = row > 0 ? visualRect(model()->index(row - 1, 0)).bottom() + 1 : 0;
    QPainter painter(viewport());
    for (top = std::max(top, 0); top < viewport()->height(); top += rowHeight, ++row) {
        for (int column = 0; column < header()->count(); ++column) {
            if (header()->isSectionHidden(column))
                continue;
            const QRect cell(header()->sectionViewportPosition(column), top, header()->sectionSize(column), rowHeight);
            PaintCellBackground(painter, cell, row, column, false);
        }
    }
}

int UberListbox::EmptyRowHeight() const
{
    if (mDefaultRowHeight > 0)
        return mDefaultRowHeight;
    // Never below 1: paintEvent steps down by this height and would not finish with a step of 0.
    if (ListCount() > 0)
        return std::max(1, visualRect(model()->index(0, 0)).height());
    return fontMetrics().height() + 4;
}

void UberListbox::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A handled press never reaches the tree, so Qt neither selects a row nor starts a drag for
    // it.
    if (Event_MouseDown(at.x(), at.y())) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

bool UberListbox::Event_MouseDown(int x, int y)
{
    // The scroll bar is a widget of its own, so a press on it never comes here.
    if (!mAcceptFocus) {
        // With rows of 20, three rows scrolled off and a press at y 45, (60 + 45) / 20 gives row
        // 5. A press below the last row gives a row outside the list, which clears the selection.
        // MouseDown is not called in this mode.
        SetListIndex((ScrollPosition() * mDefaultRowHeight + y) / mDefaultRowHeight);
        return true;
    }
    return MouseDown(x, y);
}
