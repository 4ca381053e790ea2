// The fill-in and cloze page: layout, the blank toggle and its caption, the space that ends a
// blank, Ctrl+Tab, the undo steps of its text, and a blank typed, saved and reopened.
#include "tests/editors/editorsfixture.h"

#include "app/app.h"
#include "controls/howgradedpopupmenu.h"
#include "controls/loadmultimediabutton.h"
#include "controls/uberbevelbutton.h"
#include "controls/ubereditfield.h"
#include "docwindow/mainwindow.h"
#include "editors/clozeeditor.h"
#include "editors/editorpanecontrol.h"
#include "editors/multiplechoiceeditor.h"
#include "markup/stylerun.h"
#include "model/answer.h"
#include "model/clozedata.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/undostate.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QTextCursor>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

// The caption names what a press would do, so kMakeBlank means the selection is not a blank now
// and kMakeNormal means that it is.
const QString kMakeBlank = u"Current Word \u2794 Blank"_s;
const QString kMakeNormal = u"Blank \u2794 Normal Text"_s;

// Drives a page through its field and button, then checks the result both in the field and in the
// question behind it. Blanks are compared as lists of words, so the tests don't depend on the
// exact HTML of the styles.
class ClozeEditorTest : public EditorsFixture
{
protected:
    // A window showing one question of the kind with the HTML text, and its page.
    ClozeEditor* ShowQuestion(const QString& html, AnswerType type = AnswerType::FillIn)
    {
        mWindow = NewWindow();
        AddQuestions(mWindow, {html}, type);
        // Adding the question must not count as a step, because the tests compare the undo list
        // with an empty one.
        mWindow->GetUndoState()->ClearAll();
        ClozeEditor* page = Page(mWindow, type);
        EXPECT_EQ(Pane(mWindow)->EditorPanel()->currentWidget(), page);
        return page;
    }

    ClozeEditor* Page(MainWindow* window, AnswerType type = AnswerType::FillIn)
    {
        // The two kinds have separate pages of the same class. Any type other than Cloze gives the
        // fill-in page.
        EditorPaneControl* pane = Pane(window);
        return type == AnswerType::Cloze ? pane->ClozeEditorPane() : pane->FillInBlankEditorPane();
    }

    // Brings the window to the front and the focus into the page's field, ready for keys.
    void FocusField(ClozeEditor* page)
    {
        // Needs mWindow to be set. A failed ASSERT only returns from this helper, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        App().BringToFront(mWindow);
        ASSERT_TRUE(QTest::qWaitForWindowActive(mWindow));
        page->ResetFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->QuestionTextEdit()->hasFocus(); }, 2000));
    }

    // Positions count characters from 0. With length 0 this sets a bare insertion point, so 1 in
    // "cat" stands between c and a.
    static void Place(UberEditField* field, int start, int length = 0)
    {
        field->SetSelStart(start);
        field->SetSelLength(length);
    }

    // The blanks of the HTML as the model reads them, in order.
    static QStringList Blanks(const QString& html)
    {
        QStringList words;
        const ClozeData blanks(html, StyleRun());
        for (const QString& word : blanks.GetChoices())
            words.append(word);
        return words;
    }

    // Reads the field's styled text with the same parser as the model's HTML, so the two lists can
    // be compared directly.
    static QStringList FieldBlanks(UberEditField* field) { return Blanks(field->GetText(true, true)); }

    // The style of the character after the 0-based position.
    static QTextCharFormat FormatAt(UberEditField* field, int position)
    {
        QTextCursor cursor(field->document());
        // A cursor's charFormat() describes the character before it, hence the + 1: position 3 is
        // read with the cursor at 4. The position must be less than the length of the text.
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    // Null until ShowQuestion or the test itself sets it. Each ShowQuestion call replaces it with
    // a new window.
    MainWindow* mWindow = nullptr;
};

