// The editor pane: kind pop-up, pages, refresh and pick paths, its menu commands and drops;
// and the page base's following of the quiz's default font and size.
#include "tests/editors/editorsfixture.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "app/menurouter.h"
#include "controls/questiontexteditfield.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/mainwindow.h"
#include "editors/editorpanecontrol.h"
#include "editors/multiplechoiceeditor.h"
#include "editors/questioneditor.h"
#include "editors/shortanswereditor.h"
#include "editors/texteditor.h"
#include "editors/truefalseeditor.h"
#include "fonts/masterfontcontainer.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"
#include "undo/undostate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

// Drives the editor pane of real document windows through its pop-up, menu commands, keys and drag
// events, then checks the page shown, the current question's kind and the undo list. A test
// usually takes a window from NewWindow(), gets its pane with Pane(window), and adds questions
// when it needs a kind to change. Two preparations recur: the window is brought to the front
// before menu items or keyboard focus matter, and the undo list is cleared after the questions are
// added, so that what is found there later belongs to the step under test.
class EditorPaneTest : public EditorsFixture
{
protected:
    // Returns the pages in the order of the stacked widget, so a list index is also the page
    // number that currentIndex() reports. The static_cast is unchecked: every widget put into the
    // stack has to be a QuestionEditor. The pointers are borrowed and last only as long as the
    // pane's pages.
    QList<QuestionEditor*> Pages(EditorPaneControl* pane)
    {
        QList<QuestionEditor*> pages;
        for (int i = 0; i < pane->EditorPanel()->count(); ++i)
            pages.append(static_cast<QuestionEditor*>(pane->EditorPanel()->widget(i)));
        return pages;
    }
};

TEST_F(EditorPaneTest, OpensWithEightRowsAndTheMultipleChoicePage)
{
    EditorPaneControl* pane = Pane(NewWindow());
    ASSERT_TRUE(pane);
    QComboBox* switcher = pane->EditorSwitcher();
    const QStringList rows{u"Multiple Choice"_s, u"Fill in the Blanks"_s, u"Short Answer"_s, u"True or False"_s,
                           u"Cloze"_s, u"Essay"_s, QString(), u"Title / Text"_s};
    ASSERT_EQ(switcher->count(), rows.size());
    for (int row = 0; row < rows.size(); ++row)
        EXPECT_EQ(switcher->itemText(row), rows[row]) << row;
    // QComboBox marks a separator through this accessibility role, which tells row 6 apart from an
    // ordinary row that merely has no text.
    EXPECT_EQ(switcher->itemData(6, Qt::AccessibleDescriptionRole).toString(), u"separator"_s);
    EXPECT_EQ(switcher->currentIndex(), 0);
    EXPECT_EQ(pane->EditorPanel()->currentIndex(), 0);
    EXPECT_EQ(pane->GetCurrentAnswerType(), AnswerType::Multiple);
    // Places in the pane and the font strip over every page.
    EXPECT_EQ(switcher->geometry(), QRect(20, 14, 150, 20));
    // The font strip is a child of the pane itself and not of one page, so changing the page in
    // the stack does not take it away.
    EXPECT_EQ(pane->FontPane()->parentWidget(), pane);
    EXPECT_EQ(pane->EssayEditorPane()->TextEditorLabel()->text(), u"Question"_s);
}

