// Undo and Redo pressed while another question is shown: a change typed in a field comes back
// with the keys in that field, so that typing goes on where the change was. Any other change
// that shows another question gives the keys to that question's text, at the change where it
// lies there, else at the text's end. A step that leaves the teacher's question shown leaves the
// keys where the teacher was, with the caret where it was.
#include "tests/editors/editorsfixture.h"

#include "app/app.h"
#include "app/mainmenubar.h"
#include "app/menurouter.h"
#include "controls/howgradedpopupmenu.h"
#include "controls/questiontexteditfield.h"
#include "controls/randomtoggler.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/mainwindow.h"
#include "docwindow/questionlist.h"
#include "editors/clozeeditor.h"
#include "editors/editorpanecontrol.h"
#include "editors/multiplechoiceeditor.h"
#include "editors/multiplechoicelist.h"
#include "editors/shortanswereditor.h"
#include "editors/texteditor.h"
#include "editors/truefalseeditor.h"
#include "markup/ubermemoryblock.h"
#include "media/multimediaviewer.h"
#include "model/answer.h"
#include "model/mcoption.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "model/quiz.h"
#include "model/shortanswerdata.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <functional>

using namespace Qt::StringLiterals;
using Globals::AnswerType;
using Globals::MCOptionComponent;

namespace {

// The questions of the fixture, by index.
enum : int { kChoices, kShort, kTrueFalse, kFillIn, kCloze, kEssay, kStatement, kOtherChoices };

QWidget* WithKeys(QWidget* field)
{
    if (!field)
        return nullptr;
    field->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, 2000) ? field : nullptr;
}

QWidget* Cell(EditorPaneControl* pane, int row, int column)
{
    MultipleChoiceList* list = pane->MultipleChoiceEditorPane()->MCList();
    list->EditCell(row, column);
    return WithKeys(list->ActiveCellEditor());
}

std::shared_ptr<MultipleChoiceData> Choices(Quiz& quiz, int question)
{
    return quiz.GetQuestionAtIndex(question)->mAnswer->GetMultipleChoiceData();
}

// A kind of field: the question that shows it, how it gets the keys, and its text in the quiz.
struct Field
{
    const char* name;
    int question;
    std::function<QWidget*(EditorPaneControl*)> open;
    std::function<QString(Quiz&)> read;
};

QString QuestionText(Quiz& quiz, int question)
{
    return quiz.GetQuestionAtIndex(question)->GetPlainText();
}

const QList<Field>& Fields()
{
    static const QList<Field> fields = {
        {"question text", kChoices,
         [](EditorPaneControl* pane) { return WithKeys(pane->MultipleChoiceEditorPane()->QuestionTextEdit()); },
         [](Quiz& quiz) { return QuestionText(quiz, kChoices); }},
        {"option text", kChoices, [](EditorPaneControl* pane) { return Cell(pane, 1, 1); },
         [](Quiz& quiz) { return Choices(quiz, kChoices)->GetAnswerChoiceText(1, MCOptionComponent::Text); }},
        {"option explanation", kChoices, [](EditorPaneControl* pane) { return Cell(pane, 1, 2); },
         [](Quiz& quiz) { return Choices(quiz, kChoices)->GetAnswerChoiceText(1, MCOptionComponent::Explanation); }},
        {"short answer", kShort, [](EditorPaneControl* pane) { return WithKeys(pane->ShortAnswerEditorPane()->AnswerTextEdit()); },
         [](Quiz& quiz) { return quiz.GetQuestionAtIndex(kShort)->mAnswer->GetShortAnswerData()->mText; }},
        {"true/false explanation", kTrueFalse,
         [](EditorPaneControl* pane) { return WithKeys(pane->TrueFalseEditorPane()->ExplanationField(0)); },
         [](Quiz& quiz) {
             return quiz.GetQuestionAtIndex(kTrueFalse)->mAnswer->GetTrueFalseData()->GetAnswerChoiceText(
                 0, MCOptionComponent::Explanation);
         }},
        {"statement", kStatement, [](EditorPaneControl* pane) { return WithKeys(pane->TextEditorPane()->QuestionTextEdit()); },
         [](Quiz& quiz) { return QuestionText(quiz, kStatement); }},
        {"fill-in", kFillIn, [](EditorPaneControl* pane) { return WithKeys(pane->FillInBlankEditorPane()->QuestionTextEdit()); },
         [](Quiz& quiz) { return QuestionText(quiz, kFillIn); }},
        {"essay", kEssay, [](EditorPaneControl* pane) { return WithKeys(pane->EssayEditorPane()->QuestionTextEdit()); },
         [](Quiz& quiz) { return QuestionText(quiz, kEssay); }},
        {"cloze", kCloze, [](EditorPaneControl* pane) { return WithKeys(pane->ClozeEditorPane()->QuestionTextEdit()); },
         [](Quiz& quiz) { return QuestionText(quiz, kCloze); }},
    };
    return fields;
}

