/*
 * Checks the text wrapped around a saved quiz and the page setup stored in it. EnvelopeText writes
 * from mSource, and the tests compare its lines with expected ones;
 * DocumentEnvelope::ReadPageSetup goes the other way and hands its result back through a printer
 * pointer and a page setup pointer. The reading tests mostly build their input with DocumentText,
 * which has no root element, and take the printer bytes from PrinterSetupString::Get. A refused
 * setup element must leave both pointers alone, while a refused margins tag only brings the
 * printer's own margins back.
 */
#include "tests/docwindow/savefixture.h"

#include "docwindow/documentenvelope.h"
#include "docwindow/printersetupstring.h"

#include "foundation/pagesetup.h"
#include "markup/ubermemoryblock.h"
#include "model/modelrandom.h"
#include "model/quiz.h"

#include <QPageLayout>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace {

const QString kDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"_s;

class EnvelopeTest : public DocWindowTest
{
protected:
    // A printer on Letter paper with margins of 10 points, in points.
    static std::shared_ptr<QPrinter> LetterPrinter()
    {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // cannot stand in a function that returns one.
        EXPECT_TRUE(printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                                       QMarginsF(10, 10, 10, 10), QPageLayout::Point)));
        return printer;
    }

    // A document text with the printer setup element as given and an optional margins tag.
    static QString DocumentText(const QString& platform, const QString& content, const QString& marginsTag)
    {
        // The arguments go in unescaped and unchecked, so a case can hand in broken content. An
        // empty margins tag leaves just an empty line.
        return u"<PageSetupString platform=\""_s + platform + u"\">"_s + content + u"</PageSetupString>\n"_s
            + marginsTag + u"\n<QuizName>Q</QuizName>\n"_s;
    }

    // Gives one unbroken line, so the reading tests cover that form beside the wrapped one the
    // writer makes.
    static QString Base64(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

    std::shared_ptr<QPrinter> mPrinter = std::make_shared<QPrinter>();
    std::shared_ptr<PageSetup> mPageSetup = std::make_shared<PageSetup>();
};

TEST_F(EnvelopeTest, WindowWithoutPrinterSetupWritesThreeEnvelopeLinesAroundTheBody)
{
    FillQuizOfEveryKind(*mSource.mQuiz);
    // The body is compared as text with what EnvelopeText writes, so the random source starts from
    // a fixed seed before the save.
    ModelRandom::Seed(7);
    UberMemoryBlock body(TextEncoding::UTF8);
    mSource.mQuiz->HandleSave(body);

    // Without a printer setup both roots give the same text apart from the element's name. The end
    // tag follows the body with nothing put between them.
    for (const QString& root : {u"VeltraneDoc"_s, u"VeltraneLiveDoc"_s}) {
        SCOPED_TRACE(root.toStdString());
        EXPECT_EQ(EnvelopeText(mSource, root), kDeclaration + u'\n' + u'<' + root
                                                   + u" version=\"2.5.14\" suggestedVTLVersion=\"10\">\n"_s
                                                   + body.ToString() + u"</"_s + root + u">\n"_s);
    }
}

