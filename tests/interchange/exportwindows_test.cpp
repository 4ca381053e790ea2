// File > Export > Blackboard, GIFT and iQuiz of a real document window, and the "Export iQuiz"
// sheet over a temporary iQuiz folder: what is asked, what is written, what is stored.
#include "tests/interchange/windowsfixture.h"

#include "tests/interchange/giftparser.h"
#include "tests/interchange/quizbuilder.h"
#include "tests/interchange/testdata.h"

#include "app/app.h"
#include "controls/actioncancelbuttons.h"
#include "controls/integerfield.h"
#include "foundation/systemcalls.h"
#include "docwindow/mainwindow.h"
#include "interchange/exportengine.h"
#include "interchange/iquizexport.h"
#include "interchange/iquizexportwindow.h"
#include "interchange/iquizfolder.h"
#include "interchange/iquizsettings.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"
#include "tests/support/fakeurlopener.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace IXPort::iQuiz;

namespace {

// Drives the export commands of a real document window through scripted dialogs. A test queues the
// answers first, then chooses the menu item, then reads what the dialog double recorded and what
// reached the disk. The order matters, because answers are used up in the order the questions
// come, and a message with no answer queued goes ahead. For iQuiz the command only leads to a
// sheet that opens later, so those tests wait for it, edit its fields and click OK. The recorded
// messages pile up, so a test clears them before it counts.
class ExportWindowsTest : public InterchangeWindowsTest
{
protected:
    // Gives only the list entries, in order. The edit text of an editable combo box is not among
    // them, which is why the tests check currentText() separately.
    static QStringList Rows(QComboBox* combo)
    {
        QStringList rows;
        for (int i = 0; i < combo->count(); ++i)
            rows.append(combo->itemText(i));
        return rows;
    }
    // The click is delivered synchronously, so the sheet's handler has run when this returns and a
    // test can read the written file at once. The sheet itself goes away later, through the event
    // loop.
    static void Ok(iQuizExportWindow* sheet)
    {
        QTest::mouseClick(sheet->OKCancelButtons()->ActionButton(), Qt::LeftButton);
    }
    // Runs File > Export > iQuiz on the window, the limitations question answered with OK.
    iQuizExportWindow* StartiQuizExport(MainWindow* window)
    {
        // Not an ASSERT, since those return without a value and this method has to return one.
        // Callers therefore assert the returned pointer before they use it.
        EXPECT_TRUE(Choose("ExportiQuiz"));
        return WaitForExportSheet(window);
    }
};

TEST_F(ExportWindowsTest, BlackboardAndGIFTExportsWriteTheWorkedFilesWhereTheUserSaid)
{
    // One row for each text format: the menu item, the format's name in the question, the file
    // name the save dialog should suggest, and the expected file. The suggestion comes from the
    // document's name, so "Unit 3 Review" gives "unit-3-review-gift.txt".
    struct Case { const char* item; QString format; QString suggestion; QString golden; };
    const Case cases[] = {
        {"ExportBlackboard", u"Blackboard"_s, u"unit-3-review-blackboard.txt"_s, u"worked-blackboard.txt"_s},
        {"ExportGIFT", u"GIFT"_s, u"unit-3-review-gift.txt"_s, u"worked-gift.txt"_s},
    };
    MainWindow* window = WorkedWindow(u"Unit 3 Review"_s);
    ASSERT_TRUE(window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Both rows use the same window and dialogs, so without this the second row would count
        // two messages. The save suggestions are not cleared, hence last() below.
        mDialogs.mShownMessages.clear();
        const QString file = TempPath(c.suggestion);
        // Has to be queued before the command runs, because the save dialog takes its path while
        // Choose() is at work.
        mDialogs.mPathAnswers.enqueue(file);
        ASSERT_TRUE(Choose(c.item));

        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_EQ(mDialogs.mShownMessages[0].message, u"Some features of Veltrane are not supported in the "_s
                                                          + c.format + u" format.  Do you want to continue?"_s);
        EXPECT_EQ(mDialogs.mSaveSuggestions.last(), c.suggestion);
        EXPECT_EQ(mDialogs.mSaveAcceptCaptions.last(), u"Export"_s);
        ExpectGolden(ReadFile(file), c.golden);
    }
    // Exporting reads the quiz only.
    EXPECT_FALSE(window->GetDirtyFlag());
}

TEST_F(ExportWindowsTest, DecliningTheLimitsOrTheSaveDialogWritesNothing)
{
    MainWindow* window = WorkedWindow(u"Unit 3"_s);
    ASSERT_TRUE(window);
    // Meant for the limitations question, the first thing the command asks. The empty suggestion
    // list then shows that the save dialog was never reached.
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    ASSERT_TRUE(Choose("ExportBlackboard"));
    EXPECT_TRUE(mDialogs.mSaveSuggestions.isEmpty());

    // The save dialog cancelled.
    ASSERT_TRUE(Choose("ExportGIFT"));
    // The one suggestion is from GIFT alone, as Blackboard stopped earlier. No button is queued,
    // so the limitations question goes ahead, and with no path queued the save dialog counts as
    // cancelled.
    EXPECT_EQ(mDialogs.mSaveSuggestions.size(), 1);
    EXPECT_EQ(QDir(mTemp.path()).entryList({u"*.txt"_s}, QDir::Files), QStringList());
}

TEST_F(ExportWindowsTest, TheGIFTParserReadsTheFileTheMenuCommandWrote)
{
    MainWindow* window = WorkedWindow(u"Unit 3"_s);
    ASSERT_TRUE(window);
    // Braces enclose the answers in GIFT, so this stem reads back whole only if the export escapes
    // them.
    AddShort(*window->GetQuiz(), u"Capital of {France}?"_s, u"Paris"_s);
    const QString file = TempPath(u"unit.gift"_s);
    mDialogs.mPathAnswers.enqueue(file);
    ASSERT_TRUE(Choose("ExportGIFT"));

    const QJsonArray questions = ParseGIFTFile(file);
    // A failure recorded inside the helper does not end this test by itself, so it stops here
    // before indexing into an array that may be empty.
    ASSERT_FALSE(HasFailure());
    // The worked quiz's multiple choice and true/false questions, then the short answer added
    // above.
    ASSERT_EQ(questions.size(), 3);
    EXPECT_EQ(questions[0][u"type"_s].toString(), u"MC"_s);
    EXPECT_TRUE(questions[0][u"choices"_s][1][u"isCorrect"_s].toBool());
    EXPECT_EQ(questions[1][u"type"_s].toString(), u"TF"_s);
    EXPECT_TRUE(questions[1][u"isTrue"_s].toBool());
    EXPECT_EQ(questions[2][u"type"_s].toString(), u"Short"_s);
    EXPECT_EQ(questions[2][u"stem"_s][u"text"_s].toString(), u"Capital of {France}?"_s);
}

TEST_F(ExportWindowsTest, TheSheetOffersTheFolderAndOKStoresAndExportsTheSettings)
{
    // The folder should be listed as "Capitals 2", without what follows the dot, and its data file
    // supplies the group "Geography".
    AddiQuizFile(u"Capitals 2.0/trivia.txt"_s, "GROUP\rGeography\r\rTITLE\rCapitals\r\r");
    // Differs in three ways: a hidden folder, a language suffix in the file name, and LF instead
    // of CR line ends. Its group must be found all the same, while the folder must stay out of the
    // quiz list.
    AddiQuizFile(u".hidden/trivia-fr.txt"_s, "GROUP\nSecret\n");
    // Neither this file nor the next may add a group: this one has the wrong name for a data file,
    // and the next lies outside any quiz folder.
    AddiQuizFile(u"Capitals 2.0/notes.txt"_s, "GROUP\rNot a data file\r");
    AddiQuizFile(u"Loose.txt"_s, "GROUP\rLoose\r");
    MainWindow* window = WorkedWindow(u"Unit 3"_s);
    ASSERT_TRUE(window);
    iQuizExportWindow* sheet = StartiQuizExport(window);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(mDialogs.mShownMessages[0].explanation, IXPort::iQuizLimitations());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);

