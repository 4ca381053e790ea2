#include "foundation/qtdialogservice.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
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
    QString mTitle;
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
        mTitle = modal->windowTitle();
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

// Types keys into the next modal box, each once the one before has settled (a key that presses
// a button holds it down for a moment before the click), then closes the box when it is still up.
class ModalBoxTyper
{
public:
    explicit ModalBoxTyper(QList<QKeyCombination> keys) : mKeys(std::move(keys))
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { TypeIfSettled(); });
        mPoll.start(10);
    }

    bool mClosedByTheKeys = true;

private:
    void TypeIfSettled()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* button : box->buttons()) {
            if (button->isDown())
                return;
        }
        if (mNext < mKeys.size()) {
            const QKeyCombination key = mKeys.at(mNext++);
            QWidget* focus = box->focusWidget();
            QTest::keyClick(focus ? focus : box, key.key(), key.keyboardModifiers());
            return;
        }
        mPoll.stop();
        mClosedByTheKeys = false;
        box->reject();
    }

    QList<QKeyCombination> mKeys;
    qsizetype mNext = 0;
    QTimer mPoll;
};

// Acts once on the next file dialog, recording where it started; a dialog still open after
// that is rejected, so a dialog that did not take the action never leaves the test waiting.
class FileDialogAnswerer
{
public:
    explicit FileDialogAnswerer(std::function<void(QFileDialog*)> act) : mAct(std::move(act))
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { AnswerIfShown(); });
        mPoll.start(10);
    }

    QString mStartFolder;
    QString mStartName;

private:
    void AnswerIfShown()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (mActed) {
            mPoll.stop();
            dialog->reject();
            return;
        }
        mActed = true;
        mStartFolder = dialog->directory().absolutePath();
        const QStringList selected = dialog->selectedFiles();
        mStartName = selected.isEmpty() ? QString() : QFileInfo(selected.first()).fileName();
        mAct(dialog);
    }

    std::function<void(QFileDialog*)> mAct;
    bool mActed = false;
    QTimer mPoll;
};

// Presses the dialog's Open or Save button (QFileDialog keeps its accept protected).
void PressAccept(QFileDialog* dialog)
{
    static_cast<QDialog*>(dialog)->accept();
}

// Types the text into the dialog's name field in place of what it holds.
void TypeName(QFileDialog* dialog, const QString& text)
{
    auto* field = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
    ASSERT_TRUE(field);
    field->clear();
    QTest::keyClicks(field, text);
}

// A home folder of its own, with a documents folder, for the length of one test.
class TemporaryHome
{
public:
    TemporaryHome() : mOldHome(qgetenv("HOME")), mOldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", mHome.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        QDir(mHome.path()).mkpath(u"Documents"_s);
    }
    ~TemporaryHome()
    {
        qputenv("HOME", mOldHome);
        if (mOldConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", mOldConfig);
    }
    QString Path(const QString& relative) const { return QDir(mHome.path()).filePath(relative); }

private:
    QTemporaryDir mHome;
    QByteArray mOldHome;
    QByteArray mOldConfig;
};

} // namespace

TEST(QtDialogService, AMessageWithoutATitleIsTitledWithTheProduct)
{
    QtDialogService dialogs;
    ModalBoxAnswerer answerer(u"Save"_s);
    DialogService::Message question;
    question.message = u"Do you want to save changes to the document before closing?"_s;
    question.actionCaption = u"Save"_s;
    dialogs.ShowMessage(question, nullptr);
    ASSERT_TRUE(answerer.mShown);
    EXPECT_EQ(answerer.mTitle, u"Veltrane"_s);
}

