// Saving, reopening and previewing through the shell, end to end.
#include "tests/support/docwindowfixture.h"

#include "app/app.h"
#include "app/recentitemmenu.h"
#include "controls/ubereditfield.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/documentenvelope.h"
#include "docwindow/mainwindow.h"
#include "docwindow/savemodule.h"
#include "foundation/folderitemextensions.h"
#include "foundation/folderlock.h"
#include "tests/foundation/killedcopy.h"
#include "tests/foundation/lockrefusals.h"
#include "foundation/pagesetup.h"
#include "markup/styledtextextensions.h"
#include "markup/tea.h"
#include "markup/teakey.h"
#include "markup/xmltoolbox.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <array>
#include <functional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

class SaveTest : public DocWindowFixture
{
protected:
    // A window holding one question of each kind, with texts naming the kind.
    MainWindow* WindowOfSeveralKinds()
    {
        MainWindow* window = NewWindow();
        for (const auto& [type, text] : Kinds())
            AddQuestions(window, {text}, type);
        return window;
    }

    static QList<std::pair<AnswerType, QString>> Kinds()
    {
        return {{AnswerType::Multiple, u"Pick one"_s},  {AnswerType::TrueFalse, u"The earth is flat."_s},
                {AnswerType::Short, u"Capital of Italy?"_s}, {AnswerType::FillIn, u"The cat sat."_s},
                {AnswerType::Cloze, u"Tokyo and Beijing"_s}, {AnswerType::Essay, u"Explain."_s},
                {AnswerType::TitleText, u"Part two"_s}};
    }

    // A window whose one essay question is saved as Kept.vtdp, and the lock file that a copy on
    // another computer left in its folder; the lock file's path.
    QString SavedWithAnotherComputersLockFile(MainWindow*& window, const QString& text)
    {
        window = NewWindow();
        AddQuestions(window, {text}, AnswerType::Essay);
        if (!SaveAs(window, TempPath(u"Kept"_s)))
            return {};
        const QString lockFile = QFileInfo(window->GetProjectFolder()).absolutePath() + u"/.vtlock"_s;
        QFile planted(lockFile);
        if (!planted.open(QIODevice::WriteOnly) || planted.write(ElsewhereHolderRecord()) <= 0)
            return {};
        return lockFile;
    }

    static QList<AnswerType> Types(Quiz& quiz)
    {
        QList<AnswerType> types;
        for (int i = 0; i < quiz.GetQuestionCount(); ++i)
            types.append(quiz.GetQuestionAtIndex(i)->mAnswer->mType);
        return types;
    }

    // Saves through Save As, answering the dialog with the path.
    bool SaveAs(MainWindow* window, const QString& path)
    {
        mDialogs.mPathAnswers.enqueue(path);
        App().BringToFront(window);
        const qsizetype dialogs = mDialogs.mFileDialogTitles.size();
        EXPECT_TRUE(Choose("FileSaveAs"));
        EXPECT_EQ(mDialogs.mFileDialogTitles.size(), dialogs + 1);
        return !window->GetDirtyFlag() && !window->GetProjectFolder().isEmpty();
    }

    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void CloseWindow(MainWindow* window)
    {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the package through the shell and returns the window that took it.
    MainWindow* Reopen(const QString& package)
    {
        App().HandleOpen(package);
        for (DocumentWindow* window : App().DocumentWindowsFrontToBack()) {
            if (window->GetProjectFolder() == package)
                return dynamic_cast<MainWindow*>(window);
        }
        ADD_FAILURE() << "no window took " << package.toStdString();
        return nullptr;
    }
};

TEST_F(SaveTest, AQuestionTooLongToShowOpensAndSavesUnchanged)
{
    // One paragraph longer than the text area lays out in a few seconds, as a crafted document has.
    QString words;
    while (words.size() <= UberEditField::kLongestShownParagraph)
        words += u"The quick brown fox jumps over the lazy dog & again "_s;
    const QString longText = u"<font face='Helvetica' size='12' color='#000000'>"_s
        + StyledTextExtensions::HTMLEncode(words) + u"</font>"_s;
    const QString document = u"<QuizName>Long</QuizName>\n<QAPair>\n<Question>"_s + XMLToolbox::XMLEncode(longText)
        + u"</Question>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n<QAPair>\n<Question>Short</Question>\n"
          "<Answer type=\"essay\"></Answer>\n</QAPair>\n"_s;
    MainWindow* window = NewWindow();
    ASSERT_TRUE(window->HandleOpen(document, QString()));
    UberEditField* field = window->EditorPane()->GetFieldWithMinorIndex(0);
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->IsKeepingUnshownText());
    EXPECT_LT(field->document()->characterCount(), 1000);
    EXPECT_LT(Rows(window).first().size(), 4000);
    EXPECT_EQ(Texts(*window->GetQuiz()), (QStringList{longText, u"Short"_s}));

    // Moving on and back, and saving, leave the text as it was read.
    window->NavigatorMoveToAbsolute(1);
    window->NavigatorMoveToAbsolute(0);
    EXPECT_FALSE(window->GetDirtyFlag());
    const QString package = TempPath(u"long.vtdp"_s);
    ASSERT_TRUE(SaveAs(window, package));
    CloseWindow(window);
    MainWindow* reopened = Reopen(package);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Texts(*reopened->GetQuiz()), (QStringList{longText, u"Short"_s}));
}

