// The question list: rows, selection, drag reordering, keys and whole-question clipboard.
#include "tests/support/docwindowfixture.h"

#include "app/app.h"
#include "app/menurouter.h"
#include "app/splash.h"
#include "controls/systembeep.h"
#include "controls/uberbevelbutton.h"
#include "controls/ubereditfield.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/recordnavigator.h"
#include "docwindow/mainwindow.h"
#include "docwindow/questionlist.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/undostate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Globals::AnswerType;

// Clicks a row of the list, as the teacher chooses a question there.
void ClickRow(QuestionList* list, int row)
{
    // visualItemRect answers in the viewport's coordinates, so the click goes to the viewport and
    // not to the list itself. The row must exist, since topLevelItem gives null past the last one.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row)).center());
}

// One question of each of four kinds, for windows of four questions.
const std::vector<AnswerType> kFourKinds = {AnswerType::Multiple, AnswerType::Short, AnswerType::TrueFalse,
                                            AnswerType::Essay};

// Adds what the tests with real key presses need: a window that is truly active, a list that holds
// the focus, and commands wrapped as functions without arguments, so that one table can hold key
// presses and menu choices alike.
class QuestionListTest : public DocWindowFixture
{
protected:
    // Clicks the row given in the list; true once the list has the keys.
    static bool ChooseRow(QuestionList* list, int row)
    {
        ClickRow(list, row);
        // Focus can arrive only after events are processed, so this waits up to two seconds and
        // gives false if the list still lacks it.
        return QTest::qWaitFor([list] { return list->hasFocus(); }, 2000);
    }
    // A window in front whose questions have the texts and kinds given, in order.
    MainWindow* FrontWindowWith(const QStringList& texts, const std::vector<AnswerType>& kinds)
    {
        MainWindow* window = NewWindow();
        // AddQuestions takes one kind for all its texts, so the questions go in one at a time.
        // kinds must have at least as many entries as texts.
        for (qsizetype i = 0; i < texts.size(); ++i)
            AddQuestions(window, {texts[i]}, kinds[i]);
        App().BringToFront(window);
        // Callers must check for null: without an active window there is no focus widget, and the
        // key presses in these tests are sent to that widget.
        return QTest::qWaitForWindowActive(window) ? window : nullptr;
    }
    // The plain texts of the window's questions in order, as one line.
    static std::string PlainTexts(MainWindow* window)
    {
        QStringList all;
        for (int i = 0; i < window->GetQuiz()->GetQuestionCount(); ++i)
            all.append(window->GetQuiz()->GetQuestionAtIndex(i)->GetPlainText());
        // A std::string is printed by a failed comparison as readable text.
        return all.join(u" | "_s).toStdString();
    }
    // A command that presses the key given where the keys are.
    static std::function<void()> PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // The focus widget is looked up when the command runs, not when it is made, so a table of
        // commands can be built before any window exists.
        return [key, modifiers] { QTest::keyClick(QApplication::focusWidget(), key, modifiers); };
    }
    // A command that chooses the menu item given, which must be enabled.
    std::function<void()> ChooseItem(const char* item)
    {
        // Only the pointer to the item's name is kept, so the name must outlive the command, as a
        // string literal does. A failed assertion ends this function but not the test that called
        // it.
        return [this, item] {
            // The menus are brought up to date first, so that the enabled state tested next
            // belongs to the present window and selection.
            MenuRouter::Instance().UpdateMenus();
            ASSERT_TRUE(Item(item)->isEnabled());
            Item(item)->trigger();
        };
    }
};

// Drops the selected row of the list on the row at target, with the data that a drag from
// the list carries.
bool DropSelectedRowOn(QuestionList* list, int target)
{
    // The model hands over ownership of the data it makes, and HandleDrop only gets a plain
    // pointer, so the data is freed here after the drop.
    std::unique_ptr<QMimeData> data(list->model()->mimeData(list->selectionModel()->selectedIndexes()));
    // HandleDrop is called directly, without a mouse drag, and its answer tells whether the drop
    // was taken.
    return list->HandleDrop(data.get(), list->visualItemRect(list->topLevelItem(target)).center());
}

} // namespace