// Where the teacher is when pressing Undo or Redo: a control of another question.
struct Elsewhere
{
    const char* name;
    std::function<QWidget*(EditorPaneControl*)> focus;
};

const QList<Elsewhere>& Places()
{
    static const QList<Elsewhere> places = {
        {"another question's text",
         [](EditorPaneControl* pane) { return WithKeys(pane->MultipleChoiceEditorPane()->QuestionTextEdit()); }},
        {"another question's option list",
         [](EditorPaneControl* pane) {
             MultipleChoiceList* list = pane->MultipleChoiceEditorPane()->MCList();
             list->SetListIndex(0);
             return WithKeys(list);
         }},
    };
    return places;
}

// Ctrl and the key in the question list, as the teacher presses them there.
void PressInList(MainWindow* window, Qt::Key key)
{
    if (QWidget* list = WithKeys(window->QList()))
        QTest::keyClick(list, key, Qt::ControlModifier);
}

// A change that is not typed, made as the teacher makes it while its question is shown.
struct Change
{
    const char* name;
    int question;
    std::function<void(MainWindow*, EditorPaneControl*)> make;
    int end = -1; // where the change ends in the question's text; -1 outside it
};

const QList<Change>& Changes()
{
    static const QList<Change> changes = {
        {"the first word made bold by its key", kChoices,
         [](MainWindow*, EditorPaneControl* pane) {
             QWidget* text = WithKeys(pane->MultipleChoiceEditorPane()->QuestionTextEdit());
             qobject_cast<QTextEdit*>(text)->moveCursor(QTextCursor::Start);
             for (int i = 0; i < 5; ++i)
                 QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier);
             QTest::keyClick(text, Qt::Key_B, Qt::ControlModifier);
         },
         5},
        {"a word replaced as the spelling check replaces it", kChoices,
         [](MainWindow*, EditorPaneControl* pane) {
             UberEditField* text = pane->MultipleChoiceEditorPane()->QuestionTextEdit();
             WithKeys(text);
             text->SetSelection(12, 7);
             text->SetSelText(u"capitol"_s);
         },
         19},
        {"a word made a blank", kFillIn,
         [](MainWindow*, EditorPaneControl* pane) {
             UberEditField* text = pane->FillInBlankEditorPane()->QuestionTextEdit();
             WithKeys(text);
             text->SetSelection(4, 4);
             pane->FillInBlankEditorPane()->ToggleClozeAnswerButton()->Push();
         },
         8},
        {"another option marked correct", kChoices,
         [](MainWindow*, EditorPaneControl* pane) { pane->MultipleChoiceEditorPane()->MCList()->MarkChoiceCorrect(2); }},
        {"an option removed with the minus button", kChoices,
         [](MainWindow*, EditorPaneControl* pane) {
             pane->MultipleChoiceEditorPane()->MCList()->SetListIndex(1);
             pane->MultipleChoiceEditorPane()->AddRemoveChoiceBtn(1)->Push();
         }},
        {"an option added with the plus button", kChoices,
         [](MainWindow*, EditorPaneControl* pane) { pane->MultipleChoiceEditorPane()->AddRemoveChoiceBtn(0)->Push(); }},
        {"random order toggled", kChoices,
         [](MainWindow*, EditorPaneControl* pane) { QTest::mouseClick(pane->MultipleChoiceEditorPane()->RTButton(), Qt::LeftButton); }},
        {"the other true/false answer marked", kTrueFalse,
         [](MainWindow*, EditorPaneControl* pane) {
             QRadioButton* other = pane->TrueFalseEditorPane()->TrueFalseChoiceRadio(0);
             (other->isChecked() ? pane->TrueFalseEditorPane()->TrueFalseChoiceRadio(1) : other)->click();
         }},
        {"grading picked in the pop-up", kFillIn,
         [](MainWindow*, EditorPaneControl* pane) {
             QComboBox* grading = pane->FillInBlankEditorPane()->HowGradedPop();
             grading->setCurrentIndex((grading->currentIndex() + 1) % grading->count());
         }},
        {"kind changed from essay to short answer", kEssay,
         [](MainWindow*, EditorPaneControl* pane) { pane->EditorSwitcher()->setCurrentIndex(2); }},
        {"a question deleted", kCloze, [](MainWindow* window, EditorPaneControl*) { window->HandleDeleteQuestion({}); }},
        {"a question added", kEssay,
         [](MainWindow* window, EditorPaneControl*) { window->HandleInsertQuestion(AnswerType::Multiple, {}); }},
        {"a question moved in the list", kStatement,
         [](MainWindow* window, EditorPaneControl*) { window->QList()->Event_DragReorderRows(0); }},
        {"a question copied and pasted in the list", kFillIn,
         [](MainWindow* window, EditorPaneControl*) {
             PressInList(window, Qt::Key_C);
             PressInList(window, Qt::Key_V);
         }},
        {"a question cut in the list", kFillIn, [](MainWindow* window, EditorPaneControl*) { PressInList(window, Qt::Key_X); }},
        {"a picture dropped on the question", kEssay,
         [](MainWindow* window, EditorPaneControl*) {
             QImage picture(40, 30, QImage::Format_RGB32);
             picture.fill(Qt::darkCyan);
             QMimeData drop;
             drop.setImageData(picture);
             window->PasteMultiMediaFromDrag(&drop);
             // The teacher comes back to the document from the media viewer that showed it.
             App().BringToFront(window);
             QTest::qWaitForWindowActive(window);
         }},
    };
    return changes;
}