    // No stored title: the document's name first, then the visible quiz folders by base name.
    EXPECT_EQ(Rows(sheet->QuizList()), (QStringList{u"Unit 3"_s, u"Capitals 2"_s}));
    EXPECT_EQ(sheet->QuizList()->currentText(), u"Unit 3"_s);
    // Every data file's group, hidden quiz folders too.
    EXPECT_EQ(Rows(sheet->GroupList()), (QStringList{u"Secret"_s, u"Geography"_s}));
    // Having groups to offer must not choose one: the field starts blank until the user picks or
    // types.
    EXPECT_EQ(sheet->GroupList()->currentText(), QString());
    EXPECT_EQ(Rows(sheet->LanguagePop()), GetLanguageList());
    EXPECT_EQ(sheet->LanguagePop()->currentText(), u"English"_s);
    // This quiz has no iQuiz settings stored yet, so these and the two messages are the defaults.
    EXPECT_EQ(sheet->AskCountField()->GetInteger(), 10);
    EXPECT_EQ(sheet->LoseCountField()->GetInteger(), 3);
    EXPECT_EQ(sheet->WinMessageField()->text(), u"You won!"_s);
    EXPECT_EQ(sheet->LoseMessageField()->text(), u"You lost!"_s);

    // Matches no listed entry exactly, "Capitals 2" being another quiz, so the export has to make
    // a new folder "Capitals" next to "Capitals 2.0".
    sheet->QuizList()->setEditText(u"Capitals"_s);
    sheet->GroupList()->setEditText(u"Europe"_s);
    sheet->LanguagePop()->setCurrentText(u"French"_s);
    // Typing goes in at the cursor, so the default 10 must be selected first for the 5 to replace
    // it.
    sheet->AskCountField()->EField()->selectAll();
    QTest::keyClicks(sheet->AskCountField()->EField(), u"5"_s);
    sheet->LoseMessageField()->setText(u"Encore !"_s);
    // Becomes null when the sheet is deleted, which lets the wait below notice it without touching
    // a dangling pointer.
    QPointer<iQuizExportWindow> open = sheet;
    Ok(sheet);

