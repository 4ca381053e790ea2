#pragma once

#include <QString>

// The interchange formats and what every reader and writer of them consults: delimiters,
// tokens, the option limit and how the correct option is marked.
namespace IXPort {

enum class IXPortType : qint32 { Blackboard = 0, GIFT = 1, iQuiz = 2 };

enum class TokenType : qint32 {
    Correct = 0,
    Incorrect = 1,
    True = 2,
    False = 3,
    Explanation = 4,
    MCQ = 5,
    TFQ = 6,
    SA = 7,
    ESS = 8,
};

enum class MCCorrectFormat : qint32 { TokenBeforeOption = 0, TokenAfterOption = 1, NumberAfterOptions = 2 };

// A plain settings record; it means something only after SetIXState has filled it.
struct IXState
{
    bool mUseExplanationsMC = false;
    bool mUseExplanationsTF = false;
    QString mSubItemDelim;
    QString mItemDelim;
    QString mItemGroupDelim;
    qint32 mMaxMCOptions = 0;  // 0 or below: no limit
    QString tkMCQ;
    QString tkTFQ;
    QString tkSA;
    QString tkESS;
    QString tkCorrect;
    QString tkIncorrect;
    QString tkTrue;
    QString tkFalse;
    MCCorrectFormat mMCCF = MCCorrectFormat::TokenBeforeOption;
    QString tkExplanation;
    IXPortType mIXPortType = IXPortType::Blackboard;
};

void SetIXState(IXState& state, IXPortType format);
QString GetToken(IXPortType format, TokenType token);
// "Blackboard", "GIFT", "iQuiz"; empty for any other value.
QString GetFormatName(IXPortType format);
// Makes the text fit on one line of the format: line ends become spaces, and each format's
// special characters are escaped (GIFT) or replaced (a tab in Blackboard becomes a space).
void EncodeControlCharacters(QString& text, IXPortType format);
// Puts a backslash before every occurrence of the character.
void BackSlashChar(QString& text, QChar character);

} // namespace IXPort
