/*
 * Fills a settings record for one interchange format and makes text fit to be written in it.
 * SetIXState sets the delimiters, the option limit and the marking style in its switch, then takes
 * the tokens from the table in GetToken. The text helpers keep no state and go by the format they
 * are given. A new format needs a case in each switch, a column in the token table and an entry in
 * IsKnown.
 */
#include "interchange/ixstate.h"

#include "foundation/globals.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace IXPort {

namespace {

const QString kUnknownType = u"Unrecogninzed import type"_s;

// GetToken uses the format's value as a column index, so this check keeps an integer cast to the
// enum from reading outside the table.
bool IsKnown(IXPortType format)
{
    return format == IXPortType::Blackboard || format == IXPortType::GIFT || format == IXPortType::iQuiz;
}

} // namespace

void SetIXState(IXState& state, IXPortType format)
{
    state.mIXPortType = format;
    const QString tab = u"\t"_s;
    const QString cr = u"\r"_s;
    switch (format) {
    case IXPortType::Blackboard:
        state.mSubItemDelim = tab;
        state.mItemDelim = tab;
        state.mItemGroupDelim = cr;
        state.mMaxMCOptions = 20;
        state.mMCCF = MCCorrectFormat::TokenAfterOption;
        break;
    case IXPortType::GIFT:
        // Cleared, not left as it was: a record filled for Blackboard before would keep its tab.
        state.mSubItemDelim.clear();
        state.mItemDelim = u" "_s;
        state.mItemGroupDelim = cr + cr;
        state.mMaxMCOptions = -1;
        state.mMCCF = MCCorrectFormat::TokenBeforeOption;
        state.mUseExplanationsMC = true;
        state.mUseExplanationsTF = true;
        break;
    case IXPortType::iQuiz:
        state.mSubItemDelim.clear();
        state.mItemDelim = cr;
        state.mItemGroupDelim = cr + cr;
        state.mMaxMCOptions = 4;
        state.mMCCF = MCCorrectFormat::NumberAfterOptions;
        state.mUseExplanationsTF = true;
        break;
    default:
        Globals::Assert(false, kUnknownType);
        break;
    }
    state.tkMCQ = GetToken(format, TokenType::MCQ);
    state.tkTFQ = GetToken(format, TokenType::TFQ);
    state.tkSA = GetToken(format, TokenType::SA);
    state.tkESS = GetToken(format, TokenType::ESS);
    state.tkCorrect = GetToken(format, TokenType::Correct);
    state.tkIncorrect = GetToken(format, TokenType::Incorrect);
    state.tkTrue = GetToken(format, TokenType::True);
    state.tkFalse = GetToken(format, TokenType::False);
    state.tkExplanation = GetToken(format, TokenType::Explanation);
}

QString GetToken(IXPortType format, TokenType token)
{
    if (!IsKnown(format)) {
        Globals::Assert(false, kUnknownType);
        return QString();
    }
    // Columns: Blackboard, GIFT, iQuiz.
    static const char16_t* const kTokens[9][3] = {
        {u"Correct", u"=", u""},
        {u"Incorrect", u"~", u""},
        {u"True", u"T", u"True"},
        {u"False", u"F", u"False"},
        {u"", u" # ", u""},
        {u"MC", u"", u"MC"},
        {u"TF", u"", u"TF"},
        {u"FIB", u"", u""},
        {u"ESS", u"", u""},
    };
    // The row is the token's value and the column the format's: TFQ (6) for iQuiz (2) gives "TF",
    // while SA for iQuiz gives an empty string.
    const int row = int(token);
    if (row < 0 || row >= 9)
        return QString();
    return QString::fromUtf16(kTokens[row][int(format)]);
}

QString GetFormatName(IXPortType format)
{
    switch (format) {
    case IXPortType::Blackboard:
        return u"Blackboard"_s;
    case IXPortType::GIFT:
        return u"GIFT"_s;
    case IXPortType::iQuiz:
        return u"iQuiz"_s;
    }
    return QString();
}

// Call it once per text: for GIFT a second pass escapes the first one's backslashes, so "a=b"
// becomes "a\=b" and then "a\\\=b".
void EncodeControlCharacters(QString& text, IXPortType format)
{
    // The pair comes first in the pattern, so that CR LF gives one space and not two.
    static const QRegularExpression lineEnd(u"\r\n|\r|\n"_s);
    if (text.contains(u'\r') || text.contains(u'\n'))
        text.replace(lineEnd, u" "_s);
    switch (format) {
    case IXPortType::GIFT:
        // The backslash first, so that an escape added below is not escaped again; ":" too,
        // which a GIFT reader takes as the end of a question title otherwise.
        for (const QChar c : {u'\\', u'~', u'=', u'#', u'{', u'}', u':'})
            BackSlashChar(text, c);
        break;
    case IXPortType::Blackboard:
        // A tab would split the field it stands in.
        text.replace(u'\t', u' ');
        break;
    // SetIXState delimits iQuiz with returns alone, and those are spaces by now.
    case IXPortType::iQuiz:
        break;
    default:
        Globals::Assert(false, kUnknownType);
        break;
    }
}

void BackSlashChar(QString& text, QChar character)
{
    if (text.contains(character))
        text.replace(character, u"\\"_s + character);
}

} // namespace IXPort