    // The language picks the file name: French gives trivia-fr.txt, while English, as other tests
    // here show, gives plain trivia.txt. Asking for the folder again has to return the one filled
    // above.
    const QString file = QDir(MakeiQuizFolder()).filePath(u"Capitals/trivia-fr.txt"_s);
    // Each record is a name, its value and an empty line, all ended by CR. ASK holds the typed 5
    // and LOSE the untouched default 3, and the questions start straight after VERSION.
    EXPECT_TRUE(ReadFile(file).startsWith(
        "TITLE\rCapitals\r\rGROUP\rEurope\r\rHIDDEN\rNO\r\rASK\r5\r\rLOSE\r3\r\rWON MESSAGE\rYou won!\r\r"
        "LOST MESSAGE\rEncore !\r\rVERSION\r1\r\rMC\rWhich planet is largest?\r"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open; }, 2000));
    // Held to the end of the test, so the last check sees what the second export stores. That
    // relies on the export changing this object and not putting another in its place.
    const QuizSettings& settings = *window->GetQuiz()->mQuizSettings;
    // The fallbacks here differ from the expected values, so a setting that was never stored fails
    // the check.
    EXPECT_EQ(settings.GetString(kIQuizTitle, QString()), u"Capitals"_s);
    EXPECT_EQ(settings.GetString(kIQuizLanguage, QString()), u"French"_s);
    EXPECT_EQ(settings.GetInteger(kIQuizAskCount, 0), 5);
    EXPECT_TRUE(window->GetDirtyFlag());

    // The next sheet starts from what was stored.
    sheet = StartiQuizExport(window);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(Rows(sheet->QuizList()).first(), u"Capitals"_s);
    EXPECT_EQ(sheet->GroupList()->currentText(), u"Europe"_s);
    EXPECT_EQ(sheet->LanguagePop()->currentText(), u"French"_s);
    // A cleared group is stored as cleared, so the file has no group record.
    sheet->GroupList()->setEditText(QString());
    // The file exists by now, so this click brings up the replace question, which goes ahead
    // because no answer is queued.
    Ok(sheet);
    // The fallback "none" tells a group stored as empty from one not stored at all; an empty
    // fallback would pass in both cases.
    EXPECT_EQ(settings.GetString(kIQuizGroupName, u"none"_s), QString());
    EXPECT_TRUE(ReadFile(file).startsWith("TITLE\rCapitals\r\rHIDDEN\rNO\r\r"));
}

