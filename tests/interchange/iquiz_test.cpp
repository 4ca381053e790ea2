/*
 * Checks the iQuiz text format, whose records are a tag line and value lines ended by carriage
 * returns, with an empty line closing each record. Whole files go through Import into a fake
 * window, single records go straight to HandleTag on a new quiz, and the settings block is
 * compared byte by byte as it is written. The language, file name and folder helpers are called
 * directly on paths under the scratch folder. Message boxes and file dialogs take their answers
 * from queues, so a test must fill these in order before the call that asks.
 */
#include "tests/interchange/interchangefixture.h"

#include "interchange/importengine.h"
#include "interchange/iquizfolder.h"
#include "interchange/iquizreader.h"
#include "interchange/iquizsettings.h"

#include "model/quiz.h"
#include "prefs/quizsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;
using IXPort::IXPortType;
namespace iQuiz = IXPort::iQuiz;

namespace {

// Lets a test redirect the Music folder through the environment. MoveMusicFolder saves what was
// there, and the destructor puts it back even when an ASSERT has ended the test early.
class IQuizTest : public InterchangeTest
{
protected:
    // The environment belongs to the whole process, so a value left behind would send later tests
    // in the same run to a scratch folder that is gone.
    ~IQuizTest() override
    {
        // Without a move mOldConfig is null as well, and the branch below would unset a variable
        // that this test did not touch.
        if (!mMusicMoved)
            return;
        // A null array means that the variable was unset. Putting it back as an empty string would
        // leave it set, which is a different state.
        if (mOldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", mOldConfig);
    }

    // Points the user's Music folder at "Music" in the scratch folder (not made) for this test.
    QString MoveMusicFolder()
    {
        const QString music = mScratch.filePath(u"Music"_s);
        // The XDG convention keeps the user's folders in user-dirs.dirs, directly inside the
        // folder that XDG_CONFIG_HOME names, with each path in double quotes.
        MakeFile(u"config/user-dirs.dirs"_s, "XDG_MUSIC_DIR=\"" + music.toUtf8() + "\"\n");
        // The old value has to be read before qputenv replaces it, and the flag tells the
        // destructor that there is something to restore.
        mOldConfig = qgetenv("XDG_CONFIG_HOME");
        mMusicMoved = true;
        qputenv("XDG_CONFIG_HOME", mScratch.filePath(u"config"_s).toUtf8());
        return music;
    }

    // The fallback text keeps a missing setting apart from one that is stored as an empty string.
    static QString Setting(const Quiz& quiz, const QString& key)
    {
        return quiz.mQuizSettings->GetString(key, u"<absent>"_s);
    }

    // The index must be that of an existing true/false question, because the pointers are followed
    // without a check. The reference leads into the quiz, which has to outlive it.
    static const MultipleChoiceData& TrueFalse(const Quiz& quiz, int index)
    {
        return *quiz.GetQuestionAtIndex(index)->mAnswer->GetTrueFalseData();
    }

    // Feeds one record to HandleTag without the splitting of a file into records and lines. The
    // fields are the lines after the tag, so {"q", "a", "1"} under MC is a question, one option
    // and the correct number.
    std::unique_ptr<Quiz> Read(const QString& tag, const QStringList& fields)
    {
        auto quiz = NewQuiz();
        iQuiz::HandleTag(*quiz, tag, fields);
        return quiz;
    }

    // Has a meaning once mMusicMoved is true; null then stands for a variable that was not set.
    QByteArray mOldConfig;
    bool mMusicMoved = false;
};

TEST_F(IQuizTest, TheWorkedFileGivesItsSettingsAndQuestions)
{
    const auto window = Import(ReadTestData(u"data/capitals-iquiz.txt"_s), IXPortType::iQuiz);
    ASSERT_TRUE(window);
    const Quiz& quiz = *window->mQuiz;
    EXPECT_EQ(quiz.mName, u"Capitals of Europe"_s);
    EXPECT_EQ(Setting(quiz, iQuiz::kIQuizTitle), u"Capitals of Europe"_s);
    EXPECT_EQ(Setting(quiz, iQuiz::kIQuizGroupName), u"Geography"_s);
    EXPECT_EQ(Setting(quiz, iQuiz::kIQuizAskCount), u"5"_s);
    // The fallback of -1 cannot pass for the expected 2 if the setting is missing.
    EXPECT_EQ(quiz.mQuizSettings->GetInteger(iQuiz::kIQuizLoseCount, -1), 2);
    EXPECT_EQ(Setting(quiz, iQuiz::kIQuizWinMessage), u"Well done!"_s);
    EXPECT_EQ(Setting(quiz, iQuiz::kIQuizLoseMessage), u"Better luck next time."_s);
    ASSERT_EQ(quiz.GetQuestionCount(), 2);
    EXPECT_EQ(OptionTexts(quiz, 0), (QStringList{u"Madrid"_s, u"Lisbon"_s, u"Porto"_s}));
    // Answers are counted from zero, so 1 is the second option, Lisbon.
    EXPECT_EQ(quiz.GetQuestionAtIndex(0)->mAnswer->GetMultipleChoiceData()->Get1Answer(), 1);
    const MultipleChoiceData& tf = TrueFalse(quiz, 1);
    EXPECT_EQ(tf.Get1Answer(), 0);
    // The statement is true, option 0, and the explanation sits on option 1, where someone who
    // answered wrongly would meet it.
    EXPECT_EQ(tf.GetMCOption(1)->mExplanation, u"The river runs through the city."_s);
    EXPECT_EQ(tf.GetMCOption(0)->mExplanation, QString());
    EXPECT_TRUE(window->mDirty);
    // HIDDEN and VERSION change nothing, and fail no check on the way.
    EXPECT_EQ(mApp->mErrorMessages, QStringList());
}

TEST_F(IQuizTest, SettingsRecordsUseTheirFirstLineAndNeedOne)
{
    auto quiz = NewQuiz();
    const QString before = Setting(*quiz, iQuiz::kIQuizGroupName);
    // With no line after the tag there is no value to take, so the setting that the quiz started
    // with stays.
    iQuiz::HandleTag(*quiz, u"GROUP"_s, {});
    EXPECT_EQ(Setting(*quiz, iQuiz::kIQuizGroupName), before);
    // The tag is matched without its outer spaces and in either case, but the value keeps its
    // leading space. The second line is ignored.
    iQuiz::HandleTag(*quiz, u"  title "_s, {u" First"_s, u"Second"_s});
    EXPECT_EQ(quiz->mName, u" First"_s);
    iQuiz::HandleTag(*quiz, u"HIDDEN"_s, {u"YES"_s});
    iQuiz::HandleTag(*quiz, u"VERSION"_s, {u"2"_s});
    EXPECT_EQ(quiz->GetQuestionCount(), 0);
}

// A count is taken at import as a document's setting is taken when it is read: one that the
// iQuiz window could not have given counts as missing. So what the import shows, a saved and
// reopened quiz shows too.
TEST_F(IQuizTest, CountsAreTakenAsAReopenedDocumentTakesThem)
{
    const QString absent = u"<absent>"_s;
    struct Case { const char* name; QByteArray count; QString taken; };
    const Case cases[] = {
        {"whole number", "12", u"12"_s},
        {"zero", "0", u"0"_s},
        {"a letter after it", "1x", absent},
        {"a space before it", " 5", absent},
        {"negative", "-1", absent},
        {"above nine digits", "1000000000", absent},
        {"a fraction", "2.5", absent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same count goes into both records, so one row of the table checks ASK and LOSE
        // alike. The title gives each file something that can be taken, even where the count is
        // refused.
        const auto window = Import("TITLE\rCounts\r\rASK\r" + c.count + "\r\rLOSE\r" + c.count + "\r\r",
                                   IXPortType::iQuiz);
        ASSERT_TRUE(window);
        // Writing the settings as text and parsing them again is what saving and reopening comes
        // to here.
        const QuizSettings reopened(window->mQuiz->mQuizSettings->ToString(false));
        for (const QString& key : {iQuiz::kIQuizAskCount, iQuiz::kIQuizLoseCount}) {
            EXPECT_EQ(Setting(*window->mQuiz, key), c.taken);
            EXPECT_EQ(reopened.GetString(key, absent), c.taken);
        }
    }
    // A file of nothing but a count that cannot be taken gives nothing, and is told.
    mDialogs.mShownMessages.clear();
    const auto window = Import("ASK\r1x\r\r", IXPortType::iQuiz);
    ASSERT_TRUE(window);
    // Nothing was taken, so the window made for the import is not marked as changed and is
    // discarded.
    EXPECT_FALSE(window->mDirty);
    EXPECT_TRUE(window->mDiscarded);
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.startsWith(u"Veltrane had trouble reading the file"_s));
}

TEST_F(IQuizTest, ChoiceRecordsTakeTheLastLineAsTheCorrectNumber)
{
    // Where anyCorrect is false, the number in correct is not compared. The test then asks just
    // that the stored answer lies outside the options.
    struct Case { const char* name; QStringList fields; QStringList options; bool anyCorrect; qint32 correct; };
    const Case cases[] = {
        {"only a question", {u"q"_s}, {}, false, 0},
        {"question and number", {u"q"_s, u"1"_s}, {}, false, 0},
        {"six options", {u"q"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"6"_s},
         {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s}, true, 5},
        {"zero", {u"q"_s, u"a"_s, u"b"_s, u"c"_s, u"0"_s}, {u"a"_s, u"b"_s, u"c"_s}, false, -1},
        {"nine", {u"q"_s, u"a"_s, u"b"_s, u"c"_s, u"9"_s}, {u"a"_s, u"b"_s, u"c"_s}, false, 8},
        {"a word", {u"q"_s, u"a"_s, u"b"_s, u"c"_s, u"two"_s}, {u"a"_s, u"b"_s, u"c"_s}, false, -1},
        {"three", {u"q"_s, u"a"_s, u"b"_s, u"c"_s, u"3"_s}, {u"a"_s, u"b"_s, u"c"_s}, true, 2},
        {"fraction", {u"q"_s, u"a"_s, u"b"_s, u"c"_s, u"2.5"_s}, {u"a"_s, u"b"_s, u"c"_s}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto quiz = Read(u"MC"_s, c.fields);
        ASSERT_EQ(quiz->GetQuestionCount(), 1);
        // The last line is the number and does not become an option: "q", "1" gives a question
        // with no options at all.
        EXPECT_EQ(OptionTexts(*quiz, 0), c.options);
        const MultipleChoiceData& data = *quiz->GetQuestionAtIndex(0)->mAnswer->GetMultipleChoiceData();
        // The file counts from one and the quiz from zero. With six options "6" is stored as 5,
        // and "2.5" counts as 2 and is stored as 1. With three options a "9" must not end up as
        // any of 0 to 2.
        if (c.anyCorrect)
            EXPECT_EQ(data.Get1Answer(), c.correct);
        else
            EXPECT_FALSE(data.Get1Answer() >= 0 && data.Get1Answer() < data.GetChoiceCount());
    }
}

// The last line holds the answer and the line before it the explanation. Of "s", "one", "two",
// "TRUE", the statement is "s", "two" is kept and "one" is dropped.
TEST_F(IQuizTest, TrueFalseRecordsPutTheExplanationOnTheWrongOption)
{
    // Option 0 is true and option 1 is false, so correct is also the index of the right option and
    // the explanation belongs to the other one.
    struct Case { const char* name; QStringList fields; qint32 correct; QString trueExplanation; QString falseExplanation; };
    const Case cases[] = {
        {"only a statement", {u"s"_s}, 1, {}, {}},
        {"True as written here", {u"s"_s, u"True"_s}, 0, {}, {}},
        {"FALSE", {u"s"_s, u"FALSE"_s}, 1, {}, {}},
        {"yes", {u"s"_s, u"yes"_s}, 1, {}, {}},
        {"TRUE with a space", {u"s"_s, u"TRUE "_s}, 1, {}, {}},
        {"true keeps the last explanation", {u"s"_s, u"one"_s, u"two"_s, u"TRUE"_s}, 0, {}, u"two"_s},
        {"false", {u"s"_s, u"why"_s, u"false"_s}, 1, u"why"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto quiz = Read(u"TF"_s, c.fields);
        const MultipleChoiceData& tf = TrueFalse(*quiz, 0);
        // Case does not matter, but the line must be exactly the word: "True" gives 0, while "TRUE
        // " with its space, "yes" and a missing line all count as false.
        EXPECT_EQ(tf.Get1Answer(), c.correct);
        EXPECT_EQ(tf.GetMCOption(0)->mExplanation, c.trueExplanation);
        EXPECT_EQ(tf.GetMCOption(1)->mExplanation, c.falseExplanation);
    }
}

TEST_F(IQuizTest, QuestionTextsAreCodedAndOptionsKeptAsTheyStand)
{
    const auto quiz = Read(u"MC"_s, {u"a < b & \"c\""_s, u"<b>x</b>"_s, u"1"_s});
    // Question text is HTML, so the angle bracket and the ampersand are coded; the double quotes
    // can stand as they are outside a tag.
    EXPECT_EQ(quiz->GetQuestionAtIndex(0)->GetHTMLText(), u"a &lt; b &amp; \"c\""_s);
    EXPECT_EQ(OptionTexts(*quiz, 0), QStringList{u"<b>x</b>"_s});
}

TEST_F(IQuizTest, ARecordWithAnEmptyFirstLineIsPassedOver)
{
    // The title record closes with two carriage returns, and the third becomes an empty first line
    // in front of MC. That record therefore has no tag and is dropped with its question, while the
    // TF record after it is read as usual.
    const auto window = Import("TITLE\rT\r\r\rMC\rq\ra\r1\r\rTF\rs\rTRUE\r\r\r", IXPortType::iQuiz);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->mQuiz->GetQuestionCount(), 1);
    EXPECT_EQ(window->mQuiz->GetQuestionAtIndex(0)->mAnswer->mType, Globals::AnswerType::TrueFalse);
}

TEST_F(IQuizTest, LanguagesFollowTheTableAndUnknownNamesAssert)
{
    const QStringList languages = iQuiz::GetLanguageList();
    ASSERT_EQ(languages.size(), 11);
    EXPECT_EQ(languages.first(), u"Danish"_s);
    EXPECT_EQ(languages.last(), u"Sweedish"_s);
    // Every name must lead back to its own place, which a name listed twice would break.
    for (int i = 0; i < languages.size(); ++i)
        EXPECT_EQ(iQuiz::GetLanguageIndex(languages[i]), i);
    EXPECT_EQ(iQuiz::GetLanguageIndex(u"Klingon"_s), -1);
    // English is the language without a code, which is why its file is plain trivia.txt.
    EXPECT_EQ(iQuiz::GetCodeForLanguageName(u"English"_s), QString());
    EXPECT_EQ(iQuiz::GetCodeForLanguageName(u"Sweedish"_s), u"sv"_s);
    // Checked before the unknown name below, so the one message counted afterwards comes from that
    // name. The failed index lookup for "Klingon" reports nothing.
    EXPECT_TRUE(mApp->mErrorMessages.isEmpty());
    // The table holds the spelling "Sweedish", and names are compared as they are spelled there,
    // so "Swedish" is unknown to it.
    EXPECT_EQ(iQuiz::GetCodeForLanguageName(u"Swedish"_s), u"unknown"_s);
    ASSERT_EQ(mApp->mErrorMessages.size(), 1);
    EXPECT_TRUE(mApp->mErrorMessages[0].endsWith(u"Unknown Language -- GCFLN"_s));
    EXPECT_EQ(iQuiz::GetDataFileName(u"English"_s), u"trivia.txt"_s);
    EXPECT_EQ(iQuiz::GetDataFileName(u"Spanish"_s), u"trivia-es.txt"_s);
    // A language outside the table falls back to the name without a code.
    EXPECT_EQ(iQuiz::GetDataFileName(u"Swedish"_s), u"trivia.txt"_s);
}

// The code is what stands between "trivia" and the last ".txt", less a leading hyphen. So
// "trivia-fr.txt.txt" gives "fr.txt", and "trivia_fr.txt" keeps its underscore. Text before or
// after that stretch does not matter.
TEST_F(IQuizTest, DataFileNamesCarryTheirLanguageCode)
{
    struct Case { QString name; bool valid; QString code; };
    const Case cases[] = {
        {u"notes.txt"_s, false, {}},
        {u"trivia.txt"_s, true, {}},
        {u"trivia-fr.txt"_s, true, u"fr"_s},
        {u"trivia_fr.txt"_s, true, u"_fr"_s},
        {u"trivia-pt-br.txt"_s, true, u"pt-br"_s},
        {u"old trivia-fr.txt copy"_s, true, u"fr"_s},
        {u"trivia-fr.txt.txt"_s, true, u"fr.txt"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Starts as the opposite of what is expected, so a call that leaves the flag alone fails
        // the check.
        bool valid = !c.valid;
        EXPECT_EQ(iQuiz::GetLanguageCodeFromFileName(c.name, valid), c.code);
        EXPECT_EQ(valid, c.valid);
    }
    // A valid quiz file needs both the right name and a file on disk: the second path below has
    // the name but no file, the third the file but not the name.
    EXPECT_TRUE(iQuiz::ValidQuizFile(MakeFile(u"q/trivia-de.txt"_s, "x")));
    EXPECT_FALSE(iQuiz::ValidQuizFile(mScratch.filePath(u"q/trivia-fr.txt"_s)));
    EXPECT_FALSE(iQuiz::ValidQuizFile(MakeFile(u"q/notes.txt"_s, "x")));
}

TEST_F(IQuizTest, TheGroupNameIsTheLineAfterTheFirstGroupLine)
{
    struct Case { const char* name; QByteArray bytes; QString group; };
    const Case cases[] = {
        {"cr", "TITLE\rT\r\rGROUP\rGeography\r\r", u"Geography"_s},
        {"lf and spaces", "GROUP  \nHistory\n\n", u"History"_s},
        {"blank line after", "GROUP\r\rX\r", QString()},
        {"two groups", "GROUP\rFirst\r\rGROUP\rSecond\r\r", u"First"_s},
        {"none", "TITLE\rT\r\r", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Just the line right after GROUP counts. If it is blank the name is empty, even though
        // "X" follows, and a later GROUP record is not looked at.
        EXPECT_EQ(iQuiz::GetGroupNameForFile(MakeFile(u"trivia.txt"_s, c.bytes)), c.group);
    }
    EXPECT_EQ(iQuiz::GetGroupNameForFile(mScratch.filePath(u"gone.txt"_s)), QString());
}

TEST_F(IQuizTest, TheiQuizFolderIsFoundOnlyWhenEveryLevelExistsAndNeverMade)
{
    const QString music = MoveMusicFolder();
    QDir().mkpath(music + u"/iTunes"_s);
    // The search stops at the first missing level, here "iPod Games", and gives an empty path.
    EXPECT_EQ(iQuiz::GetiQuizFolder(false), QString());
    EXPECT_FALSE(QFileInfo::exists(music + u"/iTunes/iPod Games"_s));
    QDir().mkpath(music + u"/iTunes/iPod Games/iQuiz 1.0"_s);
    EXPECT_EQ(iQuiz::GetiQuizFolder(false), music + u"/iTunes/iPod Games/iQuiz 1.0"_s);
}

TEST_F(IQuizTest, WithoutAnIQuizFolderTheImportAsksForAFile)
{
    const QString music = MoveMusicFolder();
    QString openedOn;
    std::unique_ptr<FakeImportWindow> window;
    // The import gets a plain pointer, while the test keeps ownership in window and can look at
    // the quiz after the call.
    const auto newWindow = [&] {
        window = std::make_unique<FakeImportWindow>();
        return window.get();
    };
    // The record ends with the file and has no empty line after it, yet it still counts as a
    // question.
    mDialogs.mPathAnswers.enqueue(MakeFile(u"trivia.txt"_s, "TF\rs\rTRUE\r"));
    iQuiz::InitiateImport(newWindow, [&](const QString& folder) { openedOn = folder; });
    EXPECT_EQ(mDialogs.mFileDialogTitles, QStringList{u"Select a iQuiz text file for import"_s});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->mQuiz->GetQuestionCount(), 1);
    const QString folder = music + u"/iTunes/iPod Games/iQuiz 1.0"_s;
    QDir().mkpath(folder);
    // Now that every level exists the folder goes to the second callback, and the count of file
    // dialogs stays at one.
    iQuiz::InitiateImport(newWindow, [&](const QString& found) { openedOn = found; });
    EXPECT_EQ(openedOn, folder);
    EXPECT_EQ(mDialogs.mFileDialogTitles.size(), 1);
}

TEST_F(IQuizTest, TheDataFileIsNamedByLanguageInsideTheTitlesFolder)
{
    const QString root = mScratch.filePath(u"iQuiz"_s);
    QDir().mkpath(root);
    EXPECT_EQ(iQuiz::GetDataFileFromName(root, u"Capitals"_s, u"English"_s), root + u"/Capitals/trivia.txt"_s);
    // Asking for the file name makes the title's folder, but not the data file.
    EXPECT_TRUE(QFileInfo(root + u"/Capitals"_s).isDir());
    EXPECT_EQ(iQuiz::GetDataFileFromName(root, u"Capitals"_s, u"Spanish"_s), root + u"/Capitals/trivia-es.txt"_s);
    EXPECT_EQ(iQuiz::GetDataFileFromName(QString(), u"Capitals"_s, u"English"_s), QString());
    // Neither language has a file yet, so the second call finds the folder in place and still has
    // nothing to ask.
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(IQuizTest, AnExistingDataFileIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString root = mScratch.filePath(u"iQuiz"_s);
    MakeFile(u"iQuiz/Capitals/trivia-fr.txt"_s, "old");
    // One answer for each call below: the first keeps the old file and gives an empty path, the
    // second agrees to replace it and gets the path.
    AnswerWith({DialogService::Button::Cancel, DialogService::Button::Action});
    EXPECT_EQ(iQuiz::GetDataFileFromName(root, u"Capitals"_s, u"French"_s), QString());
    EXPECT_EQ(iQuiz::GetDataFileFromName(root, u"Capitals"_s, u"French"_s), root + u"/Capitals/trivia-fr.txt"_s);
    ASSERT_EQ(mDialogs.mShownMessages.size(), 2);
    EXPECT_EQ(mDialogs.mShownMessages[0].message,
              u"The French language version of \"Capitals\" already exists.  Do you want to replace it?"_s);
    EXPECT_EQ(mDialogs.mShownMessages[0].actionCaption, u"Replace"_s);
}

TEST_F(IQuizTest, ATitleThatNamesNoSingleFolderIsRefused)
{
    const QString root = mScratch.filePath(u"iQuiz"_s);
    QDir().mkpath(root);
    // Each of these would lead to the root itself, to its parent or below a subfolder instead of
    // to one folder inside the root.
    for (const QString& title : {QString(), u"."_s, u".."_s, u"../escape"_s, u"a/b"_s}) {
        SCOPED_TRACE(title.toStdString());
        mDialogs.mShownMessages.clear();
        EXPECT_EQ(iQuiz::GetDataFileFromName(root, title, u"English"_s), QString());
        EXPECT_EQ(mDialogs.mShownMessages.size(), 1);
    }
    // A refusal must come before any folder is made. "../escape" would have landed beside the
    // root, hence the check in the scratch folder as well.
    EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(mScratch.filePath(u"escape"_s)));
}

TEST_F(IQuizTest, TheMissingFolderQuestionLetsTheUserPickOne)
{
    // The answers serve three calls in turn: pick a folder, cancel, and pick again. Only one path
    // is queued, so the third call's folder dialog counts as cancelled.
    AnswerWith({DialogService::Button::Action, DialogService::Button::Cancel,
                               DialogService::Button::Action});
    mDialogs.mPathAnswers.enqueue(u"/picked"_s);
    QString folder = u"unchanged"_s;
    EXPECT_TRUE(iQuiz::AskUserWhereToSave(folder));
    EXPECT_EQ(folder, u"/picked"_s);
    EXPECT_EQ(mDialogs.mShownMessages[0].actionCaption, u"Select Folder"_s);
    EXPECT_TRUE(mDialogs.mShownMessages[0].explanation.contains(u"<https://veltrane.example/"_s));
    EXPECT_EQ(mDialogs.mFileDialogTitles, QStringList{u"Pick a folder to save your iQuiz in"_s});
    folder = u"unchanged"_s;
    EXPECT_FALSE(iQuiz::AskUserWhereToSave(folder));
    EXPECT_EQ(folder, u"unchanged"_s);
    EXPECT_FALSE(iQuiz::AskUserWhereToSave(folder));  // the folder dialog cancelled
}

TEST_F(IQuizTest, TheSettingsBlockWritesValuesAsTheyAre)
{
    auto quiz = NewQuiz();
    QuizSettings& settings = *quiz->mQuizSettings;
    settings.Set(iQuiz::kIQuizTitle, true, u"T"_s);
    // An empty group name leaves the GROUP record out, whereas a count of zero is still written.
    settings.Set(iQuiz::kIQuizGroupName, true, QString());
    settings.Set(iQuiz::kIQuizAskCount, true, 0);
    settings.Set(iQuiz::kIQuizLoseCount, true, 3);
    // A carriage return at the end of a message is dropped, as it would add an empty line; the one
    // inside the next message stays.
    settings.Set(iQuiz::kIQuizWinMessage, true, u"Won\r"_s);
    settings.Set(iQuiz::kIQuizLoseMessage, true, u"Two\rlines"_s);
    QByteArray bytes;
    {
        // The stream buffers its text and writes the rest out when it is destroyed, so bytes may
        // be compared only after this block.
        QTextStream stream(&bytes);
        iQuiz::HandleExportSettings(*quiz, stream);
    }
    EXPECT_EQ(bytes, "TITLE\rT\r\rHIDDEN\rNO\r\rASK\r0\r\rLOSE\r3\r\rWON MESSAGE\rWon\r\r"
                     "LOST MESSAGE\rTwo\rlines\r\rVERSION\r1\r\r");
    settings.Set(iQuiz::kIQuizGroupName, true, u"G"_s);
    settings.Set(iQuiz::kIQuizTitle, true, QString());
    bytes.clear();
    {
        QTextStream stream(&bytes);
        iQuiz::HandleExportSettings(*quiz, stream);
    }
    // An empty value is a space: an empty line would end the record before its value.
    EXPECT_TRUE(bytes.startsWith("TITLE\r \r\rGROUP\rG\r\rHIDDEN"));
}

} // namespace
