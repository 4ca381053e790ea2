// File > Make Quiz... on the real document window: the name, the locations, the web quiz
// written, the instructions and the reveal.
#include "tests/publish/publishfixture.h"

#include "app/app.h"
#include "app/resourcefiles.h"
#include "controls/actioncancelbuttons.h"
#include "controls/ubereditfield.h"
#include "docwindow/mainwindow.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/savemodule.h"
#include "foundation/folderitemextensions.h"
#include "foundation/systemcalls.h"
#include "foundation/tempfolders.h"
#include "markup/tea.h"
#include "markup/teakey.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "prefs/prefs.h"
#include "publish/makequizdialog.h"
#include "publish/vtlivehelp.h"
#include "tests/support/fakeurlopener.h"
#include "tests/support/heldpipe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Preference that "Other..." writes and the dialog reads for its remembered-folder row. Tests set
// it before opening the dialog, so that Make writes inside the test's temporary folder.
const QString kRememberedFolder = u"SpecialExportFolderParent"_s;
// While this is true, Make skips the instructions and goes straight to the reveal. Tests that look
// only at folders or messages set it to keep the instructions out of the way.
const QString kHideInstructions = u"HideWebExportHelpDialog"_s;

// Drives the dialog through its own widgets. Answers to folder choices and message boxes are
// queued in mDialogs before the click that needs them, and opened addresses are caught in
// mOpenedUrls unless a test removes the catcher.
class MakeQuizTest : public PublishFixture
{
protected:
    // Creates missing parents too and succeeds if the folder is already there. A failure is
    // recorded but the path is still returned, so the test runs on.
    QString MakeFolder(const QString& relativePath)
    {
        EXPECT_TRUE(QDir().mkpath(TempPath(relativePath)));
        return TempPath(relativePath);
    }

    // The row texts in order. The row between the folders and "Other..." has no text but still
    // counts: with one folder "Other..." is index 2, with two it is index 3.
    static QStringList Rows(MakeQuizDialog* dialog)
    {
        QStringList rows;
        for (int i = 0; i < dialog->ParentFolderPop()->count(); ++i)
            rows.append(dialog->ParentFolderPop()->itemText(i));
        return rows;
    }

    // Opens the dialog, types the name if one is given and presses Make.
    void Make(MainWindow* window, const std::optional<QString>& name = std::nullopt)
    {
        MakeQuizDialog* dialog = OpenMakeQuiz(window);
        // A fatal assertion leaves this helper but not the test that called it, so callers check
        // the outcome of Make themselves.
        ASSERT_TRUE(dialog);
        // No name keeps what the dialog offers, while an empty string is a name typed as empty;
        // the optional keeps the two apart.
        if (name)
            dialog->ExportWebNameField()->setText(*name);
        dialog->ACButtons()->ActionButton()->click();
    }

    // A file that cannot be opened gives the same empty result as an empty file, so compare with
    // contents that are not empty.
    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The quiz data of the web quiz folder, deciphered with the web quiz's built-in key.
    static QString QuizData(const QString& webQuiz)
    {
        QFile data(QDir(webQuiz).filePath(u"quiz.txt"_s));
        // A missing file gives an empty string, which then fails the caller's contains() checks.
        if (!data.open(QIODevice::ReadOnly))
            return QString();
        bool enciphered = false, markerOK = false, checksumOK = false;
        const QString plain = TEA::Decipher(QString::fromLatin1(data.readAll()), TEAKey(1), enciphered, markerOK, checksumOK);
        // The three flags start false and are filled in by Decipher. Any one left false records a
        // failure, yet the text is still returned for the caller's own checks.
        EXPECT_TRUE(enciphered && markerOK && checksumOK);
        return plain;
    }
};