TEST_F(ClozeEditorTest, BothPagesShareTheLayoutAtTheDesignSize)
{
    for (AnswerType type : {AnswerType::FillIn, AnswerType::Cloze}) {
        SCOPED_TRACE(int(type));
        ClozeEditor* page = ShowQuestion(u"q"_s, type);
        // The expected rectangles follow from this size. The field is 300 - 12 - 12 = 276 wide,
        // and the button's top is 270 - 32 = 238, which leaves 10 pixels below the field's bottom
        // at 228. The popup and the multimedia button both end at 288, 12 from the right edge.
        page->resize(300, 270);
        EXPECT_EQ(page->StaticText1()->text(), u"Text And Blanks:"_s);
        EXPECT_EQ(page->StaticText1()->geometry(), QRect(12, 6, 149, 20));
        EXPECT_EQ(page->QuestionTextEdit()->geometry(), QRect(12, 31, 276, 197));
        EXPECT_TRUE(page->QuestionTextEdit()->tabChangesFocus());
        EXPECT_EQ(page->ToggleClozeAnswerButton()->geometry(), QRect(12, 238, 149, 22));
        EXPECT_EQ(page->ToggleClozeAnswerButton()->text(), kMakeBlank);
        EXPECT_EQ(page->ToggleClozeAnswerButton()->toolTip(), u"Toggle cloze blank at the current position"_s);
        // Without focus of its own, the button can be clicked while the field keeps the focus, so
        // typing can go on at once.
        EXPECT_EQ(page->ToggleClozeAnswerButton()->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(page->ToggleClozeAnswerButton()->font().pixelSize(), 12);
        EXPECT_FALSE(page->OptionsButton()->isVisible());
        EXPECT_EQ(page->OptionsButton()->text(), u"Options..."_s);
        EXPECT_EQ(page->MultimediaButton()->geometry(), QRect(266, 5, 22, 22));
        EXPECT_EQ(page->HowGradedPop()->geometry(), QRect(173, 238, 115, 22));
        QStringList rows;
        for (int row = 0; row < page->HowGradedPop()->count(); ++row)
            rows.append(page->HowGradedPop()->itemText(row));
        EXPECT_EQ(rows, (QStringList{u"Automatically Graded"_s, u"Graded By Hand"_s, u"Not Graded"_s}));
        // The page has one text field, so every index leads to it, even those out of range such as
        // 5 and -1.
        for (int index : {0, 1, 5, -1})
            EXPECT_EQ(page->GetFieldWithMinorIndex(index), page->QuestionTextEdit()) << index;
    }
}

TEST_F(ClozeEditorTest, GradingPopupFillsTheRoomRightOfTheToggle)
{
    ClozeEditor* page = ShowQuestion(u"q"_s);
    struct Case { int width; int left; int popWidth; };
    // The popup ends 12 from the right edge, is at most 174 wide and never starts left of 173. At
    // 400 it starts at 400 - 12 - 174 = 214; at 359 the full width just fits from 173; at 330 it
    // shrinks to 330 - 12 - 173 = 145. The repeated 300 checks that shrinking again gives the
    // first layout back.
    const Case kCases[] = {{300, 173, 115}, {400, 214, 174}, {359, 173, 174}, {330, 173, 145}, {300, 173, 115}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.width);
        page->resize(c.width, 300);
        EXPECT_EQ(page->HowGradedPop()->x(), c.left);
        EXPECT_EQ(page->HowGradedPop()->width(), c.popWidth);
        // Its top follows the bottom edge; the toggle keeps its left.
        EXPECT_EQ(page->HowGradedPop()->y(), 268);
        EXPECT_EQ(page->ToggleClozeAnswerButton()->geometry(), QRect(12, 268, 149, 22));
    }
}

TEST_F(ClozeEditorTest, ToggleWithTheInsertionPointInsideAWordMakesItABlankAndBack)
{
    ClozeEditor* page = ShowQuestion(u"cat, dog"_s);
    UberEditField* field = page->QuestionTextEdit();
    // Between c and a, so the toggle has a word around the insertion point to extend to.
    Place(field, 1);
    page->ToggleClozeAnswerButton()->Push();
    // The comma ends the word.
    EXPECT_EQ(field->SelText(), u"cat"_s);
    EXPECT_EQ(FieldBlanks(field), QStringList{u"cat"_s});
    // The question is updated by the press itself, with no need to leave the field or the page.
    EXPECT_EQ(Blanks(mWindow->GetCurrentQuestion()->GetHTMLText()), QStringList{u"cat"_s});
    EXPECT_EQ(page->ToggleClozeAnswerButton()->text(), kMakeNormal);
    EXPECT_EQ(mWindow->GetUndoState()->GetNextUndoText(), u"&Undo Question Change"_s);

    // The first press left "cat" selected, so this one acts on the whole blank and not on a bare
    // insertion point.
    page->ToggleClozeAnswerButton()->Push();
    EXPECT_TRUE(FieldBlanks(field).isEmpty());
    EXPECT_EQ(field->toPlainText(), u"cat, dog"_s);
    EXPECT_EQ(page->ToggleClozeAnswerButton()->text(), kMakeBlank);

    // The caption follows the selection into and out of a blank.
    page->ToggleClozeAnswerButton()->Push();
    // Position 6 is inside "dog", which is plain; position 2 below is back inside the underlined
    // "cat".
    Place(field, 6);
    EXPECT_EQ(page->ToggleClozeAnswerButton()->text(), kMakeBlank);
    Place(field, 2);
    EXPECT_EQ(page->ToggleClozeAnswerButton()->text(), kMakeNormal);
}