TEST_F(ExportWindowsTest, AQuizFolderTheDesktopCannotOpenIsToldByItsPath)
{
    const QString folder = MakeiQuizFolder();
    MainWindow* window = WorkedWindow(u"Unit 3"_s);
    ASSERT_TRUE(window);
    iQuizExportWindow* sheet = StartiQuizExport(window);
    ASSERT_TRUE(sheet);
    // Drops the limitations question, so that the last check proves OK asked nothing more. The
    // failure is told as a notice, which is recorded in a separate list.
    mDialogs.mShownMessages.clear();
    // The desktop's opener itself, failing, in place of the fixture's catcher.
    Globals::SetURLOpenerForTesting({});
    // Must be in place before OK, since the export opens the quiz folder once the file is written.
    FakeURLOpener opener("exit 4");
    Ok(sheet);

    const QString made = QDir(folder).filePath(u"Unit 3"_s);
    // The export itself has succeeded: a folder that cannot be opened afterwards does not undo the
    // file.
    EXPECT_TRUE(QFileInfo::exists(QDir(made).filePath(u"trivia.txt"_s)));
    // The opener's failure comes back through the event loop, so the notice can appear only some
    // time after the click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mDialogs.mShownNotices.isEmpty(); }, 10000));
    // One argument, the quiz's own folder, not the data file and not the iQuiz folder above it.
    EXPECT_EQ(opener.Arguments(), made + u'\n');
    EXPECT_EQ(mDialogs.NoticesShown(), QStringList(u"The folder could not be opened."_s));
    EXPECT_TRUE(mDialogs.mShownNotices[0].explanation.endsWith(u": "_s + made))
        << mDialogs.mShownNotices[0].explanation.toStdString();
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(ExportWindowsTest, ComingBackToTheSheetResetsTitleAndGroupButKeepsTheRest)
{
    // Without an iQuiz folder the command would ask for a location before showing the sheet.
    MakeiQuizFolder();
    MainWindow* window = WorkedWindow(u"Unit 3"_s);
    ASSERT_TRUE(window);
    iQuizExportWindow* sheet = StartiQuizExport(window);
    ASSERT_TRUE(sheet);
    // A quiz folder made while the sheet was in the background is offered too.
    AddiQuizFile(u"Birds/trivia.txt"_s, "GROUP\rNature\r");
    sheet->QuizList()->setEditText(u"typed"_s);
    sheet->GroupList()->setEditText(u"typed group"_s);
    sheet->LanguagePop()->setCurrentText(u"German"_s);
    sheet->WinMessageField()->setText(u"Bravo"_s);
    // Sent directly, so the test does not depend on the window system giving the sheet focus, and
    // the sheet has handled it when the call returns.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(sheet, &activate);
    // Both lists are read again from the disk, which brings in Birds and Nature, and the typed
    // title and group are lost with the old lists. The language and the message have no list on
    // disk and stay as edited.
    EXPECT_EQ(Rows(sheet->QuizList()), (QStringList{u"Unit 3"_s, u"Birds"_s}));
    EXPECT_EQ(sheet->QuizList()->currentText(), u"Unit 3"_s);
    EXPECT_EQ(Rows(sheet->GroupList()), QStringList{u"Nature"_s});
    EXPECT_EQ(sheet->GroupList()->currentText(), QString());
    EXPECT_EQ(sheet->LanguagePop()->currentText(), u"German"_s);
    EXPECT_EQ(sheet->WinMessageField()->text(), u"Bravo"_s);
}

TEST_F(ExportWindowsTest, ATitleThatNamesNoSingleFolderIsRefusedAndTheSheetStays)
{
    const QString iQuizFolder = MakeiQuizFolder();
    MainWindow* window = WorkedWindow(u"Unit 3"_s);
    ASSERT_TRUE(window);
    iQuizExportWindow* sheet = StartiQuizExport(window);
    ASSERT_TRUE(sheet);
    // An empty title, "." and ".." give no folder of the quiz's own, "../Escape" would land beside
    // the iQuiz folder, and "a/b" would be two levels deep. One sheet takes all five, so it has to
    // remain usable after each refusal.
    for (const QString& title : {QString(), u"."_s, u".."_s, u"../Escape"_s, u"a/b"_s}) {
        SCOPED_TRACE(title.toStdString());
        mDialogs.mShownMessages.clear();
        sheet->QuizList()->setEditText(title);
        Ok(sheet);
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(u"cannot be used as the name of its folder"_s));
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_TRUE(sheet->ExportItem().isEmpty());
    }
    EXPECT_EQ(QDir(iQuizFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // Looks one level up as well, where a folder made for "../Escape" would show.
    EXPECT_EQ(QDir(iQuizFolder + u"/.."_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{u"iQuiz 1.0"_s});
}

TEST_F(ExportWindowsTest, AnExistingDataFileIsReplacedOnlyWhenTheUserSaysSo)
{
    AddiQuizFile(u"Capitals/trivia-es.txt"_s, "old");
    const QString file = QDir(MakeiQuizFolder()).filePath(u"Capitals/trivia-es.txt"_s);
    MainWindow* window = WorkedWindow(u"Unit 3"_s);
    ASSERT_TRUE(window);
    iQuizExportWindow* sheet = StartiQuizExport(window);
    ASSERT_TRUE(sheet);
    sheet->QuizList()->setCurrentText(u"Capitals"_s);
    sheet->LanguagePop()->setCurrentText(u"Spanish"_s);

    mDialogs.mShownMessages.clear();
    // Queued only now that the sheet is open; any earlier, the limitations question would have
    // taken the Cancel and no sheet would have come.
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    Ok(sheet);
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_EQ(mDialogs.mShownMessages[0].message,
              u"The Spanish language version of \"Capitals\" already exists.  Do you want to replace it?"_s);
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_TRUE(sheet->isVisible());

    QPointer<iQuizExportWindow> open = sheet;
    // The Cancel is used up, so the same question now goes ahead, and the same sheet finishes the
    // export with its fields unchanged.
    Ok(sheet);
    EXPECT_TRUE(ReadFile(file).startsWith("TITLE\rCapitals\r\r"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open; }, 2000));
}

TEST_F(ExportWindowsTest, AListedQuizIsReplacedInItsOwnFolder)
{
    AddiQuizFile(u"Capitals 2.0/trivia-fr.txt"_s, "old");
    const QString iQuizFolder = MakeiQuizFolder();
    // The listed name "Capitals 2" has to lead back to the folder "Capitals 2.0", although the
    // title written in the file is the shorter one.
    const QString file = QDir(iQuizFolder).filePath(u"Capitals 2.0/trivia-fr.txt"_s);
    MainWindow* window = WorkedWindow(u"Unit 3"_s);
    ASSERT_TRUE(window);
    // Chosen from the list, then (on the next export) named by the title it stored.
    for (const bool chosen : {true, false}) {
        SCOPED_TRACE(chosen ? "chosen" : "stored title");
        iQuizExportWindow* sheet = StartiQuizExport(window);
        ASSERT_TRUE(sheet);
        if (chosen) {
            // Row 0 is the document's name, so the first quiz folder is row 1.
            ASSERT_EQ(sheet->QuizList()->itemText(1), u"Capitals 2"_s);
            sheet->QuizList()->setCurrentIndex(1);
        }
        // In the second round nothing was picked, so this shows that the title stored by the first
        // round came back.
        EXPECT_EQ(sheet->QuizList()->currentText(), u"Capitals 2"_s);
        sheet->LanguagePop()->setCurrentText(u"French"_s);
        mDialogs.mShownMessages.clear();
        QPointer<iQuizExportWindow> open = sheet;
        Ok(sheet);
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_EQ(mDialogs.mShownMessages[0].message,
                  u"The French language version of \"Capitals 2\" already exists.  Do you want to replace it?"_s);
        EXPECT_TRUE(ReadFile(file).startsWith("TITLE\rCapitals 2\r\r"));
        // A second folder named "Capitals 2" would show up here.
        EXPECT_EQ(QDir(iQuizFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{u"Capitals 2.0"_s});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !open; }, 2000));
        // Emptied but not removed: the next round must still find a file to ask about, and its
        // check of the contents cannot pass on what this round wrote.
        QFile::resize(file, 0);
    }
}