// Follows one Make from the typed name to the revealed folder, checking the order: files written,
// dialog gone, instructions shown, folder opened after OK.
TEST_F(MakeQuizTest, MakeWritesTheWebQuizUnderTheCleanedNameThenInstructsAndReveals)
{
    const QString web = MakeFolder(u"Web"_s);
    Prefs::Set(kRememberedFolder, false, web);
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"Which organelle makes energy?"_s}, Globals::AnswerType::Short);
    // Cleared after the question is added, so that the dirty flag found after Make is due to Make.
    window->ClearDirtyFlag();

    MakeQuizDialog* dialog = OpenMakeQuiz(window);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), u"Make Quiz"_s);
    EXPECT_EQ(dialog->ACButtons()->ActionButton()->text(), u"Make"_s);
    EXPECT_EQ(dialog->ExportWebNameField()->text(), u"untitled"_s);
    EXPECT_EQ(Rows(dialog), QStringList({u"Web"_s, QString(), u"Other..."_s}));
    // The guard turns null when the dialog is deleted, which shows that the dialog is destroyed
    // and not merely hidden.
    QPointer<MakeQuizDialog> guard(dialog);
    dialog->ExportWebNameField()->selectAll();
    // These 26 characters stay under the 31-character cut. The colon and question mark go, the
    // full stop becomes an underscore, the two blanks after it become one dash and capitals become
    // small, giving "chapter-3-cells_-part-2".
    QTest::keyClicks(dialog->ExportWebNameField(), u"Chapter 3: Cells.  Part 2?"_s);
    // Return in the name field must press Make just as a click on the button does.
    QTest::keyClick(dialog->ExportWebNameField(), Qt::Key_Return);

    const QString made = QDir(web).filePath(u"chapter-3-cells_-part-2"_s);
    EXPECT_TRUE(QFileInfo::exists(made + u"/index.html"_s));
    const QString data = QuizData(made);
    EXPECT_TRUE(data.contains(u"<VeltraneLiveDoc version=\"2.5.14\""_s));
    // Cleaning applies to the folder's name alone; the quiz data and the document keep the name
    // exactly as typed, with its double blank.
    EXPECT_TRUE(data.contains(u"<QuizName>Chapter 3: Cells.  Part 2?</QuizName>"_s));
    EXPECT_TRUE(data.contains(u"Which organelle makes energy?"_s));
    EXPECT_EQ(window->GetQuiz()->mName, u"Chapter 3: Cells.  Part 2?"_s);
    EXPECT_EQ(window->mExportFolderListIndex, 0);
    EXPECT_TRUE(window->GetDirtyFlag());
    // A deletion put off with deleteLater waits for its event. Sending those events now lets the
    // guard be checked without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());

    // The instructions first; "More Help..." leaves them open; the folder is revealed after OK.
    VTLiveHelp* help = GetVTLiveHelp();
    ASSERT_TRUE(help->isVisible());
    EXPECT_FALSE(RevealPending());
    // Clicked twice to show that the button still works after its first use; each click adds one
    // address.
    help->PushButton2()->click();
    help->PushButton2()->click();
    EXPECT_EQ(mOpenedUrls, QList<QUrl>({VTLiveHelp::HelpPage(), VTLiveHelp::HelpPage()}));
    EXPECT_TRUE(help->isVisible());
    help->PushButton1()->click();
    EXPECT_FALSE(help->isVisible());
    // Without a file manager on the bus, the new folder itself is opened.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mOpenedUrls.size() == 3; }, 3000));
    EXPECT_EQ(mOpenedUrls.last(), QUrl::fromLocalFile(made));
}

