#include "foundation/eventsuppressor.h"
#include "tests/support/fakeapp.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A window holding a container holding a group box holding a field.
struct WindowTree
{
    QWidget window;
    QWidget* container = new QWidget(&window);
    QGroupBox* group = new QGroupBox(container);
    QLineEdit* field = new QLineEdit(group);
};

} // namespace

TEST(EventSuppressor, NestedSuppressionsNeedAsManyUnsuppressions)
{
    ScopedFakeApp app;
    EventSuppressor suppressor;
    QLineEdit field;
    suppressor.Suppress(&field);
    suppressor.Suppress(&field);
    suppressor.Unsuppress(&field);
    EXPECT_TRUE(suppressor.AreEventsSuppressed(&field));
    suppressor.Unsuppress(&field);
    EXPECT_FALSE(suppressor.AreEventsSuppressed(&field));
    EXPECT_TRUE(suppressor.IsEmpty());
    EXPECT_TRUE(app->mErrorMessages.isEmpty());
}

TEST(EventSuppressor, SuppressingAWindowSilencesEverythingInsideItOnly)
{
    EventSuppressor suppressor;
    WindowTree first;
    WindowTree second;
    suppressor.Suppress(&first.window);
    EXPECT_TRUE(suppressor.AreEventsSuppressed(first.field));
    EXPECT_TRUE(suppressor.AreEventsSuppressed(first.container));
    EXPECT_FALSE(suppressor.AreEventsSuppressed(second.field));
    suppressor.Unsuppress(&first.window);
    EXPECT_FALSE(suppressor.AreEventsSuppressed(first.field));
}

TEST(EventSuppressor, SuppressingAContainerSilencesItAndItsControls)
{
    EventSuppressor suppressor;
    WindowTree tree;
    suppressor.Suppress(tree.container);
    EXPECT_TRUE(suppressor.AreEventsSuppressed(tree.container));
    EXPECT_TRUE(suppressor.AreEventsSuppressed(tree.field));
    EXPECT_FALSE(suppressor.AreEventsSuppressed(&tree.window));
    suppressor.Unsuppress(tree.container);
}

TEST(EventSuppressor, TheApplicationObjectSilencesEveryWindow)
{
    EventSuppressor suppressor;
    WindowTree tree;
    suppressor.Suppress(qApp);
    EXPECT_TRUE(suppressor.AreEventsSuppressed(tree.field));
    suppressor.Unsuppress(qApp);
    EXPECT_FALSE(suppressor.AreEventsSuppressed(tree.field));
}

TEST(EventSuppressor, NothingAndStrangersAreNotSuppressed)
{
    EventSuppressor suppressor;
    QObject stranger;
    EXPECT_FALSE(suppressor.AreEventsSuppressed(nullptr));
    EXPECT_FALSE(suppressor.AreEventsSuppressed(&stranger));
}

TEST(EventSuppressor, UnsuppressingWhatWasNeverSuppressedReportsOnceAndChangesNothing)
{
    ScopedFakeApp app;
    EventSuppressor suppressor;
    QLineEdit field;
    QLineEdit other;
    suppressor.Suppress(&other);
    suppressor.Unsuppress(&field);
    ASSERT_EQ(app->mErrorMessages.size(), 1);
    EXPECT_TRUE(app->mErrorMessages[0].endsWith(u"\nES-US-NO-KEY"_s));
    EXPECT_TRUE(suppressor.AreEventsSuppressed(&other));
    suppressor.Unsuppress(&other);
}

TEST(EventSuppressor, ADestroyedObjectLeavesNoCountBehind)
{
    EventSuppressor suppressor;
    auto* field = new QLineEdit;
    suppressor.Suppress(field);
    delete field;
    EXPECT_TRUE(suppressor.IsEmpty());
}