// Covers the path where the program changes the page. The pop-up follows and emits its usual
// signal, yet the question keeps its kind and the undo list stays as it was; a pick in the pop-up,
// tested next, goes further.
TEST_F(EditorPaneTest, SwitchToPanelRefreshesWithoutAnAction)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"q"_s}, AnswerType::Multiple);
    EditorPaneControl* pane = Pane(window);
    QSignalSpy changes(pane->EditorSwitcher(), &QComboBox::currentIndexChanged);
    // Adding the question may already have left an undo step, so the state is recorded here and
    // compared at the end instead of being expected empty.
    const int undoable = window->GetUndoState()->UndoListEmpty() ? 0 : 1;
    const QString undoText = window->GetUndoState()->GetNextUndoText();

    struct Case { AnswerType type; int row; int page; };
    // Row and page agree up to 5. The separator takes row 6 but has no page, so Title / Text is
    // row 7 and page 6. Each case also differs from the one before it, the first from the Multiple
    // Choice page the pane starts on.
    const Case kCases[] = {{AnswerType::TitleText, 7, 6}, {AnswerType::FillIn, 1, 1}, {AnswerType::Essay, 5, 5},
                           {AnswerType::Multiple, 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.type));
        pane->SwitchToPanel(c.type);
        EXPECT_EQ(pane->EditorSwitcher()->currentIndex(), c.row);
        EXPECT_EQ(pane->EditorPanel()->currentIndex(), c.page);
        EXPECT_EQ(pane->GetCurrentAnswerType(), c.type);
    }
    // Four real changes give four signals, for rows 7, 1, 5 and 0. A case that repeated its
    // predecessor's kind would emit nothing and make this count wrong.
    EXPECT_EQ(changes.count(), 4);
    // Kind None, an unknown kind and the kind shown change nothing.
    for (AnswerType type : {AnswerType::None, AnswerType(9), AnswerType::Multiple})
        pane->SwitchToPanel(type);
    // The last valid row is 7, so 8 is just past the end and -1 just before the start. QComboBox
    // itself would take -1 as "no selection" and emit a change, which the unchanged count of 4
    // rules out.
    pane->SwitchToPopupIndex(8);
    pane->SwitchToPopupIndex(-1);
    EXPECT_EQ(changes.count(), 4);
    // The last case came back to Multiple, so the kind alone would not reveal a conversion there
    // and back. The undo comparisons below cover that.
    EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, AnswerType::Multiple);
    EXPECT_EQ(window->GetUndoState()->UndoListEmpty() ? 0 : 1, undoable);
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), undoText);
}

TEST_F(EditorPaneTest, PickInThePopupChangesTheKindAsOneUndoableStep)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"q"_s}, AnswerType::Multiple);
    // With the list emptied here, finding it empty again after one undo proves that the pick was
    // recorded as a single step.
    window->GetUndoState()->ClearAll();
    EditorPaneControl* pane = Pane(window);

    // setCurrentIndex emits the same currentIndexChanged signal as a choice made by the user, so
    // it serves as the pick. Row 5 is Essay, which is also page 5.
    pane->EditorSwitcher()->setCurrentIndex(5);
    EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, AnswerType::Essay);
    EXPECT_EQ(pane->EditorPanel()->currentIndex(), 5);
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), u"&Undo Question Type Change"_s);
    EXPECT_EQ(pane->EssayEditorPane()->QuestionTextEdit()->toPlainText(), u"q"_s);

    // Undo has to move the pop-up back as well as the question. If that movement were taken for a
    // new pick it would record a step of its own, and the list would not be empty below.
    window->_EditUndo_Action();
    EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, AnswerType::Multiple);
    EXPECT_EQ(pane->EditorSwitcher()->currentIndex(), 0);
    EXPECT_EQ(pane->EditorPanel()->currentIndex(), 0);
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
    window->_EditRedo_Action();
    EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, AnswerType::Essay);
    EXPECT_EQ(pane->EditorPanel()->currentIndex(), 5);

    // The separator row is no pick.
    pane->EditorSwitcher()->setCurrentIndex(6);
    // Page 6 exists and is Title / Text, so a row number used directly as a page number would show
    // that page here. Staying on 5 shows that the separator row is not translated into a page.
    EXPECT_EQ(pane->EditorPanel()->currentIndex(), 5);
    EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, AnswerType::Essay);
}

