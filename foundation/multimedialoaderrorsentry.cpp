#include "foundation/multimedialoaderrorsentry.h"

#include "foundation/appinfo.h"
#include "foundation/globals.h"
#include "foundation/msgbox.h"
#include "foundation/questioncounter.h"

using namespace Qt::StringLiterals;
using ErrorHandler::ErrorType;

MultiMediaLoadErrorSentry::MultiMediaLoadErrorSentry(const QuestionCounter* quiz)
    : mQuiz(quiz)
{
}

void MultiMediaLoadErrorSentry::RecordError(ErrorType type)
{
    // A failed copy, kept in the failure, and a link not followed, kept in the list, do not hide
    // a damaged document seen before them.
    if (type == ErrorType::MediaNotCopied || type == ErrorType::TempFolderNotMade
        || type == ErrorType::MediaLinkRefused) {
        mTempFolderNotMade = mTempFolderNotMade || type == ErrorType::TempFolderNotMade;
        if (mErrorType == ErrorType::None)
            ErrorListenerSentry::RecordError(type);
        return;
    }
    ErrorListenerSentry::RecordError(type);
    // Questions join the quiz after their element is read, so count + 1 is the one being read.
    mErrorInQuestionNumber = (mQuiz ? mQuiz->GetQuestionCount() : 0) + 1;
}

void MultiMediaLoadErrorSentry::ErrorOccurred(ErrorType type)
{
    if (mFailure.Failed() && mTempFolderNotMade)
        MsgBox(u"The temporary folder for the multimedia data of this quiz could not be made: "_s + mFailure.Describe()
               + u". The multimedia data is not shown, but the quiz keeps it: saving takes it from the package."_s);
    else if (mFailure.Failed())
        MsgBox(u"Some multimedia data of this quiz could not be copied into the temporary folder: "_s
               + mFailure.Describe()
               + u". It is not shown, but the quiz keeps it: saving takes it from the package."_s);
    if (!mRefusedLinks.isEmpty()) {
        QStringList links;
        for (const QString& link : mRefusedLinks)
            links.append(FileFailure::Quoted(link));
        const QString last = links.takeLast();
        const bool one = links.isEmpty();
        MsgBox(u"The multimedia data at "_s + (one ? last : links.join(u", "_s) + u" and "_s + last)
               + (one ? u" is not shown: it is a symbolic link"_s : u" is not shown: they are symbolic links"_s)
               + u", and "_s + AppInfo::ProductName()
               + u" follows no link in a project. Saving leaves that data out of the project."_s);
    }
    if (type != ErrorType::MediaIndexOutOfRange)
        return;
    QString text = QStringLiteral("The multimedia data for question/item #<qNum> could not be loaded because "
                                  "this quiz is partially corrupt.  You will need to manually re-assign it.");
    text.replace(QStringLiteral("<qNum>"), Globals::IntStr(mErrorInQuestionNumber));
    MsgBox(text);
}
