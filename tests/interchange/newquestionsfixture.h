#pragma once

#include "tests/support/docwindowfixture.h"

#include <functional>

class ExtractQuestionsWindow;
class ImportQAPairsDialog;

// Runs of the whole application whose pairs import sheet and Make a New Quiz dialog run the
// test's scripts instead of waiting; without a script they are cancelled.
class NewQuestionsFixture : public DocWindowFixture
{
protected:
    // The start-up splash is closed, so that the document windows are in front.
    void SetUp() override;
    NewQuestionsDialogRunners NewQuestionsRunners() override;

    std::function<void(ImportQAPairsDialog&)> mPairsScript;
    std::function<void(ExtractQuestionsWindow&)> mExtractScript;
};
