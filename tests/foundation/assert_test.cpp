#include "foundation/globals.h"
#include "tests/support/fakeapp.h"

#include <gtest/gtest.h>

TEST(Assert, TrueConditionShowsNothing)
{
    ScopedFakeApp app;
    EXPECT_TRUE(Globals::Assert(true, QStringLiteral("ES-US-NO-KEY")));
    EXPECT_TRUE(app->mErrorMessages.isEmpty());
}

TEST(Assert, FalseConditionShowsBoxOnceWithMessageOnItsOwnLine)
{
    ScopedFakeApp app;
    EXPECT_FALSE(Globals::Assert(false, QStringLiteral("a <b> & c")));
    ASSERT_EQ(app->mErrorMessages.size(), 1);
    EXPECT_TRUE(app->mErrorMessages[0].endsWith(QStringLiteral("Failed Assertion: \na <b> & c")));
    EXPECT_TRUE(app->mErrorMessages[0].startsWith(QStringLiteral("Internal Error: Please send an email to ")));
}
