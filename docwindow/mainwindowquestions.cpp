// The document window's current question, insertion, deletion and refresh.
#include "docwindow/mainwindow.h"

#include "controls/systembeep.h"
#include "controls/ubereditfield.h"
#include "controls/uberlistbox.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/questionlist.h"
#include "docwindow/recordnavigator.h"
#include "foundation/textchange.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "markup/stylerun.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"
#include "undo/deletequestionaction.h"
#include "undo/newquestionaction.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QMenuBar>

#include <algorithm>
#include <utility>

std::shared_ptr<Question> MainWindow::GetCurrentQuestion()
{
    return mQuiz ? mQuiz->GetCurrentQuestion() : nullptr;
}

StyleRun MainWindow::GetDefaultStyleRun()
{
    return mQuiz->GetDefaultStyleRun();
}

int MainWindow::GetInsertionIndex() const
{
    return mQuiz->GetCurrentIndex() + 1;
}

void MainWindow::HandleInsertQuestion(Globals::AnswerType answerType, const QString& description)
{
    HandleInsertQuestion(nullptr, true, description, answerType);
}

void MainWindow::HandleInsertQuestion(const QString& questionXML, const QString& description)
{
    auto question = std::make_shared<Question>(questionXML, *mQuiz);
    HandleInsertQuestion(std::move(question), true, description, Globals::AnswerType::None);
}

void MainWindow::HandleInsertQuestion(std::shared_ptr<Question> question, bool selectIt, const QString& description,
                                      Globals::AnswerType answerType)
{
    const int index = GetInsertionIndex();
    const int countBefore = mQuiz->GetQuestionCount();
    std::unique_ptr<NewQuestionAction> action =
        question ? std::make_unique<NewQuestionAction>(this, index, selectIt, std::move(question))
                 : std::make_unique<NewQuestionAction>(this, index, selectIt, answerType);
    if (!description.isEmpty())
        action->SetDescription(description);
    mUndoState->DoAction(std::move(action));
    mQuiz->MoveToQuestionAbsolute(std::min(index, countBefore));
}

void MainWindow::HandleDeleteQuestion(const QString& description)
{
    std::shared_ptr<Question> question = GetCurrentQuestion();
    if (!question) {
        SystemBeep();
        return;
    }
    auto action = std::make_unique<DeleteQuestionAction>(this, std::move(question));
    if (!description.isEmpty())
        action->SetDescription(description);
    mUndoState->DoAction(std::move(action));
}

void MainWindow::UpdateDataViews()
{
    if (!mQuiz)
        return;
    const std::shared_ptr<Question> question = GetCurrentQuestion();
    if (question && question->mAnswer)
        mEditorPane->SwitchToPanel(question->mAnswer->mType);
    mEditorPane->UpdateUI(question);
    mQList->UpdateUI();
    UpdateMultiMediaViewer();
}

void MainWindow::UpdateQuestionList()
{
    mQList->UpdateCurrentRow();
}

void MainWindow::NavigatorMoveToAbsolute(int index)
{
    mRecordNavigatorPane->MoveToAbsolute(index);
}

void MainWindow::NavigatorUpdateEnabledState()
{
    mRecordNavigatorPane->UpdateEnabledState();
}

Globals::AnswerType MainWindow::EditorPaneCurrentAnswerType()
{
    return mEditorPane->GetCurrentAnswerType();
}

void MainWindow::NoteKeys()
{
    // The window's own focus, also while another window is in front; the menu bar only borrows it.
    QWidget* keys = focusWidget();
    mKeysBeforeStep = !keys || qobject_cast<QMenuBar*>(keys) ? mFocusControl.data() : keys;
    if (auto* field = qobject_cast<UberEditField*>(mKeysBeforeStep.data())) {
        mSelStartBeforeStep = field->SelStart();
        mSelLengthBeforeStep = field->SelLength();
        mTextBeforeStep = field->document()->toRawText();
    }
    mQuestionBeforeStep = GetCurrentQuestion();
}

