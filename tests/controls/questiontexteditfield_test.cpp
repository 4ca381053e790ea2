// Typing in a question's text field, end to end: keys and clicks into the field, the menus'
// keys, actions in the window's real undo state on its real quiz.
#include "controls/questiontexteditfield.h"

#include "app/app.h"
#include "controls/ubereditlistener.h"
#include "model/question.h"
#include "model/quiz.h"
#include "tests/controls/fieldfixture.h"
#include "undo/action.h"
#include "undo/undostate.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the window's font strip and counts the notices it gets, so that a test can tell
// when a field linked itself to the strip or let go of it.
class CountingStrip : public UberEditListener
{
public:
    void EditLostFocus(UberEditField*) override { ++mLost; }
    void EditGotFocus(UberEditField*) override { ++mGot; }
    void EditSelChange(UberEditField*) override { ++mSelChanges; }
    int mLost = 0;
    int mGot = 0;
    int mSelChanges = 0;
};

// Passes the HTML through a text document, so that tests can compare the words without depending
// on the markup around them.
QString PlainOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Puts a question field and a plain line edit into one window. Typing goes from the field into the
// current question and the undo state, and undo comes back to the field through the window's
// refresh callback.
class QuestionFieldTest : public FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        // Set before the field gets the focus below, so the strip hears of that first focus too
        // and each test starts with mGot at 1.
        mWindow->mFontStrip = &mStrip;
        mWindow->BindUndoMenuCommands();
        mField = AddField<QuestionTextEditField>();
        mOther = new QLineEdit;
        mLayout->addWidget(mOther);
        // The editor page's refresh: the current question's text, with events suppressed.
        mWindow->mOnUpdateDataViews = [this] {
            // Undo and redo change the question, not the field; this callback copies the
            // question's text back into the field. Without a current question the field is
            // emptied.
            const std::shared_ptr<Question> question = mWindow->GetCurrentQuestion();
            if (question)
                mField->SetTextNoTextChange(question->GetHTMLText(), true, true);
            else
                mField->SetTextNoTextChange(QString(), false, false);
        };
        // The window has to be shown before the focus is set, as a widget has the keyboard focus
        // only in an active window. If the wait fails, the test body is not run.
        ShowWindow();
        mField->setFocus();
        ASSERT_TRUE(WaitForFocus(mField));
    }

    UndoState& Undo() { return *mWindow->mUndoState; }

    CountingStrip mStrip;
    QuestionTextEditField* mField = nullptr;
    // A second place for the focus in the same window, so that the field can really lose it
    // without the window being deactivated.
    QLineEdit* mOther = nullptr;
};

TEST_F(QuestionFieldTest, FiveTypedCharactersAreOneQuestionChange)
{
    const std::shared_ptr<Question> question = AddCurrentQuestion(QString());
    mField->SetTextNoTextChange(question->GetHTMLText(), true, true);
    // Set back to zero so that the count below comes from the typing alone.
    mWindow->mSpellingNotices = 0;
    QTest::keyClicks(mField, u"hello"_s);
    EXPECT_EQ(mWindow->mSpellingNotices, 5) << "five changes";
    EXPECT_EQ(PlainOf(question->GetHTMLText()), u"hello"_s);
    EXPECT_EQ(question->GetHTMLText(), mField->GetText(true, true));
    EXPECT_EQ(Undo().GetNextUndoText(), u"&Undo Question Change"_s);
    EXPECT_TRUE(mWindow->mDirty);

    Undo().GetLastAction()->SetDelayTime(0);
    Undo().UndoIt();
    // One undo empties the list, which shows that the five keys were merged into one action.
    EXPECT_TRUE(Undo().UndoListEmpty());
    EXPECT_EQ(question->GetHTMLText(), QString());
    EXPECT_EQ(mField->GetText(false, false), QString());
}

