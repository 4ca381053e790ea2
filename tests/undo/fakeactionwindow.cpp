#include "tests/undo/fakeactionwindow.h"

#include "model/quiz.h"

void FakeActionWindow::NavigatorMoveToAbsolute(int index)
{
    mCalls.append(QStringLiteral("move %1").arg(index));
    if (mQuiz)
        mQuiz->MoveToQuestionAbsolute(index);
}

bool FakeActionWindow::HandlePageMargins()
{
    ++mMarginsDialogsShown;
    if (!mDialogPageSetup)
        return false;
    Act_SetPageSetup(mDialogPrinterSetup, mDialogPageSetup);
    return true;
}