TEST_F(EditorPaneTest, ChangeQuestionTypeItemsActAsAPick)
{
    MainWindow* window = NewWindow();
    // Item() and Choose() name no window, so the one whose question is to change has to be in
    // front before the commands are used.
    App().BringToFront(window);
    AddQuestions(window, {u"q"_s}, AnswerType::Multiple);
    window->GetUndoState()->ClearAll();
    EditorPaneControl* pane = Pane(window);

    // The enabled state is read from the menu items themselves, so it is brought up to date for
    // the present window and question first.
    MenuRouter::Instance().UpdateMenus();
    for (const char* name : {"ConvertToMultipleChoice", "ConvertToFillInBlank", "ConvertToShortAnswer",
                             "ConvertToTrueFalse", "ConvertToCloze", "ConvertToEssay", "ConvertToTitleText"})
        EXPECT_TRUE(Item(name)->isEnabled()) << name;

    ASSERT_TRUE(Choose("ConvertToTitleText"));
    EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, AnswerType::TitleText);
    EXPECT_EQ(pane->EditorPanel()->currentIndex(), 6);
    EXPECT_EQ(pane->TextEditorPane()->QuestionTextEdit()->toPlainText(), u"q"_s);
    // The kind it already has: nothing more to undo.
    ASSERT_TRUE(Choose("ConvertToTitleText"));
    // Title / Text was chosen twice but one undo must be enough. A step recorded by the second
    // choice would leave the question at TitleText and the list not empty.
    window->_EditUndo_Action();
    EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, AnswerType::Multiple);
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
    EXPECT_EQ(pane->EditorPanel()->currentIndex(), 0);
}

TEST_F(EditorPaneTest, AKindChosenByItsKeyOrInThePopUpLeavesTypingAtTheTeachersCaret)
{
    // The teacher's caret is in the question's text after its fourth character, or in an option;
    // a kind is chosen by its key there, or in the pop-up by mouse; then "Then" is typed. The kind
    // stays the one chosen; the text takes the letters at the teacher's caret, or at its end when
    // the teacher was not in it.
    const QString text = u"What is the capital of Egypt?"_s;
    // The first four characters are "What", so the expected text is "WhatThen is the capital of
    // Egypt?".
    const QString atCaret = text.left(4) + u"Then"_s + text.mid(4);
    const QString atEnd = text + u"Then"_s;
    enum class From { Text, Option, PopUpByMouse };
    const struct
    {
        const char* name;
        From from;
        Qt::Key key; // with Ctrl+Alt; the pop-up's row instead when picked by mouse
        int row;
        AnswerType kind;
        QString typed;
    } kCases[] = {
        {"the text, by key, to short answer", From::Text, Qt::Key_S, 0, AnswerType::Short, atCaret},
        {"the text, by key, to true or false", From::Text, Qt::Key_T, 0, AnswerType::TrueFalse, atCaret},
        {"the text, by key, to essay", From::Text, Qt::Key_E, 0, AnswerType::Essay, atCaret},
        {"an option's cell, by key, to short answer", From::Option, Qt::Key_S, 0, AnswerType::Short, atEnd},
        {"an option's cell, by key, to true or false", From::Option, Qt::Key_T, 0, AnswerType::TrueFalse, atEnd},
        {"the pop-up by mouse, to true or false", From::PopUpByMouse, Qt::Key_unknown, 3, AnswerType::TrueFalse, atEnd},
        {"the pop-up by mouse, to essay", From::PopUpByMouse, Qt::Key_unknown, 5, AnswerType::Essay, atEnd},
    };
    // Each case gets a window of its own, so the kind, caret and focus left by one case cannot
    // help the next to pass.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MainWindow* window = NewWindow();
        AddQuestions(window, {text}, AnswerType::Multiple);
        App().BringToFront(window);
        // A widget has keyboard focus only in the active window, and activation arrives later
        // through the event loop. Without this wait, the hasFocus() checks below could fail for
        // reasons unrelated to the pane.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EditorPaneControl* pane = Pane(window);
        MultipleChoiceEditor* page = pane->MultipleChoiceEditorPane();
        page->QuestionTextEdit()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([page] { return page->QuestionTextEdit()->hasFocus(); }, 2000));
        // textCursor() returns a copy, so moving it has no effect on the field until
        // setTextCursor() puts it back.
        QTextCursor caret = page->QuestionTextEdit()->textCursor();
        caret.setPosition(4);
        page->QuestionTextEdit()->setTextCursor(caret);
        QWidget* field = page->QuestionTextEdit();
        if (c.from == From::Option) {
            // The question text keeps its caret at 4 while the focus moves to an option. The
            // expected result is still the end of the text, so the old caret position must count
            // only when the teacher was in that field.
            field = page->GetCellEditorWithMinorIndex(1);
            ASSERT_TRUE(field);
            field->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 2000));
        }

        if (c.from == From::PopUpByMouse) {
            // The pop-up takes the focus before the row changes, as it does when clicked, so the
            // question text is no longer the focused field when the kind changes.
            pane->EditorSwitcher()->setFocus(Qt::MouseFocusReason);
            pane->EditorSwitcher()->setCurrentIndex(c.row);
        } else {
            // The key goes to the field that holds the focus, so the field must leave
            // Ctrl+Alt+letter to the command instead of keeping it as typing.
            QTest::keyClick(field, c.key, Qt::ControlModifier | Qt::AltModifier);
        }
        ASSERT_EQ(window->GetCurrentQuestion()->mAnswer->mType, c.kind);
        ASSERT_TRUE(QApplication::focusWidget());
        // The conversion shows another page, so the earlier field pointer is no longer the right
        // target. The letters go to whichever widget the pane has given the focus, which is what
        // decides where they land.
        QTest::keyClicks(QApplication::focusWidget(), u"Then"_s);
        EXPECT_EQ(window->GetCurrentQuestion()->GetPlainText().toStdString(), c.typed.toStdString());
        EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, c.kind);
        // Typing and converting have changed the document. Its undo steps and dirty flag are
        // cleared before close(), so that the window closes as an unchanged one.
        window->GetUndoState()->ClearAll();
        window->ClearDirtyFlag();
        window->close();
    }
}

