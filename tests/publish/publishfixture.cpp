/*
 * Opens the windows under test through their menu commands, after set-up has waited for a leftover
 * reveal to run out. Failed expectations here are recorded without ending the test, so callers
 * must check the returned pointer for null.
 */
#include "tests/publish/publishfixture.h"

#include "app/app.h"
#include "docwindow/mainwindow.h"
#include "docwindow/savemodule.h"
#include "publish/emaildecrypt.h"
#include "publish/makequizdialog.h"

#include <QTest>
#include <QTimer>

void PublishFixture::SetUp()
{
    DocWindowFixture::SetUp();
    SaveModule::ResetNoPlayerMessageForTesting();
    // A reveal asked for by an earlier test of this process runs out first.
    EXPECT_TRUE(QTest::qWaitFor([] { return !RevealPending(); }, 3000));
}

MakeQuizDialog* PublishFixture::OpenMakeQuiz(MainWindow* window)
{
    App().BringToFront(window);
    EXPECT_TRUE(Choose("FileMakeQuiz"));
    // A dialog closed before may still wait for its deletion.
    for (MakeQuizDialog* dialog : window->findChildren<MakeQuizDialog*>()) {
        if (dialog->isVisible())
            return dialog;
    }
    ADD_FAILURE() << "no Make Quiz dialog shown";
    return nullptr;
}

EmailDecrypt* PublishFixture::OpenResultsWindow()
{
    EXPECT_TRUE(Choose("FileDecipherEmail"));
    // Null when the top document window is of another type, or when there is none.
    auto* window = qobject_cast<EmailDecrypt*>(App().GetTopDocumentWindow());
    EXPECT_TRUE(window);
    if (window) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
}

bool PublishFixture::RevealPending()
{
    // The timer is recognised only by its traits: single-shot, 100 ms and running. If the
    // application's interval changed, this would return false and the wait in SetUp would end at
    // once.
    for (QTimer* timer : App().findChildren<QTimer*>()) {
        if (timer->isSingleShot() && timer->interval() == 100 && timer->isActive())
            return true;
    }
    return false;
}