TEST_F(SaveTest, QuizOfSeveralKindsSavedClosedAndReopened)
{
    MainWindow* window = WindowOfSeveralKinds();
    window->GetQuiz()->mName = u"Geography"_s;
    const QStringList texts = Texts(*window->GetQuiz());
    const QList<AnswerType> types = Types(*window->GetQuiz());
    ASSERT_EQ(texts.size(), Kinds().size());
    const QString untitled = window->GetCoreWindowName();

    // The name typed without ".vtdp" gets it; the dialog suggested the window's name with it.
    ASSERT_TRUE(SaveAs(window, TempPath(u"Atlas"_s)));
    const QString package = TempPath(u"Atlas.vtdp"_s);
    EXPECT_EQ(mDialogs.mSaveSuggestions.last(), untitled + u".vtdp"_s);
    EXPECT_EQ(mDialogs.mFileDialogFilters.last(), QStringList{u"Veltrane Project (*.vtdp)"_s});
    EXPECT_EQ(window->GetProjectFolder(), package);
    EXPECT_EQ(window->GetCoreWindowName(), u"Atlas"_s);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(RecentItemMenu::GetFolderItem(0), package);
    EXPECT_EQ(QDir(package).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{u"multimedia"_s, u"quiz.xml"_s}));
    QFile xml(package + u"/quiz.xml"_s);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray saved = xml.readAll();
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<VeltraneDoc version=\"2.5.14\""));

    // Save As on a package window suggests the package's own name.
    App().BringToFront(window);
    ASSERT_TRUE(Choose("FileSaveAs"));
    EXPECT_EQ(mDialogs.mSaveSuggestions.last(), package);
    EXPECT_EQ(window->GetProjectFolder(), package);

    NewWindow();  // untouched: the shell opens the package into it
    CloseWindow(window);
    MainWindow* reopened = Reopen(package);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetCoreWindowName(), u"Atlas"_s);
    EXPECT_FALSE(reopened->GetDirtyFlag());
    EXPECT_EQ(reopened->GetQuiz()->mName, u"Geography"_s);
    EXPECT_EQ(Texts(*reopened->GetQuiz()), texts);
    EXPECT_EQ(Types(*reopened->GetQuiz()), types);
    EXPECT_EQ(Rows(reopened).size(), texts.size());

    // File > Save writes to the package without a dialog or a question.
    const qsizetype dialogs = mDialogs.mFileDialogTitles.size();
    const qsizetype messages = mDialogs.mShownMessages.size();
    AddQuestions(reopened, {u"One more"_s}, AnswerType::Essay);
    App().BringToFront(reopened);
    ASSERT_TRUE(Choose("FileSave"));
    EXPECT_FALSE(reopened->GetDirtyFlag());
    EXPECT_EQ(mDialogs.mFileDialogTitles.size(), dialogs);
    EXPECT_EQ(mDialogs.mShownMessages.size(), messages);
}

TEST_F(SaveTest, UndoAfterSaveIsCleanOnlyAtTheSavedPosition)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"Before the save"_s}, AnswerType::Essay);
    ASSERT_TRUE(SaveAs(window, TempPath(u"Undo"_s)));
    window->HandleInsertQuestion(AnswerType::Multiple, QString());
    window->HandleInsertQuestion(AnswerType::Short, QString());
    EXPECT_TRUE(window->GetDirtyFlag());
    window->_EditUndo_Action();
    EXPECT_TRUE(window->GetDirtyFlag());
    window->_EditUndo_Action();
    EXPECT_FALSE(window->GetDirtyFlag());
    EXPECT_FALSE(window->isWindowModified());
    // The third undo takes away the question inserted before the save.
    window->_EditUndo_Action();
    EXPECT_TRUE(window->GetDirtyFlag());
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 0);
}

TEST_F(SaveTest, SaveAsOntoAnotherExistingPackageAsksBeforeReplacing)
{
    const QString marker = WriteFile(u"Other.vtdp/keep.txt"_s, "old package");
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"New"_s}, AnswerType::Essay);

    struct Case { const char* name; DialogService::Button answer; bool replaced; };
    for (const Case& c : {Case{"cancel", DialogService::Button::Cancel, false},
                          Case{"replace", DialogService::Button::Action, true}}) {
        SCOPED_TRACE(c.name);
        const qsizetype messages = mDialogs.mShownMessages.size();
        mDialogs.mButtonAnswers.enqueue(c.answer);
        // Typed without ".vtdp": the dialog never saw the existing package's name.
        EXPECT_EQ(SaveAs(window, TempPath(u"Other"_s)), c.replaced);
        ASSERT_EQ(mDialogs.mShownMessages.size(), messages + 1);  // the question, and no failure
        EXPECT_TRUE(mDialogs.mShownMessages.last().message.contains(u"Other.vtdp"_s))
            << mDialogs.mShownMessages.last().message.toStdString();
        EXPECT_EQ(QFileInfo::exists(marker), !c.replaced);
        EXPECT_EQ(window->GetDirtyFlag(), !c.replaced);
        EXPECT_EQ(QFileInfo::exists(TempPath(u"Other.vtdp/quiz.xml"_s)), c.replaced);
    }
    // Its own package is then written again without a question.
    const qsizetype messages = mDialogs.mShownMessages.size();
    AddQuestions(window, {u"Newer"_s}, AnswerType::Essay);
    ASSERT_TRUE(window->HandleSave(window->GetProjectFolder()));
    EXPECT_EQ(mDialogs.mShownMessages.size(), messages);
}

TEST_F(SaveTest, AFailedSaveTellsOnceWhyAndInWhichFolderAndTheWindowStaysChanged)
{
    const QString blocker = WriteFile(u"blocker"_s, "a plain file");
    const QString locked = TempPath(u"locked"_s);
    ASSERT_TRUE(QDir().mkpath(locked));
    // As a folder without write permission behaves for any user (root ignores file modes).
    FolderItemExtensions::SetFileOperationHookForTesting([&](FolderItemExtensions::FileOperation operation,
                                                              const QString& item) {
        return operation == FolderItemExtensions::FileOperation::CheckWritable && item == locked ? EACCES : 0;
    });
    struct Case { const char* name; QString typed; QString message; };
    const Case cases[] = {
        {"a file in place of the folder", blocker + u"/Quiz"_s,
         u"Couldn't save \"Quiz.vtdp\": a part of the path is not a folder (the folder \""_s + blocker + u"\")."_s},
        {"a folder without write permission", locked + u"/Quiz"_s,
         u"Couldn't save \"Quiz.vtdp\": there is no permission to write in the folder \""_s + locked + u"\"."_s},
    };
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"Unsaved"_s}, AnswerType::Essay);
    const QString name = window->GetCoreWindowName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDialogs.mShownMessages.clear();
        EXPECT_FALSE(SaveAs(window, c.typed));
        EXPECT_EQ(mDialogs.MessagesShown(), QStringList{c.message});
        EXPECT_TRUE(window->GetDirtyFlag());
        EXPECT_TRUE(window->isWindowModified());
        EXPECT_TRUE(window->GetProjectFolder().isEmpty());
        EXPECT_EQ(window->GetCoreWindowName(), name);
        EXPECT_TRUE(RecentItemMenu::GetFolderItem(0).isEmpty());
    }

    // A package that is locked against writing stays as it was.
    FolderItemExtensions::SetFileOperationHookForTesting({});
    ASSERT_TRUE(SaveAs(window, TempPath(u"Kept"_s)));
    const QString package = window->GetProjectFolder();
    const QByteArray saved = ReadBytes(package + u"/quiz.xml"_s);
    AddQuestions(window, {u"Later"_s}, AnswerType::Essay);
    FolderItemExtensions::SetFileOperationHookForTesting([&](FolderItemExtensions::FileOperation operation,
                                                              const QString& item) {
        return operation == FolderItemExtensions::FileOperation::CheckWritable && item == package ? EACCES : 0;
    });
    mDialogs.mShownMessages.clear();
    EXPECT_FALSE(window->HandleSave(package));
    FolderItemExtensions::SetFileOperationHookForTesting({});
    EXPECT_EQ(mDialogs.MessagesShown(), QStringList{u"Couldn't save \"Kept.vtdp\": there is no permission to write in the folder \""_s
                                        + package + u"\"."_s});
    EXPECT_TRUE(window->GetDirtyFlag());
    EXPECT_EQ(ReadBytes(package + u"/quiz.xml"_s), saved);

    // A cancelled dialog fails silently.
    mDialogs.mShownMessages.clear();
    EXPECT_FALSE(window->HandleSave(QString()));
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
    EXPECT_TRUE(window->GetDirtyFlag());
}