void MoveToEnd(QWidget* field)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->end(false);
    else
        qobject_cast<QTextEdit*>(field)->moveCursor(QTextCursor::End);
}

// How Undo or Redo is pressed.
enum class Way { Key, MenuItem, MenuWalkedByKey, MenuByMouse };

// Where the teacher is when pressing Undo or Redo of a change not typed in another question,
// with the question the document window shows there, and how the teacher presses it.
struct Standpoint
{
    const char* name;
    int question;
    std::function<QWidget*(MainWindow*, EditorPaneControl*)> focus;
    Way way = Way::Key;
};

QWidget* AtEnd(QWidget* field)
{
    if (field)
        MoveToEnd(field);
    return field;
}

QWidget* OtherQuestionsText(MainWindow*, EditorPaneControl* pane)
{
    return AtEnd(WithKeys(pane->MultipleChoiceEditorPane()->QuestionTextEdit()));
}

const QList<Standpoint>& Standpoints()
{
    static const QList<Standpoint> standpoints = {
        {"question 2's text, at its end", kShort,
         [](MainWindow*, EditorPaneControl* pane) { return AtEnd(WithKeys(pane->ShortAnswerEditorPane()->QuestionTextEdit())); }},
        {"another choice question's text, at its end", kOtherChoices, OtherQuestionsText},
        {"an option of another question, at its end", kOtherChoices,
         [](MainWindow*, EditorPaneControl* pane) { return AtEnd(Cell(pane, 1, 1)); }},
        {"an option's explanation in another question, at its end", kOtherChoices,
         [](MainWindow*, EditorPaneControl* pane) { return AtEnd(Cell(pane, 0, 2)); }},
        {"the question list", kOtherChoices, [](MainWindow* window, EditorPaneControl*) { return WithKeys(window->QList()); }},
        {"the Edit menu, from another question's text", kOtherChoices, OtherQuestionsText, Way::MenuItem},
        {"the quiz settings", kOtherChoices,
         [](MainWindow* window, EditorPaneControl*) -> QWidget* {
             window->HandleShowQuizSettings();
             QWidget* settings = window->QuizSettingsWindow();
             if (!settings || !QTest::qWaitFor([settings] { return QApplication::activeWindow() == settings; }, 2000))
                 return nullptr;
             // Where the window puts the keys as it opens.
             QWidget* focus = QApplication::focusWidget();
             return focus && focus->window() == settings ? focus : WithKeys(settings);
         }},
    };
    return standpoints;
}

