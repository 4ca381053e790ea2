// The format strip in a document window: following the focused question text, its buttons
// and the Format menu on the text's selection, each change one undo step of the question, and
// the Fonts window bound to the strip whose field last gained the focus.
#include "fonts/masterfontcontainer.h"

#include "app/app.h"
#include "app/menuaccessors.h"
#include "controls/questiontexteditfield.h"
#include "controls/uberbevelbutton.h"
#include "fonts/fontwindow.h"
#include "fonts/windowfontcontainer.h"
#include "model/question.h"
#include "tests/fonts/fontsfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class FormatStripTest : public FontsFixture
{
};

// Depends on the fixture's line edit holding the first focus. Until a question text gains it, the
// strip is off, the Format items are disabled and no Fonts window has been made.
TEST_F(FormatStripTest, BeforeAnyQuestionTextHasTheFocusAllIsOff)
{
    EXPECT_FALSE(mStrip->isEnabled());
    for (UberBevelButton* button : {mStrip->BoldButton(), mStrip->ItalicButton(), mStrip->UnderlineButton()})
        EXPECT_FALSE(button->Value());
    EXPECT_FALSE(mStrip->FontButton()->isEnabled());
    UpdateMenus();
    for (QAction* item : {FormatBold(), FormatItalic(), FormatUnderline(), FormatBigger(), FormatSmaller(),
                          FormatShowFonts()})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    EXPECT_EQ(FormatShowFonts()->text(), u"Show Fonts"_s);
    EXPECT_FALSE(App().FontWindowExists());
}

TEST_F(FormatStripTest, FocusOnBoldItalicTextLinksAndMakesTheFontsWindowHidden)
{
    // The styled text goes in before the focus does, so the buttons and boxes must read bold and
    // italic at the moment of linking, with no later refresh to help them.
    SetFieldHtml(mField, u"<b><i>word</i></b>"_s);
    FocusAndSelectAll(mField);

    EXPECT_TRUE(mStrip->isEnabled());
    EXPECT_TRUE(mStrip->BoldButton()->Value());
    EXPECT_TRUE(mStrip->ItalicButton()->Value());
    EXPECT_FALSE(mStrip->UnderlineButton()->Value());
    ASSERT_NE(Fonts(), nullptr);
    EXPECT_FALSE(Fonts()->isVisible());
    EXPECT_EQ(mStrip->HeldFontWindow(), Fonts());
    EXPECT_EQ(Pane()->LinkedEditField(), mField);
    EXPECT_TRUE(Pane()->isEnabled());
    EXPECT_TRUE(Pane()->StyleCheck(0)->isChecked());
    // It stays above the document window it serves.
    ASSERT_NE(Fonts()->windowHandle(), nullptr);
    EXPECT_EQ(Fonts()->windowHandle()->transientParent(), mWindow->windowHandle());

    UpdateMenus();
    for (QAction* item : {FormatBold(), FormatItalic(), FormatUnderline(), FormatBigger(), FormatSmaller(),
                          FormatShowFonts()})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    EXPECT_EQ(FormatShowFonts()->text(), u"Show Fonts"_s);
}

