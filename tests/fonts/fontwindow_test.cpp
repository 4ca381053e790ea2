// The Fonts window and its pane: hiding instead of closing, the font list's order and
// type-ahead, sizes, styles, colour and Plain Text on the linked field, each one undo step,
// and the pane's binding to strips.
#include "fonts/fontwindow.h"

#include "app/app.h"
#include "app/menuaccessors.h"
#include "controls/colorcanvas.h"
#include "controls/questiontexteditfield.h"
#include "controls/uberbevelbutton.h"
#include "controls/uberlistbox.h"
#include "fonts/masterfontcontainer.h"
#include "fonts/windowfontcontainer.h"
#include "model/question.h"
#include "tests/fonts/fontsfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

class FontWindowTest : public FontsFixture
{
protected:
    // A question whose text is in the first field, focused and all selected.
    std::shared_ptr<Question> LinkedQuestion(const QString& html = u"some words"_s)
    {
        std::shared_ptr<Question> question = AddCurrentQuestion(html);
        // Taken from the question rather than from the argument, so that field and question start
        // with the same HTML and a later difference comes from the edit under test.
        SetFieldHtml(mField, question->GetHTMLText());
        FocusAndSelectAll(mField);
        return question;
    }
    QString RowText(const UberListbox* list, int row) const { return list->topLevelItem(row)->text(0); }
    // Gives the type-ahead tests their expected row without using the pane's own search: a scan
    // from the top, ignoring case, so that the topmost of several matches wins. Gives -1 when no
    // row matches.
    int FirstRowStartingWith(const QString& prefix) const
    {
        const UberListbox* list = Pane()->FontList();
        for (int row = 0; row < list->ListCount(); ++row)
            if (RowText(list, row).startsWith(prefix, Qt::CaseInsensitive))
                return row;
        return -1;
    }
    void ClickRow(UberListbox* list, int row)
    {
        // Scrolling comes first because the item's rectangle is in viewport coordinates: a row out
        // of view would give a point outside the viewport, and the click would miss it.
        list->scrollToItem(list->topLevelItem(row));
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST_F(FontWindowTest, TheCloseBoxOnlyHidesAndQuittingCloses)
{
    LinkedQuestion();
    FontWindow* fonts = Fonts();
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->windowTitle(), u"Fonts"_s);
    EXPECT_EQ(fonts->size(), QSize(426, 179));
    fonts->show();
    WindowFontContainer* pane = fonts->FontPane();

    // A refused close returns false. The window is hidden, but the same object stays registered
    // with the application and its pane keeps the link to the field, so the menu can show it
    // again.
    EXPECT_FALSE(fonts->close());
    EXPECT_FALSE(fonts->isVisible());
    EXPECT_EQ(Fonts(), fonts);
    EXPECT_EQ(pane->LinkedEditField(), mField);
    UpdateMenus();
    EXPECT_TRUE(FormatShowFonts()->isEnabled());

    // The quitting flag is shared by the whole application, so it is up for this one close and
    // taken down at once. The accepted close makes both the application and the strip forget the
    // window.
    App().mIsQuitting = true;
    EXPECT_TRUE(fonts->close());
    App().mIsQuitting = false;
    EXPECT_FALSE(App().FontWindowExists());
    EXPECT_EQ(mStrip->HeldFontWindow(), nullptr);
    // Closing did not destroy the object, so the test deletes it, after the checks that nothing
    // refers to it any more.
    delete fonts;
    // A later focus makes a fresh one.
    FocusAndSelectAll(mField2);
    EXPECT_NE(Fonts(), nullptr);
}

TEST_F(FontWindowTest, ThePaneStretchesWithTheWindow)
{
    LinkedQuestion();
    FontWindow* fonts = Fonts();
    WindowFontContainer* pane = fonts->FontPane();
    fonts->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fonts));
    // The pane starts one pixel outside the window at the left and top and ends flush at the right
    // and bottom: from -1, a width of 427 reaches 426, the window's own width.
    EXPECT_EQ(pane->geometry(), QRect(-1, -1, 427, 180));
    const QRect listBefore = pane->FontList()->geometry();
    const QRect boldBefore = pane->StyleCheck(0)->geometry();
    fonts->resize(526, 229);
    EXPECT_EQ(pane->geometry(), QRect(-1, -1, 527, 230));
    // The font list takes up all of the growth, 100 across and 50 down, while the style boxes to
    // be checked next move right by the same 100 and keep their height in the window.
    EXPECT_EQ(pane->FontList()->width(), listBefore.width() + 100);
    EXPECT_EQ(pane->FontList()->height(), listBefore.height() + 50);
    EXPECT_EQ(pane->StyleCheck(0)->x(), boldBefore.x() + 100);
    EXPECT_EQ(pane->StyleCheck(0)->y(), boldBefore.y());
    // A size below the minimum is raised to it in both directions, here from 10 to 64.
    fonts->resize(10, 10);
    EXPECT_EQ(fonts->size(), QSize(64, 64));
}