TEST_F(QuestionListTest, RowsShowNumbersAndPlainTextTitlesUnnumbered)
{
    MainWindow* window = NewWindow();
    // The list is disabled while the quiz has no question, and the check further down finds it
    // enabled once there are some.
    EXPECT_FALSE(window->QList()->isEnabled());
    EXPECT_EQ(window->QList()->headerItem()->text(0), u"Questions");
    AddQuestions(window, {u"<b>Chapter</b> one"_s}, AnswerType::TitleText);
    AddQuestions(window, {u"Why &amp; how?"_s, u"When?"_s}, AnswerType::Short);
    // The title has no number and does not advance the count, so the second row is question 1.
    // Tags are dropped and entities decoded: &amp; shows as a plain ampersand.
    EXPECT_EQ(Rows(window), (QStringList{u"Chapter one"_s, u"1. Why & how?"_s, u"2. When?"_s}));
    EXPECT_TRUE(window->QList()->isEnabled());
    // Rows are drawn on the list's own background, one line each, however long the text.
    window->GetQuiz()->GetQuestionAtIndex(2)->SetHTMLText(QString(400, u'w'));
    // The long text was set on the question itself and not typed in the editor, so the views are
    // refreshed before the picture is taken.
    window->UpdateDataViews();
    const QImage drawn = window->QList()->grab().toImage();
    const QRect row = window->QList()->visualItemRect(window->QList()->topLevelItem(1));
    // The picture covers the whole list with its header, while the row's rectangle is relative to
    // the viewport, so the point has to be mapped.
    const QPoint inRow = window->QList()->viewport()->mapTo(window->QList(), row.topLeft());
    // The pixel lies at the right end of row 1, where its short text does not reach, so it shows
    // the background. It is near the top edge of the row, above the row with the long text.
    EXPECT_EQ(QColor(drawn.pixel(inRow.x() + row.width() - 1, inRow.y() + 1)), QColor(0xE7, 0xED, 0xF6));
    // At the blank position every row shows and none is selected.
    window->NavigatorMoveToAbsolute(3);
    // Three questions have the indexes 0 to 2, so 3 is the position after the last one, which the
    // list reports as -1.
    EXPECT_EQ(window->QList()->ListIndex(), -1);
    EXPECT_EQ(window->QList()->ListCount(), 3);
}

TEST_F(QuestionListTest, SelectingARowMakesItCurrent)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"a"_s, u"b"_s, u"c"_s}, AnswerType::Short);
    // Steps left from adding the questions would hide whether choosing a row makes one of its own.
    window->GetUndoState()->ClearAll();
    window->QList()->SetListIndex(1);
    EXPECT_EQ(window->GetQuiz()->GetCurrentIndex(), 1);
    // The navigator counts from 1, so index 1 reads as 2.
    EXPECT_EQ(window->RecordNavigatorPane()->findChild<QLineEdit*>()->text(), u"2");
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
}

TEST_F(QuestionListTest, TypingRedrawsTheCurrentRowWithoutRebuildingTheList)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"a"_s, u"b"_s, u"c"_s}, AnswerType::Essay);
    window->NavigatorMoveToAbsolute(1);
    QuestionList* list = window->QList();
    // A rebuilt row would not carry the mark.
    for (int row = 0; row < list->ListCount(); ++row)
        list->topLevelItem(row)->setData(0, Qt::UserRole, row);
    // Minor index 0 is the field with the question's own text, whose letters show up in the row.
    UberEditField* field = window->EditorPane()->GetFieldWithMinorIndex(0);
    field->setFocus();
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field, u"ee"_s);
    EXPECT_EQ(Rows(window), (QStringList{u"1. a"_s, u"2. bee"_s, u"3. c"_s}));
    EXPECT_EQ(list->ListIndex(), 1);
    for (int row = 0; row < list->ListCount(); ++row)
        EXPECT_EQ(list->topLevelItem(row)->data(0, Qt::UserRole), row);

    // One undo takes back both typed letters, from bee to b, so the typing counts as a single
    // step.
    window->_EditUndo_Action();
    EXPECT_EQ(Rows(window), (QStringList{u"1. a"_s, u"2. b"_s, u"3. c"_s}));
    EXPECT_EQ(list->ListIndex(), 1);
}