// With no current question there is nothing to convert: a pick only changes the page, adding
// neither a question nor an undo step. The page shown then supplies the kind when a question is
// inserted, here row 3, True or False.
TEST_F(EditorPaneTest, AtTheNewQuestionPositionThePageDecidesTheNextKind)
{
    MainWindow* window = NewWindow();
    EditorPaneControl* pane = Pane(window);
    ASSERT_FALSE(window->GetCurrentQuestion());
    pane->EditorSwitcher()->setCurrentIndex(3);
    EXPECT_EQ(pane->EditorPanel()->currentIndex(), 3);
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 0);
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
    window->InsertQuestionButton()->Push();
    EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, AnswerType::TrueFalse);
}

TEST_F(EditorPaneTest, ToggleCorrectAnswerOnTheTrueFalsePageAndEnabling)
{
    MainWindow* window = NewWindow();
    App().BringToFront(window);
    EditorPaneControl* pane = Pane(window);
    struct Case { AnswerType type; bool enabledByPane; };
    const Case kCases[] = {{AnswerType::FillIn, true}, {AnswerType::TrueFalse, true}, {AnswerType::Cloze, true},
                           {AnswerType::Essay, false}, {AnswerType::Short, false}, {AnswerType::TitleText, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.type));
        pane->SwitchToPanel(c.type);
        MenuRouter::Instance().UpdateMenus();
        // A false flag only leaves the menu item's state unchecked; it does not claim that the
        // item is disabled. The action itself must report true on every page listed.
        if (c.enabledByPane) {
            EXPECT_TRUE(Item("EditToggleCorrectAnswer")->isEnabled());
        }
        EXPECT_TRUE(pane->_EditToggleCorrectAnswer_Action());
    }

    // The toggles above made a fill-in question (a blank style is an edit); act on one of this kind.
    AddQuestions(window, {u"tf"_s}, AnswerType::TrueFalse);
    TrueFalseEditor* page = pane->TrueFalseEditorPane();
    // Starting from a known choice makes the toggle traceable: radio 0, then 1 after the first
    // action, then 0 again after the second.
    page->TrueFalseChoiceRadio(0)->setChecked(true);
    pane->_EditToggleCorrectAnswer_Action();
    EXPECT_TRUE(page->TrueFalseChoiceRadio(1)->isChecked());
    pane->_EditToggleCorrectAnswer_Action();
    EXPECT_TRUE(page->TrueFalseChoiceRadio(0)->isChecked());
}