// Every plain key and Cut, the moving ones last: after a move the teacher's keys act where the
// teacher moved to.
const QList<QKeyCombination>& PlainKeys()
{
    static const QList<QKeyCombination> keys = {
        Qt::Key_X,    Qt::Key_Y,      Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Delete, Qt::ControlModifier | Qt::Key_X,
        Qt::Key_Return, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,        Qt::Key_Down};
    return keys;
}

class UndoElsewhereTest : public EditorsFixture
{
protected:
    // An active window with a question of every kind, the choices' explanations shown and no
    // undo history.
    MainWindow* WindowWithEveryKind()
    {
        MainWindow* window = NewWindow();
        AddQuestions(window, {u"What is the capital of Egypt?"_s}, AnswerType::Multiple);
        SetChoices(window, {u"Cairo"_s, u"Alexandria 2"_s, u"Aswan"_s, u"Giza - near"_s});
        AddQuestions(window, {u"How many days are in a week?"_s}, AnswerType::Short);
        auto answer = std::make_shared<ShortAnswerData>();
        answer->mText = u"7"_s;
        window->GetCurrentQuestion()->mAnswer->SetShortAnswerData(answer);
        AddQuestions(window, {u"The Nile is the longest river in Africa."_s}, AnswerType::TrueFalse);
        window->GetCurrentQuestion()->mAnswer->GetTrueFalseData()->SetAnswerChoiceText(
            0, MCOptionComponent::Explanation, u"It is 6650 km long."_s);
        AddQuestions(window, {u"The Nile flows into the Mediterranean."_s}, AnswerType::FillIn);
        AddQuestions(window, {u"Cairo lies on the Nile."_s}, AnswerType::Cloze);
        AddQuestions(window, {u"Describe the Nile delta."_s}, AnswerType::Essay);
        AddQuestions(window, {u"Rivers of Africa"_s}, AnswerType::TitleText);
        AddQuestions(window, {u"Which river is longest?"_s}, AnswerType::Multiple);
        SetChoices(window, {u"Nile"_s, u"Congo"_s});
        if (!window->AreExplanationsShown())
            window->_ViewShowExplanation_Action();
        window->GetUndoState()->ClearAll();
        App().BringToFront(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    static void SetChoices(MainWindow* window, const QStringList& texts)
    {
        auto data = std::make_shared<MultipleChoiceData>(0);
        for (int i = 0; i < texts.size(); ++i)
            data->AddChoice(-1, std::make_shared<MCOption>(i, texts[i], false, u"why %1"_s.arg(i)));
        data->Set1Answer(0);
        window->GetCurrentQuestion()->mAnswer->SetMultipleChoiceData(data);
        window->UpdateDataViews();
    }

    // Every text of the quiz that a field shows.
    static QStringList Texts(Quiz& quiz)
    {
        QStringList texts;
        for (int i = 0; i < quiz.GetQuestionCount(); ++i) {
            const std::shared_ptr<Question> question = quiz.GetQuestionAtIndex(i);
            texts.append(question->GetPlainText());
            const Answer& answer = *question->mAnswer;
            if (answer.mType == AnswerType::Short)
                texts.append(answer.GetShortAnswerData()->mText);
            if (answer.mType != AnswerType::Multiple && answer.mType != AnswerType::TrueFalse)
                continue;
            const auto choices = answer.mType == AnswerType::Multiple ? answer.GetMultipleChoiceData() : answer.GetTrueFalseData();
            for (int c = 0; c < choices->GetChoiceCount(); ++c) {
                texts.append(choices->GetAnswerChoiceText(c, MCOptionComponent::Text));
                texts.append(choices->GetAnswerChoiceText(c, MCOptionComponent::Explanation));
            }
        }
        return texts;
    }

    // The texts of `after` that differ from those of `before`.
    static std::vector<std::string> Changed(const QStringList& before, const QStringList& after)
    {
        std::vector<std::string> changed;
        for (qsizetype i = 0; i < after.size(); ++i) {
            if (after[i] != before.value(i))
                changed.push_back(after[i].toStdString());
        }
        return changed;
    }

    // As a teacher goes on after a refresh: the media viewer's delayed load, which gives the
    // window's focus back, has run.
    static bool ViewerLoaded()
    {
        auto* viewer = qobject_cast<MultimediaViewer*>(App().GetMultiMediaViewer(false));
        return viewer && QTest::qWaitFor([viewer] { return !viewer->LoadTimer().isActive(); }, 5000);
    }

    // Moves to the other multiple-choice question and gives the place the keys.
    static QWidget* GoElsewhere(MainWindow* window, const Elsewhere& place)
    {
        window->NavigatorMoveToAbsolute(kOtherChoices);
        return ViewerLoaded() ? place.focus(Pane(window)) : nullptr;
    }

    // Presses Undo or Redo from the control that has the keys; false when a menu did not run it.
    bool Press(MainWindow* window, bool redo, Way way)
    {
        QWidget* focus = QApplication::focusWidget();
        if (way == Way::Key) {
            QTest::keyClick(focus, Qt::Key_Z, redo ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
            return true;
        }
        if (way == Way::MenuItem) {
            MenuRouter::Instance().UpdateMenus();
            QAction* item = Item(redo ? "EditRedo" : "EditUndo");
            if (!item->isEnabled())
                return false;
            item->trigger();
            return true;
        }
        QMenu* edit = MainMenuBar().Menu(u"EditMenu"_s);
        QAction* item = Item(redo ? "EditRedo" : "EditUndo");
        QMenuBar* bar = window->menuBar();
        if (way == Way::MenuByMouse)
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
        else
            QTest::keyClick(focus, Qt::Key_E, Qt::AltModifier);
        if (!QTest::qWaitFor([edit] { return edit->isVisible(); }, 2000))
            return false;
        if (way == Way::MenuByMouse) {
            QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(item).center());
        } else {
            for (int step = 0; step < 3 && edit->activeAction() != item; ++step)
                QTest::keyClick(edit, Qt::Key_Down);
            if (edit->activeAction() != item)
                return false;
            QTest::keyClick(edit, Qt::Key_Return);
        }
        return QTest::qWaitFor([edit] {
            return !edit->isVisible() && QApplication::focusWidget() && !qobject_cast<QMenuBar*>(QApplication::focusWidget());
        }, 2000);
    }

    // Types "ab" at the end of the field (then hides the explanations, when asked), presses Undo
    // (and Redo) with the keys in the place, then types "XY": it lands after the field's text
    // (after "ab"), shown, and nowhere else.
    void TypeAfterUndoElsewhere(const Field& field, const Elsewhere& place, bool redo, Way way, bool hide = false)
    {
        MainWindow* window = WindowWithEveryKind();
        const QStringList before = Texts(*window->GetQuiz());
        window->NavigatorMoveToAbsolute(field.question);
        ASSERT_TRUE(ViewerLoaded());
        QWidget* widget = field.open(Pane(window));
        ASSERT_TRUE(widget);
        MoveToEnd(widget);
        const QString original = field.read(*window->GetQuiz());
        QTest::keyClicks(widget, u"ab"_s);
        ASSERT_EQ(field.read(*window->GetQuiz()).toStdString(), QString(original + u"ab"_s).toStdString());
        if (hide) {
            QTest::keyClick(widget, Qt::Key_E, Qt::ControlModifier);
            ASSERT_FALSE(window->AreExplanationsShown());
        }

        ASSERT_TRUE(GoElsewhere(window, place));
        ASSERT_TRUE(Press(window, false, way));
        if (redo) {
            ASSERT_TRUE(GoElsewhere(window, place));
            ASSERT_TRUE(Press(window, true, way));
        }
        EXPECT_EQ(window->GetQuiz()->GetCurrentIndex(), field.question);
        ASSERT_TRUE(ViewerLoaded());
        EXPECT_TRUE(window->AreExplanationsShown());
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), u"XY"_s);

        const QString expected = original + (redo ? u"abXY"_s : u"XY"_s);
        EXPECT_EQ(Changed(before, Texts(*window->GetQuiz())), std::vector<std::string>{expected.toStdString()});
        window->GetUndoState()->ClearAll();
        window->close();
    }