TEST_F(QuestionListTest, DroppedRowBecomesOneUndoableMove)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}, AnswerType::Short);
    Quiz& quiz = *window->GetQuiz();
    QuestionList* list = window->QList();
    struct Case { const char* name; int from; int to; QStringList order; };
    // The target is the moved question's final index. Taking a from row 0 shifts b and c up, and a
    // lands behind them at row 2, not in front of c.
    const Case kCases[] = {
        {"down", 0, 2, {u"b"_s, u"c"_s, u"a"_s, u"d"_s, u"e"_s}},
        {"to the top", 4, 0, {u"e"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
    };
    const QStringList original{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The drop helper moves whichever row is selected, so the source row is chosen first.
        list->SetListIndex(c.from);
        EXPECT_TRUE(DropSelectedRowOn(list, c.to));
        EXPECT_EQ(Texts(quiz), c.order);
        EXPECT_EQ(quiz.GetCurrentIndex(), c.to);
        EXPECT_EQ(list->ListIndex(), c.to);
        EXPECT_EQ(list->ListCount(), 5);
        MenuRouter::Instance().UpdateMenus();
        EXPECT_EQ(Item("EditUndo")->text(), u"&Undo Move Question");
        // The undo is checked and also restores the order from which the next case starts.
        window->_EditUndo_Action();
        EXPECT_EQ(Texts(quiz), original);
        EXPECT_EQ(quiz.GetCurrentIndex(), c.from);
        // mid(3) cuts off the number, as in "1. a", which works for numbers of one digit.
        EXPECT_EQ(Rows(window)[c.from].mid(3), original[c.from]);
    }
    // A row dropped on its own place makes no step.
    window->GetUndoState()->ClearAll();
    // Row 2 is both source and target here, so neither the order nor the undo list may change.
    list->SetListIndex(2);
    DropSelectedRowOn(list, 2);
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
    EXPECT_EQ(Texts(quiz), original);
}

TEST_F(QuestionListTest, DropsFromOtherListsAreRefused)
{
    MainWindow* first = NewWindow();
    MainWindow* second = NewWindow();
    AddQuestions(first, {u"a"_s, u"b"_s}, AnswerType::Short);
    AddQuestions(second, {u"x"_s, u"y"_s}, AnswerType::Short);
    first->QList()->SetListIndex(0);
    second->QList()->SetListIndex(0);
    // With the undo list emptied after the setup, the last check shows that neither refused drop
    // left a step.
    second->GetUndoState()->ClearAll();
    // The data comes from a list of the same class and has the form that the second list makes for
    // its own rows, so the refusal has to depend on which list it came from.
    std::unique_ptr<QMimeData> data(first->QList()->model()->mimeData(first->QList()->selectionModel()->selectedIndexes()));
    const QPoint at = second->QList()->visualItemRect(second->QList()->topLevelItem(1)).center();
    EXPECT_FALSE(second->QList()->HandleDrop(data.get(), at));
    QMimeData text;
    text.setText(u"a"_s);
    EXPECT_FALSE(second->QList()->HandleDrop(&text, at));
    EXPECT_EQ(Texts(*second->GetQuiz()), (QStringList{u"x"_s, u"y"_s}));
    EXPECT_TRUE(second->GetUndoState()->UndoListEmpty());
}

TEST_F(QuestionListTest, BackspaceAndDeleteClearTheSelectedQuestion)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"a"_s, u"b"_s, u"c"_s}, AnswerType::Short);
    window->QList()->setFocus();
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        SCOPED_TRACE(int(key));
        // The row is chosen again for the second key, since the first deletion has changed the
        // list.
        window->QList()->SetListIndex(0);
        const int before = window->GetQuiz()->GetQuestionCount();
        QTest::keyClick(window->QList(), key);
        EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), before - 1);
        MenuRouter::Instance().UpdateMenus();
        EXPECT_EQ(Item("EditUndo")->text(), u"&Undo Clear Question");
    }
    // Without a selected row the keys do nothing.
    window->NavigatorMoveToAbsolute(1);
    // Two of the three questions are gone by now, so index 1 is the position after the last one.
    QTest::keyClick(window->QList(), Qt::Key_Delete);
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 1);
    EXPECT_EQ(mBeeps, 0);
}

