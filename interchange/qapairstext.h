#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The file side of the question/answer pairs import: the encoding guess, the decoding under a
// chosen encoding and the pairs that each layout reads from the text. The import sheet keeps the
// file's bytes and runs these again whenever a setting changes.
namespace QAPairsText {

// Rows of the encoding pop-up.
enum class EncodingRow { MacRoman = 0, WindowsLatin1 = 1, UTF16 = 2, UTF8 = 3 };
// Rows of the format pop-up.
enum class FormatRow {
    QuestionAnswer = 0,
    AnswerQuestion = 1,
    AnswersOnly = 2,
    QuestionsOnly = 3,
    Both = 4,
};

struct Pair
{
    QString question;
    QString answer;
    bool operator==(const Pair&) const = default;
};

// A UTF-8 mark gives UTF-8, a UTF-16 mark of either byte order, a zero first byte or no bytes
// UTF-16; then valid UTF-8 gives UTF-8 and anything else Mac OS Roman.
EncodingRow GuessEncodingRow(const QByteArray& bytes);
// The bytes as text in the encoding, without that encoding's own mark, every line end "\n",
// taken in as IXPort::ImportedText. UTF-16 without a mark is read high byte first.
QString Decode(const QByteArray& bytes, EncodingRow encoding);
// The pairs of the text in the layout; the delimited layouts cut with the delimiter (a tab when
// it is empty). With trim, white space goes from both ends of each text; a pair whose two texts
// are empty is left out.
std::vector<Pair> ReadPairs(const QString& text, FormatRow format, const QString& delimiter, bool trim);

} // namespace QAPairsText
