/*
 * Opens settings windows on a store the test supplies and answers their password questions from a
 * script. InstallHooks places a window maker in the application's hooks; OpenWindow attaches the
 * spy to the store and then goes through that maker, so the hooks must be in place first. TearDown
 * undoes this before the base fixture ends.
 */
#include "tests/settings/settingsfixture.h"

#include "app/apphooks.h"
#include "settings/quizsettingswindow.h"

#include <QLineEdit>
#include <QTest>

QStringList StoreSpy::Keys() const
{
    QStringList keys;
    for (const auto& write : mWrites)
        keys.append(write.first);
    return keys;
}

void SettingsFixture::TearDown()
{
    mStore.RemoveDataListener(&mSpy);
    // A window on the test's own store goes before the store does.
    delete mWindow.data();
    DocWindowFixture::TearDown();
}

void SettingsFixture::InstallHooks()
{
    Hooks().makeQuizSettingsWindow = [this](QuizSettings& settings, WindowParent* parent) {
        return new QuizSettingsWindow(settings, parent, [this](const QString& password, QWidget*) {
            mConfirmRequests.append(password);
            // With no answer queued, dequeue is skipped, as it must not run on an empty queue. A
            // queue holding one false refuses the first request and confirms the next.
            return mConfirmAnswers.isEmpty() || mConfirmAnswers.dequeue();
        });
    };
}

QuizSettingsWindow* SettingsFixture::OpenWindow(QuizSettings& store)
{
    store.AddDataListener(&mSpy);
    mWindow = qobject_cast<QuizSettingsWindow*>(Hooks().makeQuizSettingsWindow(store, &mOpener));
    EXPECT_TRUE(mWindow);
    if (!mWindow)
        return nullptr;
    mWindow->show();
    mWindow->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(mWindow));
    return mWindow;
}

void SettingsFixture::TypeInto(QLineEdit* field, const QString& text)
{
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    // keyClicks sends no key for an empty text, so Backspace has to remove the selection.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

void SettingsFixture::TabOutOf(QWidget* field)
{
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_Tab);
    // The handler runs once the focus has moved.
    QCoreApplication::processEvents();
}