// A lock file that a copy on another computer left in the folder is named, with that computer,
// by Save As, Save and Make Quiz: the teacher learns which file to delete, and when that is safe.
TEST_F(SaveTest, ALockFileLeftOnAnotherComputerIsNamedBySaveAndMakeQuiz)
{
    MainWindow* window = nullptr;
    const QString lockFile = SavedWithAnotherComputersLockFile(window, u"Unsaved"_s);
    ASSERT_FALSE(lockFile.isEmpty());
    const QString folder = QFileInfo(lockFile).absolutePath();
    // Each save waits for it, showing the wait cursor and, in the status bar, what it waits for:
    // also a wait whose time is up before its first look, as on a loaded machine.
    bool waitCursor = false;
    QString status;
    FolderItemExtensions::SetReplaceWaitForTesting(0, [&] {
        const QCursor* cursor = QApplication::overrideCursor();
        waitCursor = waitCursor || (cursor && cursor->shape() == Qt::WaitCursor);
        if (const QStatusBar* bar = window->findChild<QStatusBar*>())
            status = bar->currentMessage();
    });
    AddQuestions(window, {u"Later"_s}, AnswerType::Essay);
    const std::pair<const char*, std::function<bool()>> saves[] = {
        {"Save As", [&] { return SaveAs(window, TempPath(u"Other"_s)); }},
        {"Save", [&] { return window->HandleSave(window->GetProjectFolder()); }},
        {"Make Quiz", [&] {
             return SaveModule::HandleSave(*window, DocumentEnvelope::WebQuizDocumentKind(), TempPath(u"web"_s));
         }},
    };
    for (const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        mDialogs.mShownMessages.clear();
        waitCursor = false;
        status.clear();
        EXPECT_FALSE(save());
        EXPECT_TRUE(waitCursor);
        EXPECT_TRUE(status.startsWith(u"Waiting for another copy of Veltrane to finish saving in the folder \""_s + folder
                                      + u"\" ("_s))
            << status.toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
        EXPECT_TRUE(window->statusBar()->isHidden());
        // Make Quiz may first tell that this build has no web quiz player.
        ASSERT_FALSE(mDialogs.MessagesShown().isEmpty());
        const QString told = mDialogs.MessagesShown().last();
        const QStringList parts = {u"is held by the file \""_s + lockFile + u'"', u"on the computer room-12-pc-3 made on "_s,
                                   u"Once the quiz is closed on room-12-pc-3, deleting that file is safe."_s};
        for (const QString& part : parts)
            EXPECT_TRUE(told.contains(part)) << told.toStdString();
        EXPECT_TRUE(window->GetDirtyFlag());
    }
    FolderItemExtensions::SetReplaceWaitForTesting(10000);
    QFile::remove(lockFile);
}

// Keys that the teacher types while a save waits for another copy's lock come from the window
// system once the save handles events again, which is in the failure box: they land in the field
// where they were typed once the save is over, neither inside the save nor lost to the box, which
// blocks their window.
TEST_F(SaveTest, KeysTypedWhileASaveWaitsForAnotherCopyLandWhereTheyWereTyped)
{
    MainWindow* window = nullptr;
    const QString lockFile = SavedWithAnotherComputersLockFile(window, u"Kept"_s);
    ASSERT_FALSE(lockFile.isEmpty());
    const QString package = window->GetProjectFolder();
    // The welcome window, modal, goes by itself.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10000));
    App().BringToFront(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    UberEditField* field = window->EditorPane()->GetFieldWithMinorIndex(0);
    ASSERT_TRUE(field);
    field->setFocus();
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field, u" before"_s);
    int waits = 0;
    FolderItemExtensions::SetReplaceWaitForTesting(300, [&] {
        if (++waits != 2)
            return;
        for (const QChar c : u" during"_s) {
            const auto key = Qt::Key(c.toUpper().unicode());
            QCoreApplication::postEvent(window->windowHandle(), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, c));
            QCoreApplication::postEvent(window->windowHandle(), new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, c));
        }
    });
    QString typedInBox;
    mDialogs.mWhileMessageShown = [&](const DialogService::Message&) {
        QDialog box(window);
        box.setModal(true);
        box.show();
        QCoreApplication::processEvents();
        typedInBox = field->toPlainText();
    };
    EXPECT_TRUE(Choose("FileSave"));
    FolderItemExtensions::SetReplaceWaitForTesting(10000);
    mDialogs.mWhileMessageShown = nullptr;
    QFile::remove(lockFile);
    EXPECT_GT(waits, 2);
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.MessagesShown().first().contains(u"room-12-pc-3"_s)) << mDialogs.MessagesShown().first().toStdString();
    EXPECT_EQ(typedInBox, u"Kept before"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->toPlainText() == u"Kept before during"_s; }, 5000))
        << field->toPlainText().toStdString();
    EXPECT_TRUE(window->GetDirtyFlag());
    EXPECT_FALSE(ReadBytes(package + u"/quiz.xml"_s).contains("before"));
}

