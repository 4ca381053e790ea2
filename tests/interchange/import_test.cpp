/*
 * Tests the import engine at several depths. Whole files go through Import, which writes them to
 * the scratch folder and returns the fake window, or null when the engine never asked for one;
 * smaller tests call the file readers, the record splitter or the tag handlers directly. Results
 * are then read from the window's quiz and flags and from the messages collected by mDialogs and
 * mApp. Those lists belong to the whole test, so a table that counts messages for each case clears
 * them first.
 */
#include "tests/interchange/interchangefixture.h"

#include "interchange/blackboardreader.h"
#include "interchange/importengine.h"

#include "markup/styledtextextensions.h"
#include "markup/ubermemoryblock.h"
#include "model/quiz.h"

#include "tests/support/releasedpipe.h"

#include <QFile>
#include <QRandomGenerator>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using IXPort::IXPortType;

namespace {

class ImportTest : public InterchangeTest
{
protected:
    // The question texts of the window's quiz.
    static QStringList Texts(const FakeImportWindow& window)
    {
        QStringList texts;
        for (int i = 0; i < window.mQuiz->GetQuestionCount(); ++i)
            texts.append(window.mQuiz->GetQuestionAtIndex(i)->GetHTMLText());
        return texts;
    }

    // One Blackboard record read into a fresh quiz.
    std::unique_ptr<Quiz> ReadLine(const QString& tag, const QStringList& fields)
    {
        auto quiz = NewQuiz();
        // The tag and its fields are handed over already split, so the decoding and splitting of a
        // file play no part in tests that use this.
        IXPort::Blackboard::HandleTag(*quiz, tag, fields);
        return quiz;
    }