TEST_F(ClozeEditorTest, ToggleAtAWordsEdgeOnlyStylesWhatIsTypedNext)
{
    // In "cat, dog" these stand before the c, between the t and the comma, and between the comma
    // and the space. None has word characters on both sides, so no word is picked up.
    for (int caret : {0, 3, 4}) {
        SCOPED_TRACE(caret);
        ClozeEditor* page = ShowQuestion(u"cat, dog"_s);
        UberEditField* field = page->QuestionTextEdit();
        Place(field, caret);
        page->ToggleClozeAnswerButton()->Push();
        EXPECT_EQ(field->SelLength(), 0);
        EXPECT_TRUE(FieldBlanks(field).isEmpty());
        EXPECT_EQ(page->ToggleClozeAnswerButton()->text(), kMakeNormal);
        // insertPlainText uses the cursor's current character format, so the underline set by the
        // toggle reaches the new text as it would when typing.
        field->insertPlainText(u"xy"_s);
        EXPECT_TRUE(FormatAt(field, caret).fontUnderline());
        EXPECT_TRUE(FormatAt(field, caret + 1).fontUnderline());
        // At 0 and 3 the new text touches "cat", which must stay out of the blank.
        EXPECT_EQ(FieldBlanks(field), QStringList{u"xy"_s});
    }
}

TEST_F(ClozeEditorTest, SelectionIsStyledWhole)
{
    ClozeEditor* page = ShowQuestion(u"a big cat sat"_s);
    UberEditField* field = page->QuestionTextEdit();
    // Characters 2 to 8 of "a big cat sat", which are "big cat".
    Place(field, 2, 7);
    page->ToggleClozeAnswerButton()->Push();
    // One blank of two words, the space included.
    EXPECT_EQ(FieldBlanks(field), QStringList{u"big cat"_s});
    EXPECT_EQ(field->SelText(), u"big cat"_s);

    // A blank that is also bold and red becomes plain black text in its own font and size.
    field->SetSelBold(true);
    field->SetSelColor(Qt::red);
    field->SetSelSize(20);
    page->ToggleClozeAnswerButton()->Push();
    // Position 3 is the i of "big". Underline, bold and colour are dropped, while the size of 20
    // set above is kept.
    const QTextCharFormat format = FormatAt(field, 3);
    EXPECT_FALSE(format.fontUnderline());
    EXPECT_NE(format.fontWeight(), QFont::Bold);
    EXPECT_EQ(format.foreground().color(), QColor(0, 0, 0));
    EXPECT_EQ(format.fontPointSize(), 20);
    EXPECT_TRUE(FieldBlanks(field).isEmpty());
    EXPECT_EQ(page->ToggleClozeAnswerButton()->text(), kMakeBlank);

    // A selection only partly underlined reads as not a blank, so the toggle underlines it all.
    Place(field, 2, 3);
    page->ToggleClozeAnswerButton()->Push();
    Place(field, 2, 7);
    EXPECT_EQ(page->ToggleClozeAnswerButton()->text(), kMakeBlank);
    page->ToggleClozeAnswerButton()->Push();
    EXPECT_EQ(FieldBlanks(field), QStringList{u"big cat"_s});
}

