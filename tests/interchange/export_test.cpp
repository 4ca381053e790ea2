#include "tests/interchange/interchangefixture.h"

#include "interchange/exportengine.h"
#include "interchange/iquizsettings.h"

#include "foundation/folderitemextensions.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

using namespace Qt::StringLiterals;
using IXPort::IXPortType;

namespace {

class ExportTest : public InterchangeTest
{
protected:
    static void SetiQuizSettings(Quiz& quiz, const QString& title)
    {
        QuizSettings& settings = *quiz.mQuizSettings;
        settings.Set(IXPort::iQuiz::kIQuizTitle, true, title);
        settings.Set(IXPort::iQuiz::kIQuizGroupName, true, QString());
        settings.Set(IXPort::iQuiz::kIQuizAskCount, true, 10);
        settings.Set(IXPort::iQuiz::kIQuizLoseCount, true, 3);
        settings.Set(IXPort::iQuiz::kIQuizWinMessage, true, u"You won!"_s);
        settings.Set(IXPort::iQuiz::kIQuizLoseMessage, true, u"You lost!"_s);
    }

    static std::vector<Option> Numbered(int count)
    {
        std::vector<Option> options;
        for (int i = 1; i <= count; ++i)
            options.push_back({u"o%1"_s.arg(i), {}});
        return options;
    }
};

TEST_F(ExportTest, WorkedExampleMatchesEachFormatByteForByte)
{
    const auto quiz = WorkedQuiz();
    ExpectGolden(Export(*quiz, IXPortType::Blackboard), u"worked-blackboard.txt"_s);
    ExpectGolden(Export(*quiz, IXPortType::GIFT), u"worked-gift.txt"_s);
    SetiQuizSettings(*quiz, u"Capitals"_s);
    ExpectGolden(Export(*quiz, IXPortType::iQuiz), u"worked-iquiz.txt"_s);
}

TEST_F(ExportTest, TrueFalseWithoutExplanations)
{
    auto quiz = NewQuiz();
    AddTF(*quiz, u"Ice floats on water."_s, true);
    EXPECT_EQ(Export(*quiz, IXPortType::GIFT), "Ice floats on water. {T }\r\r");
    EXPECT_EQ(Export(*quiz, IXPortType::Blackboard), "TF\tIce floats on water.\tTrue\t\r");
    EXPECT_TRUE(Export(*quiz, IXPortType::iQuiz).endsWith("VERSION\r1\r\rTF\rIce floats on water.\rTrue\r\r"));
}

TEST_F(ExportTest, EachFormatWritesOnlyTheKindsItHolds)
{
    auto quiz = NewQuiz();
    AddShort(*quiz, u"Capital of France?"_s, u"Paris"_s);
    AddEssay(*quiz, u"Explain."_s);
    quiz->AddQuestion(nullptr, Globals::AnswerType::Cloze);
    quiz->AddQuestion(nullptr, Globals::AnswerType::TitleText);
    EXPECT_EQ(Export(*quiz, IXPortType::Blackboard), "FIB\tCapital of France?\tParis\rESS\tExplain.\t\r");
    EXPECT_EQ(Export(*quiz, IXPortType::GIFT), "Capital of France? {=Paris}\r\r");
    EXPECT_TRUE(Export(*quiz, IXPortType::iQuiz).endsWith("VERSION\r1\r\r"));
}

TEST_F(ExportTest, AQuizWithoutQuestions)
{
    const auto quiz = NewQuiz();
    SetiQuizSettings(*quiz, u"Capitals"_s);
    EXPECT_EQ(Export(*quiz, IXPortType::Blackboard), QByteArray());
    EXPECT_EQ(Export(*quiz, IXPortType::GIFT), QByteArray());
    EXPECT_EQ(Export(*quiz, IXPortType::iQuiz),
              "TITLE\rCapitals\r\rHIDDEN\rNO\r\rASK\r10\r\rLOSE\r3\r\rWON MESSAGE\rYou won!\r\r"
              "LOST MESSAGE\rYou lost!\r\rVERSION\r1\r\r");
}

TEST_F(ExportTest, ACorrectOptionBeyondTheLimitTakesTheLastPlace)
{
    auto quiz = NewQuiz();
    AddMC(*quiz, u"Q"_s, Numbered(25), 22);
    AddMC(*quiz, u"R"_s, Numbered(6), 4);
    QByteArray expected = "MC\tQ";
    for (int i = 1; i <= 19; ++i)
        expected += "\to" + QByteArray::number(i) + "\tIncorrect";
    expected += "\to23\tCorrect\t\r";
    expected += "MC\tR\to1\tIncorrect\to2\tIncorrect\to3\tIncorrect\to4\tIncorrect\to5\tCorrect\to6\tIncorrect\t\r";
    EXPECT_EQ(Export(*quiz, IXPortType::Blackboard).toStdString(), expected.toStdString());
    EXPECT_TRUE(Export(*quiz, IXPortType::iQuiz).endsWith("MC\rR\ro1\ro2\ro3\ro5\r4\r\r"));
}

TEST_F(ExportTest, CorrectMarksNoneOneOrTheFirstOfSeveral)
{
    auto quiz = NewQuiz();
    AddMC(*quiz, u"None"_s, {{u"a"_s, {}}, {u"b"_s, {}}}, -1);
    AddMC(*quiz, u"Two"_s, {{u"a"_s, {}}, {u"b"_s, {}}, {u"c"_s, {}}}, 1);
    quiz->GetQuestionAtIndex(1)->mAnswer->GetMultipleChoiceData()->SetCorrectAnswers({1, 2});
    // An index past the options (a Blackboard line without "correct") marks none either; the
    // last option keeps its text.
    AddMC(*quiz, u"Past"_s, {{u"a"_s, {}}, {u"b"_s, {}}}, 2);
    EXPECT_EQ(Export(*quiz, IXPortType::Blackboard),
              "MC\tNone\ta\tIncorrect\tb\tIncorrect\t\r"
              "MC\tTwo\ta\tIncorrect\tb\tCorrect\tc\tIncorrect\t\r"
              "MC\tPast\ta\tIncorrect\tb\tIncorrect\t\r");
    EXPECT_EQ(Export(*quiz, IXPortType::GIFT),
              "None {~a #  ~b #  }\r\rTwo {~a #  =b #  ~c #  }\r\rPast {~a #  ~b #  }\r\r");
    const QByteArray iquiz = Export(*quiz, IXPortType::iQuiz);
    EXPECT_TRUE(iquiz.contains("MC\rNone\ra\rb\r0\r\r"));
    EXPECT_TRUE(iquiz.contains("MC\rTwo\ra\rb\rc\r2\r\r"));
    EXPECT_TRUE(iquiz.contains("MC\rPast\ra\rb\r0\r\r"));
}

TEST_F(ExportTest, TextsArePlainSingleLineAndEscaped)
{
    auto quiz = NewQuiz();
    AddMC(*quiz, u"What is {x}?<br>"_s, {{u"a<b, c>d"_s, u"line\rtwo"_s}, {u"5 &lt; 6"_s, {}}}, 0);
    AddShort(*quiz, u"5 &lt; 6<br />and"_s, u"a\tb"_s);
    EXPECT_EQ(Export(*quiz, IXPortType::GIFT),
              "What is \\{x\\}?  {=a<b, c>d # line two ~5 &lt; 6 #  }\r\r5 < 6 and {=a\tb}\r\r");
    // Option texts are plain: "<b, c>" and "&lt;" stay as typed.
    EXPECT_EQ(Export(*quiz, IXPortType::Blackboard),
              "MC\tWhat is {x}? \ta<b, c>d\tCorrect\t5 &lt; 6\tIncorrect\t\rFIB\t5 < 6 and\ta b\r");
}

TEST_F(ExportTest, iQuizWritesASpaceForAnEmptyFieldAndLeavesOutAChoiceWithoutOptions)
{
    auto quiz = NewQuiz();
    AddMC(*quiz, QString(), {{u"a"_s, {}}, {QString(), {}}}, 0);
    AddMC(*quiz, u"No options"_s, {}, -1);
    AddTF(*quiz, QString(), false);
    const QByteArray iquiz = Export(*quiz, IXPortType::iQuiz);
    EXPECT_TRUE(iquiz.endsWith("VERSION\r1\r\rMC\r \ra\r \r1\r\rTF\r \rFalse\r\r")) << iquiz.toStdString();
}

TEST_F(ExportTest, ATrueFalseQuestionWithoutACorrectOptionIsLeftOutQuietly)
{
    auto quiz = NewQuiz();
    AddTF(*quiz, u"Odd"_s, true, u"why"_s);
    quiz->GetQuestionAtIndex(0)->mAnswer->GetTrueFalseData()->SetCorrectAnswers({});
    AddShort(*quiz, u"S"_s, u"s"_s);
    EXPECT_EQ(Export(*quiz, IXPortType::Blackboard), "FIB\tS\ts\r");
    EXPECT_EQ(Export(*quiz, IXPortType::GIFT), "S {=s}\r\r");
    EXPECT_FALSE(Export(*quiz, IXPortType::iQuiz).contains("TF"));
    EXPECT_TRUE(mApp->mErrorMessages.isEmpty());
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(ExportTest, SuggestedNamesAreSafeAndCutBeforeTheExtension)
{
    struct Case { QString quizName; QString format; QString expected; };
    const Case cases[] = {
        {u"Unit 3 Review"_s, u"Blackboard"_s, u"unit-3-review-blackboard.txt"_s},
        {u"Unit 3 Review"_s, u"GIFT"_s, u"unit-3-review-gift.txt"_s},
        {u"Ch. 4"_s, u"GIFT"_s, u"ch_-4-gift.txt"_s},
        {u"A quiz name of thirty letters!"_s, u"GIFT"_s, u"a-quiz-name-of-thirty-letters!.txt"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IXPort::SuggestedExportFileName(c.quizName, c.format), c.expected);
}

TEST_F(ExportTest, TheSaveDialogSuggestsANameAndSaysExport)
{
    mDialogs.mPathAnswers.enqueue(u"/chosen.txt"_s);
    EXPECT_EQ(IXPort::AskUserWhereToSave(nullptr, u"Unit 3 Review"_s, u"GIFT"_s), u"/chosen.txt"_s);
    EXPECT_EQ(IXPort::AskUserWhereToSave(nullptr, u"Unit 3 Review"_s, u"GIFT"_s), QString());
    EXPECT_EQ(mDialogs.mSaveSuggestions.first(), u"unit-3-review-gift.txt"_s);
    EXPECT_EQ(mDialogs.mSaveAcceptCaptions.first(), u"Export"_s);
}

TEST_F(ExportTest, TheLimitationsQuestionNamesTheFormatAndCanStopTheExport)
{
    AnswerWith({DialogService::Button::Action, DialogService::Button::Cancel});
    EXPECT_TRUE(IXPort::IsUserOKWithLimitations(nullptr, u"GIFT"_s, IXPort::GIFTLimitations()));
    EXPECT_FALSE(IXPort::IsUserOKWithLimitations(nullptr, u"GIFT"_s, IXPort::GIFTLimitations()));
    const DialogService::Message& shown = mDialogs.mShownMessages.first();
    EXPECT_EQ(shown.message,
              u"Some features of Veltrane are not supported in the GIFT format.  Do you want to continue?"_s);
    EXPECT_EQ(shown.explanation, IXPort::GIFTLimitations());
    EXPECT_FALSE(shown.cancelCaption.isEmpty());
}

TEST_F(ExportTest, TheExportCommandsAskThenWriteTheChosenFile)
{
    const auto quiz = WorkedQuiz();
    quiz->mName = u"Planets"_s;
    const QString file = mScratch.filePath(u"planets.txt"_s);
    mDialogs.mPathAnswers.enqueue(file);
    IXPort::GIFT::InitiateExport(*quiz, nullptr);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), ReadTestData(u"golden/worked-gift.txt"_s));
    EXPECT_EQ(mDialogs.mSaveSuggestions, QStringList{u"planets-gift.txt"_s});
    EXPECT_EQ(mApp->mRevealed, QStringList{file});

    // Cancelling the limitations question asks nothing more; cancelling the save writes nothing.
    AnswerWith({DialogService::Button::Cancel});
    IXPort::Blackboard::InitiateExport(*quiz, nullptr);
    EXPECT_EQ(mDialogs.mSaveSuggestions.size(), 1);
    IXPort::Blackboard::InitiateExport(*quiz, nullptr);
    EXPECT_EQ(mDialogs.mSaveSuggestions.last(), u"planets-blackboard.txt"_s);
    EXPECT_EQ(mDialogs.mShownMessages.last().explanation, IXPort::BlackboardLimitations());
    EXPECT_EQ(mApp->mRevealed.size(), 1);

    // A quiz that its document names "[Preview]" has no name of its own to suggest.
    quiz->mName = Quiz::UnnamedQuizName();
    IXPort::GIFT::InitiateExport(*quiz, nullptr);
    EXPECT_EQ(mDialogs.mSaveSuggestions.last(), u"gift.txt"_s);
}

TEST_F(ExportTest, WritingAFileRevealsIt)
{
    const auto quiz = WorkedQuiz();
    const QString file = mScratch.filePath(u"out.txt"_s);
    MakeFile(u"out.txt"_s, "old and longer than the export, to be replaced whole");
    EXPECT_TRUE(IXPort::InitiateExportCore(*quiz, file, IXPortType::Blackboard, true));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), ReadTestData(u"golden/worked-blackboard.txt"_s));
    EXPECT_EQ(mApp->mRevealed, QStringList{file});
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(ExportTest, NoFileMeansNothingWrittenAndNothingRevealed)
{
    EXPECT_FALSE(IXPort::InitiateExportCore(*WorkedQuiz(), QString(), IXPortType::GIFT, true));
    EXPECT_TRUE(mApp->mRevealed.isEmpty());
}

