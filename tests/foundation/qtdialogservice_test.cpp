#include "foundation/qtdialogservice.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Answers the next modal box: records its buttons and its default button, then always closes it,
// pressing the button captioned answer (or rejecting the box when it has none). Nothing in here
// can stop the closing, so a failed check never leaves the test stuck in the box's event loop.
class ModalBoxAnswerer
{
public:
    explicit ModalBoxAnswerer(const QString& answer) : mAnswer(answer)
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { AnswerIfShown(); });
        mPoll.start(10);
    }

    bool mShown = false;
    QStringList mButtons;
    QString mDefaultButton;  // empty: no button is the default
    bool mAnyButtonMarkedDefault = false;

private:
    void AnswerIfShown()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        mPoll.stop();
        mShown = true;
        QAbstractButton* answer = nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->defaultButton())
                mDefaultButton = box->defaultButton()->text();
            for (QAbstractButton* button : box->buttons()) {
                mButtons.append(button->text());
                if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault())
                    mAnyButtonMarkedDefault = true;
                if (button->text() == mAnswer)
                    answer = button;
            }
        }
        if (answer)
            answer->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QString mAnswer;
    QTimer mPoll;
};

} // namespace

TEST(QtDialogService, MessageBoxButtonsDefaultsAndAnswers)
{
    struct Case
    {
        const char* name;
        DialogService::Message message;
        QString press;
        QStringList buttons;
        QString defaultButton;
        DialogService::Button expected;
    };
    auto message = [](QString action, QString cancel, QString alternate, bool noDefault) {
        DialogService::Message m;
        m.title = u"Veltrane"_s;
        m.message = u"Message"_s;
        m.actionCaption = action;
        m.cancelCaption = cancel;
        m.alternateCaption = alternate;
        m.noDefaultButton = noDefault;
        return m;
    };
    DialogService::Message cancelFirst = message(u"Decrypt"_s, u"Cancel"_s, {}, false);
    cancelFirst.cancelIsDefault = true;
    const Case cases[] = {
        {"question before replacing: no default button", message(u"Replace"_s, u"Cancel"_s, {}, true),
         u"Cancel"_s, {u"Replace"_s, u"Cancel"_s}, QString(), DialogService::Button::Cancel},
        {"three buttons: the action is the default", message(u"Save"_s, u"Cancel"_s, u"Don't Save"_s, false),
         u"Don't Save"_s, {u"Save"_s, u"Cancel"_s, u"Don't Save"_s}, u"Save"_s, DialogService::Button::Alternate},
        {"plain note: OK", message({}, {}, {}, false), u"OK"_s, {u"OK"_s}, u"OK"_s,
         DialogService::Button::Action},
        {"safe answer first: Cancel is the default", cancelFirst, u"Decrypt"_s, {u"Decrypt"_s, u"Cancel"_s},
         u"Cancel"_s, DialogService::Button::Action},
    };
    QtDialogService dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalBoxAnswerer answerer(c.press);
        const DialogService::Button pressed = dialogs.ShowMessage(c.message, nullptr);
        ASSERT_TRUE(answerer.mShown);
        EXPECT_EQ(pressed, c.expected);
        QStringList buttons = answerer.mButtons;
        buttons.sort();
        QStringList expectedButtons = c.buttons;
        expectedButtons.sort();
        EXPECT_EQ(buttons, expectedButtons);
        EXPECT_EQ(answerer.mDefaultButton, c.defaultButton);
        EXPECT_EQ(answerer.mAnyButtonMarkedDefault, !c.defaultButton.isEmpty());
    }
}