TEST_F(EditorPaneTest, PagesFollowTheirOwnWindowsDefaultFontAndSize)
{
    MainWindow* first = NewWindow();
    MainWindow* second = NewWindow();
    QuizSettings* settings = first->GetQuiz()->mQuizSettings.get();
    EditorPaneControl* pane = Pane(first);
    // Read before the first window's settings change, so the second window is compared with its
    // own earlier size and not with an assumed default.
    const int secondSize = Pane(second)->EssayEditorPane()->QuestionTextEdit()->font().pointSize();

    settings->Set(u"DefaultTextSize"_s, false, 21);
    settings->Set(u"DefaultTextFont"_s, false, u"DejaVu Serif"_s);
    for (int page = 0; page < 7; ++page) {
        // Minor index 0 is the field asked of every page in the same way, so one loop can cover
        // all seven pages whatever their type.
        UberEditField* field = Pages(pane)[page]->GetFieldWithMinorIndex(0);
        ASSERT_TRUE(field) << page;
        EXPECT_EQ(field->font().pointSize(), 21) << page;
        EXPECT_EQ(field->font().family(), u"DejaVu Serif"_s) << page;
    }
    EXPECT_EQ(Pane(second)->EssayEditorPane()->QuestionTextEdit()->font().pointSize(), secondSize);

    // Values that read as no font or no size leave the fields; a size beyond 300 is 300.
    QWidget* field = pane->TextEditorPane()->QuestionTextEdit();
    settings->Set(u"DefaultTextSize"_s, false, u"zero"_s);
    settings->Set(u"DefaultTextFont"_s, false, QString());
    settings->Set(u"OtherKey"_s, false, 5);
    EXPECT_EQ(field->font().pointSize(), 21);
    EXPECT_EQ(field->font().family(), u"DejaVu Serif"_s);
    settings->Set(u"DefaultTextSize"_s, false, 4000);
    EXPECT_EQ(field->font().pointSize(), 300);
}

TEST_F(EditorPaneTest, PagesListenFromOpeningToClosing)
{
    MainWindow* window = NewWindow();
    QuizSettings* settings = window->GetQuiz()->mQuizSettings.get();
    // These pointers are used again after HandleOpen() below, so opening a document into the
    // window has to keep the same page widgets and not build new ones.
    QList<QuestionEditor*> pages = Pages(Pane(window));
    // Every page is told of one change exactly once.
    settings->Set(u"DefaultTextSize"_s, false, 17);
    for (QuestionEditor* page : pages)
        EXPECT_EQ(page->GetFieldWithMinorIndex(0)->font().pointSize(), 17);

    // A document opened into the window replays its settings to the pages.
    QuizSettings saved{QString()};
    // 19 differs from the 17 set above, so pages that missed the replay would still show 17 and
    // fail.
    saved.Set(u"DefaultTextSize"_s, false, 19);
    ASSERT_TRUE(window->HandleOpen(saved.ToString(false), QString()));
    for (QuestionEditor* page : pages)
        EXPECT_EQ(page->GetFieldWithMinorIndex(0)->font().pointSize(), 19);
}

TEST_F(EditorPaneTest, DroppedMediaReachTheWindowAndOtherDragsAreRefused)
{
    MainWindow* window = NewWindow();
    EditorPaneControl* pane = Pane(window);
    // The content is only the three bytes "png", not a decodable picture, so a file drag has to be
    // accepted without reading the image.
    const QString picture = WriteFile(u"picture.png"_s, QByteArray("png"));
    const QString text = WriteFile(u"notes.txt"_s, QByteArray("text"));
    struct Case { const char* what; std::function<void(QMimeData&)> fill; bool accepted; };
    const Case kCases[] = {
        {"media file", [&](QMimeData& m) { m.setUrls({QUrl::fromLocalFile(picture)}); }, true},
        {"other file", [&](QMimeData& m) { m.setUrls({QUrl::fromLocalFile(text)}); }, false},
        {"picture", [](QMimeData& m) { m.setImageData(QImage(2, 2, QImage::Format_RGB32)); }, true},
        {"pdf", [](QMimeData& m) { m.setData(u"application/pdf"_s, "%PDF"); }, true},
        {"text", [](QMimeData& m) { m.setText(u"words"_s); }, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Every case fills fresh data, so formats from an earlier case cannot leak in. The event
        // only points to this object, which therefore has to outlive the sendEvent() call.
        QMimeData data;
        c.fill(data);
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pane, &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted);
    }
}