    // Every question as the saved quiz holds it.
    static QList<QByteArray> Saved(Quiz& quiz)
    {
        QList<QByteArray> saved;
        for (int i = 0; i < quiz.GetQuestionCount(); ++i) {
            UberMemoryBlock writer(TextEncoding::UTF8);
            quiz.GetQuestionAtIndex(i)->HandleSave(writer, quiz, false);
            saved.append(writer.Bytes());
        }
        return saved;
    }

    // Makes the change, stands where the teacher stands in another question, presses Undo (or
    // Redo after an undo) and types: the step is done, and the typing goes into the text of the
    // question shown, nowhere else.
    void TypeAfterUndoOfChangeNotTyped(const Change& change, const Standpoint& standpoint, bool redo)
    {
        MainWindow* window = WindowWithEveryKind();
        Quiz& quiz = *window->GetQuiz();
        const std::shared_ptr<Question> teachers = quiz.GetQuestionAtIndex(standpoint.question);
        const std::shared_ptr<Question> changed = quiz.GetQuestionAtIndex(change.question);
        const QList<QByteArray> before = Saved(quiz);
        window->NavigatorMoveToAbsolute(change.question);
        ASSERT_TRUE(ViewerLoaded());
        change.make(window, Pane(window));
        const QList<QByteArray> after = Saved(quiz);
        ASSERT_NE(after, before) << "no change made";
        if (redo) {
            window->GetUndoState()->UndoIt();
            ASSERT_EQ(Saved(quiz), before);
        }

        window->NavigatorMoveToAbsolute(teachers->GetIndex());
        ASSERT_TRUE(ViewerLoaded());
        QWidget* place = standpoint.focus(window, Pane(window));
        ASSERT_TRUE(place);
        // An option's cell may be opened again by a refill, as another editor of the same list.
        const QPointer<QWidget> placeHolder = qobject_cast<QLineEdit*>(place) ? place->parentWidget() : place;
        const bool listHadKeys = window->focusWidget() == window->QList();
        ASSERT_TRUE(Press(window, redo, standpoint.way));
        ASSERT_TRUE(ViewerLoaded());
        const QList<QByteArray> stepped = Saved(quiz);
        ASSERT_EQ(stepped, redo ? after : before) << "the step was not done";
        if (window->GetCurrentQuestion() == teachers) {
            // The step left the teacher's question shown (a picture is taken away or given back
            // without showing its question): the keys stay where the teacher was.
            const QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && placeHolder && (focus == placeHolder || placeHolder->isAncestorOf(focus)));
            if (QWidget* settings = window->QuizSettingsWindow())
                settings->close();
            window->GetUndoState()->ClearAll();
            window->close();
            return;
        }
        const bool wholeQuestion = QByteArray(change.name).startsWith("a question ");
        if (listHadKeys && wholeQuestion) {
            // The question list keeps the keys after a step on whole questions; they remove no
            // question the teacher did not choose there.
            EXPECT_EQ(window->focusWidget(), window->QList());
            for (const QKeyCombination key : PlainKeys())
                QTest::keyClick(window->focusWidget(), key.key(), key.keyboardModifiers());
            EXPECT_EQ(Saved(quiz), stepped);
        } else {
            // The keys are in the shown question's text, at the change or at the text's end.
            const std::shared_ptr<Question> shown = window->GetCurrentQuestion();
            ASSERT_TRUE(shown);
            QWidget* text = Pane(window)->GetFieldWithMinorIndex(0);
            ASSERT_EQ(window->focusWidget(), text);
            const QString plain = shown->GetPlainText();
            const int at = shown == changed && change.end >= 0 ? change.end : int(plain.size());
            QTest::keyClicks(text, u"XY"_s);
            EXPECT_EQ(shown->GetPlainText().toStdString(), QString(plain.left(at) + u"XY"_s + plain.mid(at)).toStdString());
            const QList<QByteArray> typed = Saved(quiz);
            ASSERT_EQ(typed.size(), stepped.size()) << "a question was added or deleted";
            for (int i = 0; i < typed.size(); ++i) {
                if (i != shown->GetIndex())
                    EXPECT_EQ(typed[i].toStdString(), stepped[i].toStdString()) << "question " << i + 1;
            }
        }
        if (QWidget* settings = window->QuizSettingsWindow())
            settings->close();
        window->GetUndoState()->ClearAll();
        window->close();
    }

    // The teacher makes the change, puts the caret into the changed question's text after its
    // fourth character, presses Undo (or Undo and Redo) and types "XY": the text takes them at
    // that caret, and nothing else changes.
    void TypeAfterUndoInTheQuestionShown(const Change& change, bool redo)
    {
        MainWindow* window = WindowWithEveryKind();
        Quiz& quiz = *window->GetQuiz();
        const std::shared_ptr<Question> changed = quiz.GetQuestionAtIndex(change.question);
        window->NavigatorMoveToAbsolute(change.question);
        ASSERT_TRUE(ViewerLoaded());
        change.make(window, Pane(window));
        ASSERT_TRUE(ViewerLoaded());
        ASSERT_EQ(window->GetCurrentQuestion(), changed);
        auto* text = qobject_cast<QTextEdit*>(Pane(window)->GetFieldWithMinorIndex(0));
        ASSERT_TRUE(WithKeys(text));
        QTextCursor caret = text->textCursor();
        caret.setPosition(4);
        text->setTextCursor(caret);

        ASSERT_TRUE(Press(window, false, Way::Key));
        if (redo)
            ASSERT_TRUE(Press(window, true, Way::Key));
        ASSERT_TRUE(ViewerLoaded());
        const QList<QByteArray> stepped = Saved(quiz);
        const QString original = changed->GetPlainText();
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), u"XY"_s);

        EXPECT_EQ(changed->GetPlainText().toStdString(), QString(original.left(4) + u"XY"_s + original.mid(4)).toStdString());
        const QList<QByteArray> typed = Saved(quiz);
        ASSERT_EQ(typed.size(), stepped.size());
        for (int i = 0; i < typed.size(); ++i) {
            if (i != changed->GetIndex())
                EXPECT_EQ(typed[i].toStdString(), stepped[i].toStdString()) << "question " << i + 1;
        }
        EXPECT_EQ(changed->mAnswer->mType, quiz.GetQuestionAtIndex(changed->GetIndex())->mAnswer->mType);
        window->GetUndoState()->ClearAll();
        window->close();
    }
};