TEST_F(QuestionListTest, CopyAndPasteAQuestionBetweenWindows)
{
    MainWindow* source = NewWindow();
    AddQuestions(source, {u"Capital of France?"_s}, AnswerType::Short);
    // This property is not part of the question's text, so finding it after the paste shows that
    // the clipboard carries more than the text.
    source->GetCurrentQuestion()->SetHowGradedProperty(u"HandGrade"_s);
    MainWindow* target = NewWindow();
    AddQuestions(target, {u"one"_s, u"two"_s}, AnswerType::Essay);
    // The paste goes in after the current question, so with index 0 current the new one is
    // expected at index 1.
    target->NavigatorMoveToAbsolute(0);

    source->activateWindow();
    App().BringToFront(source);
    // The list must have the focus for the Edit commands to act on the whole question.
    source->QList()->setFocus();
    ASSERT_TRUE(Choose("EditCopy"));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    const QString qxml = QString::fromUtf8(data->data(QuestionList::QuestionMimeType()));
    EXPECT_TRUE(qxml.startsWith(u"<QAPair>"_s));
    EXPECT_TRUE(qxml.contains(u"HandGrade"_s));

    App().BringToFront(target);
    target->QList()->setFocus();
    Choose("EditPaste");
    Quiz& quiz = *target->GetQuiz();
    ASSERT_EQ(quiz.GetQuestionCount(), 3);
    EXPECT_EQ(quiz.GetCurrentIndex(), 1);
    const std::shared_ptr<Question> pasted = quiz.GetQuestionAtIndex(1);
    EXPECT_EQ(pasted->GetHTMLText(), u"Capital of France?");
    // The questions of the target are essays, so the kind Short can only have come with the pasted
    // question.
    EXPECT_EQ(pasted->mAnswer->mType, AnswerType::Short);
    EXPECT_EQ(pasted->GetHowGradedProperty(), u"HandGrade");
    MenuRouter::Instance().UpdateMenus();
    EXPECT_EQ(Item("EditUndo")->text(), u"&Undo Paste Question");
    target->_EditUndo_Action();
    EXPECT_EQ(Texts(quiz), (QStringList{u"one"_s, u"two"_s}));
    // The undo belongs to the target window, and the copied question stays in its source.
    EXPECT_EQ(source->GetQuiz()->GetQuestionCount(), 1);
}

TEST_F(QuestionListTest, ClipboardCommandsAtTheBlankPosition)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"a"_s}, AnswerType::Short);
    QApplication::clipboard()->setText(u"plain"_s);
    window->NavigatorMoveToAbsolute(1);
    App().BringToFront(window);
    window->QList()->setFocus();
    // This holds in two cases: Copy could not be chosen, or it was chosen but put no question on
    // the clipboard. The next check adds that the plain text is still there.
    EXPECT_FALSE(Choose("EditCopy") && QApplication::clipboard()->mimeData()->hasFormat(QuestionList::QuestionMimeType()));
    EXPECT_EQ(QApplication::clipboard()->text(), u"plain");
    Choose("EditCut");
    Choose("EditClear");
    // Cut and Clear are expected to beep once each, as there is no question to remove.
    EXPECT_EQ(mBeeps, 2);
    // Paste without a question on the clipboard makes no step.
    window->GetUndoState()->ClearAll();
    // The clipboard still holds only the word plain, which the list does not turn into a question.
    Choose("EditPaste");
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 1);
}

TEST_F(QuestionListTest, CutCopiesThenDeletes)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"a"_s, u"b"_s}, AnswerType::Short);
    window->NavigatorMoveToAbsolute(0);
    App().BringToFront(window);
    window->QList()->setFocus();
    Choose("EditCut");
    EXPECT_EQ(Texts(*window->GetQuiz()), QStringList{u"b"_s});
    MenuRouter::Instance().UpdateMenus();
    EXPECT_EQ(Item("EditUndo")->text(), u"&Undo Cut Question");
    // After the cut b is the only question and the current one, so a comes back behind it and the
    // order is reversed.
    Choose("EditPaste");
    EXPECT_EQ(Texts(*window->GetQuiz()), (QStringList{u"b"_s, u"a"_s}));
}

