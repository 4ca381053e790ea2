#include "foundation/dialogservice.h"
#include "foundation/msgbox.h"
#include "foundation/systemcalls.h"
#include "tests/support/scripteddialogservice.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Headless engines and tests without a script must never wait on a dialog: until a service is
// registered, notes are acknowledged, questions declined and every other dialog cancelled.
TEST(Dialogs, WithoutARegisteredServiceNothingBlocksAndQuestionsAreDeclined)
{
    MsgBox(u"A note nobody reads"_s);
    EXPECT_FALSE(Globals::ConfirmAction(u"Delete everything?"_s, QString(), QString(), QString()));

    DialogService::Message note;
    note.message = u"Done."_s;
    EXPECT_EQ(Dialogs().ShowMessage(note), DialogService::Button::Action);
    EXPECT_TRUE(Dialogs().GetOpenFileName(u"Open"_s, QString(), {}).isEmpty());
    EXPECT_TRUE(Dialogs().GetSaveFileName(u"Save"_s, u"/tmp/quiz.vtd"_s, {}).isEmpty());
    EXPECT_TRUE(Dialogs().GetExistingFolder(u"Folder"_s, QString()).isEmpty());
}

TEST(Dialogs, RegisteringAServiceAndUnregisteringIt)
{
    {
        ScriptedDialogService scripted;
        EXPECT_EQ(&Dialogs(), &scripted);
        scripted.mButtonAnswers.enqueue(DialogService::Button::Action);
        EXPECT_TRUE(Globals::ConfirmAction(u"Go?"_s, QString(), QString(), QString()));
        EXPECT_EQ(scripted.mShownMessages.size(), 1);
    }
    // The script is gone with its service; the stand-in declines again.
    EXPECT_FALSE(Globals::ConfirmAction(u"Go?"_s, QString(), QString(), QString()));
}
