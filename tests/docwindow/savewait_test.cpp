// What the teacher does while a save waits for another copy's lock on its folder: nothing is
// handled inside the save, lost, or given to a box it was not typed into.
#include "tests/support/docwindowfixture.h"

#include "app/app.h"
#include "controls/inputhold.h"
#include "controls/ubereditfield.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/mainwindow.h"
#include "docwindow/questionlist.h"
#include "foundation/folderitemextensions.h"
#include "model/modeltypes.h"
#include "model/quiz.h"
#include "tests/foundation/lockrefusals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

// What the teacher does, as the window system gives it: to the window, which hands it to its
// focus or to the widget under the pointer.
using Input = std::function<void(MainWindow*)>;
using Inputs = std::vector<Input>;

void PostKey(MainWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QCoreApplication::postEvent(window->windowHandle(), new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(window->windowHandle(), new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

Input Typed(const QString& text)
{
    return [text](MainWindow* window) {
        for (const QChar c : text)
            PostKey(window, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, c);
    };
}

Input Pressed(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QString text = key == Qt::Key_Return ? u"\r"_s : key == Qt::Key_Tab ? u"\t"_s : QString();
    return [=](MainWindow* window) { PostKey(window, key, modifiers, text); };
}

// A click on a row of the question list.
Input ClickedRow(int row)
{
    return [row](MainWindow* window) {
        QuestionList* list = window->QList();
        const QPointF at = list->viewport()->mapTo(window, list->visualItemRect(list->topLevelItem(row)).center());
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QCoreApplication::postEvent(window->windowHandle(), new QMouseEvent(type, at, at, window->mapToGlobal(at),
                                                                                Qt::LeftButton, buttons, Qt::NoModifier));
        }
    };
}

// The pointer moved over the window, no button held.
void PointerMoved(MainWindow* window)
{
    const QPointF at(window->width() / 2, window->height() / 2);
    QCoreApplication::postEvent(window->windowHandle(), new QMouseEvent(QEvent::MouseMove, at, at, window->mapToGlobal(at),
                                                                        Qt::NoButton, Qt::NoButton, Qt::NoModifier));
}

// The teacher clicks into another program: a window of its own takes the keys, and then none of
// this program's has them.
void KeysToAnotherProgram()
{
    auto other = std::make_unique<QWindow>();
    other->show();
    other->requestActivate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == other.get(); }, 5000));
    other.reset();
    EXPECT_EQ(QGuiApplication::focusWindow(), nullptr);
}

// Lets the program carry out all it has to do now.
void Settle()
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

// The window manager's close (the title bar's ×), as the window system delivers it while the
// program handles events.
void Closed(MainWindow* window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::instance()->notify(window->windowHandle(), &close);
}

// A key as the window system delivers it.
void KeyDelivered(MainWindow* window, Qt::Key key, const QString& text)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::instance()->notify(window->windowHandle(), &event);
    }
}

void KeyDelivered(MainWindow* window, QChar c)
{
    KeyDelivered(window, Qt::Key(c.toUpper().unicode()), c);
}

void Give(const Inputs& inputs, MainWindow* window)
{
    for (const Input& input : inputs)
        input(window);
}

class SaveWaitTest : public DocWindowFixture
{
protected:
    void TearDown() override
    {
        FolderItemExtensions::SetReplaceWaitForTesting(10000);
        mDialogs.mWhileMessageShown = nullptr;
        mDialogs.mOpenDialog = nullptr;
        DocWindowFixture::TearDown();
    }