TEST_F(QuestionListTest, PastedMediaIsCopiedWhileItsQuizIsOpenAndMissingAfterItClosed)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = TempPath(u"red.png"_s);
    ASSERT_TRUE(picture.save(file));
    MainWindow* source = NewWindow();
    AddQuestions(source, {u"With media"_s}, AnswerType::Short);
    source->GetQuiz()->AddMediaFileForQuestion(file, source->GetCurrentQuestion().get());
    const QString sourceMedia = source->GetQuiz()->GetMediaFileForQuestion(source->GetCurrentQuestion().get());
    ASSERT_FALSE(sourceMedia.isEmpty());
    App().BringToFront(source);
    source->QList()->setFocus();
    ASSERT_TRUE(Choose("EditCopy"));
    // The copied text names the media file by its path and does not contain the picture, so a
    // later paste depends on that file.
    EXPECT_TRUE(QString::fromUtf8(QApplication::clipboard()->mimeData()->data(QuestionList::QuestionMimeType()))
                    .contains(u"<MMObjectPath>"_s));

    MainWindow* target = NewWindow();
    AddQuestions(target, {u"first"_s}, AnswerType::Essay);
    App().BringToFront(target);
    target->QList()->setFocus();
    // The count is taken before the first paste, so that both pastes can be compared with it: no
    // message for the first, exactly one for the second.
    const qsizetype shown = mDialogs.mShownMessages.size();
    Choose("EditPaste");
    const QString copied = target->GetQuiz()->GetMediaFileForQuestion(target->GetCurrentQuestion().get());
    EXPECT_FALSE(copied.isEmpty());
    // The target has a file of its own, so its question does not point into the source quiz.
    EXPECT_NE(copied, sourceMedia);
    EXPECT_EQ(mDialogs.mShownMessages.size(), shown);

    source->ClearDirtyFlag();
    source->close();
    // Deferred deletions normally wait for the event loop. Sending them here carries out the ones
    // that closing the window posted, before the second paste.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    App().BringToFront(target);
    target->QList()->setFocus();
    Choose("EditPaste");
    ASSERT_EQ(target->GetQuiz()->GetQuestionCount(), 3);
    EXPECT_EQ(target->GetCurrentQuestion()->GetHTMLText(), u"With media");
    // The question is still pasted with its text when its media is gone, and -1 stands for no
    // media object.
    EXPECT_EQ(target->GetCurrentQuestion()->GetMMObjectIndex(), -1);
    ASSERT_EQ(mDialogs.mShownMessages.size(), shown + 1);
    EXPECT_TRUE(mDialogs.mShownMessages.last().message.startsWith(u"Warning Incomplete Paste"_s));
}

TEST_F(QuestionListTest, DeleteAndBackspaceAgainAndAgainDeleteQuestionsAndNeverALetter)
{
    // Questions of alternating kinds, so that each deletion shows another kind's page.
    const QStringList texts = {u"What is the capital of Egypt?"_s, u"How many days are in a week?"_s,
                               u"The Nile is long."_s,          u"Describe the delta."_s,
                               u"Water boils at 100 degrees."_s, u"Explain evaporation."_s};
    // A removal selects the question before it, or the new first one if there is none. Cutting row
    // 3 thus selects row 2, which Delete takes, leaving rows 0, 1, 4 and 5. The last case starts
    // at row 2 and empties the list with six keys, so the final two find nothing to remove.
    const struct
    {
        const char* name;
        int row;
        bool editOptionThenClickRows; // type in an option of question 1, then click rows 2 and 1
        std::vector<QKeyCombination> keys;
        QStringList left;
    } kCases[] = {
        {"Delete twice from question 6", 5, false, {Qt::Key_Delete, Qt::Key_Delete}, texts.mid(0, 4)},
        {"BackSpace then Delete after an option's edit and clicks", 0, true, {Qt::Key_Backspace, Qt::Key_Delete}, texts.mid(2)},
        {"Cut then Delete from question 4", 3, false, {Qt::ControlModifier | Qt::Key_X, Qt::Key_Delete},
         texts.mid(0, 2) + texts.mid(4)},
        {"Delete and BackSpace on after the last question", 2, false,
         {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Backspace,
          Qt::Key_Delete, Qt::Key_Backspace},
         {}},
    };
    // The keys go to whichever widget has the focus, so the splash is closed before the windows
    // come to the front.
    Splash()->close();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MainWindow* window = FrontWindowWith(texts, {AnswerType::Multiple, AnswerType::Short, AnswerType::TrueFalse,
                                                     AnswerType::Essay, AnswerType::TrueFalse, AnswerType::Essay});
        ASSERT_TRUE(window);
        QuestionList* list = window->QList();
        if (c.editOptionThenClickRows) {
            window->NavigatorMoveToAbsolute(0);
            // The typed option leaves an edit behind in a cell editor, and the two clicks then
            // leave that page and come back to it before the first key.
            QLineEdit* option = window->EditorPane()->GetCellEditorWithMinorIndex(1);
            ASSERT_TRUE(option);
            option->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([option] { return option->hasFocus(); }, 2000));
            QTest::keyClicks(option, u"Cairo"_s);
            ClickRow(list, 1);
        }
        ASSERT_TRUE(ChooseRow(list, c.row));
        ASSERT_EQ(window->GetQuiz()->GetCurrentIndex(), c.row);

        // The focus widget is asked for again before each key, because a removal changes the page
        // shown and could move the focus. In an editor field the same key would delete a letter.
        for (const QKeyCombination key : c.keys)
            QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        // Comparing the full texts finds a missing letter as well as a wrong question.
        EXPECT_EQ(PlainTexts(window), c.left.join(u" | "_s).toStdString());
        window->GetUndoState()->ClearAll();
        window->ClearDirtyFlag();
        window->close();
    }
}