// Needs no window, since the comparison is static. By plain character codes the full stop and the
// digit 8 would come before Z; here capital letters come before both, and a lower-case name also
// comes before one that starts with a digit.
TEST(FontNameOrder, LettersFirstThenDigitsAndMarksThenLowerCase)
{
    struct Case
    {
        const char* a;
        const char* b;
    };
    // a sorts before b.
    const Case cases[] = {
        {"Zapfino", "8514oem"},      {"Zapfino", ".LastResort"}, {"Zapfino", "cursive"},
        {"Arial", "Bitstream"},      {"DejaVu Sans", "DejaVu Serif"}, {"cursive", "8514oem"},
    };
    // Each pair is tried both ways round, because a comparison that said true for both orders
    // would break a sort.
    for (const Case& c : cases) {
        const QString a = QString::fromLatin1(c.a);
        const QString b = QString::fromLatin1(c.b);
        EXPECT_TRUE(WindowFontContainer::FontNameLess(a, b)) << c.a << " < " << c.b;
        EXPECT_FALSE(WindowFontContainer::FontNameLess(b, a)) << c.b << " !< " << c.a;
    }
}

TEST_F(FontWindowTest, TypeAheadFindsTheFirstMatchingFontAndApplysIt)
{
    const std::shared_ptr<Question> question = LinkedQuestion();
    WindowFontContainer* pane = Pane();
    UberListbox* list = pane->FontList();
    ASSERT_GT(list->ListCount(), 0);
    // The start-up firing leaves the period at 500 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->TypeAheadTimer()->interval() == 500; }, 2000));

    Fonts()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Fonts()));
    list->setFocus(Qt::TabFocusReason);
    // The last row is the target because it lies farthest from the top. The expected row can still
    // be an earlier one: if the last two names both began with the same two letters, the upper of
    // them would be selected.
    const QString target = RowText(list, list->ListCount() - 1);
    ASSERT_GE(target.size(), 2);
    const QString two = target.left(2);
    QTest::keyClick(list, two.at(0).toLatin1());
    QTest::keyClick(list, two.at(1).toLatin1());
    const int expected = FirstRowStartingWith(two);
    EXPECT_EQ(list->ListIndex(), expected);
    EXPECT_EQ(pane->TypeAheadString().toLower(), two.toLower());
    EXPECT_EQ(mField->GetSelStyle().mFont, RowText(list, expected));
    // The font has to arrive in the question's HTML too, which shows that the edit went past the
    // field into the model.
    EXPECT_EQ(question->GetHTMLText().contains(RowText(list, expected)), true);

    // A pause longer than the period starts the name over: the first row's letter alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->TypeAheadString().isEmpty(); }, 3000));
    QTest::keyClick(list, RowText(list, 0).at(0).toLatin1());
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(mField->GetSelStyle().mFont, RowText(list, 0));

    // A name no row has leaves the selection as it is; arrows still move it.
    const int before = list->ListIndex();
    // These keys follow the letter above within the period, so the typed text becomes that letter
    // and two tildes. It matches no row, and the Down key then moves the row by one without adding
    // to the text.
    QTest::keyClick(list, '~');
    QTest::keyClick(list, '~');
    EXPECT_EQ(list->ListIndex(), before);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->ListIndex(), before + 1);
    EXPECT_EQ(pane->TypeAheadString(), RowText(list, 0).left(1) + u"~~"_s);
}

TEST_F(FontWindowTest, FourQuickKeysKeepTheTypedTextForAtLeast700ms)
{
    LinkedQuestion();
    WindowFontContainer* pane = Pane();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->TypeAheadTimer()->interval() == 500; }, 2000));
    Fonts()->show();
    pane->FontList()->setFocus(Qt::TabFocusReason);
    QElapsedTimer clock;
    QTest::keyClicks(pane->FontList(), u"abcd"_s);
    // The clock starts after the last key, when a little of the 700 ms may already have passed;
    // the lower bound of 650 leaves room for that. When the period runs out, the text is emptied
    // and the interval falls back to 500.
    clock.start();
    EXPECT_EQ(pane->TypeAheadTimer()->interval(), 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->TypeAheadString().isEmpty(); }, 3000));
    EXPECT_GE(clock.elapsed(), 650);
    EXPECT_EQ(pane->TypeAheadTimer()->interval(), 500);
}