    // A window in front, saved in a folder of its own as Quiz.vtdp with three questions, and
    // edited since; the keys go to the end of its first question's text.
    MainWindow* EditedWindow(const QString& folder)
    {
        MainWindow* window = NewWindow();
        AddQuestions(window, {u"One"_s, u"Two"_s, u"Three"_s}, AnswerType::Essay);
        // The welcome window, modal, goes by itself.
        if (!QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10000))
            return nullptr;
        App().BringToFront(window);
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        mDialogs.mPathAnswers.enqueue(TempPath(folder + u"/Quiz"_s));
        if (!QDir().mkpath(TempPath(folder)) || !Choose("FileSaveAs") || window->GetDirtyFlag())
            return nullptr;
        window->QList()->SetListIndex(0);
        UberEditField* field = window->EditorPane()->GetFieldWithMinorIndex(0);
        field->setFocus();
        field->moveCursor(QTextCursor::End);
        // Typed after what an earlier save held, which is handed on first.
        QTest::keyClicks(field, u" edited"_s);
        return QTest::qWaitFor([window] { return window->GetDirtyFlag(); }, 5000) ? window : nullptr;
    }

    // Holds the window's folder by a lock file of another computer: a save there waits for it,
    // then fails and says so.
    bool HoldFolderElsewhere(MainWindow* window)
    {
        mLockFile = QFileInfo(window->GetProjectFolder()).absolutePath() + u"/.vtlock"_s;
        QFile planted(mLockFile);
        return planted.open(QIODevice::WriteOnly) && planted.write(ElsewhereHolderRecord()) > 0;
    }

    // Chooses Save, which waits at most waitMs for the folder's lock; whileWaiting is called once
    // in the wait, a moment after it began.
    void SaveWaiting(int waitMs, const std::function<void()>& whileWaiting)
    {
        int waits = 0;
        FolderItemExtensions::SetReplaceWaitForTesting(waitMs, [&] {
            if (++waits == 2)
                whileWaiting();
        });
        mSaving = true;
        Choose("FileSave");
        mSaving = false;
        FolderItemExtensions::SetReplaceWaitForTesting(10000);
        EXPECT_GE(waits, 2);
    }

    // Shows a real box for the message that the save shows, as the window system does: what was
    // given just before it comes up is given first. What reached the box: its text, and "Return"
    // when a key answered it.
    QString ShowRealBox(MainWindow* window, const Inputs& beforeBox)
    {
        QDialog box(window);
        auto* text = new QLineEdit(&box);
        auto* ok = new QPushButton(u"OK"_s, &box);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
        box.setModal(true);
        Give(beforeBox, window);
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        QCoreApplication::sendPostedEvents();
        const QString reached = text->text() + (box.result() == QDialog::Accepted ? u"Return"_s : QString());
        box.reject();
        return reached;
    }

    // What the teacher sees of a window's work: its questions, the current one, and which of its
    // widgets has the keys.
    static std::string State(const QPointer<MainWindow>& window)
    {
        if (!window || !window->isVisible())
            return "closed";
        const QList<QWidget*> widgets = window->findChildren<QWidget*>();
        QWidget* focus = window->focusWidget();
        const QString focusText = focus ? focus->inputMethodQuery(Qt::ImSurroundingText).toString() : QString();
        const QString state = Texts(*window->GetQuiz()).join(u" | "_s) + u" @"_s
                              + QString::number(window->QList()->ListIndex()) + u" keys to #"_s
                              + QString::number(widgets.indexOf(focus)) + u" \""_s + focusText + u'"';
        return state.toStdString();
    }

    // What a window at rest shows once given the input, one input after the other: what a window
    // whose save waited must end as. The boxes the input brings up get the answers.
    std::string StateAtRest(const QString& folder, const std::vector<Inputs>& inputs, bool inList = false,
                            const QList<DialogService::Button>& answers = {})
    {
        QPointer<MainWindow> resting = EditedWindow(folder);
        EXPECT_TRUE(resting);
        if (!resting)
            return {};
        if (inList)
            resting->QList()->setFocus();
        mDialogs.mButtonAnswers.clear();
        mDialogs.mButtonAnswers.append(answers);
        for (const Inputs& given : inputs)
            Give(given, resting);
        QCoreApplication::sendPostedEvents();
        const std::string state = State(resting);
        Discard(resting);
        return state;
    }

    // Closes the window, if open, without asking, once all held input is handed on.
    static void Discard(const QPointer<MainWindow>& window)
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return !InputHold::IsHolding(); }, 5000));
        if (!window)
            return;
        window->ClearDirtyFlag();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The document window other than this one that has the keys, once one has them.
    static MainWindow* OtherWindowWithTheKeys(const MainWindow* than)
    {
        MainWindow* found = nullptr;
        QTest::qWaitFor([&] {
            found = qobject_cast<MainWindow*>(QApplication::activeWindow());
            return found && found != than;
        }, 5000);
        return found != than ? found : nullptr;
    }

    // Runs a real modal dialog, as a box or the Open dialog runs, whose text field has the keys,
    // until Escape cancels it or 5 s pass: what reached the field.
    static QString RunRealDialog(QWidget* parent)
    {
        QDialog dialog(parent);
        auto* text = new QLineEdit(&dialog);
        dialog.setModal(true);
        QTimer::singleShot(5000, &dialog, &QDialog::reject);
        dialog.exec();
        return text->text();
    }

    QString mLockFile;
    bool mSaving = false;
};

} // namespace