TEST_F(QuestionListTest, TypingAfterAPasteInTheListNeverLandsInAQuestionsText)
{
    // Questions of alternating kinds: the pasted question's page differs from the one shown.
    const QStringList texts = {u"What is the capital of Egypt?"_s, u"How many days are in a week?"_s,
                               u"The Nile is long."_s, u"Describe the delta."_s};
    // A paste goes in after the selected row. Copying row 1 and pressing Down selects row 2, so
    // the copy lands at index 3. Copying row 2 and pressing Up selects row 1, so the copy lands at
    // index 2, just before its original. Cutting row 1 selects row 0, and the paste restores the
    // order.
    const struct
    {
        const char* name;
        int row;
        std::vector<QKeyCombination> keys; // pressed in the list after clicking the row
        QStringList pasted;
    } kCases[] = {
        {"Cut and Paste row 2", 1, {Qt::ControlModifier | Qt::Key_X, Qt::ControlModifier | Qt::Key_V}, texts},
        {"Copy row 2, Down, Paste", 1, {Qt::ControlModifier | Qt::Key_C, Qt::Key_Down, Qt::ControlModifier | Qt::Key_V},
         texts.mid(0, 3) + texts.mid(1, 1) + texts.mid(3)},
        {"Copy row 3, Up, Paste", 2, {Qt::ControlModifier | Qt::Key_C, Qt::Key_Up, Qt::ControlModifier | Qt::Key_V},
         texts.mid(0, 2) + texts.mid(2, 1) + texts.mid(2)},
    };
    Splash()->close();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MainWindow* window = FrontWindowWith(texts, kFourKinds);
        ASSERT_TRUE(window);
        QuestionList* list = window->QList();
        ASSERT_TRUE(ChooseRow(list, c.row));
        for (const QKeyCombination key : c.keys)
            QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        // The paste must be right before the typing starts, so that a difference found afterwards
        // comes from the typed letters.
        ASSERT_EQ(PlainTexts(window), c.pasted.join(u" | "_s).toStdString());

        ASSERT_TRUE(QApplication::focusWidget());
        // These letters go to whatever the paste left with the focus. If that were a text field of
        // the new page, they would appear in a question.
        QTest::keyClicks(QApplication::focusWidget(), u"XY"_s);
        EXPECT_EQ(PlainTexts(window), c.pasted.join(u" | "_s).toStdString());
        window->GetUndoState()->ClearAll();
        window->ClearDirtyFlag();
        window->close();
    }
}

