/*
 * Checks that the page setup PrinterSetupString::Get writes as a byte string can be read into
 * another printer by Set. Two tests write from one printer, read into a fresh one and compare the
 * layouts. The third gives Set strings it must refuse, some of them a good string with one edit,
 * and expects false and an unchanged page layout. The printers here come from PdfPrinter and print
 * to PDF, so the printer name in their strings is empty, which two of the tests rely on.
 */
#include "tests/docwindow/savefixture.h"

#include "docwindow/printersetupstring.h"

#include <QPageLayout>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace {

using PrinterSetupStringTest = DocWindowTest;

std::unique_ptr<QPrinter> PdfPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    return printer;
}

TEST_F(PrinterSetupStringTest, PageLayoutsSurviveTheRoundTrip)
{
    struct Case { const char* name; QPageLayout layout; };
    // The four margins differ, so a string that swapped two sides would not pass. They still fit
    // A5, which is about 5.8 by 8.3 inches.
    QPageLayout fullPage(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(1, 2, 3, 4), QPageLayout::Inch);
    fullPage.setMode(QPageLayout::FullPageMode);
    const Case cases[] = {
        {"Letter in points", QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(18, 18, 18, 40), QPageLayout::Point)},
        {"A4 landscape in millimetres", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                                    QMarginsF(5.5, 6, 7, 8), QPageLayout::Millimeter)},
        {"custom paper", QPageLayout(QPageSize(QSizeF(300, 500), QPageSize::Point, u"Index card"_s,
                                               QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point)},
        {"full page mode", fullPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto written = PdfPrinter();
        ASSERT_TRUE(written->setPageLayout(c.layout));
        const auto read = PdfPrinter();
        ASSERT_TRUE(PrinterSetupString::Set(*read, PrinterSetupString::Get(*written)));
        const QPageLayout layout = read->pageLayout();
        // Equivalence ignores the unit, as 18 points and 0.25 inch are the same margin, so units,
        // mode and the margin numbers are compared separately.
        EXPECT_TRUE(layout.isEquivalentTo(c.layout));
        EXPECT_EQ(layout.units(), c.layout.units());
        EXPECT_EQ(layout.mode(), c.layout.mode());
        EXPECT_EQ(layout.margins(), c.layout.margins());
        EXPECT_EQ(layout.pageSize().id(), c.layout.pageSize().id());
    }
}

TEST_F(PrinterSetupStringTest, PrinterOfAnotherMachineStillGivesThePageLayout)
{
    const auto written = PdfPrinter();
    const QPageLayout layout(QPageSize(QPageSize::Legal), QPageLayout::Landscape, QMarginsF(9, 8, 7, 6),
                             QPageLayout::Point);
    ASSERT_TRUE(written->setPageLayout(layout));
    QByteArray setup = PrinterSetupString::Get(*written);
    // replace changes nothing when the text is absent, and the test would then pass without a
    // foreign printer name.
    ASSERT_TRUE(setup.contains("\"printer\":\"\""));
    setup.replace("\"printer\":\"\"", "\"printer\":\"Office printer that is not here\"");
    const auto read = PdfPrinter();
    ASSERT_TRUE(PrinterSetupString::Set(*read, setup));
    EXPECT_TRUE(read->pageLayout().isEquivalentTo(layout));
}

TEST_F(PrinterSetupStringTest, StringsThatAreNotOursLeaveThePrinterAlone)
{
    const QByteArray good = PrinterSetupString::Get(*PdfPrinter());
    auto edited = [&good](const char* from, const char* to) { return QByteArray(good).replace(from, to); };
    struct Case { const char* name; QByteArray text; };
    // Edits that put in a new value keep the old one under the key x, so the text stays valid
    // JSON: "id":5 would become "id":9999,"x":5. The refusal then comes from the value and not
    // from the syntax.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not JSON", "PageSetup: Letter"},
        {"a JSON array", "[1,2]"},
        {"other format", edited("VeltranePrinterSetup", "Other")},
        {"later version", edited("\"version\":1", "\"version\":2")},
        {"page size id out of range", edited("\"id\":", "\"id\":9999,\"x\":")},
        {"unknown orientation", edited("portrait", "sideways")},
        {"unknown unit", edited("\"units\":", "\"units\":42,\"x\":")},
        {"a margin that is text", edited("\"margins\":[", "\"margins\":[\"a\",")},
        {"unknown mode", edited("standard", "poster")},
        {"printer name not text", edited("\"printer\":\"\"", "\"printer\":7")},
    };
    ASSERT_TRUE(good.contains("\"printer\":\"\"")) << good.constData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto printer = PdfPrinter();
        // This layout differs from the one in the good string, so a setup applied in part before
        // the refusal would show.
        ASSERT_TRUE(printer->setPageLayout(QPageLayout(QPageSize(QPageSize::B5), QPageLayout::Landscape,
                                                       QMarginsF(3, 3, 3, 3), QPageLayout::Point)));
        const QPageLayout before = printer->pageLayout();
        EXPECT_FALSE(PrinterSetupString::Set(*printer, c.text));
        EXPECT_TRUE(printer->pageLayout().isEquivalentTo(before));
    }
}

} // namespace