// Keys, clicks and commands given while a save waits, and just before the box it shows after
// the wait, reach the window once the save and its box are over, in their order, where they were
// given: the window ends as a window at rest that got the same input. The box gets none of it.
TEST_F(SaveWaitTest, InputGivenWhileASaveWaitsReachesTheWindowInItsOrderOnceTheSaveIsOver)
{
    struct Case
    {
        const char* name;
        bool inList; // the keys go to the question list
        Inputs inWait;
        Inputs beforeBox;
        QList<DialogService::Button> answers; // of the boxes that the input brings up
    };
    const Case cases[] = {
        {"typing across fields", false, {Typed(u"ab"_s), Pressed(Qt::Key_Tab), Typed(u"cd"_s)},
         {Pressed(Qt::Key_Tab), Typed(u"ef"_s), Pressed(Qt::Key_Tab, Qt::ShiftModifier), Typed(u"g"_s)}, {}},
        {"undo", false, {Typed(u"xyz"_s), Pressed(Qt::Key_Z, Qt::ControlModifier)},
         {Pressed(Qt::Key_Z, Qt::ControlModifier)}, {}},
        {"keys in the question list", true, {Pressed(Qt::Key_Down)}, {Pressed(Qt::Key_Delete)}, {}},
        {"a click, then keys where it went", false, {ClickedRow(2), Pressed(Qt::Key_Up)},
         {Pressed(Qt::Key_Backspace)}, {}},
        {"close with keys before it", false, {Typed(u"q"_s)}, {Pressed(Qt::Key_W, Qt::ControlModifier)},
         {DialogService::Button::Alternate}},
    };
    const auto folder = [](const Case& c, const char* kind) -> QString {
        return QString::fromLatin1(c.name).replace(u' ', u'-') + QLatin1String(kind);
    };
    // Open throughout: closing the last window would quit.
    ASSERT_TRUE(NewWindow());
    // First the same input given to windows at rest, one at a time.
    std::vector<std::string> atRest;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        atRest.push_back(StateAtRest(folder(c, "-resting"), {c.inWait, c.beforeBox}, c.inList, c.answers));
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        QPointer<MainWindow> window = EditedWindow(folder(c, "-saving"));
        ASSERT_TRUE(window);
        ASSERT_TRUE(HoldFolderElsewhere(window));
        if (c.inList)
            window->QList()->setFocus();
        mDialogs.mButtonAnswers.clear();
        mDialogs.mButtonAnswers.append(DialogService::Button::Action);
        mDialogs.mButtonAnswers.append(c.answers);
        QStringList reachedBox;
        mDialogs.mWhileMessageShown = [&](const DialogService::Message&) {
            if (mSaving)
                reachedBox.append(ShowRealBox(window, c.beforeBox));
        };
        SaveWaiting(300, [&] { Give(c.inWait, window); });
        EXPECT_EQ(reachedBox, QStringList{QString()});
        EXPECT_TRUE(QTest::qWaitFor([&] { return State(window) == atRest[i]; }, 5000))
            << State(window) << " rather than " << atRest[i];
        mDialogs.mWhileMessageShown = nullptr;
        QFile::remove(mLockFile);
        Discard(window);
    }
}

// A close of the window or a quit of the run (a logout) asked while a save waits is carried out
// once the save is over, asking then as usual, in a box that takes clicks; not inside the save.
TEST_F(SaveWaitTest, ACloseOrQuitAskedWhileASaveWaitsIsCarriedOutAfterItAskingAsUsual)
{
    // Open throughout: closing the last window would quit.
    ASSERT_TRUE(NewWindow());
    struct Case
    {
        const char* name;
        Input ask;
        DialogService::Button answer;
        bool closes;
    };
    const Case cases[] = {
        {"the window's close", Closed, DialogService::Button::Alternate, true},
        {"a quit", [](MainWindow*) { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); },
         DialogService::Button::Cancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<MainWindow> window = EditedWindow(QString::fromLatin1(c.name).replace(u' ', u'-'));
        ASSERT_TRUE(window);
        ASSERT_TRUE(HoldFolderElsewhere(window));
        mDialogs.mButtonAnswers = {};
        mDialogs.mButtonAnswers.append(DialogService::Button::Action);
        mDialogs.mButtonAnswers.append(c.answer);
        QStringList asked;
        bool clicked = false;
        mDialogs.mWhileMessageShown = [&](const DialogService::Message& message) {
            if (!message.message.contains(u"save changes"_s))
                return;
            asked.append(mSaving ? u"in the save"_s : u"after it"_s);
            QDialog box(window);
            auto* button = new QPushButton(u"Save"_s, &box);
            QObject::connect(button, &QPushButton::clicked, &box, &QDialog::accept);
            box.setModal(true);
            box.show();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
            QTest::mouseClick(button, Qt::LeftButton);
            clicked = box.result() == QDialog::Accepted;
            box.reject();
        };
        SaveWaiting(300, [&] { c.ask(window); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000));
        EXPECT_EQ(asked, QStringList{u"after it"_s});
        EXPECT_TRUE(clicked);
        EXPECT_TRUE(QTest::qWaitFor([&] { return (State(window) == "closed") == c.closes; }, 5000));
        EXPECT_EQ(State(window) == "closed", c.closes);
        mDialogs.mWhileMessageShown = nullptr;
        QFile::remove(mLockFile);
        Discard(window);
    }
}

