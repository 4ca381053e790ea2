// File > Import > Question-Answer Pairs.
#include "app/app.h"

#include "app/documentwindow.h"
#include "app/importqapairssheet.h"
#include "app/menuaccessors.h"
#include "foundation/dialogservice.h"
#include "foundation/globals.h"
#include "foundation/msgbox.h"
#include "markup/styledtextextensions.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "model/shortanswerdata.h"
#include "undo/macroactionsentry.h"
#include "undo/undostate.h"

#include <QAction>
#include <QMainWindow>

namespace {

// Makes a question from one pair, the question text converted from plain text to HTML. The answer
// is stored only for the Multiple and Short types; for another type the question comes back
// without it.
std::shared_ptr<Question> QuestionFromPair(const QString& questionText, const QString& answerText,
                                           Globals::AnswerType type)
{
    auto question = std::make_shared<Question>(type);
    question->SetHTMLText(StyledTextExtensions::PlainTextAsHTML(questionText));
    if (type == Globals::AnswerType::Multiple) {
        auto choices = std::make_shared<MultipleChoiceData>(0);
        question->mAnswer->SetMultipleChoiceData(choices);
        choices->AddChoice(0, answerText, false);
        // The imported answer is the only choice, at index 0, and is marked as the right one.
        choices->Set1Answer(0);
    } else if (type == Globals::AnswerType::Short) {
        auto shortAnswer = std::make_shared<ShortAnswerData>();
        shortAnswer->mText = answerText;
        question->mAnswer->SetShortAnswerData(shortAnswer);
    }
    return question;
}

} // namespace

bool App::_ImportPairs_Action()
{
    // The item's text carries the choice made as the File menu opened, so this literal must stay
    // the same as the one Event_FileMenuOpening sets.
    bool newDocument = FileImport()->text() == QLatin1String("Import New");
    const QString file = Dialogs().GetOpenFileName(
        QStringLiteral("Each line of the file should contain question-answer pairs seperated by a delimiter."),
        QString(), {});
    if (file.isEmpty())
        return true;
    DocumentWindow* window = GetTopMainWindow();
    // With no document window to add to, a plain Import also counts as a new document. The window
    // may be an unused one that is already open.
    if (newDocument || !window) {
        bool isNewWindow = false;
        window = GetMainWindowForDocument(isNewWindow);
        newDocument = true;
    }
    std::unique_ptr<ImportQAPairsSheet> sheet = mParts.makeImportQAPairsSheet(window, newDocument);
    if (!sheet->SetupImport(file)) {
        // The sheet may have told the reason itself; a second message is then left out.
        if (!sheet->FailureTold())
            MsgBox(QStringLiteral("Couldn't open file.  Check to see that it isn't locked or in use by another application"));
        return true;
    }
    if (sheet->ShowModalWithin(window->GetWindow()))
        sheet->HandleImport();
    return true;
}

// Pairs the lists by index: with three questions and two answers the third question gets an empty
// answer, and surplus answers are ignored.
void App::HandleDelimitedImport(const QStringList& questions, const QStringList& answers,
                                Globals::AnswerType answerType, DocumentWindow* window, bool newDocument)
{
    if (!Globals::Assert(window != nullptr, QStringLiteral("Delimited Import has nil main window")))
        return;
    // An import that adds nothing is no step of the history and leaves the window unchanged.
    if (questions.isEmpty())
        return;
    UndoState* undoState = window->GetUndoState();
    {
        // The inner braces matter: the sentry's destructor closes the group there, so that
        // ClearAll below runs on a finished step and not in the middle of an open one.
        MacroActionSentry group(undoState, QStringLiteral("Import"), window->GetActionWindow());
        for (qsizetype i = 0; i < questions.size(); ++i) {
            const QString answer = i < answers.size() ? answers[i] : QString();
            window->HandleInsertQuestion(QuestionFromPair(questions[i], answer, answerType), false, QString(),
                                         Globals::AnswerType::None);
        }
    }
    // The group is one step of the history, which marks the window changed; a new document
    // keeps that mark with nothing to undo.
    if (newDocument)
        undoState->ClearAll();
}