// The desktop's opener tries program after program, so its failure comes while the teacher
// types in the quiz again: it is told by its path, and the typing stays in the question.
TEST_F(MakeQuizTest, ANewFolderTheDesktopFailsToOpenLaterIsToldByItsPathWithoutTakingTheTyping)
{
    const QString web = MakeFolder(u"Web Quizzes"_s);
    Prefs::Set(kRememberedFolder, false, web);
    // With the instructions hidden, the reveal follows Make directly and the opener starts without
    // a further click.
    Prefs::Set(kHideInstructions, false, true);
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"Which planet is the largest?"_s}, Globals::AnswerType::Multiple);
    // The desktop's opener itself in place of the fixture's catcher: it fails once the test
    // writes its verdict.
    Globals::SetURLOpenerForTesting({});
    // The script blocks on reading the pipe named verdict in its own folder, then exits with 4.
    // The test therefore decides when the failure comes.
    FakeURLOpener opener("read verdict < \"${0%/*}/verdict\"; exit 4");
    HeldPipe verdict(opener.FilePath(u"verdict"_s));
    ASSERT_TRUE(verdict.Made()) << errno;
    Make(window, u"Unit 1"_s);
    const QString made = QDir(web).filePath(u"unit-1"_s);
    // Waits until the opener has started and received the folder's path as its one argument.
    // Typing before that would not prove that the failure came later than the typing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opener.Arguments() == made + u'\n'; }, 10000));

    UberEditField* question = window->EditorPane()->GetFieldWithMinorIndex(0);
    ASSERT_TRUE(question);
    App().BringToFront(window);
    question->setFocus();
    question->moveCursor(QTextCursor::End);
    // Focus can arrive some events after setFocus, and the typing below goes to whichever widget
    // has it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == question; }, 3000));
    // Keys go where the keyboard's focus is, as the teacher's do.
    const auto type = [](const QString& text) {
        // The focus is looked up anew for each character. If a notice took the keyboard halfway,
        // the rest of the text would go there and the comparison of the question's text would
        // fail.
        for (const QChar c : text) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus);
            QTest::keyClick(focus, c.toLatin1());
        }
    };
    // Typed while the opener still waits, so the document has been used since the command when the
    // failure arrives.
    type(u" Jupiter"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return verdict.LetGo(); }, 10000));
    // Two in total: the message about the player that belongs to making the quiz, and the late
    // notice about the folder. They are recorded in separate lists, checked one by one below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return MessagesShown().size() + mDialogs.mShownNotices.size() == 2; }, 10000));
    // The second half is typed with the notice already recorded, which is the moment when it could
    // take the keys.
    type(u" or Saturn?"_s);

    EXPECT_EQ(window->GetQuiz()->GetQuestionAtIndex(0)->GetPlainText().toStdString(),
              "Which planet is the largest? Jupiter or Saturn?");
    EXPECT_EQ(MessagesShown(), QStringList(SaveModule::NoPlayerMessage()));
    ASSERT_EQ(mDialogs.NoticesShown(), QStringList(u"The folder could not be opened."_s));
    EXPECT_TRUE(mDialogs.mShownNotices[0].explanation.endsWith(u": "_s + made))
        << mDialogs.mShownNotices[0].explanation.toStdString();
    // The teacher typed after the command: the notice takes no keys.
    EXPECT_FALSE(mDialogs.mShownNotices[0].takesKeys);
}

// The menu's commands must act on the dialog's line edit while it has the focus, not on the
// document behind it.
TEST_F(MakeQuizTest, TheNameFieldTakesTheEditMenusCutCopyPasteAndSelectAll)
{
    MainWindow* window = NewWindow();
    MakeQuizDialog* dialog = OpenMakeQuiz(window);
    ASSERT_TRUE(dialog);
    QLineEdit* name = dialog->ExportWebNameField();
    name->setFocus();
    name->deselect();
    // The list follows the order in the test's name: without a selection Cut and Copy are off,
    // while Paste and Select All stay on.
    EXPECT_EQ(EditCommandsEnabled(), (QList<bool>{false, false, true, true}));
    EXPECT_TRUE(Choose("EditSelectAll"));
    EXPECT_TRUE(Choose("EditCut"));
    EXPECT_EQ(name->text(), QString());
    EXPECT_TRUE(Choose("EditPaste"));
    // The field was empty after Cut, so getting the same text back shows that Cut put it on the
    // clipboard and Paste read it from there.
    EXPECT_EQ(name->text(), u"untitled"_s);
    dialog->ACButtons()->CancelButton()->click();
}