// Another copy's save lands while this one waits, so this one asks whether to replace it: a Return
// typed in the wait, or just before the question comes up, never answers it. The keys reach the
// text once the question is answered and the save is over, and none of them is saved.
TEST_F(SaveWaitTest, KeysTypedBeforeTheReplaceQuestionNeverAnswerIt)
{
    // Open throughout: closing the last window would quit.
    ASSERT_TRUE(NewWindow());
    const Inputs inWait = {Typed(u"ZZ"_s)};
    const Inputs beforeBox = {Pressed(Qt::Key_Return), Typed(u"YY"_s)};
    const std::string atRest = StateAtRest(u"resting"_s, {inWait, beforeBox});

    QPointer<MainWindow> window = EditedWindow(u"saving"_s);
    ASSERT_TRUE(window);
    ASSERT_TRUE(HoldFolderElsewhere(window));
    const QString quizFile = window->GetProjectFolder() + u"/quiz.xml"_s;
    QStringList reachedBox;
    mDialogs.mWhileMessageShown = [&](const DialogService::Message&) {
        if (mSaving)
            reachedBox.append(ShowRealBox(window, beforeBox));
    };
    mDialogs.mButtonAnswers = {};
    mDialogs.mButtonAnswers.append(DialogService::Button::Action);
    SaveWaiting(10000, [&] {
        Give(inWait, window);
        // The other copy's save lands and lets go of the folder.
        QFile quiz(quizFile);
        ASSERT_TRUE(quiz.open(QIODevice::Append));
        quiz.write("\n");
        quiz.close();
        QFile::remove(mLockFile);
    });
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.MessagesShown().first().contains(u"changed on disk"_s));
    EXPECT_EQ(reachedBox, QStringList{QString()});
    EXPECT_TRUE(QTest::qWaitFor([&] { return State(window) == atRest; }, 5000))
        << State(window) << " rather than " << atRest;
    QFile saved(quizFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.contains("edited") && !text.contains("ZZ") && !text.contains("YY"));
    EXPECT_TRUE(window->GetDirtyFlag());
}

// The window system gives the program none of what the teacher does while a save waits, the
// window manager's close included: it all comes, in its order, as the save stops waiting. A key
// typed before the close reaches the text, the close asks as usual, and the keys typed after the
// close reach its question's box, which came up and took the keys as it would at rest.
TEST_F(SaveWaitTest, KeysAroundACloseKeptByTheWindowSystemReachTheTextAndItsQuestion)
{
    // Open throughout: closing the last window would quit.
    ASSERT_TRUE(NewWindow());
    const std::string atRest = StateAtRest(u"resting"_s, {{Typed(u"B"_s)}});

    QPointer<MainWindow> window = EditedWindow(u"saving"_s);
    ASSERT_TRUE(window);
    ASSERT_TRUE(HoldFolderElsewhere(window));
    const std::function<void()> delivered[] = {
        [&] { KeyDelivered(window, u'B'); },
        [&] { Closed(window); },
        [&] { KeyDelivered(window, u'C'); },
        [&] { KeyDelivered(window, Qt::Key_Escape, QString()); },
    };
    // The wait tells itself over in the status bar.
    QObject::connect(window->statusBar(), &QStatusBar::messageChanged, window, [&](const QString& message) {
        if (message.isEmpty() && mSaving) {
            for (const std::function<void()>& deliver : delivered)
                QMetaObject::invokeMethod(qApp, deliver, Qt::QueuedConnection);
        }
    });
    QStringList asked;
    QStringList reachedBox;
    mDialogs.mWhileMessageShown = [&](const DialogService::Message& message) {
        if (!message.message.contains(u"save changes"_s))
            return;
        asked.append(mSaving ? u"in the save"_s : u"after it"_s);
        reachedBox.append(RunRealDialog(window));
    };
    mDialogs.mButtonAnswers = {};
    mDialogs.mButtonAnswers.append(DialogService::Button::Cancel);
    SaveWaiting(10000, [&] { QFile::remove(mLockFile); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000));
    EXPECT_EQ(asked, QStringList{u"after it"_s});
    EXPECT_EQ(reachedBox, QStringList{u"C"_s});
    EXPECT_TRUE(QTest::qWaitFor([&] { return State(window) == atRest; }, 5000))
        << State(window) << " rather than " << atRest;
    mDialogs.mWhileMessageShown = nullptr;
    Discard(window);
}

