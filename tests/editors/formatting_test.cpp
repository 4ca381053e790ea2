// Formatting a question's text on a real document window: the Fonts window and the Format menu
// reach the focused question text as one undo step each, and the Fonts window follows the
// question text that last took the focus, across windows.
#include "tests/editors/editorsfixture.h"

#include "app/app.h"
#include "controls/colorcanvas.h"
#include "controls/questiontexteditfield.h"
#include "controls/uberbevelbutton.h"
#include "controls/uberlistbox.h"
#include "docwindow/mainwindow.h"
#include "editors/editorpanecontrol.h"
#include "editors/multiplechoiceeditor.h"
#include "editors/multiplechoicelist.h"
#include "editors/texteditor.h"
#include "fonts/fontwindow.h"
#include "fonts/masterfontcontainer.h"
#include "fonts/windowfontcontainer.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

class FormattingTest : public EditorsFixture
{
protected:
    // A window on an essay question with the text given, its question text focused and all selected.
    QuestionTextEditField* FocusedEssay(MainWindow* window, const QString& text)
    {
        AddQuestions(window, {text}, AnswerType::Essay);
        window->GetUndoState()->ClearAll();
        App().BringToFront(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        auto* field = static_cast<QuestionTextEditField*>(Pane(window)->EssayEditorPane()->GetFieldWithMinorIndex(0));
        field->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, 2000));
        field->SetSelection(0, field->toPlainText().size());
        QCoreApplication::processEvents();
        return field;
    }
    WindowFontContainer* FontsPane() const
    {
        return static_cast<FontWindow*>(App().GetFontWindow(false))->FontPane();
    }
    static int Steps(MainWindow* window)
    {
        UndoState& undo = *window->GetUndoState();
        int steps = 0;
        while (!undo.UndoListEmpty()) {
            undo.UndoIt();
            ++steps;
        }
        for (int i = 0; i < steps; ++i)
            undo.RedoIt();
        return steps;
    }
};

TEST_F(FormattingTest, FontSizeBoldColourAndPlainTextAreOneUndoStepEach)
{
    MainWindow* window = NewWindow();
    QuestionTextEditField* field = FocusedEssay(window, u"some words"_s);
    Choose("FormatShowFonts");
    ASSERT_TRUE(App().FontWindowExists() && App().GetFontWindow(false)->isVisible());
    WindowFontContainer* pane = FontsPane();
    ASSERT_EQ(pane->LinkedEditField(), field);

    // Font: a click on its row.
    UberListbox* fonts = pane->FontList();
    int serif = -1;
    for (int row = 0; row < fonts->ListCount() && serif < 0; ++row)
        if (fonts->topLevelItem(row)->text(0) == u"DejaVu Serif"_s)
            serif = row;
    ASSERT_GE(serif, 0);
    fonts->scrollToItem(fonts->topLevelItem(serif));
    QTest::mouseClick(fonts->viewport(), Qt::LeftButton, {}, fonts->visualItemRect(fonts->topLevelItem(serif)).center());
    EXPECT_EQ(field->GetSelStyle().mFont, u"DejaVu Serif"_s);
    EXPECT_EQ(Steps(window), 1);

    // Size 24, typed into the size field, applied by its timer.
    pane->SizeEdit()->selectAll();
    QTest::keyClicks(pane->SizeEdit(), u"24"_s);
    ASSERT_TRUE(QTest::qWaitFor([field] { return qRound(field->GetSelStyle().mSize) == 24; }, 3000));
    EXPECT_EQ(Steps(window), 2);

    // Bold by its shortcut, in the document window.
    App().BringToFront(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(field->GetSelStyle().mBold);
    EXPECT_EQ(Steps(window), 3);

    // Colour from the picker.
    mDialogs.mColorAnswers.enqueue(QColor(0, 128, 0));
    QTest::mouseClick(pane->TextColorCanvas(), Qt::LeftButton);
    EXPECT_EQ(field->GetSelStyle().mTextColor, QColor(0, 128, 0));
    EXPECT_EQ(Steps(window), 4);

    QTest::mouseClick(pane->PlainButton(), Qt::LeftButton);
    const StyleRun plain = field->GetSelStyle();
    EXPECT_FALSE(plain.mBold);
    EXPECT_EQ(plain.mTextColor, QColor(0, 0, 0));
    EXPECT_EQ(plain.mFont, u"DejaVu Serif"_s);
    EXPECT_EQ(qRound(plain.mSize), 24);
    EXPECT_EQ(Steps(window), 5);

    // Every step is the question's own, in its saved text.
    const QString html = window->GetCurrentQuestion()->GetHTMLText();
    EXPECT_TRUE(html.contains(u"DejaVu Serif"_s)) << html.toStdString();
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), u"&Undo Question Change"_s);
    window->_EditUndo_Action();
    EXPECT_TRUE(window->GetCurrentQuestion()->GetHTMLText().contains(u"008000"_s, Qt::CaseInsensitive));
}