// Makes the quiz three times: twice with the instructions shown, then once after their box has
// been checked.
TEST_F(MakeQuizTest, InstructionsShowAfterEachMakeUntilTheirBoxIsChecked)
{
    Prefs::Set(kRememberedFolder, false, MakeFolder(u"Web"_s));
    MainWindow* window = NewWindow();
    VTLiveHelp* help = GetVTLiveHelp();
    Make(window);
    ASSERT_TRUE(help->isVisible());
    help->PushButton1()->click();

    Make(window);  // the replace question is answered "Replace"
    ASSERT_TRUE(help->isVisible());
    help->DontShowAgainBox()->click();
    // The box writes the preference at each click, without waiting for OK. The fallback passed to
    // GetBool is the opposite of the expected value, so a preference that was never written cannot
    // pass.
    EXPECT_TRUE(Prefs::GetBool(kHideInstructions, false));
    help->DontShowAgainBox()->click();
    EXPECT_FALSE(Prefs::GetBool(kHideInstructions, true));
    help->DontShowAgainBox()->click();
    help->PushButton1()->click();
    EXPECT_TRUE(Prefs::GetBool(kHideInstructions, false));

    Make(window);
    EXPECT_FALSE(help->isVisible());
    // With no instructions to close first, the reveal is already under way when Make returns.
    EXPECT_TRUE(RevealPending());
}

// Walks through the rows of three windows: one unsaved, one with a package, and one opened later
// to show what is not shared between windows.
TEST_F(MakeQuizTest, LocationsAreThePackagesFolderTheRememberedFolderAndOther)
{
    Prefs::Set(kHideInstructions, false, true);
    const QString web = MakeFolder(u"Web"_s);
    MainWindow* unsaved = NewWindow();
    MakeQuizDialog* dialog = OpenMakeQuiz(unsaved);
    ASSERT_TRUE(dialog);
    // Nothing remembered yet: the Desktop (the home folder where there is none).
    const QString fallback = MakeQuizDialog::RememberedExportFolder();
    EXPECT_TRUE(fallback == QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                || fallback == QDir::homePath());
    EXPECT_EQ(Rows(dialog), QStringList({QFileInfo(fallback).fileName(), QString(), u"Other..."_s}));

    // "Other..." asks where, remembers the folder and selects it; a cancelled choice changes nothing.
    mDialogs.mPathAnswers.enqueue(web);
    // End moves to the last row as a user's key would. Unlike setCurrentIndex, a key also emits
    // the combo box's activated signal.
    QTest::keyClick(dialog->ParentFolderPop(), Qt::Key_End);
    EXPECT_EQ(mDialogs.mFileDialogTitles,
              QStringList({u"Veltrane will create a new folder \"untitled\".  Where do you want to put it?"_s}));
    EXPECT_EQ(Prefs::GetString(kRememberedFolder, QString()), web);
    EXPECT_EQ(Rows(dialog), QStringList({u"Web"_s, QString(), u"Other..."_s}));
    // The selection does not stay on "Other...": the chosen folder takes the fallback's place in
    // row 0 and is selected there.
    EXPECT_EQ(dialog->ParentFolderPop()->currentIndex(), 0);
    // No path is queued this time, so the folder choice counts as cancelled. The question is asked
    // again, but the preference and the selection stay as they were.
    QTest::keyClick(dialog->ParentFolderPop(), Qt::Key_End);
    EXPECT_EQ(mDialogs.mFileDialogTitles.size(), 2);
    EXPECT_EQ(Prefs::GetString(kRememberedFolder, QString()), web);
    EXPECT_EQ(dialog->ParentFolderPop()->currentIndex(), 0);
    dialog->ACButtons()->CancelButton()->click();

    // A saved quiz named "untitled" is offered its package's name, and the package's folder first.
    MainWindow* saved = NewWindow();
    const QString biology = MakeFolder(u"Bio/Biology.vtdp"_s);
    // Gives the window its package directly, with no save; an empty folder with the right name is
    // enough for the rows and the offered name.
    saved->SetProjectFolder(biology, QString(), FolderState::Of(biology));
    saved->GetQuiz()->mName = u"untitled"_s;
    dialog = OpenMakeQuiz(saved);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->ExportWebNameField()->text(), u"Biology"_s);
    // The package's folder takes row 0 and moves the remembered folder to row 1, so Down leads to
    // Web/biology and, later, Up to Bio/biology.
    EXPECT_EQ(Rows(dialog), QStringList({u"Same folder as .vtdp file"_s, u"Web"_s, QString(), u"Other..."_s}));
    QTest::keyClick(dialog->ParentFolderPop(), Qt::Key_Down);
    dialog->ACButtons()->ActionButton()->click();
    EXPECT_TRUE(QFileInfo::exists(TempPath(u"Web/biology/index.html"_s)));

    // The row is remembered by its window only.
    dialog = OpenMakeQuiz(saved);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->ParentFolderPop()->currentIndex(), 1);
    QTest::keyClick(dialog->ParentFolderPop(), Qt::Key_Up);
    dialog->ACButtons()->ActionButton()->click();
    EXPECT_TRUE(QFileInfo::exists(TempPath(u"Bio/biology/index.html"_s)));
    // A new window starts at row 0 although the last rows used elsewhere were 1 and 0 again; its
    // rows also lack the package's folder.
    dialog = OpenMakeQuiz(NewWindow());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->ParentFolderPop()->currentIndex(), 0);
}