// A notice comes while the user may be typing elsewhere: it returns at once, blocks no window
// and asks the window manager not to activate it; OK closes it for good.
TEST(QtDialogService, ANoticeTakesNeitherTheKeysNorTheEventLoop)
{
    QtDialogService dialogs;
    DialogService::Message notice;
    notice.message = u"The folder could not be opened."_s;
    notice.explanation = u"No program of this desktop opened it. You can open it by hand: /tmp/web"_s;
    dialogs.ShowNotice(notice, nullptr);

    QMessageBox* box = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* shown = qobject_cast<QMessageBox*>(window); shown && shown->isVisible())
            box = shown;
    }
    ASSERT_TRUE(box);
    QPointer<QMessageBox> guard(box);
    EXPECT_EQ(box->windowTitle(), u"Veltrane"_s);
    EXPECT_EQ(box->text(), notice.message);
    EXPECT_EQ(box->informativeText(), notice.explanation);
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_TRUE(box->testAttribute(Qt::WA_ShowWithoutActivating));
    ASSERT_EQ(box->buttons().size(), 1);
    box->buttons().first()->click();
    EXPECT_FALSE(box->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

// A notice that answers the user's command takes the keys: Return or Escape closes it, and the
// keys go back to the field over which it stood, where the user was.
TEST(QtDialogService, ANoticeThatTakesTheKeysGivesThemBackWhenClosed)
{
    QtDialogService dialogs;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(int(key));
        QLineEdit field;
        field.show();
        field.activateWindow();
        field.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &field; }, 3000));
        DialogService::Message notice;
        notice.message = u"The folder could not be opened."_s;
        notice.takesKeys = true;
        dialogs.ShowNotice(notice, &field);

        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeWindow()); }, 3000));
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
        EXPECT_FALSE(box->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_FALSE(QApplication::activeModalWidget());
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 3000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &field; }, 3000));
        EXPECT_EQ(field.text(), QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(QtDialogService, FileDialogsStartInTheDocumentsFolder)
{
    TemporaryHome home;
    QtDialogService dialogs;
    {
        FileDialogAnswerer answerer([](QFileDialog* dialog) { dialog->reject(); });
        EXPECT_EQ(dialogs.GetOpenFileName(u"Open"_s, QString(), {}, nullptr), QString());
        EXPECT_EQ(answerer.mStartFolder, home.Path(u"Documents"_s));
    }
    {
        FileDialogAnswerer answerer(PressAccept);
        EXPECT_EQ(dialogs.GetSaveFileName(u"Save As"_s, u"Untitled Quiz.vtdp"_s, {u"Veltrane Project (*.vtdp)"_s},
                                          nullptr, QString()),
                  home.Path(u"Documents/Untitled Quiz.vtdp"_s));
        EXPECT_EQ(answerer.mStartFolder, home.Path(u"Documents"_s));
        EXPECT_EQ(answerer.mStartName, u"Untitled Quiz.vtdp"_s);
    }
}

TEST(QtDialogService, APackageThatTheFilterNamesIsChosenNotEntered)
{
    TemporaryHome home;
    const QString package = home.Path(u"Documents/Biology.vtdp"_s);
    ASSERT_TRUE(QDir().mkpath(package));
    ASSERT_TRUE(QDir().mkpath(home.Path(u"Documents/Plain"_s)));
    const QStringList filters = {u"Veltrane Documents and Projects (*.vtd *.xml *.vtdp)"_s};
    QtDialogService dialogs;
    const auto choose = [](const QString& name) {
        return [name](QFileDialog* dialog) {
            dialog->selectFile(name);
            PressAccept(dialog);
        };
    };
    {
        FileDialogAnswerer answerer(choose(u"Biology.vtdp"_s));
        EXPECT_EQ(dialogs.GetOpenFileName(u"Open"_s, QString(), filters, nullptr), package);
    }
    {
        // Saving over it by typing its name chooses it too.
        FileDialogAnswerer answerer(PressAccept);
        EXPECT_EQ(dialogs.GetSaveFileName(u"Save As"_s, package, {u"Veltrane Project (*.vtdp)"_s}, nullptr, QString()),
                  package);
    }
    {
        // Any other folder is entered, as before.
        FileDialogAnswerer answerer(choose(u"Plain"_s));
        EXPECT_EQ(dialogs.GetOpenFileName(u"Open"_s, QString(), filters, nullptr), QString());
    }
}

TEST(QtDialogService, AQuotedNameTypedInTheSaveDialogIsTheNameSaved)
{
    TemporaryHome home;
    ASSERT_TRUE(QDir().mkpath(home.Path(u"Class \"B\""_s)));
    ASSERT_TRUE(QDir().mkpath(home.Path(u"Documents/Unit \"1\".vtdp"_s)));
    const QStringList filters = {u"Veltrane Project (*.vtdp)"_s};
    struct Case { const char* what; QString typed; QString saved; };
    const Case kCases[] = {
        {"name", u"Unit 3 \"final\" test"_s, home.Path(u"Documents/Unit 3 \"final\" test"_s)},
        {"full path", home.Path(u"Class \"B\"/Quiz.vtdp"_s), home.Path(u"Class \"B\"/Quiz.vtdp"_s)},
        {"from home", u"~/Class \"B\"/Quiz.vtdp"_s, home.Path(u"Class \"B\"/Quiz.vtdp"_s)},
        {"existing package", u"Unit \"1\".vtdp"_s, home.Path(u"Documents/Unit \"1\".vtdp"_s)},
    };
    QtDialogService dialogs;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FileDialogAnswerer answerer([&c](QFileDialog* dialog) {
            TypeName(dialog, c.typed);
            PressAccept(dialog);
        });
        EXPECT_EQ(dialogs.GetSaveFileName(u"Save As"_s, u"Untitled Quiz.vtdp"_s, filters, nullptr, QString()), c.saved);
    }

    // An existing file of that name is replaced only when the user agrees.
    const QString existing = home.Path(u"Documents/Notes \"old\""_s);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString& answer : {u"&No"_s, u"&Yes"_s}) {
        SCOPED_TRACE(answer.toStdString());
        std::unique_ptr<ModalBoxAnswerer> question;
        FileDialogAnswerer answerer([&](QFileDialog* dialog) {
            TypeName(dialog, u"Notes \"old\""_s);
            question = std::make_unique<ModalBoxAnswerer>(answer);
            PressAccept(dialog);
        });
        const QString saved = dialogs.GetSaveFileName(u"Save As"_s, QString(), {}, nullptr, QString());
        ASSERT_TRUE(question && question->mShown);
        EXPECT_EQ(saved, answer == u"&Yes"_s ? existing : QString());
    }
}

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