TEST_F(ExportTest, AFileThatCannotBeCreatedIsToldAndNotRevealed)
{
    const QString file = mScratch.filePath(u"missing folder/out.txt"_s);
    EXPECT_FALSE(IXPort::InitiateExportCore(*WorkedQuiz(), file, IXPortType::GIFT, true));
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(u"out.txt"_s));
    EXPECT_TRUE(mApp->mRevealed.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file));
}

// An export whose flush to disk fails might never reach it: the old file stays, and the teacher
// is told why instead of being shown the export.
TEST_F(ExportTest, AFailedFlushKeepsTheOldFileAndIsToldWithItsCause)
{
    namespace FX = FolderItemExtensions;
    struct Case { const char* name; int error; QString cause; };
    const Case kCases[] = {{"full disk", ENOSPC, u"the disk is full"_s},
                           {"disk error", EIO, u"the disk could not be read or written"_s}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        mDialogs.mShownMessages.clear();
        const QString file = MakeFile(u"out.txt"_s, "the export before");
        FX::SetFileOperationHookForTesting([&](FX::FileOperation operation, const QString& item) {
            return operation == FX::FileOperation::Flush && item == file ? c.error : 0;
        });
        EXPECT_FALSE(IXPort::InitiateExportCore(*WorkedQuiz(), file, IXPortType::Blackboard, true));
        FX::SetFileOperationHookForTesting({});
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "the export before");
        EXPECT_EQ(QDir(mScratch.path()).entryList({u"out.txt*"_s}, QDir::Files | QDir::Hidden),
                  QStringList{u"out.txt"_s});
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(u"out.txt"_s));
        EXPECT_TRUE(mDialogs.mShownMessages[0].explanation.contains(c.cause))
            << mDialogs.mShownMessages[0].explanation.toStdString();
        EXPECT_TRUE(mApp->mRevealed.isEmpty());
    }
}