TEST_F(UndoElsewhereTest, TypingAfterUndoOrRedoOfAChangeInAnotherQuestionGoesIntoTheShownQuestionsText)
{
    for (const bool redo : {false, true}) {
        for (const Standpoint& standpoint : Standpoints()) {
            for (const Change& change : Changes()) {
                SCOPED_TRACE(std::string(redo ? "redo" : "undo") + " from " + standpoint.name + " of " + change.name);
                TypeAfterUndoOfChangeNotTyped(change, standpoint, redo);
            }
        }
    }
}

TEST_F(UndoElsewhereTest, TypingAfterUndoOrRedoInTheQuestionShownGoesOnAtTheTeachersCaret)
{
    for (const bool redo : {false, true}) {
        for (const Change& change : Changes()) {
            // An added, pasted, cut or deleted question is not the question shown before the step.
            const QByteArray name(change.name);
            if (name.contains("added") || name.contains("pasted") || name.contains("cut") || name.contains("deleted"))
                continue;
            SCOPED_TRACE(std::string(redo ? "redo" : "undo") + " of " + change.name);
            TypeAfterUndoInTheQuestionShown(change, redo);
        }
    }
}

TEST_F(UndoElsewhereTest, TypingAfterUndoOrRedoByKeyInAnotherQuestionGoesOnAtTheChange)
{
    for (const bool redo : {false, true}) {
        for (const Elsewhere& place : Places()) {
            for (const Field& field : Fields()) {
                SCOPED_TRACE(std::string(redo ? "redo" : "undo") + " from " + place.name + ", change in " + field.name);
                TypeAfterUndoElsewhere(field, place, redo, Way::Key);
            }
        }
    }
}