    // The zero-based index of the marked answer; for true/false, 0 is true and 1 is false. The two
    // kinds keep their data behind different getters, so the type picks one. A type other than
    // TrueFalse is read as multiple choice, so call this only for questions of those two kinds.
    static qint32 Correct(const Quiz& quiz, int index)
    {
        const Answer& answer = *quiz.GetQuestionAtIndex(index)->mAnswer;
        const MultipleChoiceDataPtr data = answer.mType == Globals::AnswerType::TrueFalse
            ? answer.GetTrueFalseData()
            : answer.GetMultipleChoiceData();
        return data->Get1Answer();
    }
};

TEST_F(ImportTest, TheWorkedBlackboardFileGivesItsTwoQuestions)
{
    // Each option is followed by its status: "7" is the second option and the one marked correct,
    // hence index 1 below.
    const auto window = Import("MC\tWhich is a prime?\t4\tincorrect\t7\tcorrect\nESS\tDescribe the water cycle.",
                               IXPortType::Blackboard);
    ASSERT_TRUE(window);
    const Quiz& quiz = *window->mQuiz;
    ASSERT_EQ(quiz.GetQuestionCount(), 2);
    EXPECT_EQ(OptionTexts(quiz, 0), (QStringList{u"4"_s, u"7"_s}));
    EXPECT_EQ(Correct(quiz, 0), 1);
    EXPECT_EQ(quiz.GetQuestionAtIndex(1)->mAnswer->mType, Globals::AnswerType::Essay);
    EXPECT_EQ(quiz.GetQuestionAtIndex(1)->GetHTMLText(), u"Describe the water cycle."_s);
    EXPECT_EQ(quiz.GetCurrentIndex(), 0);
    // Two records give one update: the view is refreshed once for the import, not once for each
    // question.
    EXPECT_EQ(window->mDataViewUpdates, 1);
    EXPECT_TRUE(window->mDirty);
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

// Each line of the table is a whole file; every one of them must give its result without a crash.
TEST_F(ImportTest, FilesOfEveryShapeGiveTheirQuestions)
{
    struct Case { const char* name; QByteArray bytes; QStringList texts; bool window; };
    const QStringList ab{u"a"_s, u"b"_s};
    // Rows with zero bytes pass their length, since a plain literal would end at the first zero:
    // the UTF-16 ones are a mark of 2 bytes and 5 units of 2, so 12, and the UTF-32 one is 4 + 5 *
    // 4 = 24. Literals are split before "ESS" because E is a hex digit and would otherwise join
    // the escape in front of it. In the Mac Roman row the byte 8E cannot start a UTF-8 character,
    // so the text has to be read in the other encoding.
    const Case cases[] = {
        {"cr", "ESS\ta\rESS\tb\r", ab, true},
        {"lf", "ESS\ta\nESS\tb\n", ab, true},
        {"crlf", "ESS\ta\r\nESS\tb\r\n", ab, true},
        {"no final line end", "ESS\ta\r\nESS\tb", ab, true},
        {"empty line between records", "ESS\ta\n\nESS\tb\n", ab, true},
        {"utf-8 mark", "\xEF\xBB\xBF" "ESS\t\xC3\xA9t\xC3\xA9", {u"été"_s}, true},
        {"utf-8 without a mark", "ESS\t\xC3\xA9t\xC3\xA9", {u"été"_s}, true},
        {"mac roman", "ESS\t\x8Et\x8E", {u"été"_s}, true},
        {"utf-16 big-endian", QByteArray("\xFE\xFF\0E\0S\0S\0\t\0\xE9", 12), {u"é"_s}, true},
        {"utf-16 little-endian", QByteArray("\xFF\xFE" "E\0S\0S\0\t\0\xE9\0", 12), {u"é"_s}, true},
        {"utf-32 big-endian", QByteArray("\0\0\xFE\xFF\0\0\0E\0\0\0S\0\0\0S\0\0\0\t\0\0\0x", 24), {u"x"_s}, true},
        {"missing fields", "MC\rTF\rFIB\rESS\r", {QString(), QString(), QString(), QString()}, true},
        // A U+FEFF that starts a record is a mark, not text: it never hides a tag.
        {"doubled utf-8 mark", "\xEF\xBB\xBF\xEF\xBB\xBF" "ESS\ta\rESS\tb\r", ab, true},
        {"doubled utf-16 mark", QByteArray("\xFE\xFF\xFE\xFF\0E\0S\0S\0\t\0a", 14), {u"a"_s}, true},
        {"mark of a joined file", "ESS\ta\r\n\xEF\xBB\xBF\xEF\xBB\xBF" "ESS\tb\r\n", ab, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto window = Import(c.bytes, IXPortType::Blackboard);
        ASSERT_EQ(bool(window), c.window);
        if (window) {
            EXPECT_EQ(Texts(*window), c.texts);
        }
    }
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
    EXPECT_TRUE(mApp->mErrorMessages.isEmpty());
}

// A file that gives the quiz nothing says so, naming the format, and leaves no window behind: an
// empty one opens none, and the window made for one whose records are none that the format knows
// is discarded untouched.
TEST_F(ImportTest, FilesThatGiveNothingAreToldAndLeaveNoWindow)
{
    QByteArray noise(1 << 20, '\0');
    // The fixed seed gives the same noise on each run. 1 << 20 bytes are filled as 262,144 values
    // of 4 bytes, with none left over.
    QRandomGenerator(20261215).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    const QString empty = u"It is empty."_s;
    const QString trouble = u"Veltrane had trouble reading the file chosen for import."_s;
    struct Case { const char* name; QByteArray bytes; bool window; QString told; };
    // MCQ begins with the Blackboard tag MC and still gives nothing, so a tag has to match as a
    // whole.
    const Case cases[] = {
        {"empty file", "", false, empty},
        {"only a mark", "\xEF\xBB\xBF", false, empty},
        {"a mark and a line end", "\xEF\xBB\xBF\r\n", false, empty},
        {"blank lines and marks", "\r\n \t\r\n\xEF\xBB\xBF\n", false, empty},
        {"unknown tags", "MCQ\ta\r\rMA\tb\r", true, trouble},
        {"binary junk", QByteArray("\0\x01\xFF\xFE\x80\t\t\r\0\xC3", 10), true, trouble},
        {"1 MB of random bytes", noise, true, trouble},
        {"one long line", QByteArray(1 << 20, 'w'), true, trouble},
    };
    struct Format { IXPortType format; QString named; };
    const Format formats[] = {{IXPortType::Blackboard, u"is not a Blackboard file type"_s},
                              {IXPortType::iQuiz, u"is not an iQuiz file type"_s}};
    for (const Format& f : formats) {
        SCOPED_TRACE(IXPort::GetFormatName(f.format).toStdString());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Both loops share this list; it is emptied so that the count of one below belongs to
            // this case alone.
            mDialogs.mShownMessages.clear();
            const auto window = Import(c.bytes, f.format);
            ASSERT_EQ(bool(window), c.window);
            if (window) {
                EXPECT_EQ(window->mQuiz->GetQuestionCount(), 0);
                EXPECT_FALSE(window->mDirty);
                EXPECT_TRUE(window->mDiscarded);
            }
            ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
            const DialogService::Message& shown = mDialogs.mShownMessages[0];
            // The expected text may open the message or be the whole explanation; either place
            // passes. The format's name is checked only for the trouble text, as the empty one
            // does not depend on the format.
            EXPECT_TRUE(shown.message.startsWith(c.told) || shown.explanation == c.told)
                << shown.message.toStdString() << " / " << shown.explanation.toStdString();
            if (c.told == trouble) {
                EXPECT_TRUE(shown.message.contains(f.named)) << shown.message.toStdString();
            }
        }
    }
    EXPECT_TRUE(mApp->mErrorMessages.isEmpty());
}

TEST_F(ImportTest, OnlyTheFilesOwnMarkIsRemoved)
{
    struct Case { const char* name; QByteArray bytes; QString text; };
    // The first four rows have a mark at the front and the same mark at the end. Only the front
    // one goes; the last stays in the text as U+FEFF. The final row starts with the four bytes of
    // a UTF-32 mark, but its 6 bytes do not divide into units of 4, so it is read as UTF-16 and
    // its U+0000 is dropped.
    const Case cases[] = {
        {"utf-8", "\xEF\xBB\xBFx\xEF\xBB\xBF", u"x\uFEFF"_s},
        {"utf-16 big-endian", QByteArray("\xFE\xFF\0x\xFE\xFF", 6), u"x\uFEFF"_s},
        {"utf-16 little-endian", QByteArray("\xFF\xFEx\0\xFF\xFE", 6), u"x\uFEFF"_s},
        {"utf-32 little-endian", QByteArray("\xFF\xFE\0\0x\0\0\0\xFF\xFE\0\0", 12), u"x\uFEFF"_s},
        // Not whole UTF-32 after FF FE 00 00: UTF-16 from U+0000, which no quiz can hold.
        {"utf-16 little-endian from U+0000", QByteArray("\xFF\xFE\0\0x\0", 6), u"x"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IXPort::ReadImportFileText(MakeFile(u"marks.txt"_s, c.bytes), false), c.text);
    }
}

TEST_F(ImportTest, AReadTakesTheRoomOfWhatItReads)
{
    const QByteArray small = "ESS\tq\rESS\tr\r\r\r";
    const std::optional<QByteArray> bytes = IXPort::ReadImportFileBytes(MakeFile(u"small.txt"_s, small), false);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, small);
    // The file has 14 bytes, so a buffer reserved for the largest file allowed would fail here.
    // The comparison above also shows that the trailing line ends are kept.
    EXPECT_LT(bytes->capacity(), 64);
    // An empty file gives a value without bytes, not a missing value: an empty optional would
    // compare unequal to the QByteArray.
    EXPECT_EQ(IXPort::ReadImportFileBytes(MakeFile(u"empty.txt"_s, QByteArray()), false), QByteArray());
}

// Only a plain file is read: a pipe or a device is refused at once, without waiting for a writer
// or reading without end, and a file above 64 MB before it is read; each is told.
TEST_F(ImportTest, APipeADeviceAFileAbove64MBOrOneThatCannotBeReadIsRefusedNamingIt)
{
    const ReleasedPipe pipe(mScratch.filePath(u"pipe.txt"_s));
    ASSERT_TRUE(pipe.Made());
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, mScratch.filePath(u"zero.txt"_s)));
    // The link points at its own path, so following it never arrives at a file.
    ASSERT_TRUE(QFile::link(mScratch.filePath(u"loop.txt"_s), mScratch.filePath(u"loop.txt"_s)));
    const QString unread = u"It could not be read: the file \""_s;
    const QString notAFile = u"It is not a file but a folder, a device, a pipe or a socket."_s;
    struct Case { const char* name; QString file; QString message; QString explanation; };
    // big.txt is one byte over the limit. The messages give the bare file name, while the
    // explanations for a missing file and a circular link give the full path.
    const Case cases[] = {
        {"a pipe", mScratch.filePath(u"pipe.txt"_s), u"The file \"pipe.txt\" cannot be imported."_s, notAFile},
        {"a device", mScratch.filePath(u"zero.txt"_s), u"The file \"zero.txt\" cannot be imported."_s, notAFile},
        {"above 64 MB", MakeFile(u"big.txt"_s, QByteArray(IXPort::kMaxImportFileSize + 1, 'x')),
         u"The file \"big.txt\" is too large to import."_s, u"Veltrane imports files of up to 64 MB."_s},
        {"a missing file", mScratch.filePath(u"gone.txt"_s), u"The file \"gone.txt\" cannot be imported."_s,
         unread + mScratch.filePath(u"gone.txt"_s) + u"\" does not exist."_s},
        {"a link in a circle", mScratch.filePath(u"loop.txt"_s), u"The file \"loop.txt\" cannot be imported."_s,
         unread + mScratch.filePath(u"loop.txt"_s) + u"\" is a symbolic link that leads round in a circle."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDialogs.mShownMessages.clear();
        bool told = false;
        // The result is an empty optional and told becomes true. As told starts at false for each
        // case, a value left from an earlier one cannot pass the check.
        EXPECT_FALSE(IXPort::ReadImportFileBytes(c.file, true, &told));
        EXPECT_TRUE(told);
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_EQ(mDialogs.mShownMessages[0].message, c.message);
        EXPECT_EQ(mDialogs.mShownMessages[0].explanation, c.explanation);
    }
}