// A Save while another computer's save stands between its two renames (a disk without the
// one-step swap), its package away from its name, waits for that computer's lock and then saves
// into the package as it stands again: no Save As dialog opens.
TEST_F(SaveTest, ASaveWhileAnotherComputersSaveIsBetweenItsRenamesWaitsAndSavesInPlace)
{
    MainWindow* window = nullptr;
    const QString lockFile = SavedWithAnotherComputersLockFile(window, u"First"_s);
    ASSERT_FALSE(lockFile.isEmpty());
    const QString package = window->GetProjectFolder();
    ASSERT_TRUE(QDir().rename(package, TempPath(u"aside"_s)));
    int waits = 0;
    // That save ends while this one waits.
    FolderItemExtensions::SetReplaceWaitForTesting(10000, [&] {
        if (++waits == 3) {
            QDir().rename(TempPath(u"aside"_s), package);
            QFile::remove(lockFile);
        }
    });
    AddQuestions(window, {u"Later"_s}, AnswerType::Essay);
    const qsizetype dialogs = mDialogs.mFileDialogTitles.size();
    EXPECT_TRUE(window->HandleSave(package));
    FolderItemExtensions::SetReplaceWaitForTesting(10000);
    EXPECT_GE(waits, 3);
    EXPECT_EQ(mDialogs.mFileDialogTitles.size(), dialogs);
    EXPECT_EQ(window->GetProjectFolder(), package);
    EXPECT_TRUE(ReadBytes(package + u"/quiz.xml"_s).contains("Later"));
    EXPECT_FALSE(window->GetDirtyFlag());
    EXPECT_FALSE(QFileInfo::exists(lockFile));
}

// Stands for a save's process killed at a step: nothing after it runs.
struct SaveKilled
{
};

// A Save As killed before its whole copy took the name leaves that copy beside it. A Save As of
// another window to that name puts it there first, and then asks about it as what it is: a
// version recovered from a save that was cut short, not a change made by another copy.
TEST_F(SaveTest, ARecoveredQuizInTheWayOfASaveAsIsAskedAboutAsWhatItIs)
{
    const QString target = TempPath(u"Cut short.vtdp"_s);
    const QString source = TempPath(u"killed copy"_s);
    ASSERT_TRUE(QDir().mkpath(source));
    QFile quiz(source + u"/quiz.xml"_s);
    ASSERT_TRUE(quiz.open(QIODevice::WriteOnly) && quiz.write("<VeltraneDoc>RECOVERED</VeltraneDoc>") > 0);
    quiz.close();
    FolderItemExtensions::SetFileOperationHookForTesting(
        [&target](FolderItemExtensions::FileOperation operation, const QString& item) {
            if (operation == FolderItemExtensions::FileOperation::Rename && item == target)
                throw SaveKilled();
            return 0;
        });
    EXPECT_THROW(FolderItemExtensions::MoveFolderItemTo(source, target, nullptr), SaveKilled);
    FolderItemExtensions::SetFileOperationHookForTesting({});
    ASSERT_FALSE(QFileInfo::exists(target));

    MainWindow* window = NewWindow();
    AddQuestions(window, {u"Typed here"_s}, AnswerType::Essay);
    const qsizetype shown = mDialogs.mShownMessages.size();
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    EXPECT_FALSE(SaveAs(window, target));
    ASSERT_EQ(mDialogs.mShownMessages.size(), shown + 1);
    const QString asked = mDialogs.mShownMessages.last().message;
    EXPECT_TRUE(asked.contains(u"recovered from a save that was cut short"_s)) << asked.toStdString();
    EXPECT_FALSE(asked.contains(u"another copy"_s)) << asked.toStdString();
    EXPECT_TRUE(ReadBytes(target + u"/quiz.xml"_s).contains("RECOVERED"));
    CloseWindow(window);
}

// Run by the test below in a process of its own, killed where it is told: a new quiz, or the saved
// one (VT_SAVED), with a question typed since, saved as new1.vtdp.
TEST_F(SaveTest, DISABLED_SaveAsChild)
{
    const QString folder = qEnvironmentVariable("VT_KILL_DIR");
    if (folder.isEmpty())
        GTEST_SKIP();
    MainWindow* window = qEnvironmentVariableIsSet("VT_SAVED") ? Reopen(folder + u"/saved.vtdp"_s) : NewWindow();
    ASSERT_TRUE(window);
    AddQuestions(window, {u"Typed since"_s}, AnswerType::Essay);
    ASSERT_TRUE(SaveAs(window, folder + u"/new1.vtdp"_s));
}

// Save As of a new quiz, and of a saved one, to a new name, the program killed right after each
// call that changes a name in the folder; then the teacher opens another package in that folder,
// and the new name. The quiz is at its name, whole, or kept beside it (or in a hidden folder) where
// a message names it, from the moment its copy is whole on disk, before the save's own last step.
TEST_F(SaveTest, ASaveAsKilledOnceItsCopyIsWholeOpensAtItsNameOrIsKeptAndNamed)
{
    const QString folder = TempPath(u"killed"_s);
    const QString target = folder + u"/new1.vtdp"_s;
    // The saved quiz, kept aside to be put back before each run.
    MainWindow* saved = NewWindow();
    AddQuestions(saved, {u"Saved before"_s}, AnswerType::Essay);
    ASSERT_TRUE(QDir().mkpath(TempPath(u"aside"_s)));
    ASSERT_TRUE(SaveAs(saved, TempPath(u"aside/saved.vtdp"_s)));
    CloseWindow(saved);
    const auto holdsTheWork = [](const QString& package) {
        return ReadBytes(package + u"/quiz.xml"_s).contains("Typed since");
    };
    for (const bool savedQuiz : {false, true}) {
        SCOPED_TRACE(savedQuiz ? "a saved quiz" : "a new quiz");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (savedQuiz)
            env.insert(u"VT_SAVED"_s, u"1"_s);
        int landedByItself = 0;
        int firstSecured = 0;
        bool done = false;
        for (int after = 1; !done && after < 100; ++after) {
            SCOPED_TRACE(after);
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(FolderItemExtensions::CopyFolderItemTo(TempPath(u"aside/saved.vtdp"_s),
                                                               folder + u"/saved.vtdp"_s, 0));
            done = RunKilledAfter(folder, after, u"SaveTest.DISABLED_SaveAsChild"_s, env);
            if (!landedByItself && holdsTheWork(target))
                landedByItself = after;
            mDialogs.mShownMessages.clear();
            MainWindow* other = Reopen(folder + u"/saved.vtdp"_s);
            App().HandleOpen(target);
            MainWindow* opened = nullptr;
            for (DocumentWindow* window : App().DocumentWindowsFrontToBack()) {
                if (window->GetProjectFolder() == target)
                    opened = dynamic_cast<MainWindow*>(window);
            }
            bool kept = false;
            for (const QString& hidden : QDir(folder).entryList({u".vt*"_s}, QDir::Dirs | QDir::Hidden)) {
                SCOPED_TRACE(hidden.toStdString());
                EXPECT_TRUE(mDialogs.MessagesShown().join(u'\n').contains(folder + u'/' + hidden));
                kept = kept || holdsTheWork(folder + u'/' + hidden + u"/new"_s);
            }
            for (const QString& beside : QDir(folder).entryList({u"* (cut-short save)*"_s}, QDir::Dirs)) {
                SCOPED_TRACE(beside.toStdString());
                EXPECT_TRUE(mDialogs.MessagesShown().join(u'\n').contains(folder + u'/' + beside));
                kept = kept || holdsTheWork(folder + u'/' + beside);
            }
            const bool secured = kept || (opened && Texts(*opened->GetQuiz()).contains(u"Typed since"_s));
            if (secured && !firstSecured)
                firstSecured = after;
            EXPECT_TRUE(secured || !firstSecured) << "lost after it was safe";
            if (opened)
                CloseWindow(opened);
            if (other)
                CloseWindow(other);
        }
        EXPECT_TRUE(done);
        EXPECT_GT(landedByItself, 0);
        EXPECT_GT(firstSecured, 0);
        EXPECT_LT(firstSecured, landedByItself) << "a kill right before the save's own last step lost it";
    }
}

