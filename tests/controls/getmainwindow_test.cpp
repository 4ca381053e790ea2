#include "controls/getmainwindow.h"

#include "tests/support/appfixture.h"
#include "tests/controls/fakecontrolswindow.h"

#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>

namespace {

class GetMainWindowTest : public AppFixture
{
protected:
    int AssertionBoxes() const
    {
        int boxes = 0;
        for (const QString& message : MessagesShown())
            boxes += message.contains(QStringLiteral("Failed Assertion: ")) ? 1 : 0;
        return boxes;
    }
};

TEST_F(GetMainWindowTest, ControlsAtAnyDepthFindTheirWindow)
{
    FakeControlsWindow window;
    auto* direct = new QLineEdit(window.centralWidget());
    auto* container = new QFrame(window.centralWidget());
    // A field in an editor page in the editor pane: three levels under the window's content.
    auto* pane = new QFrame(window.centralWidget());
    auto* page = new QFrame(pane);
    auto* field = new QLineEdit(page);

    ControlsWindow* expected = &window;
    EXPECT_EQ(GetMainWindow(direct), expected);
    EXPECT_EQ(GetMainWindow(container), expected);
    EXPECT_EQ(GetMainWindow(field), expected);
    EXPECT_EQ(GetMainWindow(field), expected) << "the cached answer";
    EXPECT_EQ(AssertionBoxes(), 0);
}

TEST_F(GetMainWindowTest, TheWindowItselfAndNonControlsAreAssertionFailures)
{
    FakeControlsWindow window;
    QObject plain;
    struct Case { const char* name; const QObject* object; };
    const Case cases[] = {{"the window", &window}, {"a plain object", &plain}, {"nothing", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDialogs.mShownMessages.clear();
        EXPECT_EQ(GetMainWindow(c.object), nullptr);
        EXPECT_EQ(AssertionBoxes(), 1);
        ASSERT_EQ(MessagesShown().size(), 1);
        EXPECT_TRUE(MessagesShown().first().endsWith(QStringLiteral("GetMainWindow called with invalid object")));
        // Nothing was cached: asking again shows the box again.
        EXPECT_EQ(GetMainWindow(c.object), nullptr);
        EXPECT_EQ(AssertionBoxes(), 2);
    }
}

TEST_F(GetMainWindowTest, AControlInADialogHasNoWindow)
{
    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    EXPECT_EQ(GetMainWindow(field), nullptr);
    EXPECT_EQ(GetMainWindow(field), nullptr);
    EXPECT_EQ(AssertionBoxes(), 0);
}

TEST_F(GetMainWindowTest, ADestroyedWindowIsNeverReturned)
{
    auto first = std::make_unique<FakeControlsWindow>();
    FakeControlsWindow second;
    auto* field = new QLineEdit(first->centralWidget());
    ASSERT_EQ(GetMainWindow(field), static_cast<ControlsWindow*>(first.get()));

    // The field moves on before its first window goes: its cached answer goes with that
    // window and the climb finds where the field is now.
    field->setParent(second.centralWidget());
    first.reset();
    EXPECT_EQ(GetMainWindow(field), static_cast<ControlsWindow*>(&second));

    // A field destroyed with its window leaves no answer that a later control could inherit.
    auto third = std::make_unique<FakeControlsWindow>();
    QPointer<QLineEdit> doomed = new QLineEdit(third->centralWidget());
    ASSERT_EQ(GetMainWindow(doomed), static_cast<ControlsWindow*>(third.get()));
    third.reset();
    EXPECT_TRUE(doomed.isNull());
    QDialog dialog;
    auto* newcomer = new QLineEdit(&dialog);
    EXPECT_EQ(GetMainWindow(newcomer), nullptr);
}

} // namespace