TEST_F(UndoElsewhereTest, TypingAfterUndoOrRedoOfAHiddenExplanationGoesOnAtItShownAgain)
{
    const QList<Elsewhere> places = {
        Places().front(),
        {"the question list", [](EditorPaneControl* pane) { return WithKeys(qobject_cast<MainWindow*>(pane->window())->QList()); }},
    };
    for (const bool redo : {false, true}) {
        for (const Elsewhere& place : places) {
            for (const Field& field : Fields()) {
                if (QByteArray(field.name).contains("explanation")) {
                    SCOPED_TRACE(std::string(redo ? "redo" : "undo") + " from " + place.name + ", change in " + field.name);
                    TypeAfterUndoElsewhere(field, place, redo, Way::Key, true);
                }
            }
        }
    }
}

TEST_F(UndoElsewhereTest, KeysInAnotherQuestionsOptionListGoAfterUndoOrRedoToTheShownQuestionsText)
{
    // The teacher's keys are in another question's option list; Undo or Redo of a removal shows
    // the first question: "x y" typed next go to the end of its text, and no key marks or
    // removes a choice of it.
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "undo");
        MainWindow* window = WindowWithEveryKind();
        window->NavigatorMoveToAbsolute(kChoices);
        ASSERT_TRUE(ViewerLoaded());
        MultipleChoiceList* list = Pane(window)->MultipleChoiceEditorPane()->MCList();
        list->SetListIndex(1);
        list->AddOrRemoveCurrentChoice(Globals::IsAddRemoveOrChange::Remove);
        if (redo)
            window->GetUndoState()->UndoIt();

        ASSERT_TRUE(GoElsewhere(window, Places()[1]));
        ASSERT_TRUE(Press(window, redo, Way::Key));
        ASSERT_TRUE(ViewerLoaded());
        ASSERT_EQ(window->GetQuiz()->GetCurrentIndex(), kChoices);
        const QStringList shown = Texts(*window->GetQuiz());
        const std::vector<qint32> correct = Choices(*window->GetQuiz(), kChoices)->GetCorrectAnswers();
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), u"x y"_s);

        EXPECT_EQ(Changed(shown, Texts(*window->GetQuiz())), std::vector<std::string>{"What is the capital of Egypt?x y"});
        EXPECT_EQ(Choices(*window->GetQuiz(), kChoices)->GetCorrectAnswers(), correct);
        window->GetUndoState()->ClearAll();
        window->close();
    }
}