TEST_F(EditorPaneTest, ADroppedFileIsAnsweredCopyAndASourceThatCannotCopyIsRefused)
{
    MainWindow* window = NewWindow();
    EditorPaneControl* pane = Pane(window);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString picture = TempPath(u"photo.png"_s);
    // Unlike the drag test above, this one goes on to a real drop that attaches the file, so a
    // genuine image is written to disk.
    ASSERT_TRUE(image.save(picture));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(picture)});

    // A file manager offering every action, its user holding Shift, proposes a move.
    const Qt::DropActions fileManager = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(QPoint(100, 100), fileManager, &data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(pane, &enter);
    // Checks the premise: Qt proposes Move because Shift is held and the source allows it. Only
    // then does the Copy answer below show that the pane overrides the proposal.
    ASSERT_EQ(enter.proposedAction(), Qt::MoveAction);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPoint(100, 100), fileManager, &data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(pane, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The drop action is what the source is told was done. After a Move it may remove its own
    // file, so the answer must be Copy although the user held Shift.
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    // The new window had no question, so the drop must have created one to carry the picture.
    ASSERT_TRUE(window->GetCurrentQuestion());
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), u"&Undo Add Question Multimedia"_s);

    // A source that cannot be answered Copy is refused: nothing is attached.
    window->GetUndoState()->UndoIt();
    // One undo empties the list, so creating the question and attaching the picture form a single
    // step. The empty list is also the starting point for the refusal check below.
    ASSERT_TRUE(window->GetUndoState()->UndoListEmpty());
    // Move is the only action offered here, so Copy is not among the possible answers.
    QDropEvent moveOnly(QPoint(100, 100), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane, &moveOnly);
    EXPECT_FALSE(moveOnly.isAccepted());
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
}

TEST_F(EditorPaneTest, TheCaretStartsInTheQuestionTextOfANewWindowAnOpenedDocumentAndAPickedPage)
{
    // Keys go where a user's keys go: to the widget that has the keyboard focus.
    auto typeInFront = [](MainWindow* window, const QString& text) {
        App().BringToFront(window);
        // An ASSERT in a lambda returns only from the lambda. The failure is recorded, but the
        // test that called it carries on with its next line.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClicks(focused, text);
    };
    MainWindow* window = NewWindow();
    typeInFront(window, u"True statement"_s);
    // Typing into the empty window is enough to create the question, and its kind comes from the
    // page shown, Multiple Choice.
    ASSERT_EQ(window->GetQuiz()->GetQuestionCount(), 1);
    EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, AnswerType::Multiple);
    EXPECT_EQ(Pane(window)->MultipleChoiceEditorPane()->QuestionTextEdit()->toPlainText(), u"True statement"_s);

    // Saved, closed and opened again on a question of the page a new window shows.
    const QString package = TempPath(u"Focus.vtdp"_s);
    mDialogs.mPathAnswers.enqueue(package);
    ASSERT_TRUE(window->HandleSave(package));
    window->ClearDirtyFlag();
    window->close();
    // Objects released with deleteLater() are destroyed only when their deferred events run.
    // Running them now lets the old window go before its document is opened again; the window
    // pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    App().HandleOpen(package);
    MainWindow* reopened = nullptr;
    // The opened window is found by its project folder. One of another type becomes null in the
    // cast and stops the test at the assertion below.
    for (DocumentWindow* open : App().DocumentWindowsFrontToBack()) {
        if (open->GetProjectFolder() == package)
            reopened = dynamic_cast<MainWindow*>(open);
    }
    ASSERT_TRUE(reopened);
    typeInFront(reopened, u"A "_s);
    // "A " ends up in front of the saved text, so the caret of an opened document starts at
    // position 0 and not at the end.
    EXPECT_EQ(Pane(reopened)->MultipleChoiceEditorPane()->QuestionTextEdit()->toPlainText(), u"A True statement"_s);

    // A pick in the pop-up puts the caret into the new page's question text.
    EditorPaneControl* pane = Pane(reopened);
    // Focus is first placed on the pop-up, so finding it in the Short Answer page afterwards can
    // only be the result of the pick.
    pane->EditorSwitcher()->setFocus(Qt::MouseFocusReason);
    pane->EditorSwitcher()->setCurrentIndex(2);
    EXPECT_EQ(QApplication::focusWidget(), pane->ShortAnswerEditorPane()->GetFieldWithMinorIndex(0));
}

} // namespace
