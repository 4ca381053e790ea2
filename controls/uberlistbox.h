#pragma once

#include <QTreeWidget>

// The application's list box, the base of every list that the application draws itself: one
// row per top-level item, a heading from the tree's header. On top of Qt's tree it adds, each
// switched on by the owner after making it: stripes on odd rows with a grey edge on the right
// of every cell (continued below the last row), refusal of the keyboard focus (a click then
// selects the row under it), a vertical scroll bar shown only when the rows overflow, and
// in-place editing that selects the cell's whole text. Subclasses paint cells through the
// hooks below.
class UberListbox : public QTreeWidget
{
    Q_OBJECT

public:
    explicit UberListbox(QWidget* parent = nullptr);

    bool IsStriped() const { return mStriped; }
    void SetStriped(bool striped);
    bool HasHeading() const;
    void SetHasHeading(bool heading);
    // The fixed row height in pixels, or -1 for rows as high as their text needs.
    int DefaultRowHeight() const { return mDefaultRowHeight; }
    void SetDefaultRowHeight(int height);

    int ListCount() const;
    int ColumnCount() const;
    // The selected row, -1 for none. Setting a row outside the list selects nothing.
    int ListIndex() const;
    void SetListIndex(int row);
    // The first row shown (the list scrolls by whole rows).
    int ScrollPosition() const;
    void SetScrollPosition(int row);
    bool ScrollBarVertical() const;

    // Opens the cell's editor with all its text selected; nothing for a cell outside the list.
    void EditCell(int row, int column);
    bool AreRowAndColumnValid(int row, int column) const;
    // Refuses the focus from now on, for a list without heading, with a fixed row height and
    // one column; any other list is left as it is.
    void DisableFocus();
    // With true (on a list of fixed row height only) the scroll bar shows only when needed.
    void SetAutoVScrollbar(bool autoScrollbar);
    // Applies the scroll-bar rule; owners call it after changing the rows and on resizing.
    void AdjustVScrollbarVisibility();

protected:
    // Paints the background of a cell, the painter's origin at the cell's top left; isValid
    // is false below the last row. True when it painted the whole background; false leaves
    // what it drew and the list then highlights a selected row.
    virtual bool CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column, bool isValid) const;
    // Paints the content of a cell of the list; false lets the list draw the item's text.
    virtual bool CellTextPaint(QPainter& g, const QSize& cell, int row, int column) const;
    // A press at x, y of the rows' area; true when handled, so the list does nothing more.
    virtual bool MouseDown(int x, int y);
    // Takes a drop of the list's own rows, which the owner moves through its data and shows by
    // filling the list again. The drop answers no action: an answered move (the only action a
    // drag of the view's rows offers) would make the view remove the dragged rows afterwards.
    static void AcceptOwnRowDrop(QDropEvent* event);

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class UberListboxDelegate;

    // The list's own background rule around the owner's hook, in cell coordinates.
    bool Event_CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column, bool selected) const;
    // Background and highlight of one cell at its place in the rows' area.
    void PaintCellBackground(QPainter& painter, const QRect& cell, int row, int column, bool selected) const;
    bool Event_MouseDown(int x, int y);
    // The height that rows below the last are painted with.
    int EmptyRowHeight() const;

    bool mStriped = false;
    bool mAcceptFocus = true;
    bool mAutoVScrollbar = false;
    int mDefaultRowHeight = -1;
};