// A letter typed alone, meant for the text the user was in, never presses the button that throws
// the work away; its mnemonic with Alt, Escape and Return act as usual.
TEST(QtDialogService, OnlyAltWithTheMnemonicPressesADiscardingButton)
{
    DialogService::Message question;
    question.message = u"Do you want to save changes to the document before closing?"_s;
    question.actionCaption = u"Save"_s;
    question.cancelCaption = u"Cancel"_s;
    question.alternateCaption = u"&Don't Save"_s;
    struct Case
    {
        const char* name;
        QList<QKeyCombination> keys;
        DialogService::Button expected;
        bool closedByTheKeys;
    };
    const Case cases[] = {
        {"d", {Qt::Key_D}, DialogService::Button::Cancel, false},
        {"Shift+D", {Qt::ShiftModifier | Qt::Key_D}, DialogService::Button::Cancel, false},
        {"d, then Alt+D", {Qt::Key_D, Qt::AltModifier | Qt::Key_D}, DialogService::Button::Alternate, true},
        {"Escape", {Qt::Key_Escape}, DialogService::Button::Cancel, true},
        {"Return", {Qt::Key_Return}, DialogService::Button::Action, true},
    };
    QtDialogService dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalBoxTyper typer(c.keys);
        EXPECT_EQ(dialogs.ShowMessage(question, nullptr), c.expected);
        EXPECT_EQ(typer.mClosedByTheKeys, c.closedByTheKeys);
    }
}