// The question list, the editor and every export show a question as the file holds it, less
// the controls that no document can hold.
TEST_F(ImportTest, QuestionsShowWhatTheFileHolds)
{
    struct Case { const char* name; QByteArray bytes; IXPortType format; QStringList shown; };
    // The byte 01 inside "ab" must vanish without splitting the word. Its literal is cut in two
    // because b is a hex digit and would become part of the escape.
    const Case cases[] = {
        {"blackboard",
         "MC\tSay \"hi\" & <b>\tA\tcorrect\rTF\t\"Yes\"\ttrue\rFIB\ta\x01" "b\tx\rESS\t'q' \"\"\r",
         IXPortType::Blackboard, {u"Say \"hi\" & <b>"_s, u"\"Yes\""_s, u"ab"_s, u"'q' \"\""_s}},
        {"iquiz", "MC\rSay \"hi\"\ra\r1\r\rTF\ra\x01" "b \"c\"\rTRUE\r\r", IXPortType::iQuiz,
         {u"Say \"hi\""_s, u"ab \"c\""_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto window = Import(c.bytes, c.format);
        ASSERT_TRUE(window);
        const Quiz& quiz = *window->mQuiz;
        ASSERT_EQ(quiz.GetQuestionCount(), c.shown.size());
        for (int i = 0; i < c.shown.size(); ++i) {
            const QuestionPtr question = quiz.GetQuestionAtIndex(i);
            // The text is checked by two routes, the question's own plain text and the stored HTML
            // turned back into text. For the second, the "<b>" of the file has to be coded in the
            // HTML, or it would be taken for a tag and be lost.
            EXPECT_EQ(question->GetPlainText(), c.shown[i]);
            EXPECT_EQ(StyledTextExtensions::HTMLToStyledText(question->GetHTMLText(), true, std::nullopt).Text(),
                      c.shown[i]);
        }
        // The first question of both cases holds this text, so one check serves both formats: the
        // quotes have to leave the export as they are, not as entities.
        EXPECT_TRUE(Export(quiz, c.format).contains("Say \"hi\""));
    }
}

// Characters that XML cannot hold in a file (U+0001, a bell, U+FFFE, U+FFFF) are left out of
// every text the import makes, so that the quiz saves as well-formed XML.
TEST_F(ImportTest, ImportedQuizzesSaveAsWellFormedXML)
{
    struct Case { const char* name; QByteArray bytes; IXPortType format; };
    // The bytes EF BF BE and EF BF BF are U+FFFE and U+FFFF in UTF-8. The characters are spread
    // over the question, the options, the short answer, the explanation and the quiz title,
    // because each of these texts must be cleaned.
    const Case cases[] = {
        {"blackboard", "MC\tPick\x07\xEF\xBF\xBE one\tA\x01\tcorrect\tB\xEF\xBF\xBF\tincorrect\rFIB\tName it\tRo\x1b" "me\r",
         IXPortType::Blackboard},
        {"iquiz", "TITLE\rUnit\x01 3\xEF\xBF\xBF\r\rMC\rPick\x07 one\xEF\xBF\xBE\rA\x01\rB\r1\r\rTF\rTrue?\rso\x0b\rFALSE\r\r",
         IXPortType::iQuiz},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto window = Import(c.bytes, c.format);
        ASSERT_TRUE(window);
        Quiz& quiz = *window->mQuiz;
        // Indexes 0 and 1 are read below, so the test stops here if either question is missing.
        ASSERT_GE(quiz.GetQuestionCount(), 2);
        EXPECT_EQ(quiz.GetQuestionAtIndex(0)->GetPlainText(), u"Pick one"_s);
        EXPECT_EQ(OptionTexts(quiz, 0), (QStringList{u"A"_s, u"B"_s}));
        const Answer& second = *quiz.GetQuestionAtIndex(1)->mAnswer;
        if (c.format == IXPortType::Blackboard) {
            EXPECT_EQ(second.GetShortAnswerData()->mText, u"Rome"_s);
        } else {
            // The explanation is found on option 0 although the record's answer is FALSE.
            EXPECT_EQ(second.GetTrueFalseData()->GetMCOption(0)->mExplanation, u"so"_s);
            EXPECT_EQ(quiz.mName, u"Unit 3"_s);
        }

        UberMemoryBlock block(TextEncoding::UTF8);
        quiz.HandleSave(block);
        // Well-formed XML needs exactly one root element, so the saved text is wrapped in one
        // before it is read.
        QXmlStreamReader reader(u"<Document>"_s + QString::fromUtf8(block.Bytes()) + u"</Document>"_s);
        // atEnd() is also true after an error, so the loop ends on broken XML too; hasError() then
        // tells the two endings apart.
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    }
}

TEST_F(ImportTest, AWindowWithNothingImportedIsDiscardedUntouched)
{
    const auto window = Import("junk\r", IXPortType::Blackboard);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->mQuiz->GetQuestionCount(), 0);
    EXPECT_FALSE(window->mDirty);
    // An import that adds questions updates the view once; one that adds none leaves it alone.
    EXPECT_EQ(window->mDataViewUpdates, 0);
    EXPECT_TRUE(window->mDiscarded);
}

TEST_F(ImportTest, LargeInputStaysLinearAndBounded)
{
    // 100,000 tabs: one choice record of empty fields, which add nothing.
    const auto tabs = Import("MC\tq" + QByteArray(100000, '\t') + "\r", IXPortType::Blackboard);
    ASSERT_TRUE(tabs);
    // The tabs after "q" make 100,000 empty fields, read as options and statuses. The question is
    // still made, but no empty field becomes an option.
    EXPECT_EQ(tabs->mQuiz->GetQuestionCount(), 1);
    EXPECT_TRUE(OptionTexts(*tabs->mQuiz, 0).isEmpty());
    // A correct number far beyond the int range is clamped and marks no option.
    const auto huge = Import("MC\rq\ra\rb\r99999999999999999999\r\r", IXPortType::iQuiz);
    ASSERT_TRUE(huge);
    EXPECT_EQ(OptionTexts(*huge->mQuiz, 0), (QStringList{u"a"_s, u"b"_s}));
    // The two options have the indexes 0 and 1, so a value of 2 or more marks neither. The exact
    // clamped value is left open.
    EXPECT_GE(Correct(*huge->mQuiz, 0), 2);
    const auto negative = Import("MC\rq\ra\r-99999999999999999999\r\r", IXPortType::iQuiz);
    ASSERT_TRUE(negative);
    // A huge negative number has to stay below 0; if it wrapped round, it could land on a real
    // option.
    EXPECT_LT(Correct(*negative->mQuiz, 0), 0);
}

TEST_F(ImportTest, AFileAbove64MBIsRefusedWithAMessage)
{
    QByteArray big(IXPort::kMaxImportFileSize + 1, 'x');
    const auto window = Import(big, IXPortType::Blackboard);
    // Null means that the window callback never ran: the size is refused before a window is asked
    // for.
    EXPECT_FALSE(window);
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].explanation.contains(u"64 MB"_s));
}

