#include "interchange/csvimporter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList Row(const CSVImporter::CSVTable& table, qsizetype row)
{
    return row <= table.MaxRow() ? table.mRows[std::size_t(row)].mColumns : QStringList();
}

TEST(CSVImporter, TheWorkedExampleGivesFourRows)
{
    const QString text = u"\"Capital of France?\",Paris\n\"Say \"\"hello\"\"\",Bonjour\n2+2,\"4, of course\"\n"_s;
    const CSVImporter::CSVTable table = CSVImporter::ImportText(text, u","_s);
    EXPECT_EQ(table.MaxRow(), 3);
    EXPECT_EQ(table.MaxColumn(), 1);
    EXPECT_EQ(Row(table, 0), (QStringList{u"Capital of France?"_s, u"Paris"_s}));
    EXPECT_EQ(Row(table, 1), (QStringList{u"Say \"hello\""_s, u"Bonjour"_s}));
    EXPECT_EQ(Row(table, 2), (QStringList{u"2+2"_s, u"4, of course"_s}));
    EXPECT_EQ(Row(table, 3), QStringList{QString()});
    EXPECT_EQ(CSVImporter::ImportText(text.chopped(1), u","_s).MaxRow(), 2);
}

TEST(CSVImporter, SingleLinesCutIntoTheirCells)
{
    struct Case { QString line; QStringList cells; };
    const Case cases[] = {
        {u"a,b"_s, {u"a"_s, u"b"_s}},
        {u"a,,b"_s, {u"a"_s, QString(), u"b"_s}},
        {u",a"_s, {QString(), u"a"_s}},
        {u"a,"_s, {u"a"_s, QString()}},
        {u"\"x, y\",z"_s, {u"x, y"_s, u"z"_s}},
        {u"\"say \"\"hi\"\"\",z"_s, {u"say \"hi\""_s, u"z"_s}},
        {u"\"\",z"_s, {QString(), u"z"_s}},
        {u"a\"\"b,z"_s, {u"a\"b"_s, u"z"_s}},
        {u"ab\"c,d\"e,f"_s, {u"ab\"c,d\"e"_s, u"f"_s}},
        {u"\"abc,def"_s, {u"abc"_s, u"def"_s}},
        // A closing quote goes only with the opening one.
        {u" \"x\",z"_s, {u" \"x\""_s, u"z"_s}},
        {u"ans <1> & \"2\",z"_s, {u"ans <1> & \"2\""_s, u"z"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const CSVImporter::CSVTable table = CSVImporter::ImportText(c.line, u","_s);
        EXPECT_EQ(table.MaxRow(), 0);
        EXPECT_EQ(Row(table, 0), c.cells);
    }
}

TEST(CSVImporter, RowsQuotesAndDelimiters)
{
    const CSVImporter::CSVTable empty = CSVImporter::ImportText(QString(), u","_s);
    EXPECT_EQ(empty.MaxRow(), -1);
    EXPECT_EQ(empty.MaxColumn(), 0);
    EXPECT_EQ(empty.GetText(0, 0), QString());

    const CSVImporter::CSVTable table = CSVImporter::ImportText(u"a,b,c\n\nd\n\"line\nbreak\",e\r,f"_s, u","_s);
    EXPECT_EQ(table.MaxRow(), 3);
    EXPECT_EQ(table.MaxColumn(), 2);
    EXPECT_EQ(Row(table, 1), QStringList{QString()});
    EXPECT_EQ(table.GetText(2, 1), QString());
    EXPECT_EQ(table.GetText(-1, 0), QString());
    EXPECT_EQ(table.GetText(0, -1), QString());
    // A quoted line end stays in its cell; a CR that is not the line end is an ordinary character.
    EXPECT_EQ(Row(table, 3), (QStringList{u"line\nbreak"_s, u"e\r"_s, u"f"_s}));

    EXPECT_EQ(Row(CSVImporter::ImportText(u"a,b;c\td"_s, u"\t"_s), 0), (QStringList{u"a,b;c"_s, u"d"_s}));
    // The delimiter is found in either letter case, and a longer one is skipped whole.
    EXPECT_EQ(Row(CSVImporter::ImportText(u"1x2X3"_s, u"x"_s), 0), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(Row(CSVImporter::ImportText(u"a::b::c"_s, u"::"_s), 0), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
}

} // namespace