TEST_F(FormatStripTest, BoldTwiceByMenuIsTwoUndoStepsOfTheQuestion)
{
    const std::shared_ptr<Question> question = AddCurrentQuestion(u"plain words"_s);
    SetFieldHtml(mField, question->GetHTMLText());
    FocusAndSelectAll(mField);
    ASSERT_FALSE(mStrip->BoldButton()->Value());

    // The enabling pass comes before each choice, as it would when a user opens the menu; the
    // items are disabled until a pass finds a linked field.
    UpdateMenus();
    Choose("FormatBold");
    EXPECT_TRUE(mStrip->BoldButton()->Value());
    EXPECT_TRUE(mField->GetSelStyle().mBold);
    // Bold may be written as a tag or as a font weight in a style, and either form is accepted.
    EXPECT_TRUE(question->GetHTMLText().contains(u"<b>"_s, Qt::CaseInsensitive)
                || question->GetHTMLText().contains(u"font-weight"_s))
        << question->GetHTMLText().toStdString();
    const QString boldHtml = question->GetHTMLText();

    UpdateMenus();
    Choose("FormatBold");
    EXPECT_FALSE(mStrip->BoldButton()->Value());
    EXPECT_FALSE(mField->GetSelStyle().mBold);
    // Turning bold off again is an edit of its own: the HTML changes once more and the undo steps
    // become two, neither merged nor cancelled out.
    EXPECT_NE(question->GetHTMLText(), boldHtml);
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(FormatStripTest, ButtonsSetTheStyleTheyShowAfterTheClick)
{
    const std::shared_ptr<Question> question = AddCurrentQuestion(u"some text"_s);
    SetFieldHtml(mField, question->GetHTMLText());
    FocusAndSelectAll(mField);

    // The second click must add to the first, leaving the selection both italic and underlined,
    // and each click makes one undo step.
    QTest::mouseClick(mStrip->ItalicButton(), Qt::LeftButton);
    QTest::mouseClick(mStrip->UnderlineButton(), Qt::LeftButton);
    EXPECT_TRUE(mField->GetSelStyle().mItalic);
    EXPECT_TRUE(mField->GetSelStyle().mUnderline);
    EXPECT_TRUE(mStrip->ItalicButton()->Value());
    // The buttons never took the focus from the text.
    EXPECT_EQ(QApplication::focusWidget(), mField);
    // The pane shows what the strip did.
    EXPECT_TRUE(Pane()->StyleCheck(1)->isChecked());
    EXPECT_TRUE(Pane()->StyleCheck(2)->isChecked());
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(FormatStripTest, BiggerAndSmallerStepTheSelectionSize)
{
    struct Case
    {
        int from;
        const char* item;
        int expected;
    };
    // Bigger has no stop at 300, though the pane's size box turns a typed 301 into 12. Smaller
    // goes from 2 to 1, but from 1 it gives 12 instead of 0.
    const Case cases[] = {
        {12, "FormatBigger", 13}, {300, "FormatBigger", 301}, {13, "FormatSmaller", 12},
        {2, "FormatSmaller", 1},  {1, "FormatSmaller", 12},
    };
    const std::shared_ptr<Question> question = AddCurrentQuestion(u"sized"_s);
    SetFieldHtml(mField, question->GetHTMLText());
    FocusAndSelectAll(mField);
    for (const Case& c : cases) {
        mField->SetSelSize(c.from);
        // Confirms the starting size, so that a wrong result is down to the menu item and not to
        // the setup.
        ASSERT_EQ(int(mField->GetSelStyle().mSize), c.from);
        UpdateMenus();
        Choose(c.item);
        EXPECT_EQ(int(mField->GetSelStyle().mSize), c.expected) << c.item << " from " << c.from;
        EXPECT_EQ(Pane()->SizeEdit()->text(), QString::number(c.expected));
    }
}

TEST_F(FormatStripTest, FontButtonShowsAndTheMenuHidesAndShowsWithoutBinding)
{
    FocusAndSelectAll(mField);
    QTest::mouseClick(mStrip->FontButton(), Qt::LeftButton);
    ASSERT_NE(Fonts(), nullptr);
    EXPECT_TRUE(Fonts()->isVisible());
    EXPECT_EQ(Pane()->BoundStrip(), mStrip);

    UpdateMenus();
    EXPECT_EQ(FormatShowFonts()->text(), u"Hide Fonts"_s);
    // One menu item does both jobs: it hides the window while that is visible and shows it
    // otherwise. Its text changes in the enabling pass, hence the pass before each look at it.
    Choose("FormatShowFonts");
    EXPECT_FALSE(Fonts()->isVisible());
    UpdateMenus();
    EXPECT_EQ(FormatShowFonts()->text(), u"Show Fonts"_s);

    // Showing from the menu does not bind: a pane bound elsewhere stays so.
    Pane()->Unbind(mStrip);
    ASSERT_EQ(mStrip->HeldFontWindow(), nullptr);
    // No enabling pass runs after the unbinding, so the item is still enabled from the one above.
    // The window appears, yet strip and pane stay apart, unlike after a click on the strip's font
    // button.
    Choose("FormatShowFonts");
    EXPECT_TRUE(Fonts()->isVisible());
    EXPECT_EQ(mStrip->HeldFontWindow(), nullptr);
    EXPECT_EQ(Pane()->LinkedEditField(), nullptr);
}

TEST_F(FormatStripTest, TheFocusMovingBetweenTextsMovesTheLinkAndThePane)
{
    // The two texts have opposite styles, so a button or box left over from the first field would
    // show up as a wrong bold or a missing italic.
    SetFieldHtml(mField, u"<b>first</b>"_s);
    SetFieldHtml(mField2, u"<i>second</i>"_s);
    FocusAndSelectAll(mField);
    EXPECT_TRUE(Pane()->StyleCheck(0)->isChecked());

    FocusAndSelectAll(mField2);
    // Strip and pane must both move to the second field, while the strip goes on holding the same
    // Fonts window.
    EXPECT_EQ(mStrip->GetLinkedEditfield(), mField2);
    EXPECT_EQ(Pane()->LinkedEditField(), mField2);
    EXPECT_EQ(mStrip->HeldFontWindow(), Fonts());
    EXPECT_FALSE(Pane()->StyleCheck(0)->isChecked());
    EXPECT_TRUE(Pane()->StyleCheck(1)->isChecked());
    EXPECT_TRUE(mStrip->ItalicButton()->Value());
    EXPECT_FALSE(mStrip->BoldButton()->Value());
}

TEST_F(FormatStripTest, AFieldHiddenWhileItsWindowIsInactiveLinksTheStripWhenFocusedAgain)
{
    SetFieldHtml(mField, u"first"_s);
    SetFieldHtml(mField2, u"second"_s);
    FocusAndSelectAll(mField);
    // A plain widget takes the activation away, so the field is hidden at a time when its own
    // window is not the active one.
    QWidget front;
    front.show();
    front.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    mField->hide();
    App().BringToFront(mWindow.get());
    // Focus can be waited for only in an active window, so the document window has to be active
    // again before the fields are focused.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mWindow.get()));
    mField->show();

    // Goes to the other field first, so that returning to the once hidden one is a real change of
    // focus, which must link the strip again.
    FocusAndSelectAll(mField2);
    FocusAndSelectAll(mField);
    EXPECT_EQ(mStrip->GetLinkedEditfield(), mField);
    EXPECT_TRUE(mStrip->isEnabled());
    UpdateMenus();
    EXPECT_TRUE(FormatBold()->isEnabled());
}

TEST_F(FormatStripTest, OtherFieldsNeverLinkTheStrip)
{
    auto* plainField = AddField<UberEditField>();
    auto* line = AddField<QLineEdit>();
    // Lets the events queued by adding widgets to a window already shown run before either widget
    // is asked to take the focus.
    QCoreApplication::processEvents();
    // One is the plain base edit field and the other a line edit; neither may link the strip,
    // enable the menu or cause a Fonts window to be made.
    for (QWidget* other : {static_cast<QWidget*>(plainField), static_cast<QWidget*>(line)}) {
        other->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitForFocus(other));
        EXPECT_FALSE(mStrip->isEnabled());
        UpdateMenus();
        EXPECT_FALSE(FormatBold()->isEnabled());
        EXPECT_FALSE(App().FontWindowExists());
    }

    // Leaving a question text for them unlinks the strip and disables the pane.
    FocusAndSelectAll(mField);
    ASSERT_TRUE(mStrip->isEnabled());
    plainField->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitForFocus(plainField));
    EXPECT_FALSE(mStrip->isEnabled());
    EXPECT_EQ(mStrip->HeldFontWindow(), nullptr);
    // The Fonts window outlives the link, so its pane can still be asked: it is disabled and has
    // no field.
    EXPECT_FALSE(Pane()->isEnabled());
    EXPECT_EQ(Pane()->LinkedEditField(), nullptr);
}