TEST_F(ImportTest, AMissingFileOpensNoWindow)
{
    // Both calls below share this flag, so one check at the end covers the missing file and the
    // empty path.
    bool asked = false;
    IXPort::InitiateImportCore(mScratch.filePath(u"gone.txt"_s), IXPortType::Blackboard, [&] {
        asked = true;
        return nullptr;
    });
    IXPort::InitiateImportCore(QString(), IXPortType::Blackboard, [&] {
        asked = true;
        return nullptr;
    });
    EXPECT_FALSE(asked);
}

TEST_F(ImportTest, TheOpenDialogNamesTheFormatAndCancellingOpensNoWindow)
{
    bool asked = false;
    // No path is queued for the open dialog, which therefore counts as cancelled.
    IXPort::Blackboard::InitiateImport([&] {
        asked = true;
        return nullptr;
    });
    EXPECT_FALSE(asked);
    // Comparing with a list of one title also shows that the dialog was opened just once. The
    // filter check below expects one entry that holds no filters.
    EXPECT_EQ(mDialogs.mFileDialogTitles, QStringList{u"Select a Blackboard text file for import"_s});
    EXPECT_EQ(mDialogs.mFileDialogFilters, QList<QStringList>{QStringList()});
}

TEST_F(ImportTest, ARecordLoopThatCannotAdvanceIsTold)
{
    // An unknown format has no delimiters: the first pass cannot move.
    FakeImportWindow window;
    // HandleImport is called directly, since this needs a format value that has no delimiters. The
    // loop must notice that its position stays the same and stop with a message, or it would run
    // forever.
    IXPort::HandleImport(&window, u"abc"_s, IXPortType(7));
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.startsWith(u"Veltrane had trouble reading the file"_s));
    EXPECT_TRUE(window.mDiscarded);
}