TEST_F(QuestionFieldTest, CaretKeysAndForwardDeleteStartANewStep)
{
    // The step between runs after "ab" and before "cd"; steps is 2 if it closes the undo step and
    // 1 if the typing goes on merging. Right arrow, down arrow and forward delete have nothing to
    // do at the end of "ab" and still split it, so the key itself counts, not its effect.
    struct Case { const char* name; std::function<void(QuestionTextEditField*)> between; int steps; };
    const Case cases[] = {
        {"left arrow", [](QuestionTextEditField* f) { QTest::keyClick(f, Qt::Key_Left); }, 2},
        {"right arrow", [](QuestionTextEditField* f) { QTest::keyClick(f, Qt::Key_Right); }, 2},
        {"up arrow", [](QuestionTextEditField* f) { QTest::keyClick(f, Qt::Key_Up); }, 2},
        {"down arrow", [](QuestionTextEditField* f) { QTest::keyClick(f, Qt::Key_Down); }, 2},
        {"forward delete", [](QuestionTextEditField* f) { QTest::keyClick(f, Qt::Key_Delete); }, 2},
        {"a click into the field", [](QuestionTextEditField* f) {
             // Mouse events go to the viewport, the child widget in which a text edit receives
             // them.
             QTest::mouseClick(f->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
         }, 2},
        {"backspace", [](QuestionTextEditField* f) { QTest::keyClick(f, Qt::Key_Backspace); }, 1},
        {"return", [](QuestionTextEditField* f) { QTest::keyClick(f, Qt::Key_Return); }, 1},
        {"home", [](QuestionTextEditField* f) { QTest::keyClick(f, Qt::Key_Home); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window, so the steps of the case before must go or UndoSteps would
        // count them too.
        Undo().ClearAll();
        AddCurrentQuestion(QString());
        mField->SetTextNoTextChange(QString(), true, true);
        QTest::keyClicks(mField, u"ab"_s);
        c.between(mField);
        QTest::keyClicks(mField, u"cd"_s);
        EXPECT_EQ(UndoSteps(), c.steps);
    }
}

TEST_F(QuestionFieldTest, LeavingTheFieldEndsTheStepGettingTheFocusDoesNot)
{
    AddCurrentQuestion(QString());
    mField->SetTextNoTextChange(QString(), true, true);
    QTest::keyClicks(mField, u"ab"_s);
    mOther->setFocus();
    ASSERT_TRUE(WaitForFocus(mOther));
    // A change made while the field has no focus (the format strip's, for one) ...
    mField->SetText(mField->GetText(true, true) + u"<br />"_s, true, true);
    // ... goes on merging with the typing after the field gets the focus.
    mField->setFocus();
    ASSERT_TRUE(WaitForFocus(mField));
    // The caret is moved by a call and not by an arrow key, so this does not start a new step.
    mField->moveCursor(QTextCursor::End);
    QTest::keyClicks(mField, u"cd"_s);
    // The first step is "ab", closed when the focus went to the other widget. The second holds the
    // added line break and "cd" together.
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(QuestionFieldTest, TheFirstCharacterAtTheNewQuestionPositionCreatesTheQuestion)
{
    Quiz& quiz = *mWindow->mQuiz;
    AddCurrentQuestion(u"first"_s);
    // The index one past the last question is the place for a new one: it is a valid position, but
    // there is no current question there.
    quiz.MoveToQuestionAbsolute(quiz.GetLastIndexPlusOne());
    ASSERT_EQ(mWindow->GetCurrentQuestion(), nullptr);
    mField->SetTextNoTextChange(QString(), false, false);

    QTest::keyClicks(mField, u"Why?"_s);
    // Four keys make one question, not four: the first creates it and the other three change it.
    ASSERT_EQ(quiz.GetQuestionCount(), 2);
    EXPECT_EQ(PlainOf(quiz.GetQuestionAtIndex(1)->GetHTMLText()), u"Why?"_s);
    EXPECT_EQ(mWindow->GetCurrentQuestion(), quiz.GetQuestionAtIndex(1));

    Undo().GetLastAction()->SetDelayTime(0);
    Undo().UndoIt();
    EXPECT_TRUE(Undo().UndoListEmpty()) << "creating and typing were one step";
    EXPECT_EQ(quiz.GetQuestionCount(), 1);
    Undo().RedoIt();
    // The question is fetched by its index again, so the check holds whether redo puts the old
    // object back or makes a new one.
    ASSERT_EQ(quiz.GetQuestionCount(), 2);
    EXPECT_EQ(PlainOf(quiz.GetQuestionAtIndex(1)->GetHTMLText()), u"Why?"_s);
}

TEST_F(QuestionFieldTest, TheMenuKeysUndoAndRedoThroughTheUndoState)
{
    const std::shared_ptr<Question> question = AddCurrentQuestion(QString());
    mField->SetTextNoTextChange(QString(), true, true);
    QTest::keyClicks(mField, u"typed"_s);
    Undo().GetLastAction()->SetDelayTime(0);

    // A text edit has an undo of its own on this key. The emptied list shows that the key reached
    // the window's undo state instead.
    QTest::keyClick(mField, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Undo().UndoListEmpty());
    EXPECT_FALSE(Undo().RedoListEmpty());
    EXPECT_EQ(question->GetHTMLText(), QString());
    EXPECT_EQ(mField->GetText(false, false), QString()) << "the refresh shows the text from before";

    QTest::keyClick(mField, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Undo().UndoListEmpty());
    EXPECT_EQ(PlainOf(question->GetHTMLText()), u"typed"_s);
    EXPECT_EQ(mField->GetText(false, false), u"typed"_s);
    EXPECT_EQ(mField->SelStart(), 5) << "redo puts the caret after the typing";
}

TEST_F(QuestionFieldTest, CtrlVPastesTextOrAttachesAPicture)
{
    const std::shared_ptr<Question> question = AddCurrentQuestion(QString());
    mField->SetTextNoTextChange(QString(), true, true);

    QGuiApplication::clipboard()->setText(u"pasted"_s);
    QTest::keyClick(mField, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(PlainOf(question->GetHTMLText()), u"pasted"_s);
    // Text goes straight into the field, so the window's own paste is not asked.
    EXPECT_EQ(mWindow->mPastes, 0);

    // A picture and no text: the window attaches it to the question as one undoable step.
    mWindow->mPasteAvailable = true;
    mWindow->mAttachClipboardPicture = true;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // The picture replaces all that was on the clipboard, so the text copied earlier cannot be
    // pasted a second time.
    QGuiApplication::clipboard()->setImage(picture);
    QTest::keyClick(mField, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(mWindow->mPastes, 1);
    EXPECT_NE(question->GetMMObjectIndex(), -1);
    EXPECT_EQ(Undo().GetNextUndoText(), u"&Undo Add Question Multimedia"_s);
    EXPECT_EQ(mField->GetText(false, false), u"pasted"_s);

    // Neither text nor media: nothing happens.
    mWindow->mPasteAvailable = false;
    // An empty data object offers no format at all. The clipboard takes ownership of it, so it is
    // not deleted here.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(mField, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(mWindow->mPastes, 1);
    EXPECT_EQ(mField->GetText(false, false), u"pasted"_s);
    EXPECT_EQ(Undo().GetNextUndoText(), u"&Undo Add Question Multimedia"_s);
}

TEST_F(QuestionFieldTest, DeactivatingTheWindowKeepsTheStripLinkedAndTheStepOpen)
{
    AddCurrentQuestion(QString());
    mField->SetTextNoTextChange(QString(), true, true);
    EXPECT_EQ(mStrip.mGot, 1);
    QTest::keyClicks(mField, u"ab"_s);

    // It has no parent and is not modal, so bringing it to the front deactivates the test's window
    // without taking the focus from the field inside that window.
    QWidget elsewhere;
    elsewhere.resize(100, 100);
    App().BringToFront(&elsewhere);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    ShowWindow();
    ASSERT_TRUE(WaitForFocus(mField));
    // Never lost; the window's return is told again, so the Fonts window follows it.
    EXPECT_EQ(mStrip.mLost, 0);
    EXPECT_EQ(mStrip.mGot, 2);

    QTest::keyClicks(mField, u"cd"_s);
    mOther->setFocus();
    ASSERT_TRUE(WaitForFocus(mOther));
    EXPECT_EQ(mStrip.mLost, 1);
    // "ab" and "cd" are one step although the window was inactive between them. The focus moved to
    // the other widget only after the typing was done.
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(QuestionFieldTest, ADialogOrBoxThatTakesTheKeysEndsTheStep)
{
    // " one", a dialog or box that takes the keys opened and closed, " two": two undo steps, as
    // Page Setup or the save's "Replace?" box leave them. The strip stays linked meanwhile.
    struct Case
    {
        const char* name;
        // Returns a new dialog that the caller must delete.
        std::function<QDialog*(QWidget* window)> make;
    };
    const Case kCases[] = {
        {"a dialog modal to the application",
         [](QWidget*) {
             auto* dialog = new QDialog;
             dialog->setWindowModality(Qt::ApplicationModal);
             return dialog;
         }},
        {"a box modal to the window",
         [](QWidget* window) {
             auto* box = new QMessageBox(QMessageBox::Question, u"Replace?"_s, u"Replace the package?"_s,
                                         QMessageBox::Yes | QMessageBox::No, window);
             box->setWindowModality(Qt::WindowModal);
             return static_cast<QDialog*>(box);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Undo().ClearAll();
        const std::shared_ptr<Question> question = AddCurrentQuestion(QString());
        mField->SetTextNoTextChange(QString(), true, true);
        QTest::keyClicks(mField, u" one"_s);

        // Deleted at the end of each round. The box also has the window as its parent, so it has
        // to go before the window does, or it would be deleted twice.
        std::unique_ptr<QDialog> dialog(c.make(mWindow.get()));
        // Shown with show() because exec() would block here until the dialog was closed.
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        dialog->reject();
        ShowWindow();
        ASSERT_TRUE(WaitForFocus(mField));
        QTest::keyClicks(mField, u" two"_s);

        EXPECT_EQ(mStrip.mLost, 0);
        // Unlike the plain window in the test before, a modal one closes the step, even though the
        // strip is told of no lost focus in either case.
        EXPECT_EQ(UndoSteps(), 2);
        Undo().UndoIt();
        // Only " two" is taken back. The leading blank must survive the way through HTML, where
        // plain blanks at the start of a paragraph collapse.
        EXPECT_EQ(question->GetPlainText(), u" one"_s);
    }
}

TEST_F(QuestionFieldTest, StylingTheSelectionIsAQuestionChange)
{
    const std::shared_ptr<Question> question = AddCurrentQuestion(QString());
    mField->SetTextNoTextChange(QString(), true, true);
    QTest::keyClicks(mField, u"make it bold"_s);
    const QString typed = question->GetHTMLText();
    // Typing leaves the caret at the end, so four steps to the left with Shift held select the
    // last four letters, "bold".
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(mField, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(mField->SelText(), u"bold"_s);
    mField->SetSelBold(true);
    EXPECT_EQ(question->GetHTMLText(), mField->GetText(true, true));
    EXPECT_TRUE(question->GetHTMLText().contains(u"<b>bold</b>"_s));

    Undo().GetLastAction()->SetDelayTime(0);
    Undo().UndoIt();
    // One undo takes off the bold and keeps the words, so the styling was not merged into the
    // typing step.
    EXPECT_EQ(question->GetHTMLText(), typed);
    EXPECT_EQ(mField->GetText(true, true), typed);
}

TEST_F(QuestionFieldTest, OnlyQuestionFieldsLinkTheStrip)
{
    EXPECT_EQ(mStrip.mGot, 1);
    auto* plain = AddField<UberEditField>();
    // A widget added to a window that is already visible has to be shown explicitly before it can
    // take the focus.
    plain->show();
    plain->setFocus();
    ASSERT_TRUE(WaitForFocus(plain));
    EXPECT_EQ(mStrip.mGot, 1);
    EXPECT_EQ(mStrip.mLost, 1) << "the question field lost the focus";
    // A plain field's changes make no actions of their own.
    QTest::keyClicks(plain, u"answer"_s);
    EXPECT_TRUE(Undo().UndoListEmpty());
}

} // namespace