TEST_F(EnvelopeTest, ProjectDocumentCarriesPrinterSetupAndMarginsWebQuizDataNever)
{
    mSource.mPrinterSetup = LetterPrinter();
    mSource.mPageSetup = std::make_shared<PageSetup>(mSource.mPrinterSetup->pageLayout());
    // The four margins differ from each other and from the printer's 10, so a swapped edge or a
    // value taken from the printer would show in the tag.
    mSource.mPageSetup->SetTopMargin(30);
    mSource.mPageSetup->SetLeftMargin(20);
    mSource.mPageSetup->SetRightMargin(25);
    mSource.mPageSetup->SetBottomMargin(40);

    const QStringList lines = EnvelopeText(mSource, u"VeltraneDoc"_s).split(u'\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], kDeclaration);
    EXPECT_EQ(lines[1], u"<VeltraneDoc version=\"2.5.14\" suggestedVTLVersion=\"10\">"_s);
    // The printer setup runs over several lines of Base64, ending at its end tag.
    ASSERT_TRUE(lines[2].startsWith(u"<PageSetupString platform=\"Linux \">"_s));
    // Finds the line that closes the element. The bound in the loop and the assertion after it
    // keep the later reads of lines[last] and lines[last + 1] inside the list.
    qsizetype last = 2;
    while (last < lines.size() && !lines[last].endsWith(u"</PageSetupString>"_s))
        ++last;
    ASSERT_LT(last + 1, lines.size());
    // The first piece begins behind the start tag; the following lines count whole, and the end
    // tag is cut from the joined text.
    QString base64 = lines[2].mid(lines[2].indexOf(u'>') + 1);
    for (qsizetype i = 3; i <= last; ++i)
        base64 += lines[i];
    base64.chop(QStringLiteral("</PageSetupString>").size());
    // Lines before the last carry exactly 76 Base64 characters. The start tag does not count
    // towards them, so the first line is longer as a whole.
    for (qsizetype i = 2; i < last; ++i)
        EXPECT_EQ(lines[i].mid(i == 2 ? lines[2].indexOf(u'>') + 1 : 0).size(), 76) << "line " << i;
    EXPECT_EQ(QByteArray::fromBase64(base64.toLatin1()), PrinterSetupString::Get(*mSource.mPrinterSetup));
    EXPECT_EQ(lines[last + 1], u"<MarginPoints top=\"30\" left=\"20\" right=\"25\" bottom=\"40\"/>"_s);

    // The source still holds its printer and margins, so the root name alone keeps them out.
    const QString webData = EnvelopeText(mSource, u"VeltraneLiveDoc"_s);
    EXPECT_FALSE(webData.contains(u"PageSetupString"_s));
    EXPECT_FALSE(webData.contains(u"MarginPoints"_s));
}

TEST_F(EnvelopeTest, SavedPageSetupAndMarginsReadBack)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    // Landscape, millimetres and four unequal margins make a lost orientation, unit or edge
    // visible.
    ASSERT_TRUE(printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                                   QMarginsF(5, 6, 7, 8), QPageLayout::Millimeter)));
    mSource.mPrinterSetup = printer;
    mSource.mPageSetup = std::make_shared<PageSetup>(printer->pageLayout());
    mSource.mPageSetup->SetTopMargin(31);
    mSource.mPageSetup->SetLeftMargin(22);
    mSource.mPageSetup->SetBottomMargin(44);
    mSource.mPageSetup->SetRightMargin(27);

    const QString text = EnvelopeText(mSource, u"VeltraneDoc"_s);
    ASSERT_TRUE(DocumentEnvelope::ReadPageSetup(text, mPrinter, mPageSetup));
    // Reading must put a new printer in place of the one passed in, not share the source's.
    // isEquivalentTo ignores the unit in which margins are kept, so the unit has its own check.
    EXPECT_NE(mPrinter, printer);
    EXPECT_TRUE(mPrinter->pageLayout().isEquivalentTo(printer->pageLayout()));
    EXPECT_EQ(mPrinter->pageLayout().units(), QPageLayout::Millimeter);
    EXPECT_EQ(*mPageSetup, *mSource.mPageSetup);
}