TEST_F(SaveTest, SaveToAPackageMovedAwayAsksForANewOne)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"Moved"_s}, AnswerType::Essay);
    ASSERT_TRUE(SaveAs(window, TempPath(u"First.vtdp"_s)));
    ASSERT_TRUE(QDir(TempPath(u"First.vtdp"_s)).removeRecursively());
    AddQuestions(window, {u"Later"_s}, AnswerType::Essay);
    mDialogs.mPathAnswers.enqueue(TempPath(u"Second.txt"_s));
    App().BringToFront(window);
    const qsizetype dialogs = mDialogs.mFileDialogTitles.size();
    ASSERT_TRUE(Choose("FileSave"));
    EXPECT_EQ(mDialogs.mFileDialogTitles.size(), dialogs + 1);
    // The extension typed is replaced by the package's.
    EXPECT_EQ(window->GetProjectFolder(), TempPath(u"Second.vtdp"_s));
    EXPECT_TRUE(QFileInfo::exists(TempPath(u"Second.vtdp/quiz.xml"_s)));
    EXPECT_FALSE(window->GetDirtyFlag());
}

// A media folder or file that is a symbolic link is never followed: the open names the link and
// says what a save does; the save leaves that data out and touches nothing the link leads to.
TEST_F(SaveTest, MediaLinksAreNamedAtOpenAndASaveTouchesNothingTheyLeadTo)
{
    WriteFile(u"outside/mm_0.mp3"_s, "sound");
    const struct
    {
        const char* package;
        const char* link;
        const char* target;
    } cases[] = {
        {"Folder.vtdp", "Folder.vtdp/multimedia", "outside"},
        {"File.vtdp", "File.vtdp/multimedia/mm_0.mp3", "outside/mm_0.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const QString package = TempPath(QString::fromLatin1(c.package));
        const QString link = TempPath(QString::fromLatin1(c.link));
        WriteFile(QString::fromLatin1(c.package) + u"/quiz.xml"_s,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<VeltraneDoc version=\"2.5.14\" "
                  "suggestedVTLVersion=\"10\">\n<QuizName>Linked</QuizName>\n"
                  "<MultiMediaTable mm_MaxWidth=\"-1\" mm_MaxHeight=\"-1\">\n"
                  "<MultiMediaObject fileName=\"mm_0.mp3\" refCount=\"1\"/>\n</MultiMediaTable>\n<QAPair>\n"
                  "<Question>Listen</Question>\n<MMObjectIndex>0</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n"
                  "</QAPair>\n</VeltraneDoc>\n");
        QDir().mkpath(QFileInfo(link).absolutePath());
        ASSERT_TRUE(QFile::link(TempPath(QString::fromLatin1(c.target)), link));
        mDialogs.mShownMessages.clear();
        App().HandleOpen(package);
        EXPECT_EQ(mDialogs.MessagesShown(),
                  QStringList(u"The multimedia data at \""_s + link
                              + u"\" is not shown: it is a symbolic link, and Veltrane follows no link in a project. "
                                "Saving leaves that data out of the project."_s));
        auto* window = dynamic_cast<MainWindow*>(App().GetTopMainWindow()->GetWindow());
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->HandleSave(package));
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_EQ(ReadBytes(TempPath(u"outside/mm_0.mp3"_s)), "sound");
        CloseWindow(window);
    }
}