TEST_F(FormatStripTest, ASecondWindowTakesThePaneAndTheFirstStripKeepsItsField)
{
    SetFieldHtml(mField, u"one"_s);
    FocusAndSelectAll(mField);
    FontWindow* fonts = Fonts();
    ASSERT_NE(fonts, nullptr);

    FakeControlsWindow second;
    // The layout gives the strip and the field the central widget as their parent, so they are
    // destroyed with the second window at the end of the test and need no delete.
    auto* layout = new QVBoxLayout(second.centralWidget());
    auto* strip2 = new MasterFontContainer;
    layout->addWidget(strip2);
    strip2->Event_Open();
    strip2->AddMenuHandlers();
    // The window gets its strip before the field is made, in the same order as in the fixture's
    // setup.
    second.mFontStrip = strip2;
    auto* field2 = new QuestionTextEditField;
    layout->addWidget(field2);
    App().BringToFront(&second);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    FocusAndSelectAll(field2);

    // There is one Fonts window for both documents. Focus in the second takes it over, with its
    // pane and its transient parent, while the first strip loses the window but not the link to
    // its field.
    EXPECT_EQ(strip2->HeldFontWindow(), fonts);
    EXPECT_EQ(Pane()->BoundStrip(), strip2);
    EXPECT_EQ(Pane()->LinkedEditField(), field2);
    EXPECT_EQ(mStrip->HeldFontWindow(), nullptr);
    EXPECT_EQ(mStrip->GetLinkedEditfield(), mField);
    EXPECT_EQ(fonts->windowHandle()->transientParent(), second.windowHandle());

    // The first strip's buttons still act on its own field.
    mStrip->BoldButton()->Push();
    EXPECT_TRUE(mField->GetSelStyle().mBold);
    EXPECT_FALSE(field2->GetSelStyle().mBold);

    // Closing the second window lets the Fonts window go, as it is, unlinked.
    fonts->show();
    // The strip's close handler is called directly, with the window object still alive. The Fonts
    // window stays visible and registered, but its pane is disabled because no field is linked.
    strip2->Event_Close();
    EXPECT_TRUE(fonts->isVisible());
    EXPECT_FALSE(Pane()->isEnabled());
    EXPECT_EQ(strip2->HeldFontWindow(), nullptr);
    EXPECT_TRUE(App().FontWindowExists());
}

} // namespace
