/*
 * Checks a list box through real widgets, by grabbed pixels, simulated clicks and a log of the
 * calls it makes to its overridable paint and press methods. The fixture places a recording list
 * beside a line edit that competes with it for the focus. Tests add rows, show the window, then
 * look or click at points worked out from a row height of 20 pixels. Those points hold only while
 * rows keep that height, and they count rows from the top of the view, not from the top of the
 * list.
 */
#include "controls/uberlistbox.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Pixels are compared with these two colours exactly, without tolerance.
const QRgb kStripe = qRgb(237, 243, 254);
const QRgb kEdge = qRgb(217, 217, 217);

struct PaintCall
{
    int row;
    int column;
    bool isValid;
    // Lets whole lists of calls be compared at once, which checks their order and number too.
    bool operator==(const PaintCall&) const = default;
};

// Records its background calls; paints a row chosen by the test and says it painted it when
// told to; counts presses that reach it.
class RecordingList : public UberListbox
{
public:
    // The return value is independent of the painting: with mPaintRow set the row turns green in
    // either case, and mPaintedAll decides only what the list is told. Other rows get false.
    bool CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column, bool isValid) const override
    {
        mCalls.append({row, column, isValid});
        if (row == mPaintRow) {
            g.fillRect(QRect(QPoint(), cell), Qt::green);
            return mPaintedAll;
        }
        return false;
    }
    bool MouseDown(int, int) override
    {
        // Stays 0 as long as the list handles presses itself without passing them on.
        ++mPresses;
        return false;
    }

    // Mutable because CellBackgroundPaint is const.
    mutable QList<PaintCall> mCalls;
    // -1 matches no row, so nothing is painted until a test picks one.
    int mPaintRow = -1;
    bool mPaintedAll = false;
    int mPresses = 0;
};

class UberListboxTest : public ::testing::Test
{
protected:
    // Both children belong to mWindow, which deletes them, so the raw pointers need no cleanup. At
    // 20 pixels a row, the middles of rows 0 to 5 (y 10 to 110) fall inside a list 130 pixels
    // high.
    void SetUp() override
    {
        mWindow.resize(300, 300);
        mOther = new QLineEdit(&mWindow);
        mOther->setGeometry(200, 10, 80, 24);
        mList = new RecordingList;
        mList->setParent(&mWindow);
        mList->setGeometry(10, 10, 150, 130);
        mList->setColumnCount(1);
        mList->SetDefaultRowHeight(20);
    }
    void AddRows(UberListbox* list, int count)
    {
        // Numbering goes on from the present count, so a row's text names its index even after
        // several calls: with three rows present the next is "row 3". The tree owns the items.
        for (int i = 0; i < count; ++i)
            list->addTopLevelItem(new QTreeWidgetItem(QStringList{u"row %1"_s.arg(list->ListCount())}));
    }
    void Show()
    {
        mWindow.show();
        mWindow.activateWindow();
        // A widget has the focus only in an active window, so focus checks depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mWindow));
    }
    QImage Rows()
    {
        // Drops the calls of earlier paints, so the log holds only those of this grab.
        mList->mCalls.clear();
        return mList->viewport()->grab().toImage();
    }
    // A point inside row, away from the text and the right edge.
    QRgb CellColour(const QImage& rows, int row) { return rows.pixel(mList->viewport()->width() - 8, row * 20 + 10); }
    QRgb EdgeColour(const QImage& rows, int row)
    {
        // The last pixel column of column 0, where the edge is drawn, at half the row's height:
        // row 2 spans y 40 to 59 and is read at 50.
        return rows.pixel(mList->header()->sectionSize(0) - 1, row * 20 + 10);
    }
    // Takes the row as seen on screen: scrolled to position 3, visible row 1 is list row 4.
    QPoint RowPoint(int visibleRow) const { return QPoint(40, visibleRow * 20 + 10); }

    QWidget mWindow;
    QLineEdit* mOther = nullptr;
    RecordingList* mList = nullptr;
};

TEST_F(UberListboxTest, StripedListStripesOddRowsAndEdgesEveryUnselectedCellDownToTheBottom)
{
    AddRows(mList, 3);
    mList->SetStriped(true);
    Show();
    const QRgb base = mList->palette().color(QPalette::Base).rgb();
    QImage rows = Rows();
    for (int row = 0; row < 6; ++row) { // rows 3 to 5 lie below the last row
        SCOPED_TRACE(row);
        // Stripes follow the row number and go on past the items: with three items, rows 1, 3 and
        // 5 are striped.
        EXPECT_EQ(CellColour(rows, row), row % 2 == 1 ? kStripe : base);
        EXPECT_EQ(EdgeColour(rows, row), kEdge);
    }
    // Exact equality also proves that each real row is asked for once, from the top down.
    EXPECT_EQ(mList->mCalls, (QList<PaintCall>{{0, 0, true}, {1, 0, true}, {2, 0, true}}))
        << "no owner call below the last row of a striped list";

    mList->SetListIndex(1);
    rows = Rows();
    const QRgb highlight = mList->palette().color(QPalette::Highlight).rgb();
    EXPECT_EQ(CellColour(rows, 1), highlight);
    EXPECT_EQ(EdgeColour(rows, 1), highlight) << "a selected row gets neither stripe nor edge";
    EXPECT_TRUE(mList->mCalls.contains(PaintCall{1, 0, true})) << "the owner is asked to paint it";
}