TEST_F(SaveTest, APackageNamedThroughALinkOpensAndSavesAsThePackageItLeadsTo)
{
    WriteFile(u"real/Unit3.vtdp/quiz.xml"_s,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<VeltraneDoc version=\"2.5.14\" suggestedVTLVersion=\"10\">\n"
              "<QuizName>Unit three</QuizName>\n<MultiMediaTable mm_MaxWidth=\"-1\" mm_MaxHeight=\"-1\">\n"
              "<MultiMediaObject fileName=\"mm_0.mp3\" refCount=\"1\"/>\n</MultiMediaTable>\n<QAPair>\n"
              "<Question>Listen</Question>\n<MMObjectIndex>0</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n"
              "</QAPair>\n</VeltraneDoc>\n");
    WriteFile(u"real/Unit3.vtdp/multimedia/mm_0.mp3"_s, "sound");
    const QString real = QFileInfo(TempPath(u"real/Unit3.vtdp"_s)).canonicalFilePath();
    const QString link = TempPath(u"Unit3.vtdp"_s);
    ASSERT_TRUE(QFile::link(real, link));

    int round = 0;
    for (const QString& way : QStringList{link, link + u"/"_s, link + u"/quiz.xml"_s}) {
        SCOPED_TRACE(way.toStdString());
        ++round;
        mDialogs.mShownMessages.clear();
        App().HandleOpen(way);
        auto* window = dynamic_cast<MainWindow*>(App().GetTopMainWindow()->GetWindow());
        ASSERT_TRUE(window);
        EXPECT_EQ(mDialogs.MessagesShown(), QStringList());
        EXPECT_EQ(window->GetCoreWindowName(), u"Unit3"_s);
        EXPECT_EQ(window->GetProjectFolder(), real);
        Quiz& quiz = *window->GetQuiz();
        ASSERT_EQ(quiz.GetQuestionCount(), 2 * round - 1);
        EXPECT_EQ(ReadBytes(quiz.GetMediaFileForQuestion(quiz.GetQuestionAtIndex(0).get())), "sound");
        FolderLock probe;
        EXPECT_EQ(probe.LockShared(real), FolderLock::Holders::Others);
        probe.Unlock();

        // Save, and Save As onto the link's name, write into the package as it is and keep the link.
        AddQuestions(window, {u"Saved %1"_s.arg(round)}, AnswerType::Essay);
        App().BringToFront(window);
        const qsizetype dialogs = mDialogs.mFileDialogTitles.size();
        ASSERT_TRUE(Choose("FileSave"));
        EXPECT_EQ(mDialogs.mFileDialogTitles.size(), dialogs);
        EXPECT_TRUE(ReadBytes(real + u"/quiz.xml"_s).contains(u"Saved %1"_s.arg(round).toUtf8()));
        AddQuestions(window, {u"Saved as %1"_s.arg(round)}, AnswerType::Essay);
        EXPECT_TRUE(SaveAs(window, round == 1 ? TempPath(u"Unit3"_s) : link));
        EXPECT_EQ(mDialogs.MessagesShown(), QStringList());
        EXPECT_EQ(window->GetProjectFolder(), real);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(ReadBytes(real + u"/quiz.xml"_s).contains(u"Saved as %1"_s.arg(round).toUtf8()));
        EXPECT_EQ(ReadBytes(real + u"/multimedia/mm_0.mp3"_s), "sound");
        CloseWindow(window);
    }

    // Another window's Save As onto the link replaces the package it leads to, once asked.
    MainWindow* other = NewWindow();
    AddQuestions(other, {u"From another window"_s}, AnswerType::Essay);
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Action);
    EXPECT_TRUE(SaveAs(other, link));
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(u"Unit3.vtdp"_s));
    EXPECT_EQ(other->GetProjectFolder(), real);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(ReadBytes(real + u"/quiz.xml"_s).contains("From another window"));
}

// A picture deleted from the package by hand: the package keeps saving, in every way, and keeps
// naming the picture it lacks.
TEST_F(SaveTest, APackageMissingAPictureSavesAgainAndAgain)
{
    WriteFile(u"Gaps.vtdp/quiz.xml"_s,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<VeltraneDoc version=\"2.5.14\" suggestedVTLVersion=\"10\">\n"
              "<QuizName>Gaps</QuizName>\n<MultiMediaTable mm_MaxWidth=\"-1\" mm_MaxHeight=\"-1\">\n"
              "<MultiMediaObject fileName=\"mm_0.jpg\" refCount=\"1\"/>\n"
              "<MultiMediaObject fileName=\"mm_1.mp3\" refCount=\"1\"/>\n</MultiMediaTable>\n"
              "<QAPair>\n<Question>Look</Question>\n<MMObjectIndex>0</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"
              "<QAPair>\n<Question>Listen</Question>\n<MMObjectIndex>1</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"
              "</VeltraneDoc>\n");
    WriteFile(u"Gaps.vtdp/multimedia/mm_1.mp3"_s, "sound");
    MainWindow* window = Reopen(TempPath(u"Gaps.vtdp"_s));
    ASSERT_TRUE(window);
    mDialogs.mShownMessages.clear();

    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        AddQuestions(window, {u"Round %1"_s.arg(round)}, AnswerType::Essay);
        QString written;
        switch (round % 3) {
        case 0:
            App().BringToFront(window);
            ASSERT_TRUE(Choose("FileSave"));
            written = window->GetProjectFolder();
            break;
        case 1:
            written = TempPath(u"Gaps%1.vtdp"_s.arg(round));
            ASSERT_TRUE(SaveAs(window, written));
            break;
        default:
            // What Make Quiz writes.
            written = TempPath(u"Web%1"_s.arg(round));
            ASSERT_TRUE(SaveModule::HandleSave(*window, DocumentEnvelope::WebQuizDocumentKind(), written));
            window->ClearDirtyFlag();
            break;
        }
        EXPECT_EQ(mDialogs.MessagesShown().filter(u"Couldn't"_s), QStringList());
        EXPECT_FALSE(window->GetDirtyFlag());
        EXPECT_EQ(QDir(written + u"/multimedia"_s).entryList(QDir::Files), QStringList{u"mm_1.mp3"_s});
        EXPECT_EQ(ReadBytes(written + u"/multimedia/mm_1.mp3"_s), "sound");
    }
    const QByteArray saved = ReadBytes(window->GetProjectFolder() + u"/quiz.xml"_s);
    EXPECT_TRUE(saved.contains("fileName=\"mm_0.jpg\"")) << saved.constData();
    EXPECT_TRUE(saved.contains("Round 9"));
}

// Save As onto a name where something else than a package stands ends after the one question:
// the package then stands at that name, and a link's target is left as it was.
TEST_F(SaveTest, SaveAsOntoAFileOrALinkAtTheNameReplacesItAfterOneQuestion)
{
    const QString target = WriteFile(u"notes.txt"_s, "a teacher's notes");
    struct Case { const char* name; std::function<bool(const QString&)> make; };
    const Case cases[] = {
        {"a plain file", [&](const QString& at) { return QFile(target).copy(at); }},
        {"a link to a file", [&](const QString& at) { return QFile::link(target, at); }},
        {"a link that leads nowhere", [&](const QString& at) { return QFile::link(TempPath(u"gone"_s), at); }},
    };
    MainWindow* window = NewWindow();
    int round = 0;
    for (const bool swap : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(swap ? "swapped in one step" : "on a file system without the swap");
            // Without the swap, the old item steps aside before the package takes its name.
            FolderItemExtensions::SetFileOperationHookForTesting([swap](FolderItemExtensions::FileOperation operation,
                                                                        const QString&) {
                return !swap && operation == FolderItemExtensions::FileOperation::Exchange ? EINVAL : 0;
            });
            const QString package = TempPath(u"Taken%1.vtdp"_s.arg(++round));
            ASSERT_TRUE(c.make(package));
            AddQuestions(window, {u"Saved over %1"_s.arg(QLatin1StringView(c.name))}, AnswerType::Essay);
            mDialogs.mShownMessages.clear();
            // Replace, and should a second question come, Cancel.
            mDialogs.mButtonAnswers.enqueue(DialogService::Button::Action);
            mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
            EXPECT_TRUE(SaveAs(window, package));
            mDialogs.mButtonAnswers.clear();
            ASSERT_EQ(mDialogs.mShownMessages.size(), 1) << mDialogs.MessagesShown().join(u'\n').toStdString();
            EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(u"already exists"_s));
            EXPECT_EQ(window->GetProjectFolder(), package);
            EXPECT_FALSE(QFileInfo(package).isSymLink());
            EXPECT_TRUE(ReadBytes(package + u"/quiz.xml"_s).contains(u"Saved over %1"_s.arg(QLatin1StringView(c.name)).toUtf8()));
            EXPECT_EQ(ReadBytes(target), "a teacher's notes");
            // Its next save goes on without a question.
            AddQuestions(window, {u"Later"_s}, AnswerType::Essay);
            EXPECT_TRUE(window->HandleSave(package));
            EXPECT_EQ(mDialogs.mShownMessages.size(), 1);
        }
    }
    FolderItemExtensions::SetFileOperationHookForTesting({});
    EXPECT_EQ(QDir(TempPath(u"."_s)).entryList({u".vt*"_s}, QDir::AllEntries | QDir::Hidden | QDir::System), QStringList())
        << "nothing left beside the packages";
}

