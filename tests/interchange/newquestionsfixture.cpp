/*
 * Makes the two dialog runners look for the test's script each time they run and fall back to the
 * base fixture's runner when there is none.
 */
#include "tests/interchange/newquestionsfixture.h"

#include "app/splash.h"

void NewQuestionsFixture::SetUp()
{
    DocWindowFixture::SetUp();
    Splash()->close();
}

NewQuestionsDialogRunners NewQuestionsFixture::NewQuestionsRunners()
{
    NewQuestionsDialogRunners runners = DocWindowFixture::NewQuestionsRunners();
    // Copied into the lambdas, because they outlive this call and the runners themselves are
    // replaced below.
    const NewQuestionsDialogRunners cancel = runners;
    runners.showPairsSheet = [this, cancel](ImportQAPairsDialog& sheet) {
        mPairsScript ? mPairsScript(sheet) : cancel.showPairsSheet(sheet);
    };
    runners.showExtractQuestions = [this, cancel](ExtractQuestionsWindow& dialog) {
        mExtractScript ? mExtractScript(dialog) : cancel.showExtractQuestions(dialog);
    };
    return runners;
}