// Typed names that clean to nothing must still give a folder of their own, since the files would
// otherwise land loose among the parent's contents.
TEST_F(MakeQuizTest, FolderIsTheCleanedNameAndNeverTheParentItself)
{
    Prefs::Set(kHideInstructions, false, true);
    const QString web = MakeFolder(u"Web"_s);
    Prefs::Set(kRememberedFolder, false, web);
    MainWindow* window = NewWindow();
    // In the long case the first 31 characters are "Unit 12 Review: Mitochondria an". Dropping the
    // colon afterwards leaves 30, so the folder's name is shorter than the limit.
    struct Case { const char* name; QString typed; QString folder; };
    const Case kCases[] = {
        {"empty", QString(), u"untitled"_s},
        {"only removed characters and blanks", u"  *?:  "_s, u"untitled"_s},
        // Cut to 31 characters before the colon goes and blanks become dashes.
        {"long", u"Unit 12 Review: Mitochondria and Chloroplasts"_s, u"unit-12-review-mitochondria-an"_s},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The first two cases both lead to "untitled", so the second meets the folder made by the
        // first and replaces it with the fixture's usual answer.
        Make(window, c.typed);
        EXPECT_EQ(window->GetQuiz()->mName, c.typed);
        EXPECT_TRUE(QFileInfo::exists(QDir(web).filePath(c.folder + u"/index.html"_s)));
        // An empty folder name would resolve to the parent itself and put the page here.
        EXPECT_FALSE(QFileInfo::exists(QDir(web).filePath(u"index.html"_s)));
    }
}

// The question comes before anything is written, so declining it must leave the folder as it was,
// while the dialog closes and the document counts as changed.
TEST_F(MakeQuizTest, ADeclinedReplaceShowsNoInstructionsRevealsNothingAndStillMarksDirty)
{
    const QString web = MakeFolder(u"Web"_s);
    Prefs::Set(kRememberedFolder, false, web);
    // Having a file in it makes the folder exist before Make, which brings up the replace
    // question, and shows afterwards whether the contents survived.
    const QString kept = WriteFile(u"Web/untitled/notes.txt"_s, "mine");
    MainWindow* window = NewWindow();
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    Make(window);
    // One message exactly: after Cancel, the message about the player does not follow as it does
    // when the quiz is made.
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.startsWith(u"The folder untitled already exists."_s));
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_FALSE(QFileInfo::exists(TempPath(u"Web/untitled/index.html"_s)));
    EXPECT_FALSE(GetVTLiveHelp()->isVisible());
    EXPECT_FALSE(RevealPending());
    EXPECT_TRUE(window->GetDirtyFlag());
    // The closed dialog may still wait for its deletion, so either no dialog or a hidden one will
    // do.
    EXPECT_TRUE(window->findChildren<MakeQuizDialog*>().isEmpty()
                || !window->findChild<MakeQuizDialog*>()->isVisible());
}