// The hidden folder beside the export that its copy is written in cannot be made: the teacher is
// told why, as for the other failed writes, never "Unknown error".
TEST_F(ExportTest, AnExportWhoseCopyCannotBeStartedIsToldWithItsCause)
{
    namespace FX = FolderItemExtensions;
    struct Case { const char* name; int error; QString before; QString after; };
    const Case kCases[] = {
        {"full disk", ENOSPC, u"the disk is full (the folder \""_s, u"\")"_s},
        {"disk error", EIO, u"the disk could not be read or written (the folder \""_s, u"\")"_s},
        {"no permission", EACCES, u"there is no permission to write in the folder \""_s, u"\""_s},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        mDialogs.mShownMessages.clear();
        const QString file = mScratch.filePath(u"out.txt"_s);
        FX::SetFileOperationHookForTesting([&](FX::FileOperation operation, const QString&) {
            return operation == FX::FileOperation::MakeFolder ? c.error : 0;
        });
        EXPECT_FALSE(IXPort::InitiateExportCore(*WorkedQuiz(), file, IXPortType::GIFT, true));
        FX::SetFileOperationHookForTesting({});
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_EQ(mDialogs.mShownMessages[0].explanation, c.before + QDir::toNativeSeparators(mScratch.path()) + c.after);
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_TRUE(mApp->mRevealed.isEmpty());
    }
}

TEST_F(ExportTest, DecliningToReplaceWritesNothing)
{
    const QString file = MakeFile(u"out.txt"_s, "keep");
    AnswerWith({DialogService::Button::Cancel});
    EXPECT_FALSE(IXPort::InitiateExportCore(*WorkedQuiz(), file, IXPortType::GIFT, false));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep");
    EXPECT_EQ(mDialogs.mShownMessages.size(), 1);
}

} // namespace
