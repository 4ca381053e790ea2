// The internal-error box, its mail link, and the help commands' links.
#include "tests/support/applicationfixture.h"

#include <QTest>

#include "app/app.h"
#include "app/runtimeexception.h"
#include "app/splash.h"
#include "foundation/globals.h"

#include <QTimer>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

// The tests act through App() or a menu item and then read two records the fixture keeps: the
// boxes shown, in mDialogs.mShownMessages, and the links asked for, in mOpenedUrls. No real box or
// mail program takes part.
class ErrorsTest : public ApplicationFixture
{
protected:
    // Decodes the value fully, so a test compares "&" and not "%26". A name the query lacks gives
    // an empty string.
    QString Field(const QUrl& url, const char* name)
    {
        return QUrlQuery(url).queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
    }
};

// The stack follows the code as one "- " line per frame. With no frames the leading "- " remains,
// so the text for OutOfBounds ends in "BOUNDS\n\n- ".
TEST_F(ErrorsTest, TheCodeNamesTheKindAndTheStackListsElevenLines)
{
    using Kind = RuntimeException::Kind;
    const QString request = QStringLiteral(
        "Internal Error: Please send an email to support@veltrane.example describing what happened.  Please also "
        "include the following codes:  APP-UHE-");
    // More frames than the box lists: of frame 0 to frame 19 the expected text keeps the first
    // eleven, frame 0 to frame 10.
    QStringList twenty;
    for (int i = 0; i < 20; ++i)
        twenty.append(QStringLiteral("frame %1").arg(i));
    struct Case { Kind kind; QStringList stack; QString expected; };
    const Case kCases[] = {
        {Kind::NilObject, {u"a"_s, u"b"_s, u"c"_s}, request + u"NIL\n\n- a\n- b\n- c"_s},
        {Kind::StackOverflow, {u"a"_s}, request + u"STACK\n\n- a"_s},
        {Kind::OutOfBounds, {}, request + u"BOUNDS\n\n- "_s},
        {Kind::OutOfMemory, {}, request + u"MEM\n\n- "_s},
        {Kind::Other, twenty, request + u"UNK\n\n- "_s + twenty.mid(0, 11).join(u"\n- "_s)},
    };
    // Shown messages pile up over the cases, so last() is the one that belongs to the current
    // case. The ASSERT before it is needed because last() on an empty list is undefined.
    for (const Case& c : kCases) {
        EXPECT_TRUE(App().Event_UnhandledException(RuntimeException(c.kind, c.stack)));
        ASSERT_FALSE(mDialogs.mShownMessages.isEmpty());
        EXPECT_EQ(mDialogs.mShownMessages.last().message, c.expected);
        EXPECT_EQ(mDialogs.mShownMessages.last().title, QStringLiteral("Veltrane (Linux v2.5.14)"));
        EXPECT_EQ(mDialogs.mShownMessages.last().alternateCaption, QStringLiteral("Report Error"));
    }
    // No button answer was queued, so none of the five boxes led to a mail link.
    EXPECT_TRUE(mOpenedUrls.isEmpty());
}

TEST_F(ErrorsTest, ReportErrorMailsTheWholeMessageIntact)
{
    // Holds the characters that mean something in a link: "&" and "=" part the fields, "#" starts
    // a fragment and "%" an escape. Left unescaped, "&body=y" would be read as a field of its own
    // and "#3" would end the query.
    const QString message = QStringLiteral("Failed & broken #3 at 100%\nsubject=x&body=y\r\nend");
    // Queued before the call, because the box takes its answer while ShowErrorMessageBox runs.
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Alternate);
    App().ShowErrorMessageBox(message);
    ASSERT_EQ(mOpenedUrls.size(), 1);
    const QUrl url = mOpenedUrls[0];
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("support@veltrane.example"));
    // Exactly subject and body: an "&" of the message that got through unescaped would raise the
    // count.
    EXPECT_EQ(QUrlQuery(url).queryItems().size(), 2);
    EXPECT_EQ(Field(url, "subject"), QStringLiteral("Error In Veltrane (Linux v2.5.14)"));
    EXPECT_EQ(Field(url, "body"), message);
}

