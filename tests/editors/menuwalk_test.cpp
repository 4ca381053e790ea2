// The menus walked by the keyboard from a field being edited: a menu opened by Alt and its
// letter shows the items as the field has them, keeps them so while its keys are pressed, and
// runs the item highlighted or named by its letter on that field.
#include "tests/editors/editorsfixture.h"

#include "app/app.h"
#include "app/mainmenubar.h"
#include "app/menurouter.h"
#include "controls/questiontexteditfield.h"
#include "docwindow/mainwindow.h"
#include "editors/editorpanecontrol.h"
#include "editors/multiplechoiceeditor.h"
#include "editors/multiplechoicelist.h"
#include "editors/shortanswereditor.h"
#include "editors/truefalseeditor.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/undostate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

#include <functional>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

QString SelectedText(const QWidget* field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->selectedText();
    return qobject_cast<const QTextEdit*>(field)->textCursor().selectedText();
}

QString Text(const QWidget* field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->text();
    return qobject_cast<const QTextEdit*>(field)->toPlainText();
}

// Selects the characters from `start` up to `end` of the field.
void Select(QWidget* field, int start, int end)
{
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setSelection(start, end - start);
        return;
    }
    auto* text = qobject_cast<QTextEdit*>(field);
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
}

class MenuWalkTest : public EditorsFixture
{
protected:
    // A window holding a multiple-choice, a true-or-false and a short-answer question, with
    // explanations shown and no undo history.
    MainWindow* WindowWithEveryKindOfField()
    {
        MainWindow* window = NewWindow();
        AddQuestions(window, {u"Which city lies on the Nile?"_s}, AnswerType::Multiple);
        AddQuestions(window, {u"The Nile is 6650 km long."_s}, AnswerType::TrueFalse);
        AddQuestions(window, {u"Name the longest river."_s}, AnswerType::Short);
        window->_ViewShowExplanation_Action();
        App().BringToFront(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    // A kind of field: the question that shows it and how to open it for editing.
    struct Field
    {
        const char* name;
        int question;
        std::function<QWidget*(EditorPaneControl*)> open;
    };

    // Brings the question of the field forward, fills the field if it is empty, and leaves it
    // with the keys and its first word selected; null when it never got them.
    QWidget* FocusField(MainWindow* window, const Field& field)
    {
        window->NavigatorMoveToAbsolute(field.question);
        QWidget* widget = field.open(Pane(window));
        if (!widget)
            return nullptr;
        widget->setFocus(Qt::OtherFocusReason);
        if (!HasTheKeys(window, widget))
            return nullptr;
        if (Text(widget).isEmpty())
            QTest::keyClicks(widget, u"Alexandria 2"_s);
        window->GetUndoState()->ClearAll();
        Select(widget, 0, Text(widget).indexOf(u' '));
        return widget;
    }

    static const QList<Field>& Fields()
    {
        static const QList<Field> fields = {
            {"question", 0, [](EditorPaneControl* pane) { return pane->MultipleChoiceEditorPane()->QuestionTextEdit(); }},
            {"option", 0,
             [](EditorPaneControl* pane) -> QWidget* {
                 MultipleChoiceList* list = pane->MultipleChoiceEditorPane()->MCList();
                 list->EditCell(1, 1);
                 return list->ActiveCellEditor();
             }},
            {"statement", 1, [](EditorPaneControl* pane) { return pane->TrueFalseEditorPane()->QuestionTextEdit(); }},
            {"feedback", 1, [](EditorPaneControl* pane) { return pane->TrueFalseEditorPane()->ExplanationField(0); }},
            {"short answer", 2, [](EditorPaneControl* pane) { return pane->ShortAnswerEditorPane()->AnswerTextEdit(); }},
        };
        return fields;
    }

    // The menu's items that a highlight can rest on, as the update pass leaves them now.
    static QList<QAction*> EnabledItems(QMenu* menu)
    {
        QList<QAction*> items;
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator() && item->isVisible() && item->isEnabled())
                items.append(item);
        }
        return items;
    }

