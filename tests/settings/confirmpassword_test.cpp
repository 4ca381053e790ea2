// The password confirmation dialog: only OK with the same text confirms.
#include "tests/settings/settingsfixture.h"

#include "controls/actioncancelbuttons.h"
#include "controls/uberpasswordfield.h"
#include "settings/confirmpassworddialog.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Opens the dialog without blocking, so that a test can type, click and read its state. The caller
// owns the dialog through the unique_ptr and destroys it at the end of the test or loop round.
// ShowModal does block, so the last test answers it from a timer instead of using Open.
class ConfirmPasswordTest : public SettingsFixture
{
protected:
    std::unique_ptr<ConfirmPasswordDialog> Open(const QString& password)
    {
        auto dialog = std::make_unique<ConfirmPasswordDialog>(password);
        // Unlike exec(), open() returns at once and leaves the test in control.
        dialog->open();
        // Keyboard focus belongs to the active window, so hasFocus() can be relied on only after
        // this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }
};

TEST_F(ConfirmPasswordTest, SamePasswordAndReturnConfirms)
{
    auto dialog = Open(u"Secret"_s);
    EXPECT_EQ(dialog->windowTitle(), u"Confirm Password"_s);
    EXPECT_EQ(dialog->size(), QSize(429, 193));
    EXPECT_TRUE(dialog->ConfirmPasswordField()->hasFocus());
    EXPECT_EQ(dialog->ConfirmPasswordField()->echoMode(), QLineEdit::Password);
    QTest::keyClicks(dialog->ConfirmPasswordField(), u"Secret"_s);
    QTest::keyClick(dialog->ConfirmPasswordField(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(ConfirmPasswordTest, MismatchIsToldAndTheTypedTextSelected)
{
    // Three near misses: another letter case, nothing typed, and a trailing space. The comparison
    // is exact, without case folding or trimming.
    for (const QString& typed : {u"secret"_s, u""_s, u"Secret "_s}) {
        SCOPED_TRACE(typed.toStdString());
        mDialogs.mShownMessages.clear();
        auto dialog = Open(u"Secret"_s);
        QTest::keyClicks(dialog->ConfirmPasswordField(), typed);
        dialog->ActionCancelButtons1()->ActionButton()->click();
        ASSERT_EQ(MessagesShown(), QStringList{u"The password does not match.\n\nThis password must match the "
                                               "\"Encryption Password\" given in the quiz settings."_s});
        EXPECT_TRUE(dialog->isVisible());
        // With the whole wrong text selected, the next key replaces it. For the empty entry the
        // selection is empty too.
        EXPECT_EQ(dialog->ConfirmPasswordField()->selectedText(), typed);
    }
}

TEST_F(ConfirmPasswordTest, CancelEscapeAndTheCloseBoxAllRefuse)
{
    const std::function<void(ConfirmPasswordDialog&)> ways[] = {
        [](ConfirmPasswordDialog& d) { d.ActionCancelButtons1()->CancelButton()->click(); },
        [](ConfirmPasswordDialog& d) { QTest::keyClick(d.ConfirmPasswordField(), Qt::Key_Escape); },
        [](ConfirmPasswordDialog& d) { d.close(); },
    };
    for (const auto& way : ways) {
        auto dialog = Open(u"Secret"_s);
        // Even after the right text was typed and a mismatch was told before.
        dialog->ActionCancelButtons1()->ActionButton()->click();
        // The OK click above met an empty field, so these keys give exactly the right password. It
        // still must not count until it is confirmed.
        QTest::keyClicks(dialog->ConfirmPasswordField(), u"Secret"_s);
        way(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
}

TEST_F(ConfirmPasswordTest, ShowModalAnswersForEachNewDialog)
{
    // Each run starts on an empty, focused field; the first is answered, the second cancelled.
    QStringList seen;
    // ShowModal runs its own event loop until the dialog is finished, so the answer is queued
    // before the call and the zero timer fires inside that loop.
    const auto answer = [&seen](bool confirm) {
        // The flag is captured by value because the outer call has returned by the time the timer
        // fires, while the list outlives both runs.
        QTimer::singleShot(0, [&seen, confirm] {
            auto* dialog = qobject_cast<ConfirmPasswordDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen.append(dialog->ConfirmPasswordField()->text());
            if (confirm) {
                QTest::keyClicks(dialog->ConfirmPasswordField(), u"Secret"_s);
                QTest::keyClick(dialog->ConfirmPasswordField(), Qt::Key_Return);
            } else {
                dialog->ActionCancelButtons1()->CancelButton()->click();
            }
        });
    };
    answer(true);
    EXPECT_TRUE(ConfirmPasswordDialog::ShowModal(u"Secret"_s));
    answer(false);
    EXPECT_FALSE(ConfirmPasswordDialog::ShowModal(u"Secret"_s));
    // Two empty entries prove that the password typed into the first dialog does not turn up in
    // the second.
    EXPECT_EQ(seen, (QStringList{QString(), QString()}));
}

} // namespace