void MainWindow::ReturnKeys(const StepKeys& step)
{
    QWidget* const before = std::exchange(mKeysBeforeStep, nullptr);
    const std::shared_ptr<Question> shownBefore = std::exchange(mQuestionBeforeStep, nullptr);
    const bool sameQuestion = shownBefore == GetCurrentQuestion();
    if (step.changeHasKeys)
        return;
    // An option's cell belongs to its list, whose refill reopens the cell or holds the keys.
    QWidget* place = before;
    for (QWidget* holder = before; holder && holder != this; holder = holder->parentWidget()) {
        if (qobject_cast<UberListbox*>(holder))
            place = holder;
    }
    const bool shown = place && place->isVisible() && place->isEnabled();
    // The step showed the question the teacher was in: the keys stay, caret and selection too
    // (a refill of another text, the same words in other styles say, shows it from its start).
    if (shown && sameQuestion) {
        QWidget* focus = focusWidget();
        if (!focus || (focus != place && !place->isAncestorOf(focus)))
            place->setFocus(Qt::OtherFocusReason);
        if (auto* field = qobject_cast<UberEditField*>(place)) {
            // The step may have changed this text (a spelling change undone or redone): caret and
            // selection keep their place in the words, moved by the change where they lay after it.
            const TextChange change(mTextBeforeStep, field->document()->toRawText());
            const int start = change.Carry(mSelStartBeforeStep);
            field->SetSelStart(start);
            field->SetSelLength(change.Carry(mSelStartBeforeStep + mSelLengthBeforeStep) - start);
        }
        return;
    }
    // Its kind changed, the question's text is on another page.
    if (sameQuestion && mEditorPane->CarryKeysFrom(before))
        return;
    // A cut, paste, deletion or move shows the question it brought back or took away in the
    // question list, which keeps the keys: they act there on the question the teacher chose.
    if (place == mQList && shown && step.wholeQuestions) {
        mQList->HoldKeysAfterStep(shownBefore);
        return;
    }
    // Another question is shown: the keys go to its text, where the step changed it, else at its
    // end. Left in a list or a field of the question shown before, they would act on a question
    // the teacher no longer sees, or on one the teacher did not choose.
    GiveKeysToQuestionText(step.place);
}

void MainWindow::GiveKeysToQuestionText(const ChangePlace& place)
{
    UberEditField* text = mEditorPane->GetFieldWithMinorIndex(0);
    if (!text || !text->isVisibleTo(this)) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    const int end = text->document()->characterCount() - 1;
    const int caret = place.field == static_cast<ActionEditField*>(text) ? std::clamp(place.end, 0, end) : end;
    text->TakeFocus();
    text->SetSelStart(caret);
    text->SetSelLength(0);
}

void MainWindow::StoreFocus()
{
    mFocusControl = QApplication::focusWidget() && QApplication::focusWidget()->window() == this
                        ? QApplication::focusWidget()
                        : focusWidget();
}

void MainWindow::FollowFocus(QWidget* now)
{
    // The stored control guards the window's focus against the media viewer, which loads a
    // moment after a refresh and may take it. A control given the focus after the refresh (an
    // undone change's field, a reopened option, the teacher's click) keeps it; the menu bar only
    // borrows it.
    if (mFocusControl && now && now->window() == this && !qobject_cast<QMenuBar*>(now))
        mFocusControl = now;
}

void MainWindow::RestoreFocus()
{
    if (mFocusControl)
        mFocusControl->setFocus(Qt::OtherFocusReason);
}

void MainWindow::ResetFocus()
{
    mEditorPane->ResetFocus();
    StoreFocus();
}

void MainWindow::GoToNextQuestion()
{
    mRecordNavigatorPane->NextButton()->Push();
}

UberEditListener* MainWindow::GetFontStrip()
{
    return mEditorPane ? mEditorPane->GetFontStrip() : nullptr;
}
