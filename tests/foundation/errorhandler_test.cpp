#include "foundation/errorhandler.h"
#include "foundation/multimedialoaderrorsentry.h"
#include "foundation/pasteerrorsentry.h"
#include "foundation/questioncounter.h"
#include "tests/support/scripteddialogservice.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using ErrorHandler::ErrorType;

namespace {

class GrowingQuiz final : public QuestionCounter
{
public:
    int GetQuestionCount() const override { return mCount; }
    int mCount = 0;
};

// A sentry that only records, to observe what the list delivers.
class RecordingSentry final : public ErrorListenerSentry
{
public:
    void RecordError(ErrorType type) override
    {
        ErrorListenerSentry::RecordError(type);
        ++mRecorded;
    }
    int mRecorded = 0;
};

} // namespace

TEST(ErrorSentry, NothingReportedShowsNothingAndLeavesTheListAsBefore)
{
    ScriptedDialogService dialogs;
    {
        PasteErrorSentry sentry;
        sentry.ManualDestructor();
    }
    RecordingSentry probe;
    ErrorHandler::ReportError(ErrorType::PasteMediaNotCopied);
    EXPECT_EQ(probe.mRecorded, 1);
    probe.ManualDestructor();
    EXPECT_TRUE(dialogs.mShownMessages.isEmpty());
}

TEST(ErrorSentry, PasteWarningIsShownOnceAtTheEnd)
{
    ScriptedDialogService dialogs;
    PasteErrorSentry sentry;
    ErrorHandler::ReportError(ErrorType::PasteMediaNotCopied);
    ErrorHandler::ReportError(ErrorType::PasteMediaNotCopied);
    EXPECT_TRUE(dialogs.mShownMessages.isEmpty());
    sentry.ManualDestructor();
    ASSERT_EQ(dialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(dialogs.mShownMessages[0].message.startsWith(u"Warning Incomplete Paste: "_s));
}

TEST(ErrorSentry, OnlyTheLastTypeDecides)
{
    ScriptedDialogService dialogs;
    PasteErrorSentry sentry;
    ErrorHandler::ReportError(ErrorType::PasteMediaNotCopied);
    ErrorHandler::ReportError(ErrorType::MediaIndexOutOfRange);
    sentry.ManualDestructor();
    EXPECT_TRUE(dialogs.mShownMessages.isEmpty());
}

TEST(ErrorSentry, MediaLoadMessageNamesTheLastBrokenQuestion)
{
    ScriptedDialogService dialogs;
    GrowingQuiz quiz;
    MultiMediaLoadErrorSentry sentry(&quiz);
    for (int question = 1; question <= 6; ++question) {
        if (question == 3 || question == 5)
            ErrorHandler::ReportError(ErrorType::MediaIndexOutOfRange);
        ++quiz.mCount;
    }
    sentry.ManualDestructor();
    ASSERT_EQ(dialogs.mShownMessages.size(), 1);
    EXPECT_EQ(dialogs.mShownMessages[0].message,
              u"The multimedia data for question/item #5 could not be loaded because this quiz is "
              u"partially corrupt.  You will need to manually re-assign it."_s);
}

TEST(ErrorSentry, NestedSentriesBothRecord)
{
    ScriptedDialogService dialogs;
    GrowingQuiz quiz;
    MultiMediaLoadErrorSentry outer(&quiz);
    RecordingSentry inner;
    ErrorHandler::ReportError(ErrorType::MediaIndexOutOfRange);
    inner.ManualDestructor();
    EXPECT_EQ(inner.mRecorded, 1);
    outer.ManualDestructor();
    EXPECT_EQ(dialogs.mShownMessages.size(), 1);
}

TEST(ErrorSentry, AReportWithoutSentriesIsDroppedAndRemovingAStrangerKeepsTheOthers)
{
    ErrorHandler::ReportError(ErrorType::MediaIndexOutOfRange);
    RecordingSentry first;
    RecordingSentry second;
    EXPECT_EQ(first.mErrorType, ErrorType::None) << "a report before registering is not kept for later";

    RecordingSentry stranger;
    stranger.ManualDestructor();
    ErrorHandler::RemoveErrorListener(&stranger);
    ErrorHandler::RemoveErrorListener(nullptr);
    ErrorHandler::ReportError(ErrorType::PasteMediaNotCopied);
    EXPECT_EQ(first.mRecorded, 1);
    EXPECT_EQ(second.mRecorded, 1);
    EXPECT_EQ(stranger.mRecorded, 0);
    second.ManualDestructor();
    first.ManualDestructor();
}

TEST(ErrorSentry, AnExceptionLeavingTheOperationUnregistersTheSentry)
{
    ScriptedDialogService dialogs;
    try {
        PasteErrorSentry sentry;
        throw std::runtime_error("load failed");
    } catch (const std::runtime_error&) {
    }
    RecordingSentry later;
    ErrorHandler::ReportError(ErrorType::PasteMediaNotCopied);
    later.ManualDestructor();
    EXPECT_EQ(later.mRecorded, 1);
    EXPECT_TRUE(dialogs.mShownMessages.isEmpty());
}
