#pragma once

#include "foundation/dialogservice.h"
#include "markup/tea.h"
#include "tests/support/fakeapp.h"
#include "tests/support/scripteddialogservice.h"

#include <gtest/gtest.h>

// A test of the cipher or of what reads it, run with a scripted dialog service: the first one runs
// the cipher's self test, and neither it nor anything else may show a message box.
class CipherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDialogs(&mDialogs);
        TEA::SetMaxDecipherKeyLengthAllowed(2);
    }
    void TearDown() override
    {
        EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
        SetDialogs(nullptr);
    }

    ScopedFakeApp mApp;
    ScriptedDialogService mDialogs;
};
