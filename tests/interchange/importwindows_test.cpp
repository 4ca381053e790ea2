// File > Import > Blackboard and iQuiz on the running application: the files our exports write
// come back through the import commands and the "Import iQuiz" window into new document windows.
#include "tests/interchange/windowsfixture.h"

#include "tests/interchange/quizbuilder.h"
#include "tests/interchange/testdata.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "controls/actioncancelbuttons.h"
#include "docwindow/mainwindow.h"
#include "interchange/iquizexportwindow.h"
#include "interchange/iquizimportwindow.h"
#include "interchange/iquizsettings.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace IXPort::iQuiz;

namespace {

// The tests work through the application's own menu commands and windows. File dialogs take their
// paths from the queue mDialogs.mPathAnswers, so a test enqueues a path before the command that
// asks for it, and an empty queue stands for a cancelled dialog. Windows go by deferred deletion,
// which has to be carried out before a test looks at what is left.
class ImportWindowsTest : public InterchangeWindowsTest
{
protected:
    // A worked window with one more choice question whose texts carry accents.
    MainWindow* AccentedWindow(const QString& name)
    {
        MainWindow* window = WorkedWindow(name);
        // A null window is passed on, so the caller's ASSERT_TRUE reports it instead of a crash
        // here. The last argument marks index 1, Zürich, as correct.
        if (window)
            AddMC(*window->GetQuiz(), u"Où est Zürich ?"_s, {{u"Genève"_s, {}}, {u"Zürich"_s, {}}}, 1);
        return window;
    }
    // Expects the questions in the order AccentedWindow makes them: the two worked ones, then the
    // one with accents. Both formats are checked with this, so neither may lose an accent or a
    // mark. A failed ASSERT leaves only this function and the calling test goes on.
    static void ExpectAccentedQuestions(const Quiz& quiz)
    {
        ASSERT_EQ(quiz.GetQuestionCount(), 3);
        EXPECT_EQ(quiz.GetQuestionAtIndex(0)->mAnswer->mType, Globals::AnswerType::Multiple);
        EXPECT_EQ(quiz.GetQuestionAtIndex(0)->GetHTMLText(), u"Which planet is largest?"_s);
        EXPECT_EQ(OptionTexts(quiz, 0), (QStringList{u"Mars"_s, u"Jupiter"_s, u"Venus"_s}));
        EXPECT_EQ(quiz.GetQuestionAtIndex(0)->mAnswer->GetMultipleChoiceData()->Get1Answer(), 1);
        EXPECT_EQ(quiz.GetQuestionAtIndex(1)->mAnswer->mType, Globals::AnswerType::TrueFalse);
        EXPECT_EQ(quiz.GetQuestionAtIndex(1)->mAnswer->GetTrueFalseData()->Get1Answer(), 0);
        EXPECT_EQ(quiz.GetQuestionAtIndex(2)->GetHTMLText(), u"Où est Zürich ?"_s);
        EXPECT_EQ(OptionTexts(quiz, 2), (QStringList{u"Genève"_s, u"Zürich"_s}));
        EXPECT_EQ(quiz.GetQuestionAtIndex(2)->mAnswer->GetMultipleChoiceData()->Get1Answer(), 1);
    }
    // Exports the window through the sheet with the title and language.
    void ExportiQuiz(MainWindow* window, const QString& title, const QString& language)
    {
        // The menu command names no window, so the one to export is put in front first.
        App().BringToFront(window);
        ASSERT_TRUE(Choose("ExportiQuiz"));
        iQuizExportWindow* sheet = WaitForExportSheet(window);
        ASSERT_TRUE(sheet);
        sheet->QuizList()->setEditText(title);
        sheet->LanguagePop()->setCurrentText(language);
        QTest::mouseClick(sheet->OKCancelButtons()->ActionButton(), Qt::LeftButton);
        // deleteLater() waits for the event loop; this carries out the pending deletions at once,
        // so the closed sheet is gone before the next step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Joins the two columns of each row, quiz and language, as in "Capitals|English".
    static QStringList Rows(QTreeWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.append(list->topLevelItem(i)->text(0) + u'|' + list->topLevelItem(i)->text(1));
        return rows;
    }
    // Presses OK and carries out the pending deletions, so the window may no longer exist on
    // return. Callers that want to check this hold it in a QPointer.
    static void Ok(iQuizImportWindow* window)
    {
        QTest::mouseClick(window->ActionCancelButtons1()->ActionButton(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static qsizetype WindowCount() { return App().DocumentWindowsFrontToBack().size(); }
};

TEST_F(ImportWindowsTest, ABlackboardExportComesBackAsANewChangedWindow)
{
    MainWindow* source = AccentedWindow(u"Unit 3"_s);
    ASSERT_TRUE(source);
    const QString file = TempPath(u"unit.txt"_s);
    mDialogs.mPathAnswers.enqueue(file);
    ASSERT_TRUE(Choose("ExportBlackboard"));

    // The export's save dialog used up the first path; the open dialog needs the same one again.
    mDialogs.mPathAnswers.enqueue(file);
    Choose("ImportBlackboard");
    EXPECT_EQ(mDialogs.mFileDialogTitles.last(), u"Select a Blackboard text file for import"_s);
    DocumentWindow* imported = App().GetTopMainWindow();
    ASSERT_TRUE(imported && imported != source);
    ExpectAccentedQuestions(*imported->GetQuiz());
    // Something was added, so closing it asks first.
    EXPECT_TRUE(imported->GetDirtyFlag());
    EXPECT_TRUE(imported->InUse());
    // The first imported question is the one shown.
    EXPECT_EQ(static_cast<MainWindow*>(imported)->GetCurrentQuestion(), imported->GetQuiz()->GetQuestionAtIndex(0));

    // Cancelling the open dialog opens no window.
    const qsizetype windows = WindowCount();
    // Both queued paths are spent by now, which makes this dialog a cancelled one.
    Choose("ImportBlackboard");
    EXPECT_EQ(WindowCount(), windows);
}

TEST_F(ImportWindowsTest, AFileThatGivesNothingIsToldAndLeavesNoNewWindow)
{
    DocumentWindow* front = App().GetTopMainWindow();
    const qsizetype windows = WindowCount();
    for (const char* item : {"ImportBlackboard", "ImportiQuiz"}) {
        SCOPED_TRACE(item);
        mDialogs.mShownMessages.clear();
        // No iQuiz folder was made, so the iQuiz command asks for a file directly as well, and one
        // queued path serves either command.
        mDialogs.mPathAnswers.enqueue(WriteFile(u"junk.txt"_s, "junk\r"));
        Choose(item);
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_TRUE(mDialogs.mShownMessages[0].message.startsWith(u"Veltrane had trouble reading the file"_s));
        // The discarded window exists until its deletion is carried out; without this step the
        // count below could still include it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(WindowCount(), windows);
        EXPECT_EQ(App().GetTopMainWindow(), front);
    }
}

TEST_F(ImportWindowsTest, AniQuizExportComesBackThroughTheImportWindow)
{
    MakeiQuizFolder();
    MainWindow* source = AccentedWindow(u"Unit 3"_s);
    ASSERT_TRUE(source);
    // French is exported before English, yet the list shows English first: the rows do not follow
    // the order of the exports.
    ExportiQuiz(source, u"Capitals"_s, u"French"_s);
    ExportiQuiz(source, u"Capitals"_s, u"English"_s);

    Choose("ImportiQuiz");
    iQuizImportWindow* window = OpenImportWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), u"Import iQuiz"_s);
    // One row per data file, in the language list's order.
    EXPECT_EQ(Rows(window->QuizList()), (QStringList{u"Capitals|English"_s, u"Capitals|French"_s}));
    // Row 1 is the French export, whose file is named trivia-fr.txt.
    window->QuizList()->setCurrentItem(window->QuizList()->topLevelItem(1));
    EXPECT_EQ(window->QuizNameText()->text(), u"Import File Name:\ntrivia-fr.txt"_s);

    // Becomes null when the window is deleted, which is how the check after Ok sees that it
    // closed.
    QPointer<iQuizImportWindow> open = window;
    Ok(window);
    EXPECT_FALSE(open);
    DocumentWindow* imported = App().GetTopMainWindow();
    ASSERT_TRUE(imported && imported != source);
    const Quiz& quiz = *imported->GetQuiz();
    EXPECT_EQ(quiz.mName, u"Capitals"_s);
    // The settings travel with the questions: the title typed in the sheet and the ask count are
    // read back from the imported quiz.
    EXPECT_EQ(quiz.mQuizSettings->GetString(kIQuizTitle, QString()), u"Capitals"_s);
    EXPECT_EQ(quiz.mQuizSettings->GetInteger(kIQuizAskCount, 0), 10);
    ExpectAccentedQuestions(quiz);
    EXPECT_TRUE(imported->GetDirtyFlag());
    // The records of the settings block fail no check on the way.
    for (const QString& message : MessagesShown())
        EXPECT_FALSE(message.startsWith(u"Internal Error"_s)) << message.toStdString();
}

TEST_F(ImportWindowsTest, TheListHoldsEachKnownLanguageOfEachQuizFolder)
{
    // The files are added out of order, and their titles differ from their folders, to show that a
    // row takes its name from the folder and its language from the file name. The code xx, the
    // folder without a quiz file and the file lying outside a folder must give no row. "Capitals
    // 2.0" is listed as "Capitals 2".
    AddiQuizFile(u"Capitals 2.0/trivia-fr.txt"_s, "TITLE\rFrench\r");
    AddiQuizFile(u"Capitals 2.0/trivia.txt"_s, "TITLE\rEnglish\r");
    AddiQuizFile(u"Capitals 2.0/trivia-xx.txt"_s, "TITLE\rUnknown code\r");
    AddiQuizFile(u"Birds/trivia-sv.txt"_s, "TITLE\rSwedish\r");
    AddiQuizFile(u"Empty/notes.txt"_s, "");
    AddiQuizFile(u"Loose.txt"_s, "TITLE\rLoose\r");
    Choose("ImportiQuiz");
    iQuizImportWindow* window = OpenImportWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(Rows(window->QuizList()),
              (QStringList{u"Birds|Sweedish"_s, u"Capitals 2|English"_s, u"Capitals 2|French"_s}));
    EXPECT_EQ(window->QuizNameText()->text(), QString());

    // OK with nothing chosen imports nothing and closes the window.
    const qsizetype windows = WindowCount();
    // The label above is empty, so there is no file to import; OK must still close the window, and
    // the window count must stay the same.
    QPointer<iQuizImportWindow> open = window;
    Ok(window);
    EXPECT_FALSE(open);
    EXPECT_EQ(WindowCount(), windows);
}

TEST_F(ImportWindowsTest, OtherTakesAnyFileAndTheChoiceOutlivesARebuiltList)
{
    AddiQuizFile(u"Capitals/trivia.txt"_s, "TITLE\rListed\r");
    const QString other = WriteFile(u"notes.dat"_s, ReadTestData(u"data/capitals-iquiz.txt"_s));
    Choose("ImportiQuiz");
    iQuizImportWindow* window = OpenImportWindow();
    ASSERT_TRUE(window);

    // A cancelled dialog changes nothing.
    QTest::mouseClick(window->AskUserButton(), Qt::LeftButton);
    // No path was queued before the click, so the dialog was opened and cancelled, and the import
    // item stays empty.
    EXPECT_EQ(mDialogs.mFileDialogTitles.last(), u"Select a iQuiz text file for import"_s);
    EXPECT_TRUE(window->ImportItem().isEmpty());
    // The second click finds a path. The name notes.dat follows no pattern of the list, and it is
    // taken all the same.
    mDialogs.mPathAnswers.enqueue(other);
    QTest::mouseClick(window->AskUserButton(), Qt::LeftButton);
    EXPECT_EQ(window->QuizNameText()->text(), u"Import File Name:\nnotes.dat"_s);

    // Coming back to the window rebuilds the list without a selection; the choice stays.
    AddiQuizFile(u"Birds/trivia.txt"_s, "TITLE\rBirds\r");
    // The event is sent straight to the window, so the rebuild does not depend on the desktop
    // really switching windows.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activate);
    EXPECT_EQ(Rows(window->QuizList()), (QStringList{u"Birds|English"_s, u"Capitals|English"_s}));
    EXPECT_TRUE(window->QuizList()->selectedItems().isEmpty());
    // The chosen path is kept apart from the selection in the list, so a rebuild that clears the
    // selection leaves it alone.
    EXPECT_EQ(window->ImportItem(), other);

    Ok(window);
    ASSERT_TRUE(FrontQuiz());
    // This name comes from the file chosen by hand; "Listed" or "Birds" would mean that OK had
    // taken a row of the list.
    EXPECT_EQ(FrontQuiz()->mName, u"Capitals of Europe"_s);
    EXPECT_EQ(FrontQuiz()->GetQuestionCount(), 2);
}

TEST_F(ImportWindowsTest, WithoutAniQuizFolderTheImportAsksForTheFile)
{
    mDialogs.mPathAnswers.enqueue(WriteFile(u"quiz.txt"_s, ReadTestData(u"data/capitals-iquiz.txt"_s)));
    Choose("ImportiQuiz");
    // With no quiz folder to list, the import window is left out and the queued path answers the
    // file dialog at once.
    EXPECT_FALSE(OpenImportWindow());
    EXPECT_EQ(mDialogs.mFileDialogTitles.last(), u"Select a iQuiz text file for import"_s);
    ASSERT_TRUE(FrontQuiz());
    EXPECT_EQ(FrontQuiz()->mName, u"Capitals of Europe"_s);
    EXPECT_EQ(FrontQuiz()->mQuizSettings->GetString(kIQuizGroupName, QString()), u"Geography"_s);
    // The Music folder is only looked at.
    EXPECT_EQ(QDir(MusicFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
