#pragma once

#include "foundation/errorlistenersentry.h"

class QuestionCounter;

// Guards the reading of a quiz; names the last question whose media index was broken, and tells
// why media files could not be copied into the temporary folder, or why that folder could not be
// made (never as a damaged quiz), and which media links were not followed.
class MultiMediaLoadErrorSentry final : public ErrorListenerSentry
{
public:
    // The quiz must outlive the sentry (not owned).
    explicit MultiMediaLoadErrorSentry(const QuestionCounter* quiz);

    // Also notes the 1-based number of the question being read, except for a failed copy.
    void RecordError(ErrorHandler::ErrorType type) override;

    const QuestionCounter* mQuiz = nullptr;
    int mErrorInQuestionNumber = 0;

protected:
    void ErrorOccurred(ErrorHandler::ErrorType type) override;

private:
    bool mTempFolderNotMade = false;
};
