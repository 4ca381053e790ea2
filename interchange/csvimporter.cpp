#include "interchange/csvimporter.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace CSVImporter {

namespace {

// The next occurrence of one token kind, searched again only once the scan has passed it, so
// that a token absent from the rest of the text is looked for once, not from every cell.
class NextOccurrence
{
public:
    NextOccurrence(const QString& text, QString needle, Qt::CaseSensitivity cs)
        : mText(text), mNeedle(std::move(needle)), mCs(cs)
    {
    }

    // -1 when there is none at or after from.
    qsizetype From(qsizetype from)
    {
        if (mNeedle.isEmpty())
            return -1;
        if (mNext != kNone && mNext < from)
            mNext = mText.indexOf(mNeedle, from, mCs);
        return mNext;
    }

private:
    static constexpr qsizetype kNone = -1;
    const QString& mText;
    QString mNeedle;
    Qt::CaseSensitivity mCs;
    qsizetype mNext = -2;  // below every position: not searched yet
};

struct Token
{
    csvTokens kind;
    qsizetype position;
};

Token WhichTokenIsFirst(qsizetype delimiter, qsizetype quote, qsizetype lineEnd, qsizetype end)
{
    // Listed delimiter, quote, line end; the first of equal positions wins.
    Token best{csvTokens::End, end};
    bool found = false;
    for (const Token candidate : {Token{csvTokens::Delimiter, delimiter}, Token{csvTokens::Quote, quote},
                                  Token{csvTokens::LineEnd, lineEnd}}) {
        if (candidate.position >= 0 && (!found || candidate.position < best.position)) {
            best = candidate;
            found = true;
        }
    }
    return best;
}

class Tokenizer
{
public:
    Tokenizer(const QString& text, const QString& delimiter)
        : mText(text), mDelimiter(text, delimiter, Qt::CaseInsensitive), mQuote(text, u"\""_s, Qt::CaseSensitive),
          mLineEnd(text, u"\n"_s, Qt::CaseSensitive)
    {
    }

    // The token that ends the cell starting at start; quoted spans do not end it.
    Token FindNextToken(qsizetype start)
    {
        qsizetype from = start;
        for (;;) {
            const Token token = WhichTokenIsFirst(mDelimiter.From(from), mQuote.From(from), mLineEnd.From(from),
                                                  mText.size());
            if (token.kind != csvTokens::Quote)
                return token;
            from = token.position + 1;
            const qsizetype closing = mQuote.From(from);
            if (closing >= 0)
                from = closing + 1;
        }
    }

private:
    const QString& mText;
    NextOccurrence mDelimiter;
    NextOccurrence mQuote;
    NextOccurrence mLineEnd;
};

} // namespace

QString CSVTable::GetText(qsizetype row, qsizetype column) const
{
    if (row < 0 || row >= qsizetype(mRows.size()))
        return QString();
    return mRows[std::size_t(row)].GetText(column);
}

qsizetype CSVTable::MaxColumn() const
{
    qsizetype widest = 0;
    for (const CSVRow& row : mRows)
        widest = std::max(widest, row.MaxColumn());
    return widest;
}

CSVTable ImportText(const QString& text, const QString& delimiter)
{
    CSVTable table;
    if (text.isEmpty())
        return table;
    Tokenizer tokenizer(text, delimiter);
    CSVRow row;
    qsizetype position = 0;
    for (;;) {
        const Token token = tokenizer.FindNextToken(position);
        row.AddColumnText(DecodeCSV(text.mid(position, token.position - position)));
        if (token.kind != csvTokens::Delimiter) {
            table.AddRow(std::move(row));
            row = CSVRow();
        }
        if (token.kind == csvTokens::End)
            break;
        position = token.position + (token.kind == csvTokens::Delimiter ? delimiter.size() : 1);
    }
    return table;
}

QString DecodeCSV(QString cell)
{
    if (cell.startsWith(u'"')) {
        cell.remove(0, 1);
        if (cell.endsWith(u'"'))
            cell.chop(1);
    }
    if (cell.contains(u"\"\""_s))
        cell.replace(u"\"\""_s, u"\""_s);
    return cell;
}

} // namespace CSVImporter
