/*
 * Checks the path from an import file's bytes to question and answer pairs: guess the encoding,
 * decode to text with plain \n line ends, split into records and fields. The tests call the
 * QAPairsText functions directly on small literals, so a failure points at one step; where a
 * result depends on two steps, a local lambda chains Decode and ReadPairs. The last test covers
 * the reading of the file itself, with its size limit.
 */
#include "tests/interchange/interchangefixture.h"

#include "interchange/importengine.h"
#include "interchange/qapairstext.h"

using namespace Qt::StringLiterals;
using QAPairsText::EncodingRow;
using QAPairsText::FormatRow;
using QAPairsText::Pair;

namespace {

class QAPairsTextTest : public InterchangeTest
{
};

TEST_F(QAPairsTextTest, TheGuessFollowsTheMarkOrTheFirstByte)
{
    // A QByteArray built from a bare literal ends at its first zero byte, so a row whose zeros
    // decide the guess passes its length, as the two bytes 00 'q' do.
    struct Case { const char* name; QByteArray bytes; EncodingRow row; };
    const Case cases[] = {
        {"utf-8 mark", "\xEF\xBB\xBFq\ta", EncodingRow::UTF8},
        {"utf-16 big-endian mark", "\xFE\xFF\0q", EncodingRow::UTF16},
        // Either byte order: no other row would read a little-endian file.
        {"utf-16 little-endian mark", "\xFF\xFEq\0", EncodingRow::UTF16},
        {"zero first byte", QByteArray("\0q", 2), EncodingRow::UTF16},
        {"empty", "", EncodingRow::UTF16},
        // FF FE 00 00 followed by what is no whole UTF-32 is UTF-16 from U+0000.
        {"utf-16 little-endian from U+0000", QByteArray("\xFF\xFE\0\0q\0", 6), EncodingRow::UTF16},
        {"plain", "q\ta", EncodingRow::UTF8},
        {"utf-8 without a mark", "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", EncodingRow::UTF8},
        {"not utf-8", "caf\x8E", EncodingRow::MacRoman},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A lone 8E is a UTF-8 continuation byte with no lead byte before it, so that row falls to
        // Mac Roman, while valid two-, three- and four-byte sequences keep the unmarked row at
        // UTF-8.
        EXPECT_EQ(QAPairsText::GuessEncodingRow(c.bytes), c.row);
    }
}

TEST_F(QAPairsTextTest, DecodingDropsOnlyTheChosenEncodingsMark)
{
    // The literal is split after the mark because \xBF would otherwise swallow c, a and f as hex
    // digits.
    const QByteArray utf8 = "\xEF\xBB\xBF" "caf\xC3\xA9\r\nx\ry";
    EXPECT_EQ(QAPairsText::Decode(utf8, EncodingRow::UTF8), u"café\nx\ny"_s);
    // Read as Mac OS Roman, the mark's three bytes are three characters.
    EXPECT_EQ(QAPairsText::Decode(utf8, EncodingRow::MacRoman).left(3), u"Ôªø"_s);
    // Byte 80 is the euro sign in Windows-1252 but a control in ISO 8859-1, so this tells the two
    // apart.
    EXPECT_EQ(QAPairsText::Decode("caf\xE9 \x80", EncodingRow::WindowsLatin1), u"café €"_s);
    EXPECT_EQ(QAPairsText::Decode(QByteArray("\xFF\xFEq\0\xE9\0", 6), EncodingRow::UTF16), u"qé"_s);
    EXPECT_EQ(QAPairsText::Decode(QByteArray("\xFE\xFF\0q\0\xE9", 6), EncodingRow::UTF16), u"qé"_s);
    // With no mark the bytes are taken big-endian: 00 0D 00 0A becomes CR LF and then a single \n.
    EXPECT_EQ(QAPairsText::Decode(QByteArray("\0q\0\r\0\n\0a", 8), EncodingRow::UTF16), u"q\na"_s);
    // Only the mark goes: a U+FEFF inside the text is text.
    EXPECT_EQ(QAPairsText::Decode("\xEF\xBB\xBFq\xEF\xBB\xBF", EncodingRow::UTF8), u"q\uFEFF"_s);
    EXPECT_EQ(QAPairsText::Decode(QByteArray("\xFE\xFF\0q\xFE\xFF", 6), EncodingRow::UTF16), u"q\uFEFF"_s);
    // U+0000 is no text a quiz can hold.
    EXPECT_EQ(QAPairsText::Decode(QByteArray("\xFF\xFE\0\0q\0", 6), EncodingRow::UTF16), u"q"_s);
}

// A U+FEFF that starts a line (a doubled mark, the mark of a joined file) is no part of the
// question, and the controls that no document can hold are left out.
TEST_F(QAPairsTextTest, PairsHoldNeitherLeadingMarksNorControls)
{
    using Pairs = std::vector<Pair>;
    const auto pairs = [](const QByteArray& bytes, EncodingRow encoding) {
        return QAPairsText::ReadPairs(QAPairsText::Decode(bytes, encoding), FormatRow::QuestionAnswer, u"\t"_s, false);
    };
    EXPECT_EQ(pairs("\xEF\xBB\xBF\xEF\xBB\xBFq\ta\n\xEF\xBB\xBFr\tb", EncodingRow::UTF8),
              (Pairs{{u"q"_s, u"a"_s}, {u"r"_s, u"b"_s}}));
    EXPECT_EQ(pairs(QByteArray("\xFF\xFE\xFF\xFEq\0\t\0a\0", 10), EncodingRow::UTF16), (Pairs{{u"q"_s, u"a"_s}}));
    // The tab is a control too, yet it stays and splits the record into q and xy.
    EXPECT_EQ(pairs("q\x01\x07\tx\x1f" "y\r\n", EncodingRow::UTF8), (Pairs{{u"q"_s, u"xy"_s}}));
}

TEST_F(QAPairsTextTest, EachLayoutReadsItsPairs)
{
    // The lines hold, in order, a surplus third field, nothing, no delimiter, a quoted delimiter
    // and only spaces around a delimiter. With trimming, the blank line and the record of spaces
    // give no pair, which leaves three.
    const QString text = u"What?\tThis\tignored\n\n  Only question  \n\"a\tb\"\tc\n \t \n"_s;
    using Pairs = std::vector<Pair>;
    EXPECT_EQ(QAPairsText::ReadPairs(text, FormatRow::QuestionAnswer, u"\t"_s, true),
              (Pairs{{u"What?"_s, u"This"_s}, {u"Only question"_s, QString()}, {u"a\tb"_s, u"c"_s}}));
    EXPECT_EQ(QAPairsText::ReadPairs(text, FormatRow::AnswerQuestion, QString(), true).front(),
              (Pair{u"This"_s, u"What?"_s}));
    // Without trimming a record of spaces around the delimiter stays.
    EXPECT_EQ(QAPairsText::ReadPairs(text, FormatRow::QuestionAnswer, u"\t"_s, false).back(),
              (Pair{u" "_s, u" "_s}));
    EXPECT_EQ(QAPairsText::ReadPairs(u"a;b\nc"_s, FormatRow::QuestionAnswer, u";"_s, true),
              (Pairs{{u"a"_s, u"b"_s}, {u"c"_s, QString()}}));
    EXPECT_EQ(QAPairsText::ReadPairs(u"one\n\ntwo"_s, FormatRow::AnswersOnly, u"\t"_s, true),
              (Pairs{{QString(), u"one"_s}, {QString(), u"two"_s}}));
    EXPECT_EQ(QAPairsText::ReadPairs(u"one"_s, FormatRow::QuestionsOnly, u"\t"_s, true),
              (Pairs{{u"one"_s, QString()}}));
    // Both puts the whole line on each side, so the comma does not split it.
    EXPECT_EQ(QAPairsText::ReadPairs(u"a,b"_s, FormatRow::Both, u","_s, true), (Pairs{{u"a,b"_s, u"a,b"_s}}));
    EXPECT_TRUE(QAPairsText::ReadPairs(QString(), FormatRow::QuestionAnswer, u"\t"_s, true).empty());
}

TEST_F(QAPairsTextTest, EveryLineEndGivesTheSamePairs)
{
    const auto pairs = [](const QByteArray& bytes) {
        return QAPairsText::ReadPairs(QAPairsText::Decode(bytes, EncodingRow::UTF8), FormatRow::QuestionAnswer,
                                      u","_s, true);
    };
    EXPECT_EQ(pairs("a,b\r\nc,d\r\n"), pairs("a,b\nc,d\n"));
    // The left side has no final line end, so a closing one must not add an empty pair.
    EXPECT_EQ(pairs("a,b\rc,d"), pairs("a,b\nc,d\n"));
}

TEST_F(QAPairsTextTest, AFileAbove64MBIsRefused)
{
    EXPECT_EQ(IXPort::ReadImportFileBytes(MakeFile(u"pairs.csv"_s, "q,a"), true), QByteArray("q,a"));
    EXPECT_FALSE(IXPort::ReadImportFileBytes(MakeFile(u"big.csv"_s, QByteArray(IXPort::kMaxImportFileSize + 1, 'x')),
                                             true));
    // One message in all: the small file was read without one, and the refusal showed it.
    EXPECT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_FALSE(IXPort::ReadImportFileBytes(mScratch.filePath(u"gone.csv"_s), true));
}

} // namespace
