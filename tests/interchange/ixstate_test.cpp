/*
 * Checks the tables that drive import and export: SetIXState fills a state record with the
 * delimiters, tokens and flags of a format, GetToken gives a single token, and
 * EncodeControlCharacters makes a text fit for one line of the file. Known formats must pass
 * without a message. An unknown one must report through the fake application object, whose message
 * list the tests count, and must leave usable results behind.
 */
#include "tests/interchange/interchangefixture.h"

#include "interchange/ixstate.h"

using namespace Qt::StringLiterals;
using IXPort::IXPortType;
using IXPort::TokenType;

namespace {

class IXStateTest : public InterchangeTest
{
};

// A value with no entry in the tables, made by a cast to reach the branches for unknown formats.
const IXPortType kUnknown = IXPortType(3);

TEST_F(IXStateTest, FillsEachFormatsDelimitersTokensAndFlags)
{
    struct Case { IXPortType format; const char16_t* item; const char16_t* group; int max; IXPort::MCCorrectFormat mccf;
                  bool explainMC; bool explainTF; const char16_t* mcq; const char16_t* sa; const char16_t* correct;
                  const char16_t* trueWord; const char16_t* explanation; };
    const Case cases[] = {
        {IXPortType::Blackboard, u"\t", u"\r", 20, IXPort::MCCorrectFormat::TokenAfterOption, false, false, u"MC",
         u"FIB", u"Correct", u"True", u""},
        {IXPortType::GIFT, u" ", u"\r\r", -1, IXPort::MCCorrectFormat::TokenBeforeOption, true, true, u"", u"", u"=",
         u"T", u" # "},
        {IXPortType::iQuiz, u"\r", u"\r\r", 4, IXPort::MCCorrectFormat::NumberAfterOptions, false, true, u"MC", u"",
         u"", u"True", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IXPort::GetFormatName(c.format).toStdString());
        // A new record for each format, so no field can look right because the format before it
        // filled it.
        IXPort::IXState state;
        IXPort::SetIXState(state, c.format);
        EXPECT_EQ(state.mItemDelim, QString::fromUtf16(c.item));
        EXPECT_EQ(state.mItemGroupDelim, QString::fromUtf16(c.group));
        EXPECT_EQ(state.mMaxMCOptions, c.max);
        EXPECT_EQ(state.mMCCF, c.mccf);
        EXPECT_EQ(state.mUseExplanationsMC, c.explainMC);
        EXPECT_EQ(state.mUseExplanationsTF, c.explainTF);
        EXPECT_EQ(state.tkMCQ, QString::fromUtf16(c.mcq));
        EXPECT_EQ(state.tkSA, QString::fromUtf16(c.sa));
        EXPECT_EQ(state.tkCorrect, QString::fromUtf16(c.correct));
        EXPECT_EQ(state.tkTrue, QString::fromUtf16(c.trueWord));
        EXPECT_EQ(state.tkExplanation, QString::fromUtf16(c.explanation));
        EXPECT_EQ(state.mIXPortType, c.format);
    }
    EXPECT_TRUE(mApp->mErrorMessages.isEmpty());
}

TEST_F(IXStateTest, AnUnknownFormatAssertsForItsBranchAndEachTokenAndLeavesTheRecord)
{
    IXPort::IXState state;
    // A mark of the test's own, which shows that the delimiters are left alone and not cleared.
    state.mItemDelim = u"x"_s;
    IXPort::SetIXState(state, kUnknown);
    // One message comes from the missing branch and nine from the tokens, each looked up
    // separately.
    EXPECT_EQ(mApp->mErrorMessages.size(), 10);
    EXPECT_TRUE(mApp->mErrorMessages.first().endsWith(u"Unrecogninzed import type"_s));
    EXPECT_EQ(state.mItemDelim, u"x"_s);
    EXPECT_TRUE(state.tkCorrect.isEmpty());
    // The type is stored even when nothing else could be filled in.
    EXPECT_EQ(state.mIXPortType, kUnknown);
    EXPECT_EQ(IXPort::GetFormatName(kUnknown), QString());
}

TEST_F(IXStateTest, TokensMissingFromAFormatAreEmpty)
{
    EXPECT_EQ(IXPort::GetToken(IXPortType::Blackboard, TokenType::Explanation), QString());
    // iQuiz gives the correct answer as a number after the options, so it has no word to mark one
    // with.
    for (const TokenType token : {TokenType::Correct, TokenType::Incorrect, TokenType::Explanation, TokenType::SA,
                                  TokenType::ESS})
        EXPECT_EQ(IXPort::GetToken(IXPortType::iQuiz, token), QString());
    EXPECT_EQ(IXPort::GetToken(IXPortType::GIFT, TokenType::False), u"F"_s);
}

TEST_F(IXStateTest, EncodingPutsATextOnOneLineAndEscapesGIFT)
{
    // A line end becomes one space, and the pair "\r\n" has to be handled as a unit: "a\r\nb"
    // gives one space, "a\r\rb" two. A tab is replaced for Blackboard alone among the cases here,
    // since it separates that format's items.
    struct Case { const char* name; IXPortType format; QString in; QString out; };
    const Case cases[] = {
        {"gift specials", IXPortType::GIFT, u"2+2=4 {yes} #1"_s, u"2+2\\=4 \\{yes\\} \\#1"_s},
        {"gift tilde", IXPortType::GIFT, u"a~b"_s, u"a\\~b"_s},
        // The backslash goes first, so a typed "\~" keeps both characters for a GIFT reader.
        {"gift backslash before tilde", IXPortType::GIFT, u"x\\~y"_s, u"x\\\\\\~y"_s},
        {"gift lone backslash", IXPortType::GIFT, u"a\\b"_s, u"a\\\\b"_s},
        {"gift colon", IXPortType::GIFT, u"Note: x"_s, u"Note\\: x"_s},
        {"blackboard keeps specials", IXPortType::Blackboard, u"2+2=4 {yes}"_s, u"2+2=4 {yes}"_s},
        {"iquiz keeps specials", IXPortType::iQuiz, u"2+2=4 {yes}"_s, u"2+2=4 {yes}"_s},
        {"blackboard tab", IXPortType::Blackboard, u"a\tb"_s, u"a b"_s},
        {"iquiz keeps a tab", IXPortType::iQuiz, u"a\tb"_s, u"a\tb"_s},
        {"crlf is one space", IXPortType::Blackboard, u"a\r\nb"_s, u"a b"_s},
        {"two crs are two spaces", IXPortType::iQuiz, u"a\r\rb"_s, u"a  b"_s},
        {"lf", IXPortType::GIFT, u"a\nb"_s, u"a b"_s},
        {"empty gift", IXPortType::GIFT, QString(), QString()},
        {"empty blackboard", IXPortType::Blackboard, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is changed in place, so each case works on a copy.
        QString text = c.in;
        IXPort::EncodeControlCharacters(text, c.format);
        EXPECT_EQ(text, c.out);
    }
}

TEST_F(IXStateTest, AnUnknownFormatStillJoinsLinesAndAsserts)
{
    QString text = u"a\r\nb{"_s;
    IXPort::EncodeControlCharacters(text, kUnknown);
    // Lines are joined whatever the format, but the brace stays bare because escaping belongs to
    // GIFT.
    EXPECT_EQ(text, u"a b{"_s);
    EXPECT_EQ(mApp->mErrorMessages.size(), 1);
}

} // namespace