    // Whether the field has the keys once its window is in front again: offscreen, a closed
    // menu hands the activation to no window.
    static bool HasTheKeys(MainWindow* window, QWidget* field)
    {
        App().BringToFront(window);
        return QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, 2000);
    }

    // Opens the menu by Alt and its letter from the field; false when it does not open.
    static bool OpenByKey(QWidget* field, QMenu* menu)
    {
        QTest::keyClick(field, QKeySequence::mnemonic(menu->title())[0].key(), Qt::AltModifier);
        return QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000);
    }

    // Closes the menu by Escape; false when the menu or the menu bar keeps the field's keys.
    static bool CloseByEscape(QMenu* menu, QWidget* field)
    {
        QTest::keyClick(menu, Qt::Key_Escape);
        const QPointer<QWidget> watched = field;
        return QTest::qWaitFor(
            [=] { return !menu->isVisible() && watched && watched->window()->focusWidget() == watched; }, 2000);
    }
};

TEST_F(MenuWalkTest, EveryMenuWalkedByKeyKeepsTheStateOfTheFieldBeingEdited)
{
    MainWindow* window = WindowWithEveryKindOfField();
    for (const Field& field : Fields()) {
        for (QMenu* menu : MainMenuBar().Menus()) {
            SCOPED_TRACE(QString(QString::fromLatin1(field.name) + u" in "_s + menu->objectName()).toStdString());
            QWidget* widget = FocusField(window, field);
            ASSERT_TRUE(widget);
            MenuRouter::Instance().UpdateMenus();
            const QList<QAction*> enabled = EnabledItems(menu);

            ASSERT_TRUE(OpenByKey(widget, menu));
            EXPECT_EQ(EnabledItems(menu), enabled);
            EXPECT_EQ(menu->activeAction(), enabled.value(0));
            QTest::keyClick(menu, Qt::Key_Down);
            EXPECT_EQ(EnabledItems(menu), enabled) << "a key in the menu changed its items";
            if (enabled.size() > 1)
                EXPECT_EQ(menu->activeAction(), enabled[1]);
            ASSERT_TRUE(CloseByEscape(menu, widget));
        }
    }
}

TEST_F(MenuWalkTest, TheEditMenuByKeyRunsTheItemHighlightedOrNamedOnTheField)
{
    MainWindow* window = WindowWithEveryKindOfField();
    QMenu* edit = MainMenuBar().Menu(u"EditMenu"_s);
    for (const Field& field : Fields()) {
        SCOPED_TRACE(field.name);
        const auto choices = window->GetQuiz()->GetQuestionAtIndex(0)->mAnswer->GetMultipleChoiceData();
        const std::vector<qint32> correct = choices->GetCorrectAnswers();

        // Down from Cut, then Return: Copy.
        QWidget* widget = FocusField(window, field);
        ASSERT_TRUE(widget);
        const QString text = Text(widget);
        const QString word = SelectedText(widget);
        QApplication::clipboard()->clear();
        ASSERT_TRUE(OpenByKey(widget, edit));
        EXPECT_EQ(edit->activeAction(), Item("EditCut"));
        QTest::keyClick(edit, Qt::Key_Down);
        EXPECT_EQ(edit->activeAction(), Item("EditCopy"));
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }, 2000));
        EXPECT_EQ(QApplication::clipboard()->text(), word);

        // The letters of Select All and of Cut.
        ASSERT_TRUE(HasTheKeys(window, widget));
        ASSERT_TRUE(OpenByKey(widget, edit));
        QTest::keyClick(edit, Qt::Key_A);
        ASSERT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }, 2000));
        EXPECT_EQ(SelectedText(widget), text);
        ASSERT_TRUE(HasTheKeys(window, widget));
        Select(widget, 0, word.size());
        ASSERT_TRUE(OpenByKey(widget, edit));
        QTest::keyClick(edit, Qt::Key_T);
        ASSERT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }, 2000));
        EXPECT_EQ(Text(widget), text.mid(word.size()));

        // No item below them ran.
        EXPECT_EQ(choices->GetCorrectAnswers(), correct);
        EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 3);
    }
}

} // namespace