TEST_F(ClozeEditorTest, SpaceTypedInABlankIsPlainAndEndsIt)
{
    ClozeEditor* page = ShowQuestion(u"A"_s);
    UberEditField* field = page->QuestionTextEdit();
    ASSERT_NO_FATAL_FAILURE(FocusField(page));
    Place(field, 1);
    QTest::keyClicks(field, u" "_s);
    // The insertion point follows a space at the end of the text, so there is no word to style and
    // only the typing that follows becomes a blank.
    page->ToggleClozeAnswerButton()->Push();
    QTest::keyClicks(field, u"dog, "_s);
    EXPECT_EQ(field->toPlainText(), u"A dog, "_s);
    // The comma joins the blank; the space does not, and the caret stands after it.
    EXPECT_EQ(FieldBlanks(field), QStringList{u"dog,"_s});
    // In "A dog, " position 6 is the space just typed, and the insertion point after it is 7.
    EXPECT_FALSE(FormatAt(field, 6).fontUnderline());
    EXPECT_EQ(field->SelStart(), 7);
    EXPECT_EQ(field->SelLength(), 0);
    EXPECT_EQ(page->ToggleClozeAnswerButton()->text(), kMakeBlank);
    // The space must also reset the style for further typing, or "ran" would be underlined and
    // form a second blank.
    QTest::keyClicks(field, u"ran"_s);
    EXPECT_EQ(FieldBlanks(field), QStringList{u"dog,"_s});
    EXPECT_EQ(field->toPlainText(), u"A dog, ran"_s);

    // A space typed over a selected blank replaces it, plain.
    Place(field, 2, 4);
    QTest::keyClick(field, Qt::Key_Space);
    EXPECT_EQ(field->toPlainText(), u"A   ran"_s);
    EXPECT_TRUE(FieldBlanks(field).isEmpty());
    EXPECT_EQ(field->SelStart(), 3);

    // Outside a blank a space is typed by the field itself.
    QTest::keyClick(field, Qt::Key_Space);
    EXPECT_EQ(field->toPlainText(), u"A    ran"_s);
}