TEST_F(FontWindowTest, AClickOnASizeAppliesItAtOnce)
{
    const std::shared_ptr<Question> question = LinkedQuestion();
    WindowFontContainer* pane = Pane();
    Fonts()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Fonts()));
    // Asking for the row by its text and then asserting 7 also pins the order of the size list.
    const int row = WindowFontContainer::FindInList(pane->SizeList(), u"24"_s);
    ASSERT_EQ(row, 7);
    ClickRow(pane->SizeList(), row);
    EXPECT_EQ(pane->SizeLabel()->text(), u"Size: 24"_s);
    // The label has changed by the time the click returns, whereas the field is given up to a
    // second to follow. The whole choice still counts as one undo step.
    ASSERT_TRUE(QTest::qWaitFor([&] { return int(mField->GetSelStyle().mSize) == 24; }, 1000));
    EXPECT_EQ(UndoSteps(), 1);
    // The click takes no focus; the field stays linked.
    EXPECT_FALSE(pane->SizeList()->hasFocus());
    EXPECT_EQ(Pane()->LinkedEditField(), mField);
}

TEST_F(FontWindowTest, SizeTextsOutsideOneTo300BecomeTwelve)
{
    struct Case
    {
        const char* text;
        int applied;
        const char* shown;
    };
    const Case cases[] = {
        {"0", 12, "12"}, {"301", 12, "12"}, {"ab", 12, "12"}, {"1", 1, "1"}, {"300", 300, "300"}, {"16", 16, "16"},
    };
    LinkedQuestion();
    WindowFontContainer* pane = Pane();
    for (const Case& c : cases) {
        // The field starts from a size other than the expected one, or the wait below would
        // succeed before anything was applied. For "0", which becomes 12, it starts at 20; for
        // "300" it starts at 12.
        mField->SetSelSize(c.applied == 12 ? 20 : 12);
        // Brings the size box in line with the field's starting size, so that each text set below
        // replaces that size and not the remains of the previous case.
        pane->UpdateControlState();
        pane->SizeEdit()->setText(QString::fromLatin1(c.text));
        ASSERT_TRUE(QTest::qWaitFor([&] { return int(mField->GetSelStyle().mSize) == c.applied; }, 2000)) << c.text;
        EXPECT_EQ(pane->SizeEdit()->text(), QString::fromLatin1(c.shown)) << c.text;
        // Applied once: nothing more is waiting to be applied.
        EXPECT_FALSE(pane->SizeChangeBroadcastTimer()->isActive()) << c.text;
    }
    // 16 is no row of the list.
    pane->UpdateControlState();
    EXPECT_EQ(pane->SizeList()->ListIndex(), -1);
    EXPECT_EQ(pane->SizeLabel()->text(), u"Size: 16"_s);
}

TEST_F(FontWindowTest, ASizeSetByCodeShowsWholeWhileTypingTakesThreeCharacters)
{
    LinkedQuestion();
    WindowFontContainer* pane = Pane();
    QTextCursor selection = mField->textCursor();
    QTextCharFormat size;
    size.setFontPointSize(10.5);
    // The format is merged straight into the document through a cursor, past the field's own size
    // setter, so the pane is told to read the selection again.
    selection.mergeCharFormat(size);
    pane->UpdateControlState();
    EXPECT_EQ(pane->SizeEdit()->text(), u"10.5"_s);
    EXPECT_EQ(pane->SizeLabel()->text(), u"Size: 10.5"_s);

    pane->SizeEdit()->selectAll();
    // Typing replaces the selected text and stops at three characters: the 4 is dropped and 123 is
    // left, although the four characters of 10.5 set by code were kept whole.
    QTest::keyClicks(pane->SizeEdit(), u"1234"_s);
    EXPECT_EQ(pane->SizeEdit()->text(), u"123"_s);
}