// An old web quiz that cannot be deleted whole (another user's file in a shared folder under the
// sticky bit, an immutable file) stays as it was after Replace: the failure names the folder, no
// instructions follow, and nothing hidden is left beside it.
TEST_F(MakeQuizTest, AnOldQuizThatCannotBeDeletedWholeStaysWholeAndTheFailureIsTold)
{
    const QString web = MakeFolder(u"Web"_s);
    Prefs::Set(kRememberedFolder, false, web);
    WriteFile(u"Web/untitled/index.html"_s, "old page");
    WriteFile(u"Web/untitled/shared/notes.txt"_s, "mine");
    WriteFile(u"Web/untitled/shared/theirs.txt"_s, "theirs");
    // Hidden entries are listed too, so a working copy or backup left beside the quiz would show
    // as a difference.
    const QStringList before = QDir(web).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    FolderItemExtensions::SetFileOperationHookForTesting(
        [](FolderItemExtensions::FileOperation operation, const QString& item) {
            // A nonzero result makes that one removal fail with the given error, and 0 lets the
            // operation go ahead. Failing on a file deep inside leaves room for others to be
            // deleted first, which is what must not be lost.
            return operation == FolderItemExtensions::FileOperation::Remove && item.endsWith(u"/shared/theirs.txt"_s)
                ? EPERM : 0;
        });
    MainWindow* window = NewWindow();
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Action);
    Make(window);
    // The hook is shared by the whole process, so it is taken out before the checks, as later
    // removals would meet it too.
    FolderItemExtensions::SetFileOperationHookForTesting({});

    const QStringList messages = MessagesShown();
    // Stops here if the count differs, because the checks below index the list. The order is the
    // replace question, the message about the player, then the failure.
    ASSERT_EQ(messages.size(), 3) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"The folder untitled already exists."_s));
    EXPECT_EQ(messages[1], SaveModule::NoPlayerMessage());
    // The folder named is the one that holds the file that could not be removed, not the web
    // quiz's own folder.
    EXPECT_EQ(messages[2], u"Couldn't save \"untitled\": there is no permission to write in the folder \""_s
                               + TempPath(u"Web/untitled/shared"_s) + u"\"."_s);
    EXPECT_EQ(QDir(web).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(QDir(web + u"/untitled"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{u"index.html"_s, u"shared"_s}));
    EXPECT_EQ(ReadBytes(web + u"/untitled/index.html"_s), "old page");
    // This file could have been deleted without trouble; its survival shows that the old quiz was
    // not taken apart piece by piece.
    EXPECT_EQ(ReadBytes(web + u"/untitled/shared/notes.txt"_s), "mine");
    EXPECT_FALSE(GetVTLiveHelp()->isVisible());
    EXPECT_FALSE(RevealPending());
}