TEST_F(ImportTest, RecordGroupsKeepEmptyItems)
{
    const QString text = u"a\t\tb\r\rc\r"_s;
    // The position is read and moved by each call, so the calls below depend on their order. The
    // text has 8 characters: the first group ends behind the line end at 4, so the next starts at
    // 5, the third at 6, and the last leaves the position at 8.
    qsizetype position = 0;
    EXPECT_EQ(IXPort::GetNextItemGroup(text, position, u"\t"_s, u"\r"_s), (QStringList{u"a"_s, QString(), u"b"_s}));
    // Two line ends in a row enclose a group without items. It comes back as an empty list, not as
    // a list with one empty string.
    EXPECT_EQ(IXPort::GetNextItemGroup(text, position, u"\t"_s, u"\r"_s), QStringList());
    EXPECT_EQ(IXPort::GetNextItemGroup(text, position, u"\t"_s, u"\r"_s), QStringList{u"c"_s});
    EXPECT_EQ(position, text.size());
    // At the end of the text there is nothing left to take: the item is empty and the position
    // stays at 8.
    EXPECT_EQ(IXPort::GetNextItem(text, position, u"\r"_s), QString());
    EXPECT_EQ(position, text.size());
}

TEST_F(ImportTest, GIFTRecordsAreNotImported)
{
    auto quiz = NewQuiz();
    // The shared handler chooses by format. For GIFT it adds no question and reports one error, of
    // which only the ending is checked here.
    IXPort::HandleTag(*quiz, IXPortType::GIFT, {u"Q"_s, u"{T}"_s});
    EXPECT_EQ(quiz->GetQuestionCount(), 0);
    ASSERT_EQ(mApp->mErrorMessages.size(), 1);
    EXPECT_TRUE(mApp->mErrorMessages[0].endsWith(u"GIFT import not implemented yet"_s));
}