TEST_F(ErrorsTest, AnExceptionInAnEventHandlerIsReportedAndTheProgramGoesOn)
{
    bool ranAfter = false;
    // Both timers fire from the event loop, the throwing one set first. The second can set
    // ranAfter only if the loop outlives the exception.
    QTimer::singleShot(0, &App(), [] { throw OutOfBoundsException(QStringLiteral("index 7")); });
    QTimer::singleShot(0, &App(), [&ranAfter] { ranAfter = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ranAfter; }, 2000));
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    const QString message = mDialogs.mShownMessages[0].message;
    EXPECT_TRUE(message.contains(QStringLiteral("APP-UHE-BOUNDS\n\n- ")));
    // The stack comes from where it was thrown.
    EXPECT_GT(message.count(QStringLiteral("\n- ")), 1);

    // A standard exception brings no stack of its own, so this message ends at the bare "- ",
    // unlike the one above.
    QTimer::singleShot(0, &App(), [] { throw std::bad_alloc(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return mDialogs.mShownMessages.size() == 2; }, 2000));
    EXPECT_TRUE(mDialogs.mShownMessages[1].message.endsWith(QStringLiteral("APP-UHE-MEM\n\n- ")));
}

TEST_F(ErrorsTest, AFailedAssertionUsesTheSameBox)
{
    // Assert hands back the condition it was given, so a caller can test the result and leave; the
    // failure shows as a box, not as an exception.
    EXPECT_FALSE(Globals::Assert(false, QStringLiteral("Delimited Import has nil main window")));
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.endsWith(
        QStringLiteral("Failed Assertion: \nDelimited Import has nil main window")));
    EXPECT_EQ(mDialogs.mShownMessages[0].title, QStringLiteral("Veltrane (Linux v2.5.14)"));
}

TEST_F(ErrorsTest, HelpCommandsOpenTheirLinks)
{
    // All three commands open a link, but two of them return false, so the result of Choose does
    // not tell whether a link was opened. The list of links does, in the order of the choices.
    EXPECT_FALSE(Choose("HelpSupport"));
    EXPECT_TRUE(Choose("HelpForum"));
    EXPECT_FALSE(Choose("HelpVeltraneHelp"));
    ASSERT_EQ(mOpenedUrls.size(), 3);
    EXPECT_EQ(Field(mOpenedUrls[0], "subject"), QStringLiteral("I need help with Veltrane (Linux v2.5.14)"));
    EXPECT_EQ(mOpenedUrls[1].scheme(), QStringLiteral("https"));
    EXPECT_EQ(mOpenedUrls[2].scheme(), QStringLiteral("https"));
    EXPECT_NE(mOpenedUrls[1], mOpenedUrls[2]);
}

TEST_F(ErrorsTest, AboutTurnsTheSplashIntoTheAboutWindow)
{
    OpenApp();
    // The function Splash() hides the class of the same name, so the type needs the word class in
    // front.
    class Splash* splash = Splash();
    EXPECT_TRUE(splash->AutoHideTimer()->isActive());
    EXPECT_FALSE(Choose("HelpAbout"));
    // The window already on screen is used again. Its timer has to stop, or it would hide the
    // About window by itself.
    EXPECT_EQ(Splash(), splash);
    EXPECT_FALSE(splash->AutoHideTimer()->isActive());
    EXPECT_EQ(splash->height(), 373);
    EXPECT_TRUE(splash->isVisible());
}

TEST_F(ErrorsTest, RevealingAFileWaitsAndKeepsTheLastRequestOnly)
{
    OpenApp();
    const QString first = WriteFile(QStringLiteral("one/a.txt"), "a");
    const QString second = WriteFile(QStringLiteral("two/b.txt"), "b");
    // The two requests come before the event loop runs again, so the second replaces the first
    // while it still waits. Nothing may open until the loop runs.
    App().RevealFileInFinder(first);
    App().RevealFileInFinder(second);
    EXPECT_TRUE(mOpenedUrls.isEmpty());
    // Without a file manager on the bus the folder is opened.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mOpenedUrls.size() == 1; }, 3000));
    EXPECT_EQ(mOpenedUrls[0].toLocalFile(), TempPath(QStringLiteral("two")));
}

} // namespace