TEST_F(UberListboxTest, PlainListAsksTheOwnerBelowTheLastRowWithCellsMarkedInvalid)
{
    AddRows(mList, 2);
    Show();
    const QImage rows = Rows();
    EXPECT_EQ(EdgeColour(rows, 0), mList->palette().color(QPalette::Base).rgb()) << "no edge unless striped";
    // Two real rows and at least two empty ones; the checks by position below rely on this size.
    ASSERT_GE(mList->mCalls.size(), 4);
    EXPECT_EQ(mList->mCalls.mid(0, 2), (QList<PaintCall>{{0, 0, true}, {1, 0, true}}));
    // The row is compared with itself, so this checks only the column and the invalid mark; the
    // row number is checked for the first empty row alone.
    for (const PaintCall& call : mList->mCalls.mid(2))
        EXPECT_EQ(call, (PaintCall{call.row, 0, false}));
    EXPECT_EQ(mList->mCalls.at(2).row, 2);
}

TEST_F(UberListboxTest, OwnersPaintStaysUnlessTheListHighlightsASelectedRowOverIt)
{
    AddRows(mList, 3);
    Show();
    const QRgb green = QColor(Qt::green).rgb();
    const QRgb highlight = mList->palette().color(QPalette::Highlight).rgb();
    struct Case
    {
        const char* name;
        bool selected;
        bool paintedAll;
        QRgb expected;
    };
    // Only a selected row that the owner claims to have painted completely keeps the owner's
    // green; with a partial claim the highlight covers it.
    const Case cases[] = {{"unselected, partly painted", false, false, green},
                          {"unselected, all painted", false, true, green},
                          {"selected, partly painted", true, false, highlight},
                          {"selected, all painted", true, true, green}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mList->mPaintRow = 2;
        mList->mPaintedAll = c.paintedAll;
        // -1 clears a selection, so no case depends on the one before it.
        mList->SetListIndex(c.selected ? 2 : -1);
        EXPECT_EQ(CellColour(Rows(), 2), c.expected);
    }
}

TEST_F(UberListboxTest, OwnerCanPaintACellsContentInPlaceOfItsText)
{
    class ContentList : public UberListbox
    {
    public:
        bool CellTextPaint(QPainter& g, const QSize& cell, int row, int) const override
        {
            // Row 0 is declined and keeps its usual text.
            if (row != 1)
                return false;
            g.fillRect(QRect(QPoint(), cell), Qt::blue);
            return true;
        }
    };
    auto* list = new ContentList;
    list->setParent(&mWindow);
    list->setGeometry(10, 150, 150, 100);
    list->SetDefaultRowHeight(20);
    AddRows(list, 2);
    Show();
    const QImage rows = list->viewport()->grab().toImage();
    // With rows of 20 pixels, y 30 lies in row 1, which the owner paints, and y 50 lies where row
    // 2 would be, though only two rows exist.
    EXPECT_EQ(rows.pixel(5, 30), QColor(Qt::blue).rgb());
    EXPECT_EQ(rows.pixel(5, 50), list->palette().color(QPalette::Base).rgb()) << "below the last row";
}

