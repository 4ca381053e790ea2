#include "markup/flashconverter.h"
#include "markup/xmltoolbox.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace XMLToolbox;

TEST(XMLTagPos, NameMustEndAtATerminatorSoLongerNamesAreSkipped)
{
    EXPECT_EQ(GetXMLTagPos(u"<AB>x</AB><A>y</A>"_s, u"A"_s, 0), 11);
    EXPECT_EQ(GetXMLTagPos(u"<qapair>"_s, u"QAPair"_s, 1), 1);
    EXPECT_EQ(GetXMLTagPos(u"<QAPair\rid=\"1\">"_s, u"QAPair"_s, 0), 1);
    EXPECT_EQ(GetXMLTagPos(u"<A\tx><A\n>"_s, u"A"_s, 2), 6);
    EXPECT_EQ(GetXMLTagPos(u"x</QAPAIR>"_s, u"/QAPair"_s, 0), 2);
    EXPECT_EQ(GetXMLTagPos(u"<A/>"_s, u"A"_s, 0), 0);
    EXPECT_EQ(GetXMLTagPos(u""_s, u"A"_s, 0), 0);
}

TEST(XMLTag, ReturnsTagTextAndMovesPositionToItsEnd)
{
    const QString text = u"<MultiMediaObject fileName=\"mm_1.jpg\"/><MultiMediaObject fileName=\"mm_2.png\"/>"_s;
    int pos = 0;
    EXPECT_EQ(GetXMLTag(text, u"MultiMediaObject"_s, pos), u"MultiMediaObject fileName=\"mm_1.jpg\"/>"_s);
    EXPECT_EQ(pos, 39);
    EXPECT_EQ(GetXMLTag(text, u"MultiMediaObject"_s, pos), u"MultiMediaObject fileName=\"mm_2.png\"/>"_s);
    EXPECT_EQ(GetXMLTag(text, u"MultiMediaObject"_s, pos), QString());
    EXPECT_EQ(pos, text.size());
    EXPECT_EQ(GetXMLTag(u"<QuizName>x"_s, u"QuizName"_s), u"QuizName>"_s);
    EXPECT_EQ(GetXMLTag(u"<A never closed"_s, u"A"_s), QString());
}

TEST(XMLTagRegion, ReadsListOfElementsWithTagsThenStops)
{
    const QString text = u"<A>x</A><A>y</A>"_s;
    int pos = 0;
    EXPECT_EQ(GetXMLTagRegion(text, u"A"_s, pos, true), u"<A>x</A>"_s);
    EXPECT_EQ(pos, 9);
    EXPECT_EQ(GetXMLTagRegion(text, u"A"_s, pos, true), u"<A>y</A>"_s);
    EXPECT_EQ(pos, 17);
    EXPECT_EQ(GetXMLTagRegion(text, u"A"_s, pos, true), QString());
    EXPECT_EQ(pos, 17);
}

TEST(XMLTagRegion, ContentEndsAtFirstEndTagAndPositionPointsAtIt)
{
    int pos = 0;
    EXPECT_EQ(GetXMLTagRegion(u"<A k=1>x</A>"_s, u"A"_s, pos), u"x"_s);
    EXPECT_EQ(pos, 9);
    EXPECT_EQ(GetXMLTagRegion(u"<A><A>x</A></A>"_s, u"A"_s), u"<A>x"_s);
    EXPECT_EQ(GetXMLTagRegion(u"<QuizName>Unit 3</quizname>"_s, u"QuizName"_s), u"Unit 3"_s);
}

TEST(XMLTagRegion, MissingStartOrEndTagGivesEmptyAndKeepsPosition)
{
    for (const QString& text : {u"x</A>"_s, u"<A>x"_s, u"<AB>x</AB>"_s}) {
        SCOPED_TRACE(text.toStdString());
        int pos = 1;
        EXPECT_EQ(GetXMLTagRegion(text, u"A"_s, pos, false), QString());
        EXPECT_EQ(pos, 1);
        EXPECT_EQ(GetXMLTagRegion(text, u"A"_s, pos, true), QString());
        EXPECT_EQ(pos, 1);
    }
}