// A build whose page templates cannot be read makes no web quiz: that is told, naming the template,
// and nothing shows as after a success.
TEST_F(MakeQuizTest, APageTemplateThatCannotBeReadIsAFailureToldNamingIt)
{
    const QString web = MakeFolder(u"Web"_s);
    Prefs::Set(kRememberedFolder, false, web);
    const QString resources = MakeFolder(u"Resources"_s);
    // The destructor puts the resources folder back even when an assertion ends the test early;
    // later tests would otherwise look for templates in this test's temporary folder.
    struct Restore { ~Restore() { ResetResourcesFolderForTesting(); } } restore;
    struct Case { const char* name; QString folder; QString missing; };
    // The first case fails at the index template. The second folder does hold that one, written
    // below, so the failure moves on to the localization template.
    const Case kCases[] = {
        {"no resources folder", TempPath(u"absent"_s), TempPath(u"absent/template_index.html"_s)},
        {"no localization template", resources, resources + u"/template_localization.xml"_s},
    };
    WriteFile(u"Resources/template_index.html"_s, "<html>VT_LIVE_QUIZ_TITLE</html>");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetResourcesFolderForTesting(c.folder);
        mDialogs.mShownMessages.clear();
        MainWindow* window = NewWindow();
        Make(window, u"Cells"_s);
        const QStringList messages = MessagesShown();
        ASSERT_FALSE(messages.isEmpty());
        // The last message is checked because others may come before the failure. It uses the
        // cleaned name "cells", not the typed "Cells".
        EXPECT_EQ(messages.last(), u"Couldn't save \"cells\": the file \""_s + c.missing + u"\" does not exist."_s)
            << messages.join(u'|').toStdString();
        EXPECT_FALSE(QFileInfo::exists(web + u"/cells"_s));
        EXPECT_FALSE(GetVTLiveHelp()->isVisible());
        EXPECT_FALSE(RevealPending());
    }
}

// Make Quiz never replaces a folder whose loss would take the teacher's packages, the open
// document or the application's temporary folders with it: it says why and stays open.
TEST_F(MakeQuizTest, AFolderHoldingPackagesTheOpenDocumentOrTheTemporaryFoldersIsNotReplaced)
{
    // With the instructions hidden, a missing reveal cannot be explained by instructions still
    // waiting for OK.
    Prefs::Set(kHideInstructions, false, true);
    // Puts the temporary folders inside the test's own folder, so that the last case aims at a
    // folder the test made and the listing covers it.
    Globals::SetTemporaryLocationsForTesting(MakeFolder(u"tmp"_s), TempPath(u"fallback"_s));
    const QString temporaryRoot = Globals::TemporaryRoots().first();
    // The last case means something only if a temporary folder really lies below this root.
    ASSERT_TRUE(Globals::TemporaryFolderHack().startsWith(temporaryRoot + u'/'));
    WriteFile(u"Web/quizzes/Geo.vtdp/quiz.xml"_s, "<VeltraneDoc>geo</VeltraneDoc>");
    WriteFile(u"Web/quizzes/Other.vtdp/quiz.xml"_s, "<VeltraneDoc>other</VeltraneDoc>");
    WriteFile(u"Web/quizzes/Other.vtdp/multimedia/map.jpg"_s, "map");
    WriteFile(u"Web/deep/unit/week/Cells.vtdp/quiz.xml"_s, "<VeltraneDoc>cells</VeltraneDoc>");
    MainWindow* window = NewWindow();
    ASSERT_TRUE(window);
    mDialogs.mPathAnswers.enqueue(MakeFolder(u"Web/open"_s) + u"/Geo.vtdp"_s);
    // Saves to the queued path, which makes Web/open/Geo.vtdp the open document for the cases
    // about it.
    ASSERT_TRUE(window->HandleSave(QString()));
    // Lists each item below the test's folder with its size, so added, removed or resized items
    // show up. Sorting is needed because the iterator promises no order.
    const auto tree = [this] {
        QStringList items;
        QDirIterator it(TempPath(QString()), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString item = it.next();
            items.append(item + u' ' + QString::number(QFileInfo(item).size()));
        }
        items.sort();
        return items;
    };

    struct Case { const char* name; QString parent; QString typed; QString folder; QString reason; };
    // The target is the parent plus the cleaned name: Web and "Deep" give Web/deep, and the
    // package's path is told relative to that. An open document is named as such rather than as a
    // package, and the fourth case aims inside the package itself.
    const Case kCases[] = {
        {"a folder of two packages", TempPath(u"Web"_s), u"Quizzes"_s, u"quizzes"_s,
         u"it holds the project packages \"Geo.vtdp\" and \"Other.vtdp\""_s},
        {"a package three folders down", TempPath(u"Web"_s), u"Deep"_s, u"deep"_s,
         u"it holds the project package \"unit/week/Cells.vtdp\""_s},
        {"the open document's folder", TempPath(u"Web"_s), u"Open"_s, u"open"_s,
         u"it holds the open document \"Geo.vtdp\""_s},
        {"inside the open document", TempPath(u"Web/open/Geo.vtdp"_s), u"Multimedia"_s, u"multimedia"_s,
         u"it is part of the open document \"Geo.vtdp\""_s},
        {"the temporary folders", QFileInfo(temporaryRoot).absolutePath(), QFileInfo(temporaryRoot).fileName(),
         QFileInfo(temporaryRoot).fileName(), u"it holds the temporary folders of Veltrane"_s},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Prefs::Set(kRememberedFolder, false, c.parent);
        const QStringList before = tree();
        mDialogs.mShownMessages.clear();
        MakeQuizDialog* dialog = OpenMakeQuiz(window);
        ASSERT_TRUE(dialog);
        dialog->ExportWebNameField()->setText(c.typed);
        dialog->ParentFolderPop()->setCurrentIndex(1);  // the remembered folder, after the package's
        dialog->ACButtons()->ActionButton()->click();

        // The refusal takes the place of the replace question, so there is no button that could
        // let the replacement go ahead.
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_EQ(mDialogs.mShownMessages[0].message,
                  u"The folder \""_s + c.folder + u"\" is not replaced, because "_s + c.reason
                      + u". Choose another name or place."_s);
        EXPECT_EQ(tree(), before);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(RevealPending());
        // The refused dialog is still open and has to be closed before the next case opens its
        // own.
        dialog->ACButtons()->CancelButton()->click();
    }
    Globals::SetTemporaryLocationsForTesting(QString(), QString());
}