TEST_F(ExportWindowsTest, WithoutAniQuizFolderTheUserPicksWhereTheQuizGoes)
{
    MainWindow* window = WorkedWindow(u"Unit 3"_s);
    ASSERT_TRUE(window);
    // The folder question declined: no sheet.
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Action);
    // The queue is used in order: Action accepts the limitations, and this Cancel declines the
    // folder question.
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    ASSERT_TRUE(Choose("ExportiQuiz"));
    // The folder question comes after Choose() has returned, so the test has to wait for the
    // second message.
    ASSERT_TRUE(QTest::qWaitFor([this] { return mDialogs.mShownMessages.size() == 2; }, 3000));
    EXPECT_EQ(mDialogs.mShownMessages[1].message,
              u"Veltrane couldn't find the iQuiz Folder.  Please pick a location to save your iQuiz?"_s);
    EXPECT_EQ(mDialogs.mShownMessages[1].actionCaption, u"Select Folder"_s);
    EXPECT_TRUE(mDialogs.mShownMessages[1].explanation.endsWith(u"<https://veltrane.example/ipod-games>"_s));
    EXPECT_FALSE(window->findChild<iQuizExportWindow*>());

    const QString picked = TempPath(u"picked"_s);
    QDir().mkpath(picked);
    // Answers the folder picker. The two questions before it have nothing queued and go ahead.
    mDialogs.mPathAnswers.enqueue(picked);
    iQuizExportWindow* sheet = StartiQuizExport(window);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(mDialogs.mFileDialogTitles.last(), u"Pick a folder to save your iQuiz in"_s);
    Ok(sheet);
    // The picked folder takes the place of the iQuiz folder, so the quiz still gets a folder of
    // its own inside it.
    EXPECT_TRUE(ReadFile(picked + u"/Unit 3/trivia.txt"_s).startsWith("TITLE\rUnit 3\r\r"));
    // The Music folder is left as it was: nothing is made there.
    EXPECT_EQ(QDir(MusicFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(ExportWindowsTest, TheSheetOpensOnTheLastWindowAskedAndOnNoWindowThatClosed)
{
    MakeiQuizFolder();
    MainWindow* first = WorkedWindow(u"First"_s);
    MainWindow* second = WorkedWindow(u"Second"_s);
    ASSERT_TRUE(first && second);
    // The menu command acts on the front window. The first request is left pending on purpose, and
    // the second, made before it is carried out, has to replace it.
    App().BringToFront(first);
    ASSERT_TRUE(Choose("ExportiQuiz"));
    App().BringToFront(second);
    iQuizExportWindow* sheet = StartiQuizExport(second);
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(first->findChild<iQuizExportWindow*>());
    QTest::mouseClick(sheet->OKCancelButtons()->CancelButton(), Qt::LeftButton);

    // The window closes before the timer fires.
    App().BringToFront(first);
    ASSERT_TRUE(Choose("ExportiQuiz"));
    first->close();
    // Carries out the deletion that closing left waiting, without letting a timer run, so the
    // request outlives its window. The pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Takes the delayed step by hand, which fixes the order: first the window goes, then the
    // export starts.
    IXPort::iQuiz::InitiateExportPrime();
    // Clears away sheets that only wait for deletion, such as the cancelled one, so the scan below
    // sees just those still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<iQuizExportWindow*>(widget));
}

} // namespace