TEST(XMLTagParamStr, FindsFirstPlainMatchOfNameAndEquals)
{
    EXPECT_EQ(GetXMLTagParamStr(u"Doc aversion=\"1\" version=\"2\">"_s, u"version"_s, u"d"_s), u"1"_s);
    const QString tag = u"X size=5 name=\"a b\">"_s;
    EXPECT_EQ(GetXMLTagParamStr(tag, u"size"_s, u"d"_s), u"5"_s);
    EXPECT_EQ(GetXMLTagParamStr(tag, u"NAME"_s, u"d"_s), u"a b"_s);
    EXPECT_EQ(GetXMLTagParamStr(tag, u"absent"_s, u"d"_s), u"d"_s);
    EXPECT_EQ(GetXMLTagParamStr(u"X a=\"&amp;\">"_s, u"a"_s, u"d"_s), u"&amp;"_s);
}

TEST(XMLTagParamStr, DamagedValuesStayInsideTheTag)
{
    EXPECT_EQ(GetXMLTagParamStr(u"X a=\"open>"_s, u"a"_s, u"d"_s), u"d"_s);
    EXPECT_EQ(GetXMLTagParamStr(u"X a=5>"_s, u"a"_s, u"d"_s), u"5"_s);
    EXPECT_EQ(GetXMLTagParamStr(u"X a=5/>"_s, u"a"_s, u"d"_s), u"5"_s);
    EXPECT_EQ(GetXMLTagParamStr(u"X a="_s, u"a"_s, u"d"_s), QString());
}

TEST(MakeXMLTag, WritesPairsInDoubleQuotesAndSkipsEmptyNames)
{
    EXPECT_EQ(MakeXMLTag(u"VeltraneDoc"_s, u"version"_s, u"2.5.14"_s, u"suggestedVTLVersion"_s, 10),
              u"<VeltraneDoc version=\"2.5.14\" suggestedVTLVersion=\"10\">"_s);
    EXPECT_EQ(MakeXMLTag(u"B"_s, QString(), u"x"_s, u"c"_s, 3), u"<B c=\"3\">"_s);
    EXPECT_EQ(MakeXMLTag(u"B"_s, u"c"_s, 3, u"dangling"_s), u"<B c=\"3\">"_s);
    EXPECT_EQ(MakeXMLEmptyTag(u"MultiMediaObject"_s), u"<MultiMediaObject/>"_s);
    EXPECT_EQ(MakeXMLEmptyTag(u"M"_s, u"fileName"_s, u"mm_1.jpg"_s), u"<M fileName=\"mm_1.jpg\"/>"_s);
    EXPECT_EQ(MakeXMLEndTag(u"QAPair"_s), u"</QAPair>"_s);
    EXPECT_EQ(MakeXMLTagRegion(u"QuizName"_s, u"Unit 3"_s), u"<QuizName>Unit 3</QuizName>"_s);
    EXPECT_EQ(MakeXMLTagRegion(u"N"_s, 7, u"a"_s, 1, QString(), 2, u"b"_s, u"x"_s), u"<N a=\"1\" b=\"x\">7</N>"_s);
}

TEST(MadeTags, ReadBack)
{
    const QString text = u"<Q>"_s + MakeXMLTagRegion(u"Item"_s, u"one"_s, u"id"_s, 1)
        + MakeXMLTagRegion(u"Item"_s, u"two"_s, u"id"_s, 2) + u"</Q>"_s;
    int pos = 0;
    QStringList contents;
    QString element;
    while (!(element = GetXMLTagRegion(text, u"Item"_s, pos, true)).isEmpty())
        contents << GetXMLTagRegion(element, u"Item"_s) + GetXMLTagParamStr(GetXMLTag(element, u"Item"_s), u"id"_s, {});
    EXPECT_EQ(contents, (QStringList{u"one1"_s, u"two2"_s}));
}

TEST(FlashConverter, OnlyExactlyOneIsTrue)
{
    EXPECT_EQ(FlashConverter::BooleanString(true), u"1"_s);
    EXPECT_EQ(FlashConverter::BooleanString(false), QString());
    EXPECT_TRUE(FlashConverter::FlashBooleanToNativeBoolean(u"1"_s));
    for (const QString& text : {u" 1"_s, u"0"_s, u"true"_s, QString(), u"1 "_s})
        EXPECT_FALSE(FlashConverter::FlashBooleanToNativeBoolean(text)) << text.toStdString();
}