TEST_F(FormattingTest, TheFontsWindowFollowsTheFocusedQuestionTextAcrossWindows)
{
    MainWindow* first = NewWindow();
    QuestionTextEditField* firstField = FocusedEssay(first, u"first"_s);
    Choose("FormatShowFonts");
    ASSERT_TRUE(App().FontWindowExists() && App().GetFontWindow(false)->isVisible());
    WindowFontContainer* pane = FontsPane();
    EXPECT_EQ(pane->LinkedEditField(), firstField);
    EXPECT_EQ(pane->BoundStrip(), Pane(first)->FontPane());

    MainWindow* second = NewWindow();
    QuestionTextEditField* secondField = FocusedEssay(second, u"second"_s);
    EXPECT_EQ(pane->LinkedEditField(), secondField);
    EXPECT_EQ(pane->BoundStrip(), Pane(second)->FontPane());

    // A style from the pane reaches the second window's question only.
    pane->StyleCheck(1)->click();
    EXPECT_TRUE(second->GetCurrentQuestion()->GetHTMLText().contains(u"<i>"_s));
    EXPECT_FALSE(first->GetCurrentQuestion()->GetHTMLText().contains(u"<i>"_s));

    // Back to the first window.
    App().BringToFront(first);
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    firstField->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([firstField] { return QApplication::focusWidget() == firstField; }, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->BoundStrip(), Pane(first)->FontPane());
}

TEST_F(FormattingTest, TheFontsWindowOpensBesideTheDocumentWindowByItsKeyAndByItsButton)
{
    const struct { const char* name; bool byButton; } kCases[] = {{"Ctrl+T", false}, {"Font... button", true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A Fonts window not placed yet.
        delete App().GetFontWindow(false);
        MainWindow* window = NewWindow();
        QuestionTextEditField* field = FocusedEssay(window, u"words"_s);
        // Partly off the small test screen's left edge, so that there is room on its right.
        window->setGeometry(-300, 50, 640, 377);
        auto* strip = dynamic_cast<MasterFontContainer*>(Pane(window)->FontPane());
        ASSERT_TRUE(strip);
        if (c.byButton)
            QTest::mouseClick(strip->FontButton(), Qt::LeftButton);
        else
            QTest::keyClick(field, Qt::Key_T, Qt::ControlModifier);
        const QWidget* fonts = App().GetFontWindow(false);
        ASSERT_TRUE(fonts->isVisible());
        EXPECT_EQ(fonts->pos(), QPoint(window->x() + window->width() + 5, window->y()));
    }
}

TEST_F(FormattingTest, AStyleTypedInAQuestionNeverComesAlongIntoANewOne)
{
    // "Alpha " and a bold "beta" typed at the end of the last question's text; the teacher goes
    // on to the place after the last question and types "Gamma": it is saved as a text typed
    // where nothing was ever styled is.
    struct Case
    {
        const char* name;
        AnswerType kind;
        bool byReturnInTheLastChoice; // else Ctrl+]
    };
    const Case kCases[] = {
        {"multiple choice, Ctrl+]", AnswerType::Multiple, false},
        {"true/false, Ctrl+]", AnswerType::TrueFalse, false},
        {"multiple choice, Return in the last choice", AnswerType::Multiple, true},
    };
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "the keys go nowhere";
        QTest::keyClick(focus, key, modifiers);
    };
    const auto type = [](const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "the keys go nowhere";
        QTest::keyClicks(focus, text);
    };
    // Types the text into the last question, goes on to the place after it and types "Gamma":
    // the text the new question holds.
    const auto gammaAfter = [&](const Case& c, bool styled) -> QString {
        MainWindow* window = NewWindow();
        AddQuestions(window, {u"Capital?"_s}, c.kind);
        App().BringToFront(window);
        if (!QTest::qWaitForWindowActive(window))
            return u"window not active"_s;
        auto* text = qobject_cast<QTextEdit*>(Pane(window)->GetFieldWithMinorIndex(0));
        text->setFocus(Qt::OtherFocusReason);
        if (!QTest::qWaitFor([text] { return QApplication::focusWidget() == text; }, 2000))
            return u"no keys in the question text"_s;
        text->moveCursor(QTextCursor::End);
        type(u" Alpha "_s);
        if (styled)
            press(Qt::Key_B, Qt::ControlModifier);
        type(u"beta"_s);
        if (c.byReturnInTheLastChoice) {
            MultipleChoiceList* list = Pane(window)->MultipleChoiceEditorPane()->MCList();
            list->EditCell(list->ListCount() - 1, 1);
            press(Qt::Key_Return);
        } else {
            press(Qt::Key_BracketRight, Qt::ControlModifier);
        }
        if (window->GetQuiz()->GetCurrentIndex() != 1)
            return u"not at the place after the last question"_s;
        QTest::qWaitFor([text] { return QApplication::focusWidget() == text; }, 2000);
        type(u"Gamma"_s);
        const std::shared_ptr<Question> made = window->GetQuiz()->GetQuestionAtIndex(1);
        const QString html = made ? made->GetHTMLText() : u"no question made"_s;
        window->GetUndoState()->ClearAll();
        window->ClearDirtyFlag();
        window->close();
        return html;
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString plain = gammaAfter(c, false);
        ASSERT_TRUE(plain.contains(u"Gamma"_s)) << plain.toStdString();
        EXPECT_EQ(gammaAfter(c, true).toStdString(), plain.toStdString());
    }
}

} // namespace