TEST_F(EnvelopeTest, PrinterSetupThatIsNotOursOrDoesNotDecodeChangesNothing)
{
    // Setup and margins are both valid here, so in the cases that use them only the platform or
    // the missing end tag can cause the refusal.
    const QString ours = Base64(PrinterSetupString::Get(*LetterPrinter()));
    const QString margins = u"<MarginPoints top=\"50\" left=\"50\" right=\"50\" bottom=\"50\"/>"_s;
    struct Case { const char* name; QString text; };
    // The platform must match with its trailing blank. In the last case the replacement has to
    // hit: if the setup bytes did not contain "[10,10,10,10]", they would stay valid and the read
    // would succeed.
    const Case cases[] = {
        {"no element", u"<QuizName>Q</QuizName>"_s},
        {"another platform", DocumentText(u"Windows "_s, ours, margins)},
        {"a Mac page setup", DocumentText(u"Mac "_s, ours, margins)},
        {"platform without its blank", DocumentText(u"Linux"_s, ours, margins)},
        {"empty content", DocumentText(u"Linux "_s, QString(), margins)},
        {"unterminated", u"<PageSetupString platform=\"Linux \">"_s + ours + u"\n"_s + margins},
        {"not Base64", DocumentText(u"Linux "_s, u"@@not*base64@@"_s, margins)},
        {"Base64 of other bytes", DocumentText(u"Linux "_s, Base64("\x01\x02 binary"), margins)},
        {"JSON of another kind", DocumentText(u"Linux "_s, Base64(R"({"format":"other","version":1})"), margins)},
        {"negative margin", DocumentText(u"Linux "_s,
                                         Base64(PrinterSetupString::Get(*LetterPrinter())
                                                    .replace("[10,10,10,10]", "[10,-1,10,10]")),
                                         margins)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copied pointers show whether an object was exchanged; the comparison with a fresh
        // PageSetup shows whether the kept one was altered in place.
        const std::shared_ptr<QPrinter> printerBefore = mPrinter;
        const std::shared_ptr<PageSetup> pageBefore = mPageSetup;
        EXPECT_FALSE(DocumentEnvelope::ReadPageSetup(c.text, mPrinter, mPageSetup));
        EXPECT_EQ(mPrinter, printerBefore);
        EXPECT_EQ(mPageSetup, pageBefore);
        EXPECT_EQ(*mPageSetup, PageSetup());
    }
}

TEST_F(EnvelopeTest, MarginsAreReadWholeAtLeastZeroAndLeaveRoomToPrint)
{
    // Letter is 612 x 792 points; the printer's own margins are 10 points.
    struct Case { const char* name; QString tag; int top, left, bottom, right; };
    // Expected values run top, left, bottom, right, unlike the tag. A missing attribute gives 18
    // at the sides and 40 at the bottom, an unreadable one 0. Across, 612 - 270 - 270 leaves 72
    // and is accepted; 612 - 271 - 270 leaves 71, so all four margins return to the printer's 10.
    // Down, 792 - 400 - 321 also leaves 71.
    const Case cases[] = {
        {"no margins element", QString(), 10, 10, 10, 10},
        {"all four", u"<MarginPoints top=\"30\" left=\"20\" right=\"25\" bottom=\"44\"/>"_s, 30, 20, 44, 25},
        {"only top", u"<MarginPoints top=\"30\"/>"_s, 30, 18, 40, 18},
        {"text that is no number", u"<MarginPoints top=\"abc\" left=\"1\" right=\"2\" bottom=\"3\"/>"_s, 0, 1, 3, 2},
        {"fractions rounded", u"<MarginPoints top=\"12.6\" left=\"12.4\" right=\"7\" bottom=\"9\"/>"_s, 13, 12, 9, 7},
        {"negative becomes 0", u"<MarginPoints top=\"-5\" left=\"-300\" right=\"18\" bottom=\"18\"/>"_s, 0, 0, 18, 18},
        {"exactly 72 points left across",
         u"<MarginPoints top=\"18\" left=\"270\" right=\"270\" bottom=\"18\"/>"_s, 18, 270, 18, 270},
        {"less than 72 points across: ignored",
         u"<MarginPoints top=\"18\" left=\"271\" right=\"270\" bottom=\"18\"/>"_s, 10, 10, 10, 10},
        {"less than 72 points down: ignored",
         u"<MarginPoints top=\"400\" left=\"18\" right=\"18\" bottom=\"321\"/>"_s, 10, 10, 10, 10},
        {"absurdly large: ignored", u"<MarginPoints top=\"1e300\"/>"_s, 10, 10, 10, 10},
    };
    const QString setup = Base64(PrinterSetupString::Get(*LetterPrinter()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both pointers start out null, so the read has to make the objects itself. It succeeds
        // even where the margins tag is ignored.
        std::shared_ptr<QPrinter> printer;
        std::shared_ptr<PageSetup> page;
        ASSERT_TRUE(DocumentEnvelope::ReadPageSetup(DocumentText(u"Linux "_s, setup, c.tag), printer, page));
        ASSERT_TRUE(printer && page);
        EXPECT_EQ(page->TopMargin(), c.top);
        EXPECT_EQ(page->LeftMargin(), c.left);
        EXPECT_EQ(page->BottomMargin(), c.bottom);
        EXPECT_EQ(page->RightMargin(), c.right);
        // The page size comes from the printer setup and stays Letter whatever the margins tag
        // says.
        EXPECT_EQ(page->PageWidth(), 612);
        EXPECT_EQ(page->PageHeight(), 792);
    }
}

} // namespace
