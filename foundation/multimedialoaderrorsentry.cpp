#include "foundation/multimedialoaderrorsentry.h"

#include "foundation/globals.h"
#include "foundation/msgbox.h"
#include "foundation/questioncounter.h"

MultiMediaLoadErrorSentry::MultiMediaLoadErrorSentry(const QuestionCounter* quiz)
    : mQuiz(quiz)
{
}

void MultiMediaLoadErrorSentry::RecordError(ErrorHandler::ErrorType type)
{
    ErrorListenerSentry::RecordError(type);
    // Questions join the quiz after their element is read, so count + 1 is the one being read.
    mErrorInQuestionNumber = (mQuiz ? mQuiz->GetQuestionCount() : 0) + 1;
}

void MultiMediaLoadErrorSentry::ErrorOccurred(ErrorHandler::ErrorType type)
{
    if (type != ErrorHandler::ErrorType::MediaIndexOutOfRange)
        return;
    QString text = QStringLiteral("The multimedia data for question/item #<qNum> could not be loaded because "
                                  "this quiz is partially corrupt.  You will need to manually re-assign it.");
    text.replace(QStringLiteral("<qNum>"), Globals::IntStr(mErrorInQuestionNumber));
    MsgBox(text);
}