// On an X server (see CMakeLists.txt): offscreen, a closed menu hands the window's activation
// to no window.
TEST_F(UndoElsewhereTest, OnTheDesktopTypingAfterUndoOrRedoByTheEditMenuGoesOnAtTheChange)
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        GTEST_SKIP() << "menus need a desktop";
    for (const Way way : {Way::MenuWalkedByKey, Way::MenuByMouse}) {
        for (const bool redo : {false, true}) {
            for (const Elsewhere& place : Places()) {
                for (const Field& field : Fields()) {
                    SCOPED_TRACE(std::string(way == Way::MenuByMouse ? "by mouse, " : "by key, ") + (redo ? "redo" : "undo")
                                 + " from " + place.name + ", change in " + field.name);
                    TypeAfterUndoElsewhere(field, place, redo, way);
                }
            }
        }
    }
}

TEST_F(UndoElsewhereTest, OnTheDesktopTypingAfterUndoOrRedoByTheEditMenuGoesIntoTheShownQuestionsText)
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        GTEST_SKIP() << "menus need a desktop";
    for (const Way way : {Way::MenuWalkedByKey, Way::MenuByMouse}) {
        Standpoint standpoint = Standpoints().front();
        standpoint.way = way;
        for (const bool redo : {false, true}) {
            for (const Change& change : Changes()) {
                SCOPED_TRACE(std::string(way == Way::MenuByMouse ? "by mouse, " : "by key, ") + (redo ? "redo" : "undo")
                             + " of " + change.name);
                TypeAfterUndoOfChangeNotTyped(change, standpoint, redo);
            }
        }
    }
}

} // namespace