// The teacher goes to another program while a save waits: once the save is over, the program does
// not take the keys back, whether input was held or not. What was given in the wait reaches the
// window where it was given once the teacher comes back, and not before.
TEST_F(SaveWaitTest, AfterTheWaitTheKeysStayWithTheProgramTheTeacherWentTo)
{
    // Open throughout: closing the last window would quit.
    ASSERT_TRUE(NewWindow());
    const std::pair<const char*, Inputs> cases[] = {
        {"keys typed in the wait", {Typed(u"ab"_s)}},
        {"the pointer moved over the window", {PointerMoved}},
    };
    for (const auto& [name, inWait] : cases) {
        SCOPED_TRACE(name);
        const QString folder = QString::fromLatin1(name).replace(u' ', u'-');
        const std::string atRest = StateAtRest(folder + u"-resting"_s, {inWait});
        QPointer<MainWindow> window = EditedWindow(folder + u"-saving"_s);
        ASSERT_TRUE(window);
        ASSERT_TRUE(HoldFolderElsewhere(window));
        const std::string before = State(window);
        mDialogs.mButtonAnswers = {};
        mDialogs.mButtonAnswers.append(DialogService::Button::Action);
        SaveWaiting(300, [&] {
            Give(inWait, window);
            KeysToAnotherProgram();
        });
        Settle();
        EXPECT_EQ(QGuiApplication::focusWindow(), nullptr);
        EXPECT_EQ(State(window), before);
        // The teacher comes back: the window manager gives the window the keys.
        window->windowHandle()->requestActivate();
        EXPECT_TRUE(QTest::qWaitFor([&] { return State(window) == atRest; }, 5000))
            << State(window) << " rather than " << atRest;
        QFile::remove(mLockFile);
        Discard(window);
    }
}

// Keys typed in the wait after a command that brings up a window or a dialog land there, as they
// would at rest, not in the quiz the command was given in: each held event is handed on once what
// the one before it brought up has taken the keys.
TEST_F(SaveWaitTest, KeysAfterACommandThatOpensAWindowInTheWaitReachThatWindow)
{
    // Open throughout: closing the last window would quit.
    ASSERT_TRUE(NewWindow());
    const Inputs newThenTyped = {Pressed(Qt::Key_N, Qt::ControlModifier), Typed(u"ZZ"_s)};
    // At rest: the new window comes up with the keys, and the teacher types there.
    std::string newAtRest;
    {
        QPointer<MainWindow> resting = EditedWindow(u"new-resting"_s);
        ASSERT_TRUE(resting);
        Give({newThenTyped[0]}, resting);
        QPointer<MainWindow> added = OtherWindowWithTheKeys(resting);
        ASSERT_TRUE(added);
        Give({newThenTyped[1]}, added);
        QCoreApplication::sendPostedEvents();
        newAtRest = State(added);
        Discard(added);
        Discard(resting);
    }
    QPointer<MainWindow> window = EditedWindow(u"new-saving"_s);
    ASSERT_TRUE(window);
    ASSERT_TRUE(HoldFolderElsewhere(window));
    const std::string before = State(window);
    mDialogs.mButtonAnswers = {};
    mDialogs.mButtonAnswers.append(DialogService::Button::Action);
    SaveWaiting(300, [&] { Give(newThenTyped, window); });
    QPointer<MainWindow> added = OtherWindowWithTheKeys(window);
    ASSERT_TRUE(added);
    EXPECT_TRUE(QTest::qWaitFor([&] { return State(added) == newAtRest; }, 5000))
        << State(added) << " rather than " << newAtRest;
    EXPECT_EQ(State(window), before);
    Discard(added);

    // The Open dialog takes what is typed after Open, and Escape closes it.
    App().BringToFront(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    mDialogs.mButtonAnswers.append(DialogService::Button::Action);
    QString typedInOpen;
    mDialogs.mOpenDialog = [&](QWidget* parent) {
        typedInOpen = RunRealDialog(parent);
        return QString();
    };
    SaveWaiting(300, [&] {
        Give({Pressed(Qt::Key_O, Qt::ControlModifier), Typed(u"QQ"_s), Pressed(Qt::Key_Escape)}, window);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return typedInOpen == u"QQ"_s; }, 5000)) << typedInOpen.toStdString();
    EXPECT_EQ(State(window), before);
    QFile::remove(mLockFile);
    Discard(window);
}