TEST_F(ImportTest, BlackboardChoiceStatusesCountByTheirPlaceAndTheLastMarkWins)
{
    struct Case { const char* name; QString tag; QStringList fields; QStringList options; qint32 correct; };
    // After the question, the fields come in pairs of option and status. Case does not matter in a
    // status, but the match is exact: "correct " with its trailing space marks nothing. An empty
    // option is dropped together with its status, and the index counts only the options kept, so B
    // becomes 0 in the row where an empty option stands before it. Without a valid mark the index
    // equals the number of options, such as 3 for a, b and c, which points past the last one.
    const Case cases[] = {
        {"worked", u"MC"_s,
         {u"Which planet has the most moons?"_s, u"Mars"_s, u"incorrect"_s, u"Saturn"_s, u"correct"_s, u"Venus"_s,
          u"incorrect"_s},
         {u"Mars"_s, u"Saturn"_s, u"Venus"_s}, 1},
        {"tag with spaces in lower case", u" mc "_s, {u"q"_s, u"a"_s, u"CORRECT"_s}, {u"a"_s}, 0},
        {"last mark wins", u"MC"_s, {u"q"_s, u"a"_s, u"correct"_s, u"b"_s, u"incorrect"_s, u"c"_s, u"Correct"_s},
         {u"a"_s, u"b"_s, u"c"_s}, 2},
        {"no mark", u"MC"_s, {u"q"_s, u"a"_s, u"x"_s, u"b"_s, u"correct "_s, u"c"_s, u"yes"_s},
         {u"a"_s, u"b"_s, u"c"_s}, 3},
        {"only a question", u"MC"_s, {u"q"_s}, {}, 0},
        {"a mark after an empty option stays with its option", u"MC"_s,
         {u"q"_s, QString(), u"incorrect"_s, u"B"_s, u"correct"_s, u"C"_s, u"incorrect"_s}, {u"B"_s, u"C"_s}, 0},
        {"the mark of an empty option marks nothing", u"MC"_s,
         {u"q"_s, u"A"_s, u"incorrect"_s, QString(), u"correct"_s, u"C"_s, u"incorrect"_s}, {u"A"_s, u"C"_s}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto quiz = ReadLine(c.tag, c.fields);
        ASSERT_EQ(quiz->GetQuestionCount(), 1);
        EXPECT_EQ(OptionTexts(*quiz, 0), c.options);
        EXPECT_EQ(Correct(*quiz, 0), c.correct);
    }
}

TEST_F(ImportTest, BlackboardKeepsEveryOptionAndCodesOnlyTheQuestion)
{
    QStringList fields{u"<b> & \"x\""_s};
    // The numbers run from 0 to 24, so the text of the last option below shows that all 25 were
    // kept and in order.
    for (int i = 0; i < 25; ++i)
        fields << u"<b>%1"_s.arg(i) << u"incorrect"_s;
    const auto quiz = ReadLine(u"MC"_s, fields);
    // In the question, the angle brackets and the ampersand are coded and the quotes are not. The
    // options stay as written, as "<b>24" shows.
    EXPECT_EQ(quiz->GetQuestionAtIndex(0)->GetHTMLText(), u"&lt;b&gt; &amp; \"x\""_s);
    const QStringList options = OptionTexts(*quiz, 0);
    ASSERT_EQ(options.size(), 25);
    EXPECT_EQ(options[24], u"<b>24"_s);
}

TEST_F(ImportTest, BlackboardTrueFalseShortAnswerAndEssay)
{
    struct TF { QStringList fields; qint32 correct; };
    // Only the whole word "true", in any case, gives 0. "T", "1" and a missing field all count as
    // false and give 1, and fields after the second are ignored.
    const TF tfCases[] = {
        {{u"s"_s, u"True"_s}, 0}, {{u"s"_s, u"TRUE"_s}, 0}, {{u"s"_s, u"true"_s, u"more"_s}, 0},
        {{u"s"_s, u"false"_s}, 1}, {{u"s"_s, u"T"_s}, 1}, {{u"s"_s, u"1"_s}, 1}, {{u"s"_s}, 1},
    };
    for (const TF& c : tfCases) {
        SCOPED_TRACE(c.fields.join(u'|').toStdString());
        const auto quiz = ReadLine(u"TF"_s, c.fields);
        EXPECT_EQ(Correct(*quiz, 0), c.correct);
    }
    // The first answer is the one kept; the further field "lima" does not replace it.
    const auto fib = ReadLine(u"fib"_s, {u"Capital of Peru?"_s, u"Lima"_s, u"lima"_s});
    EXPECT_EQ(fib->GetQuestionAtIndex(0)->mAnswer->GetShortAnswerData()->mText, u"Lima"_s);
    const auto essay = ReadLine(u"ESS"_s, {u"Explain why the sky is blue."_s, u"example answer"_s});
    EXPECT_EQ(essay->GetQuestionAtIndex(0)->GetHTMLText(), u"Explain why the sky is blue."_s);
    EXPECT_EQ(essay->GetQuestionAtIndex(0)->mAnswer->mType, Globals::AnswerType::Essay);
    // Even a tag without a single field makes a question.
    EXPECT_EQ(ReadLine(u"ESS"_s, {})->GetQuestionCount(), 1);
}

} // namespace