TEST_F(SaveTest, PreviewOpensTheWebQuizOfAFreshScratchFolder)
{
    MainWindow* window = WindowOfSeveralKinds();
    App().BringToFront(window);
    ASSERT_TRUE(Choose("FilePreviewQuiz"));
    const QString first = window->GetPreviewFolder();
    ASSERT_FALSE(first.isEmpty());
    ASSERT_EQ(mOpenedUrls.size(), 1);
    EXPECT_EQ(mOpenedUrls.last(), QUrl::fromLocalFile(first + u"/index.html"_s));
    EXPECT_TRUE(QFileInfo::exists(first + u"/index.html"_s));

    QFile data(first + u"/quiz.txt"_s);
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QString hex = QString::fromLatin1(data.readAll());
    EXPECT_FALSE(hex.isEmpty());
    EXPECT_TRUE(std::all_of(hex.begin(), hex.end(), [](QChar c) { return c.isDigit() || (c >= u'A' && c <= u'F'); }));
    bool enciphered = false, markerFound = false, checksumRight = false;
    const QString plain = TEA::Decipher(hex, TEAKey(1), enciphered, markerFound, checksumRight);
    EXPECT_TRUE(enciphered && markerFound && checksumRight);
    EXPECT_TRUE(plain.contains(u"<VeltraneLiveDoc version=\"2.5.14\""_s));
    EXPECT_TRUE(plain.contains(u"Capital of Italy?"_s));
    // The preview shows the unsaved quiz and leaves the window as it was.
    EXPECT_TRUE(window->GetDirtyFlag());
    EXPECT_TRUE(window->GetProjectFolder().isEmpty());

    // The next preview replaces the folder; closing deletes the last one.
    ASSERT_TRUE(Choose("FilePreviewQuiz"));
    const QString second = window->GetPreviewFolder();
    EXPECT_NE(second, first);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(mOpenedUrls.size(), 2);
    window->ClearDirtyFlag();
    CloseWindow(window);
    EXPECT_FALSE(QFileInfo::exists(second));
}

TEST_F(SaveTest, PageSetupAndMarginsSurviveSaveAndReopen)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"Printed"_s}, AnswerType::Essay);
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    ASSERT_TRUE(printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                                   QMarginsF(10, 10, 10, 10), QPageLayout::Point)));
    auto pageSetup = std::make_shared<PageSetup>(printer->pageLayout());
    pageSetup->SetTopMargin(30);
    pageSetup->SetLeftMargin(20);
    pageSetup->SetRightMargin(25);
    pageSetup->SetBottomMargin(50);
    window->Act_SetPageSetup(printer, pageSetup);
    ASSERT_TRUE(SaveAs(window, TempPath(u"Printed"_s)));
    const QString package = window->GetProjectFolder();

    NewWindow();
    CloseWindow(window);
    MainWindow* reopened = Reopen(package);
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(reopened->GetPrinterSetup());
    ASSERT_TRUE(reopened->GetPageSetup());
    const QPageLayout layout = reopened->GetPrinterSetup()->pageLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    const PageSetup& margins = *reopened->GetPageSetup();
    EXPECT_EQ((std::array{margins.TopMargin(), margins.LeftMargin(), margins.RightMargin(), margins.BottomMargin()}),
              (std::array{30, 20, 25, 50}));
    EXPECT_FALSE(reopened->GetDirtyFlag());
}

TEST_F(SaveTest, OpeningReplacesTheQuizAndKeepsPageSetupWithoutAValidOne)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"Old one"_s, u"Old two"_s}, AnswerType::Essay);
    window->_FilePageSetup_Action();
    const std::shared_ptr<PageSetup> pageSetup = window->GetPageSetup();
    ASSERT_TRUE(pageSetup);
    const QString document = u"<PageSetupString platform=\"Linux \">not base64 json</PageSetupString>\n"
                             "<MarginPoints top=\"1\" left=\"1\" right=\"1\" bottom=\"1\"/>\n"
                             "<QuizName>Fresh</QuizName>\n"_s;
    ASSERT_TRUE(window->HandleOpen(document, QString()));
    // The document's quiz takes the place of the old one: nothing is appended to it.
    EXPECT_EQ(window->GetQuiz()->mName, u"Fresh"_s);
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 0);
    // A setup string that does not decode leaves the window's page setup.
    EXPECT_EQ(window->GetPageSetup(), pageSetup);
    // The old quiz's history is gone with it.
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
}