TEST_F(ClozeEditorTest, CtrlTabMovesToTheNextQuestionAndItsField)
{
    mWindow = NewWindow();
    AddQuestions(mWindow, {u"one"_s, u"two"_s}, AnswerType::FillIn);
    AddQuestions(mWindow, {u"three"_s}, AnswerType::Multiple);
    mWindow->NavigatorMoveToAbsolute(0);
    ClozeEditor* page = Page(mWindow);
    ASSERT_EQ(page->QuestionTextEdit()->toPlainText(), u"one"_s);
    ASSERT_NO_FATAL_FAILURE(FocusField(page));

    // Sent to the window and not to the field, so the key passes the shortcuts and then goes to
    // whichever widget has the focus.
    QTest::keyClick(mWindow->windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(mWindow->GetCurrentQuestion()->GetHTMLText(), u"two"_s);
    EXPECT_EQ(page->QuestionTextEdit()->toPlainText(), u"two"_s);
    EXPECT_TRUE(page->QuestionTextEdit()->hasFocus());
    // The key must be used up by the move and not also typed into either question.
    EXPECT_FALSE(page->QuestionTextEdit()->toPlainText().contains(u'\t'));

    // Onto another kind: this page is hidden and the focus stays where the window put it.
    QTest::keyClick(mWindow->windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(mWindow->GetCurrentQuestion()->GetHTMLText(), u"three"_s);
    EXPECT_EQ(Pane(mWindow)->EditorPanel()->currentIndex(), 0);
    QWidget* focused = QApplication::focusWidget();
    EXPECT_NE(focused, page->QuestionTextEdit());
    // This fails as well if nothing has the focus, since isAncestorOf is false for a null widget.
    EXPECT_TRUE(Pane(mWindow)->MultipleChoiceEditorPane()->isAncestorOf(focused));

    // A tab without Ctrl is not the page's: the field hands on the focus and stays as it was.
    mWindow->NavigatorMoveToAbsolute(0);
    ASSERT_NO_FATAL_FAILURE(FocusField(page));
    QTest::keyClick(mWindow->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(mWindow->GetCurrentQuestion()->GetHTMLText(), u"one"_s);
    EXPECT_EQ(page->QuestionTextEdit()->toPlainText(), u"one"_s);
    EXPECT_FALSE(page->QuestionTextEdit()->hasFocus());
}

TEST_F(ClozeEditorTest, ShowingAQuestionMakesNoUndoStep)
{
    ClozeEditor* page = ShowQuestion(u"The <u>cat</u> sat"_s);
    UberEditField* field = page->QuestionTextEdit();
    EXPECT_EQ(FieldBlanks(field), QStringList{u"cat"_s});
    // Showing leaves the caption alone.
    EXPECT_EQ(page->ToggleClozeAnswerButton()->text(), kMakeBlank);

    // Showing no question empties the field. That must not be taken for an edit, which would add
    // an undo step and wipe the current question's text.
    page->UpdateUI(nullptr);
    EXPECT_TRUE(field->toPlainText().isEmpty());
    EXPECT_TRUE(mWindow->GetUndoState()->UndoListEmpty());
    EXPECT_FALSE(mWindow->GetCurrentQuestion()->GetHTMLText().isEmpty());
}

TEST_F(ClozeEditorTest, EditsMergeIntoOneStepUntilAnArrowKey)
{
    ClozeEditor* page = ShowQuestion(u"cat"_s);
    UberEditField* field = page->QuestionTextEdit();
    ASSERT_NO_FATAL_FAILURE(FocusField(page));
    UndoState* undo = mWindow->GetUndoState();

    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, u"s"_s);
    // Kept to compare by address: while edits merge, the last action stays this same object.
    Action* typing = undo->GetLastAction();
    ASSERT_TRUE(typing);
    // Moving the insertion point from code does not end the step, so the toggle still merges with
    // the typed s.
    Place(field, 1);
    page->ToggleClozeAnswerButton()->Push();
    EXPECT_EQ(undo->GetLastAction(), typing);

    // The arrow key closes the step, so the x typed next starts a new action.
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClicks(field, u"x"_s);
    EXPECT_NE(undo->GetLastAction(), typing);
    EXPECT_EQ(undo->GetNextUndoText(), u"&Undo Question Change"_s);

    // Takes back only the x. The blank "cats" belongs to the earlier step and stays.
    mWindow->_EditUndo_Action();
    EXPECT_EQ(mWindow->GetCurrentQuestion()->GetHTMLText(), field->GetText(true, true));
    EXPECT_EQ(FieldBlanks(field), QStringList{u"cats"_s});
    // The typed s and the toggle go together, as they share one step, and nothing is left to undo.
    mWindow->_EditUndo_Action();
    EXPECT_EQ(field->toPlainText(), u"cat"_s);
    EXPECT_TRUE(FieldBlanks(field).isEmpty());
    EXPECT_TRUE(undo->UndoListEmpty());
}

TEST_F(ClozeEditorTest, PasteWithoutTextOrMediaChangesNothing)
{
    ClozeEditor* page = ShowQuestion(u"cat"_s);
    ASSERT_NO_FATAL_FAILURE(FocusField(page));
    QGuiApplication::clipboard()->clear();
    Choose("EditPaste");
    EXPECT_EQ(page->QuestionTextEdit()->toPlainText(), u"cat"_s);
    EXPECT_TRUE(mWindow->GetUndoState()->UndoListEmpty());

    QGuiApplication::clipboard()->setText(u"dog"_s);
    // With everything selected the paste replaces "cat", so the field holds just "dog".
    page->QuestionTextEdit()->selectAll();
    EXPECT_TRUE(Choose("EditPasteMatchStyle"));
    EXPECT_EQ(page->QuestionTextEdit()->toPlainText(), u"dog"_s);
    EXPECT_EQ(mWindow->GetCurrentQuestion()->GetHTMLText(), page->QuestionTextEdit()->GetText(true, true));
    EXPECT_EQ(mWindow->GetUndoState()->GetNextUndoText(), u"&Undo Question Change"_s);
}

// A fill-in question typed with the keyboard alone, its blanks from Ctrl+K and the space
// rule, undone and redone, saved and reopened.
TEST_F(ClozeEditorTest, BlanksTypedByKeyboardAreSavedAndReopened)
{
    mWindow = NewWindow();
    EditorPaneControl* pane = Pane(mWindow);
    // Index 1 shows the fill-in page while the quiz has no question yet. The first typing creates
    // one of that type.
    pane->EditorSwitcher()->setCurrentIndex(1);
    ClozeEditor* page = Page(mWindow);
    UberEditField* field = page->QuestionTextEdit();
    ASSERT_NO_FATAL_FAILURE(FocusField(page));

    QTest::keyClicks(field, u"cat, dog"_s);
    ASSERT_TRUE(mWindow->GetCurrentQuestion());
    EXPECT_EQ(mWindow->GetCurrentQuestion()->mAnswer->mType, AnswerType::FillIn);
    // Home and then Right put the insertion point at 1, inside "cat", so Ctrl+K finds a word to
    // turn into a blank.
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right);
    EXPECT_EQ(page->ToggleClozeAnswerButton()->text(), kMakeBlank);
    // Through the window, as the platform delivers keys: the menu's shortcut sees it first.
    QTest::keyClick(mWindow->windowHandle(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(field->SelText(), u"cat"_s);
    EXPECT_EQ(page->ToggleClozeAnswerButton()->text(), kMakeNormal);
    EXPECT_TRUE(field->hasFocus());

    // End drops the selection and moves behind "dog", out of the blank, so the space typed next is
    // plain.
    QTest::keyClick(field, Qt::Key_End);
    EXPECT_EQ(page->ToggleClozeAnswerButton()->text(), kMakeBlank);
    QTest::keyClicks(field, u" "_s);
    QTest::keyClick(mWindow->windowHandle(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(page->ToggleClozeAnswerButton()->text(), kMakeNormal);
    // Ctrl+K underlined only what comes next. "fox" becomes the blank, its space ends it and "ran"
    // is plain.
    QTest::keyClicks(field, u"fox ran"_s);
    EXPECT_EQ(field->toPlainText(), u"cat, dog fox ran"_s);
    EXPECT_EQ(FieldBlanks(field), (QStringList{u"cat"_s, u"fox"_s}));
    const QString html = mWindow->GetCurrentQuestion()->GetHTMLText();
    EXPECT_EQ(Blanks(html), (QStringList{u"cat"_s, u"fox"_s}));

    // Typing was one step, the blanks after the arrow key another.
    UndoState* undo = mWindow->GetUndoState();
    EXPECT_EQ(undo->GetNextUndoText(), u"&Undo Question Change"_s);
    mWindow->_EditUndo_Action();
    EXPECT_EQ(field->toPlainText(), u"cat, dog"_s);
    EXPECT_TRUE(FieldBlanks(field).isEmpty());
    EXPECT_EQ(undo->GetNextRedoText(), u"&Redo Question Change"_s);
    EXPECT_EQ(undo->GetNextUndoText(), u"&Undo Question Change"_s);
    // The first typing also created the question, so undoing that step removes it and leaves the
    // quiz empty.
    mWindow->_EditUndo_Action();
    EXPECT_EQ(mWindow->GetQuiz()->GetQuestionCount(), 0);
    EXPECT_TRUE(undo->UndoListEmpty());
    // One redo for each undone step: the first brings back the question with its text, the second
    // its blanks. The HTML must match exactly what it was before.
    mWindow->_EditRedo_Action();
    mWindow->_EditRedo_Action();
    EXPECT_EQ(mWindow->GetCurrentQuestion()->GetHTMLText(), html);
    EXPECT_EQ(FieldBlanks(field), (QStringList{u"cat"_s, u"fox"_s}));

    // File > Save As, the dialog answered with the package's name.
    const QString package = TempPath(u"Blanks.vtdp"_s);
    // The answer has to be queued before the command is chosen, because the dialog asks for it
    // while the command runs.
    mDialogs.mPathAnswers.enqueue(package);
    ASSERT_TRUE(Choose("FileSaveAs"));
    ASSERT_EQ(mWindow->GetProjectFolder(), package) << MessagesShown().join(u'\n').toStdString();
    QFile xml(package + u"/quiz.xml"_s);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(xml.readAll());
    // In the file each blank is a ~ in the text, and its word is a choice numbered by its place.
    // The first ~ is choice 0, "cat", and the second is choice 1, "fox".
    EXPECT_TRUE(saved.contains(u"<Text>~, dog ~ ran</Text>"_s)) << saved.toStdString();
    EXPECT_TRUE(saved.contains(u"<Choice index=\"0\">cat</Choice>"_s)) << saved.toStdString();
    EXPECT_TRUE(saved.contains(u"<Choice index=\"1\">fox</Choice>"_s)) << saved.toStdString();

    NewWindow();  // the shell opens the package into it once the first window is gone
    mWindow->close();
    // Runs the pending deferred deletes at once, as the test does not return to the event loop by
    // itself. mWindow is not used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    App().HandleOpen(package);
    MainWindow* reopened = nullptr;
    // The window is found by its project folder, so the test does not rely on which window the
    // package was opened in.
    for (DocumentWindow* window : App().DocumentWindowsFrontToBack())
        if (window->GetProjectFolder() == package)
            reopened = dynamic_cast<MainWindow*>(window);
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(reopened->GetCurrentQuestion());
    // Checked in the question first and then in the page, so a failure shows whether loading or
    // displaying lost the blanks.
    EXPECT_EQ(Blanks(reopened->GetCurrentQuestion()->GetHTMLText()), (QStringList{u"cat"_s, u"fox"_s}));
    ClozeEditor* shown = Page(reopened);
    EXPECT_EQ(Pane(reopened)->EditorPanel()->currentWidget(), shown);
    EXPECT_EQ(shown->QuestionTextEdit()->toPlainText(), u"cat, dog fox ran"_s);
    EXPECT_EQ(FieldBlanks(shown->QuestionTextEdit()), (QStringList{u"cat"_s, u"fox"_s}));
}

} // namespace