// Tells apart the two ways of backing out: Cancel in the dialog discards the typed name, while
// cancelling the folder choice after Make keeps it.
TEST_F(MakeQuizTest, CancelledFolderChoiceKeepsTheDialogOpenAndOnlyANewNameMarksTheWindow)
{
    MainWindow* window = NewWindow();
    window->GetQuiz()->mName = u"Cells"_s;
    window->mExportFolderListIndex = 2;  // "Other..." of a quiz without a package

    // Cancel drops the typed name.
    MakeQuizDialog* dialog = OpenMakeQuiz(window);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->ParentFolderPop()->currentText(), u"Other..."_s);
    // Opening with "Other..." already selected asks nothing yet; the folder is asked for when Make
    // is pressed.
    EXPECT_TRUE(mDialogs.mFileDialogTitles.isEmpty());
    dialog->ExportWebNameField()->setText(u"Plants"_s);
    dialog->ACButtons()->CancelButton()->click();
    EXPECT_EQ(window->GetQuiz()->mName, u"Cells"_s);

    dialog = OpenMakeQuiz(window);
    ASSERT_TRUE(dialog);
    dialog->ACButtons()->ActionButton()->click();
    // No path is queued, so this choice is cancelled. The name is still "Cells", which is why the
    // window stays unmarked.
    EXPECT_EQ(mDialogs.mFileDialogTitles.size(), 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(window->GetDirtyFlag());

    dialog->ExportWebNameField()->setText(u"Cells 2"_s);
    dialog->ACButtons()->ActionButton()->click();
    // The prompt uses the cleaned form of the name just typed, while the quiz takes "Cells 2" as
    // it stands.
    EXPECT_TRUE(mDialogs.mFileDialogTitles.last().contains(u"\"cells-2\""_s));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(window->GetQuiz()->mName, u"Cells 2"_s);
    EXPECT_EQ(window->mExportFolderListIndex, 2);
    EXPECT_TRUE(window->GetDirtyFlag());

    // Quit closes the dialog and lets the application's quit go on.
    EXPECT_FALSE(dialog->_FileQuit_Action());
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace
