/*
 * Turns the bytes of a file into question/answer pairs in three steps that share no state: guess
 * an encoding, decode under the chosen one, cut the text into pairs. ReadPairs relies on Decode
 * having made every line end "\n", since its line layouts split at nothing else.
 */
#include "interchange/qapairstext.h"

#include "interchange/csvimporter.h"
#include "interchange/importedtext.h"

#include "foundation/globals.h"
#include "markup/textencoding.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace QAPairsText {

namespace {

bool IsUTF16(std::optional<QStringConverter::Encoding> mark)
{
    return mark == QStringConverter::Utf16BE || mark == QStringConverter::Utf16LE;
}

QString DecodeUnicode(QByteArray bytes, QStringConverter::Encoding encoding)
{
    // The mark is already gone: a U+FEFF after it is text.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

void AddPair(std::vector<Pair>& pairs, QString question, QString answer, bool trim)
{
    if (trim) {
        question = question.trimmed();
        answer = answer.trimmed();
    }
    // Drops blank lines, such as the empty piece after a final line end. Without trim, a line
    // holding one space is still a pair.
    if (question.isEmpty() && answer.isEmpty())
        return;
    pairs.push_back({std::move(question), std::move(answer)});
}

} // namespace

EncodingRow GuessEncodingRow(const QByteArray& bytes)
{
    const auto mark = Globals::GetTextEncodingFromBOM(bytes);
    if (mark == QStringConverter::Utf8)
        return EncodingRow::UTF8;
    // A zero first byte is typical of unmarked UTF-16 with the high byte first: "A" is 00 41.
    if (IsUTF16(mark) || bytes.isEmpty() || bytes.front() == '\0')
        return EncodingRow::UTF16;
    // Plain ASCII passes as UTF-8 too; a lone 8E byte, "é" in Mac OS Roman, does not.
    return bytes.isValidUtf8() ? EncodingRow::UTF8 : EncodingRow::MacRoman;
}

QString Decode(const QByteArray& bytes, EncodingRow encoding)
{
    const auto mark = Globals::GetTextEncodingFromBOM(bytes);
    QString text;
    switch (encoding) {
    case EncodingRow::UTF8:
        // Only a mark of the chosen encoding is cut off; the bytes of another one are decoded as
        // text.
        text = DecodeUnicode(mark == QStringConverter::Utf8 ? Globals::TrimBOMFromString(bytes) : bytes,
                             QStringConverter::Utf8);
        break;
    case EncodingRow::UTF16:
        // A mark settles the byte order, whichever it is.
        text = IsUTF16(mark) ? DecodeUnicode(Globals::TrimBOMFromString(bytes), *mark)
                             : DecodeUnicode(bytes, QStringConverter::Utf16BE);
        break;
    case EncodingRow::WindowsLatin1:
        text = TextEncodings::Decode(bytes, TextEncoding::WindowsLatin1);
        break;
    case EncodingRow::MacRoman:
        text = TextEncodings::Decode(bytes, TextEncoding::MacRoman);
        break;
    }
    // CR LF goes first: replacing each CR alone would make two line ends of it and so a blank
    // line.
    if (text.contains(u'\r')) {
        text.replace(u"\r\n"_s, u"\n"_s);
        text.replace(u'\r', u'\n');
    }
    return IXPort::ImportedText(text);
}

std::vector<Pair> ReadPairs(const QString& text, FormatRow format, const QString& delimiter, bool trim)
{
    std::vector<Pair> pairs;
    if (format == FormatRow::QuestionAnswer || format == FormatRow::AnswerQuestion) {
        const CSVImporter::CSVTable table = CSVImporter::ImportText(text, delimiter.isEmpty() ? u"\t"_s : delimiter);
        // Only the columns change places: "x", tab, "y" gives the question "y" and the answer "x".
        const bool swapped = format == FormatRow::AnswerQuestion;
        for (qsizetype row = 0; row <= table.MaxRow(); ++row)
            AddPair(pairs, table.GetText(row, swapped ? 1 : 0), table.GetText(row, swapped ? 0 : 1), trim);
        return pairs;
    }
    for (const QString& line : text.split(u'\n')) {
        switch (format) {
        case FormatRow::AnswersOnly:
            AddPair(pairs, QString(), line, trim);
            break;
        case FormatRow::QuestionsOnly:
            AddPair(pairs, line, QString(), trim);
            break;
        // This is Both, as the delimited layouts have returned above: the line serves as question
        // and answer alike.
        default:
            AddPair(pairs, line, line, trim);
            break;
        }
    }
    return pairs;
}

} // namespace QAPairsText