TEST_F(FontWindowTest, StyleBoxesAndPlainTextChangeTheFieldAndTheStrip)
{
    const std::shared_ptr<Question> question = LinkedQuestion();
    WindowFontContainer* pane = Pane();
    Fonts()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Fonts()));

    // Box 0 is bold and box 2 underline. Each click on the pane must show in the field's selection
    // and, for bold, on the strip's button as well.
    QTest::mouseClick(pane->StyleCheck(0), Qt::LeftButton);
    EXPECT_TRUE(mField->GetSelStyle().mBold);
    EXPECT_TRUE(mStrip->BoldButton()->Value());
    QTest::mouseClick(pane->StyleCheck(2), Qt::LeftButton);
    mField->SetSelColor(QColor(200, 0, 0));
    // The colour was set on the field directly; refreshing the strip is enough to bring the pane's
    // colour box up to date, as the strip passes the refresh on.
    mStrip->UpdateControlState();
    EXPECT_EQ(pane->TextColorCanvas()->GetColor(), QColor(200, 0, 0));

    QTest::mouseClick(pane->PlainButton(), Qt::LeftButton);
    const StyleRun style = mField->GetSelStyle();
    EXPECT_FALSE(style.mBold);
    EXPECT_FALSE(style.mUnderline);
    EXPECT_EQ(style.mTextColor, QColor(0, 0, 0));
    EXPECT_FALSE(mStrip->BoldButton()->Value());
    EXPECT_FALSE(mStrip->UnderlineButton()->Value());
    EXPECT_FALSE(pane->StyleCheck(0)->isChecked());
    // Bold, underline, the colour set here, plain: one step each.
    EXPECT_EQ(UndoSteps(), 4);
}

TEST_F(FontWindowTest, APickedColourIsAppliedAndACancelledPickerChangesNothing)
{
    const std::shared_ptr<Question> question = LinkedQuestion();
    WindowFontContainer* pane = Pane();
    Fonts()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Fonts()));

    // One answer is queued for two openings of the picker. The first click takes it; the second
    // finds the queue empty, which counts as a cancel.
    mDialogs.mColorAnswers.enqueue(QColor(0, 0, 255));
    QTest::mouseClick(pane->TextColorCanvas(), Qt::LeftButton);
    EXPECT_EQ(mField->GetSelStyle().mTextColor, QColor(0, 0, 255));
    ASSERT_EQ(mDialogs.mColorDialogTitles.size(), 1);
    EXPECT_EQ(mDialogs.mColorDialogTitles.first(), u"Select a color"_s);

    const QString html = question->GetHTMLText();
    QTest::mouseClick(pane->Label4TextColorCanvas(), Qt::LeftButton); // no answer: cancelled
    EXPECT_EQ(mDialogs.mColorDialogTitles.size(), 2);
    // The second picker opens on the blue just applied, so it starts from the selection's present
    // colour. The label opens it just as the colour box does.
    EXPECT_EQ(mDialogs.mColorDialogStarts.last(), QColor(0, 0, 255));
    EXPECT_EQ(question->GetHTMLText(), html);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(FontWindowTest, UnlinkedThePaneClearsButKeepsItsLists)
{
    LinkedQuestion(u"<b><font color=\"#ff0000\" style=\"font-size:24pt\">big</font></b>"_s);
    WindowFontContainer* pane = Pane();
    // The boxes must start with something to clear, or finding them unchecked afterwards would
    // prove nothing.
    ASSERT_TRUE(pane->StyleCheck(0)->isChecked());
    const int sizeRow = pane->SizeList()->ListIndex();
    const int fontRow = pane->FontList()->ListIndex();
    const QString label = pane->SizeLabel()->text();

    // The strip is told directly that its field lost the focus, so the unlinking is tested without
    // any other widget taking the focus. Checks and colour go back to their defaults; list rows
    // and size label stay as they were.
    mStrip->EditLostFocus(mField);
    EXPECT_FALSE(pane->isEnabled());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(pane->StyleCheck(i)->isChecked());
    EXPECT_EQ(pane->TextColorCanvas()->GetColor(), QColor(0, 0, 0));
    EXPECT_EQ(pane->SizeList()->ListIndex(), sizeRow);
    EXPECT_EQ(pane->FontList()->ListIndex(), fontRow);
    EXPECT_EQ(pane->SizeLabel()->text(), label);
    // Nothing reached the field while it was being cleared.
    EXPECT_TRUE(mField->GetSelStyle().mBold);
}

TEST_F(FontWindowTest, BindingToAnotherStripMakesTheFirstForgetTheWindow)
{
    LinkedQuestion();
    WindowFontContainer* pane = Pane();
    ASSERT_EQ(mStrip->HeldFontWindow(), Fonts());

    MasterFontContainer other;
    other.Event_Open();
    // Unbind from a strip that is not the pane's only refreshes.
    pane->Unbind(&other);
    EXPECT_EQ(pane->LinkedEditField(), mField);
    EXPECT_EQ(mStrip->HeldFontWindow(), Fonts());

    // Binding moves the window from one strip to the other. The new strip has no linked field, so
    // the pane ends up without one too and is disabled.
    pane->Bind(&other);
    EXPECT_EQ(mStrip->HeldFontWindow(), nullptr);
    EXPECT_EQ(pane->BoundStrip(), &other);
    EXPECT_EQ(pane->LinkedEditField(), nullptr);
    EXPECT_FALSE(pane->isEnabled());
}

} // namespace