TEST_F(UberListboxTest, ScrollBarRuleShowsItOnlyWhenTheRowsOverflowTheRoomBelowTheHeading)
{
    struct Case
    {
        const char* name;
        int rowHeight;
        bool heading;
        bool roomForHeading; // the list is made higher by the heading's height
        bool autoScrollbar;
        int rows;
        bool shown;
    };
    const Case cases[] = {
        {"automatic off", 20, false, false, false, 1, true},
        {"automatic row height keeps it", -1, false, false, true, 0, true},
        {"rows fill the room exactly", 20, false, false, true, 6, false},
        {"one row more", 20, false, false, true, 7, true},
        {"heading takes room", 20, true, false, true, 6, true},
        {"rows fill the room below the heading", 20, true, true, true, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This list is never shown, so the answer can't depend on a bar being visible on screen.
        UberListbox list;
        list.setColumnCount(1);
        list.SetDefaultRowHeight(c.rowHeight);
        list.SetHasHeading(c.heading);
        const int heading = c.roomForHeading ? list.header()->sizeHint().height() : 0;
        // Six rows need 6 * 20 = 120 pixels besides the frame on both sides. A seventh needs 140
        // and overflows; a heading without added room takes its height out of the 120, so even six
        // overflow.
        list.resize(150, 6 * 20 + 2 * list.frameWidth() + heading); // room for six rows
        AddRows(&list, c.rows);
        list.SetAutoVScrollbar(c.autoScrollbar);
        EXPECT_EQ(list.ScrollBarVertical(), c.shown);
    }
}

TEST_F(UberListboxTest, FocusRefusingListSelectsTheRowUnderAClickEvenScrolled)
{
    AddRows(mList, 12);
    mList->DisableFocus();
    Show();
    // The focus starts elsewhere, so a click that took it would show.
    mOther->setFocus();
    QTest::mouseClick(mList->viewport(), Qt::LeftButton, {}, RowPoint(2));
    EXPECT_EQ(mList->ListIndex(), 2);
    EXPECT_TRUE(mOther->hasFocus()) << "the click does not take the focus";
    EXPECT_EQ(mList->mPresses, 0) << "the owner is not asked";

    mList->SetScrollPosition(3);
    ASSERT_EQ(mList->ScrollPosition(), 3);
    QTest::mouseClick(mList->viewport(), Qt::LeftButton, {}, RowPoint(1));
    // Scroll position 3 plus visible row 1 gives row 4.
    EXPECT_EQ(mList->ListIndex(), 4);

    // The scroll bar still works.
    QScrollBar* bar = mList->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // Clicks the lower end of the bar, which moves one row, from 3 to 4, and leaves the selection
    // alone.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
    EXPECT_EQ(mList->ScrollPosition(), 4);
    EXPECT_EQ(mList->ListIndex(), 4);
}

TEST_F(UberListboxTest, ClickBelowTheLastRowOfAFocusRefusingListSelectsNothing)
{
    AddRows(mList, 2);
    mList->DisableFocus();
    Show();
    // Selected first, so that -1 below proves the click cleared it. The click lands at y 90, while
    // the rows end at 40.
    mList->SetListIndex(1);
    QTest::mouseClick(mList->viewport(), Qt::LeftButton, {}, RowPoint(4));
    EXPECT_EQ(mList->ListIndex(), -1);
    EXPECT_TRUE(mList->selectedItems().isEmpty());
}

TEST_F(UberListboxTest, DisableFocusLeavesListsWithHeadingColumnsOrAutomaticHeightAsTheyAre)
{
    struct Case
    {
        const char* name;
        bool heading;
        int columns;
        int rowHeight;
    };
    const Case cases[] = {{"heading", true, 1, 20},
                          {"two columns", false, 2, 20},
                          {"automatic rows", false, 1, -1},
                          {"rows of no height count as automatic", false, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* list = new RecordingList;
        list->setParent(&mWindow);
        list->setGeometry(10, 150, 150, 120);
        list->setColumnCount(c.columns);
        list->SetHasHeading(c.heading);
        list->SetDefaultRowHeight(c.rowHeight);
        AddRows(list, 3);
        list->DisableFocus();
        Show();
        // A child added to a window already on screen stays hidden until shown itself, which is
        // the situation from the second case on.
        list->show();
        mOther->setFocus();
        // Asked of the list, because a heading or automatic heights make RowPoint's fixed sums
        // wrong.
        const QRect row = list->visualItemRect(list->topLevelItem(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        EXPECT_TRUE(list->hasFocus());
        EXPECT_EQ(list->mPresses, 1);
        EXPECT_EQ(list->ListIndex(), 1);
        // Makes room for the next case's list, which goes in the same place.
        delete list;
    }
}

TEST_F(UberListboxTest, EditCellOpensTheEditorWithAllTextSelectedAndIgnoresCellsOutside)
{
    AddRows(mList, 3);
    Show();
    // Each point is a row and a column: rows -1 and 3 miss the valid 0 to 2, and columns 1 and -1
    // miss the single column 0.
    for (const QPoint cell : {QPoint(-1, 0), QPoint(3, 0), QPoint(0, 1), QPoint(0, -1)}) {
        mList->EditCell(cell.x(), cell.y());
        EXPECT_EQ(mList->viewport()->findChild<QLineEdit*>(), nullptr) << cell.x() << "," << cell.y();
    }
    mList->EditCell(1, 0);
    auto* editor = mList->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), u"row 1"_s);
}

TEST_F(UberListboxTest, ListIndexOutsideTheListSelectsNothing)
{
    AddRows(mList, 3);
    mList->SetListIndex(2);
    EXPECT_EQ(mList->ListIndex(), 2);
    // One past the last row; with row 2 selected before, this shows that a bad index clears the
    // selection and does not keep it.
    mList->SetListIndex(3);
    EXPECT_EQ(mList->ListIndex(), -1);
    mList->SetListIndex(1);
    mList->SetListIndex(-1);
    EXPECT_EQ(mList->ListIndex(), -1);
}

} // namespace