TEST_F(QuestionListTest, TheUndoOfARemovalSelectsTheTeachersQuestionWhichTheNextRemovalTakes)
{
    // Click question 2, remove it, undo (question 2 comes back, selected), remove again: question
    // 2 goes again. After a cut, question 1 clicked and pasted into: question 2 is there once.
    const QStringList texts = {u"What is the capital of Egypt?"_s, u"How many days are in a week?"_s,
                               u"The Nile is long."_s, u"Describe the delta."_s};
    // cuts marks the commands that leave the removed question on the clipboard, for which the
    // paste at the end of the loop is tried too.
    struct Command
    {
        const char* name;
        std::function<void()> press;
        bool cuts;
    };
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { return PressKey(key, modifiers); };
    const auto menu = [this](const char* item) { return ChooseItem(item); };
    const Command commands[] = {
        {"Delete", key(Qt::Key_Delete), false},
        {"Ctrl+X", key(Qt::Key_X, Qt::ControlModifier), true},
        {"Edit > Cut", menu("EditCut"), true},
    };
    int beeps = 0;
    // The handler counts into a local variable by reference, and the empty function at the end of
    // the test takes it out again.
    SetSystemBeepForTesting([&beeps] { ++beeps; });
    Splash()->close();
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        MainWindow* window = FrontWindowWith(texts, kFourKinds);
        ASSERT_TRUE(window);
        QuestionList* list = window->QList();
        ASSERT_TRUE(ChooseRow(list, 1));
        command.press();
        const std::string removed = (QStringList{texts[0], texts[2], texts[3]}).join(u" | "_s).toStdString();
        ASSERT_EQ(PlainTexts(window), removed);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(PlainTexts(window), texts.join(u" | "_s).toStdString());
        // The second press goes to the focus widget, so the list must have the focus again after
        // the undo.
        ASSERT_EQ(QApplication::focusWidget(), list);
        // The undo selected the same question that was chosen before the removal, so the command
        // works at once and without a beep.
        command.press();
        EXPECT_EQ(PlainTexts(window), removed);
        EXPECT_EQ(beeps, 0);

        if (command.cuts) {
            // With row 0 selected the paste lands at index 1, the old place of question 2, so the
            // original order returns with that question in it once.
            ClickRow(list, 0);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(PlainTexts(window), texts.join(u" | "_s).toStdString());
        }
        window->GetUndoState()->ClearAll();
        window->ClearDirtyFlag();
        window->close();
    }
    SetSystemBeepForTesting({});
}

TEST_F(QuestionListTest, AfterAnUndoShowsAnotherQuestionEveryCommandThatRemovesOneWaitsUntilTheTeacherMovesInTheList)
{
    const QStringList texts = {u"What is the capital of Egypt?"_s, u"How many days are in a week?"_s,
                               u"The Nile is long."_s, u"Describe the delta."_s};
    // The table covers keys and menu items alike, since the wait must hold for both ways of
    // removing a question.
    struct Command
    {
        const char* name;
        std::function<void()> press;
    };
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { return PressKey(key, modifiers); };
    const auto menu = [this](const char* item) { return ChooseItem(item); };
    const Command commands[] = {
        {"Delete", key(Qt::Key_Delete)},
        {"BackSpace", key(Qt::Key_Backspace)},
        {"Ctrl+X", key(Qt::Key_X, Qt::ControlModifier)},
        {"Edit > Cut", menu("EditCut")},
        {"Edit > Clear", menu("EditClear")},
    };
    int beeps = 0;
    SetSystemBeepForTesting([&beeps] { ++beeps; });
    Splash()->close();
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        MainWindow* window = FrontWindowWith(texts, kFourKinds);
        ASSERT_TRUE(window);
        QuestionList* list = window->QList();
        // The list's minus deletes question 2; the teacher then chooses question 1.
        window->NavigatorMoveToAbsolute(1);
        // The button removes question 2 without a key press in the list, and the click that
        // follows moves the choice to another question than the one the undo will show.
        window->DeleteQuestionButton()->Push();
        ClickRow(list, 0);
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }, 2000));

        // The undo brings question 2 back, selected, though the teacher chose question 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(PlainTexts(window), texts.join(u" | "_s).toStdString());
        ASSERT_EQ(window->GetQuiz()->GetCurrentIndex(), 1);
        ASSERT_EQ(QApplication::focusWidget(), list);
        // The count starts again here, so that it holds only what the next command does.
        beeps = 0;
        // Nothing is removed and one beep is heard. The menu items must still be enabled while
        // they wait, since ChooseItem asserts that before it triggers them.
        command.press();
        EXPECT_EQ(PlainTexts(window), texts.join(u" | "_s).toStdString());
        EXPECT_EQ(beeps, 1) << "a command that waits is silent";

        // Moved in the list, the teacher's command removes the question chosen.
        QTest::keyClick(list, Qt::Key_Down);
        // Down moved the selection from row 1 to row 2 and ended the wait, so the third question
        // is the one that goes.
        command.press();
        EXPECT_EQ(PlainTexts(window), (QStringList{texts[0], texts[1], texts[3]}).join(u" | "_s).toStdString());
        window->GetUndoState()->ClearAll();
        window->ClearDirtyFlag();
        window->close();
    }
    SetSystemBeepForTesting({});
}
