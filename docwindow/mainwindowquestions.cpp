// The document window's current question, insertion, deletion and refresh.
#include "docwindow/mainwindow.h"

#include "controls/systembeep.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/questionlist.h"
#include "docwindow/recordnavigator.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "markup/stylerun.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"
#include "undo/actionwindow.h"
#include "undo/deletequestionaction.h"
#include "undo/newquestionaction.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QMenuBar>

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

void MainWindow::GiveKeysTo(ChangeHolder holder)
{
    bool taken = false;
    if (holder != ChangeHolder::QuestionList) {
        taken = mEditorPane->GiveKeysTo(holder);
    } else if (mQList->isEnabled()) {
        mQList->setFocus(Qt::OtherFocusReason);
        taken = true;
    }
    // Nothing shown holds the change: the window keeps the keys, and typing changes nothing.
    if (!taken)
        setFocus(Qt::OtherFocusReason);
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