TEST_F(SaveTest, AfterASalvagedOpenTheFirstSaveAsksForANameAndTheDamagedPackageStays)
{
    // The document is cut inside its settings: no question names the picture any more.
    const QString package = TempPath(u"Damaged.vtdp"_s);
    const QByteArray damaged = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                               "<VeltraneDoc version=\"2.5.14\" suggestedVTLVersion=\"10\">\n"
                               "<QuizName>Cut</QuizName>\n<MultiMediaTable mm_MaxWidth=\"-1\" mm_MaxHeight=\"-1\">\n"
                               "<MultiMediaObject fileName=\"mm_0.jpg\" refCount=\"1\"/>\n</MultiMediaTable>\n"
                               "<QuizSettings>\n<Key>TimeLi";
    WriteFile(u"Damaged.vtdp/quiz.xml"_s, damaged);
    WriteFile(u"Damaged.vtdp/multimedia/mm_0.jpg"_s, "picture");
    MainWindow* window = Reopen(package);
    ASSERT_TRUE(window);
    EXPECT_TRUE(mDialogs.MessagesShown().contains(
        u"This file has been corrupted.  Veltrane will attempt to salvage as much of the file as possible."_s));
    App().BringToFront(window);

    // Save asks for a name; cancelled, nothing is written.
    qsizetype dialogs = mDialogs.mFileDialogTitles.size();
    ASSERT_TRUE(Choose("FileSave"));
    EXPECT_EQ(mDialogs.mFileDialogTitles.size(), dialogs + 1);
    // The same name is replaced only when the user agrees.
    mDialogs.mPathAnswers.enqueue(TempPath(u"Damaged"_s));
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    ASSERT_TRUE(Choose("FileSave"));
    EXPECT_TRUE(mDialogs.mShownMessages.last().message.contains(u"already exists"_s));
    EXPECT_EQ(ReadBytes(package + u"/quiz.xml"_s), damaged);
    EXPECT_EQ(ReadBytes(package + u"/multimedia/mm_0.jpg"_s), "picture");

    // Another name takes the document; from then on Save writes there without asking.
    ASSERT_TRUE(SaveAs(window, TempPath(u"Mended"_s)));
    EXPECT_EQ(window->GetProjectFolder(), TempPath(u"Mended.vtdp"_s));
    AddQuestions(window, {u"Later"_s}, AnswerType::Essay);
    dialogs = mDialogs.mFileDialogTitles.size();
    ASSERT_TRUE(Choose("FileSave"));
    EXPECT_EQ(mDialogs.mFileDialogTitles.size(), dialogs);
    EXPECT_FALSE(window->GetDirtyFlag());
    EXPECT_EQ(ReadBytes(package + u"/multimedia/mm_0.jpg"_s), "picture");
}

TEST_F(SaveTest, AnotherPlatformsPageSetupIsWrittenBackAsReadUntilOneIsSetHere)
{
    const QString setup = u"<PageSetupString platform=\"Mac \">AAAABBBB\nCCCCDDDD</PageSetupString>"_s;
    const QString margins = u"<MarginPoints top=\"30\" left=\"20\" right=\"25\" bottom=\"50\"/>"_s;
    WriteFile(u"Mac.vtdp/quiz.xml"_s,
              (u"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<VeltraneDoc version=\"2.5.14\">\n"_s + setup + u'\n'
               + margins + u"\n<QuizName>From a Mac</QuizName>\n</VeltraneDoc>\n"_s)
                  .toUtf8());
    const QString package = TempPath(u"Mac.vtdp"_s);
    MainWindow* window = Reopen(package);
    ASSERT_TRUE(window);
    // Not applied here...
    EXPECT_FALSE(window->GetPrinterSetup());
    // ...but written back unchanged, also once the window made a printer setup of its own for
    // a margins dialog that was cancelled.
    AddQuestions(window, {u"Edited here"_s}, AnswerType::Essay);
    App().BringToFront(window);
    ASSERT_TRUE(Choose("FilePageMargins"));
    ASSERT_TRUE(window->GetPrinterSetup());
    ASSERT_TRUE(window->HandleSave(package));
    QString written = QString::fromUtf8(ReadBytes(package + u"/quiz.xml"_s));
    EXPECT_TRUE(written.contains(setup + u'\n' + margins + u'\n')) << written.toStdString();
    EXPECT_FALSE(written.contains(u"Linux "_s));

    // The user's own page setup replaces it.
    App().BringToFront(window);
    ASSERT_TRUE(Choose("FilePageSetup"));
    ASSERT_TRUE(window->HandleSave(package));
    written = QString::fromUtf8(ReadBytes(package + u"/quiz.xml"_s));
    EXPECT_FALSE(written.contains(u"Mac "_s));
    EXPECT_TRUE(written.contains(u"<PageSetupString platform=\"Linux \">"_s));
}

TEST_F(SaveTest, PageSetupKeepsTheDocumentsMarginsAndTakesThePaper)
{
    MainWindow* window = NewWindow();
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    auto pageSetup = std::make_shared<PageSetup>(printer->pageLayout());
    pageSetup->SetTopMargin(30);
    pageSetup->SetLeftMargin(20);
    pageSetup->SetRightMargin(25);
    pageSetup->SetBottomMargin(50);
    window->Act_SetPageSetup(printer, pageSetup);
    // The dialog's choice: A5 paper.
    ASSERT_TRUE(printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait,
                                                   QMarginsF(10, 10, 10, 10), QPageLayout::Point)));
    App().BringToFront(window);
    ASSERT_TRUE(Choose("FilePageSetup"));
    const PageSetup& kept = *window->GetPageSetup();
    EXPECT_EQ((std::array{kept.TopMargin(), kept.LeftMargin(), kept.RightMargin(), kept.BottomMargin()}),
              (std::array{30, 20, 25, 50}));
    const QSize a5 = QPageSize(QPageSize::A5).sizePoints();
    EXPECT_EQ(kept.PageWidth(), a5.width());
    EXPECT_EQ(kept.PageHeight(), a5.height());
}

TEST_F(SaveTest, ExportNameIsTheQuizNameElseThePackageNameElseUntitled)
{
    MainWindow* untitled = NewWindow();
    MainWindow* packaged = NewWindow();
    ASSERT_TRUE(QDir().mkpath(TempPath(u"Algebra.vtdp"_s)));
    packaged->SetProjectFolder(TempPath(u"Algebra.vtdp"_s), QString(), FolderState::Of(TempPath(u"Algebra.vtdp"_s)));
    struct Case { const char* name; MainWindow* window; QString quizName; QString expected; };
    const Case kCases[] = {
        {"named quiz", packaged, u"Chapter 3"_s, u"Chapter 3"_s},
        {"untitled quiz in a package", packaged, u"untitled"_s, u"Algebra"_s},
        {"letter case ignored", packaged, u"Untitled"_s, u"Algebra"_s},
        {"no name in a package", packaged, QString(), u"Algebra"_s},
        {"no name, as a document writes it", packaged, u"[Preview]"_s, u"Algebra"_s},
        {"untitled quiz without a package", untitled, u"untitled"_s, u"untitled"_s},
        {"no name without a package", untitled, QString(), u"untitled"_s},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        c.window->GetQuiz()->mName = c.quizName;
        EXPECT_EQ(c.window->GetExportProjectName(), c.expected);
    }
}

} // namespace
