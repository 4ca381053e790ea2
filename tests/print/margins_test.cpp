// The margins sheet through File > Page Margins of a real document window: its fields and
// units, what OK writes, what it refuses, and the undo step.
#include "tests/print/printfixture.h"

#include "controls/actioncancelbuttons.h"
#include "docwindow/documentenvelope.h"
#include "docwindow/mainwindow.h"
#include "foundation/pagesetup.h"
#include "markup/ubermemoryblock.h"
#include "print/marginsdialog.h"
#include "undo/undostate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class MarginsTest : public PrintFixture
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        PrintFixture::SetUp();
        mWindow = QuizWindow(2);
        ASSERT_TRUE(mWindow);
        mPdf = UsePdfPrinter(mWindow);
        mWindow->ClearDirtyFlag();
        mUndoBefore = mWindow->GetUndoState()->GetNextUndoText();
    }
    void TearDown() override
    {
        PrintFixture::TearDown();
        QLocale::setDefault(QLocale::c());
    }

    // Runs File > Page Margins with the script, which ends the sheet.
    void Margins(const std::function<void(MarginsDialog&)>& script)
    {
        mMarginsScript = script;
        EXPECT_TRUE(Choose("FilePageMargins"));
        mMarginsScript = nullptr;
    }
    static void Ok(MarginsDialog& sheet)
    {
        QTest::mouseClick(sheet.ActionCancelButtons1()->ActionButton(), Qt::LeftButton);
    }
    static void Cancel(MarginsDialog& sheet)
    {
        QTest::mouseClick(sheet.ActionCancelButtons1()->CancelButton(), Qt::LeftButton);
    }
    static QStringList Fields(MarginsDialog& sheet)
    {
        return {sheet.LeftField()->text(), sheet.RightField()->text(), sheet.TopField()->text(),
                sheet.BottomField()->text()};
    }
    static QList<int> Margins(const PageSetup& page)
    {
        return {page.LeftMargin(), page.RightMargin(), page.TopMargin(), page.BottomMargin()};
    }

    MainWindow* mWindow = nullptr;
    QString mPdf;
    // The Undo item's text before the test's sheets.
    QString mUndoBefore;
};

TEST_F(MarginsTest, FieldsShowTheMarginsAndPaperInTheChosenUnit)
{
    struct Case { const char* name; QLocale locale; QString margin; QString inches; QString centimetres; QString cmMargin; };
    const Case cases[] = {
        {"English", QLocale(QLocale::English, QLocale::UnitedStates), u".25"_s, u"8.5 x 11.0"_s,
         u"21.59 x 27.94"_s, u".64"_s},
        {"German", QLocale(QLocale::German, QLocale::Germany), u",25"_s, u"8,5 x 11,0"_s, u"21,59 x 27,94"_s,
         u",64"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLocale::setDefault(c.locale);
        MarginsDialog::cMeasurementUnits = u"Inches"_s;
        Margins([&](MarginsDialog& sheet) {
            EXPECT_EQ(sheet.UnitsPop()->currentText(), u"Inches"_s);
            EXPECT_EQ(Fields(sheet), QStringList(4, c.margin));
            EXPECT_EQ(sheet.PageSizeLabel()->text(), u"Page Size: "_s + c.inches);
            EXPECT_TRUE(sheet.LeftField()->hasSelectedText());
            // Typed text is dropped when the unit changes, not converted.
            sheet.TopField()->setText(u"3"_s);
            sheet.UnitsPop()->setCurrentText(u"Centimeters"_s);
            EXPECT_EQ(Fields(sheet), QStringList(4, c.cmMargin));
            EXPECT_EQ(sheet.PageSizeLabel()->text(), u"Page Size: "_s + c.centimetres);
            Cancel(sheet);
        });
        // The unit chosen in a cancelled sheet is the next sheet's.
        Margins([&](MarginsDialog& sheet) {
            EXPECT_EQ(sheet.UnitsPop()->currentText(), u"Centimeters"_s);
            Cancel(sheet);
        });
    }
    EXPECT_EQ(mWindow->GetUndoState()->GetNextUndoText(), mUndoBefore);
}

TEST_F(MarginsTest, OneInchTopMarginIsOneUndoStepAndMovesTheFirstLine54PointsDown)
{
    auto firstLineTop = [this] {
        mDialogs.mPrintAnswers.clear();
        Print(false);
        const QList<PrintedPage> pages = ReadPdf(mPdf);
        return pages.isEmpty() || pages[0].isEmpty() ? -1.0 : pages[0][0].yMin;
    };
    const double before = firstLineTop();
    const std::shared_ptr<PageSetup> original = mWindow->GetPageSetup();

    Margins([](MarginsDialog& sheet) {
        sheet.TopField()->setText(u"1"_s);
        Ok(sheet);
    });
    const std::shared_ptr<PageSetup> page = mWindow->GetPageSetup();
    ASSERT_TRUE(page);
    EXPECT_EQ(Margins(*page), QList<int>({18, 18, 72, 18}));
    EXPECT_EQ(page->mHeight, 756 - 54);
    EXPECT_EQ(page->PageHeight(), 792);
    EXPECT_EQ(mWindow->GetUndoState()->GetNextUndoText(), u"&Undo Page Margins"_s);
    EXPECT_TRUE(mWindow->GetDirtyFlag());
    UberMemoryBlock saved;
    DocumentEnvelope::HandleSaveCore(saved, u"VeltraneDoc"_s, *mWindow);
    EXPECT_TRUE(saved.ToString().contains(u"<MarginPoints top=\"72\" left=\"18\" right=\"18\" bottom=\"18\"/>"_s));
    EXPECT_NEAR(firstLineTop(), before + 54, 0.5);

    ASSERT_TRUE(Choose("EditUndo"));
    EXPECT_EQ(mWindow->GetPageSetup(), original);
    EXPECT_EQ(mWindow->GetUndoState()->GetNextUndoText(), mUndoBefore);
}

TEST_F(MarginsTest, OkOnAnUntouchedSheetKeepsEveryMarginExactly)
{
    auto page = std::make_shared<PageSetup>();
    page->SetTopMargin(36);
    page->SetLeftMargin(36);
    page->SetRightMargin(36);
    page->SetBottomMargin(36);
    mWindow->Act_SetPageSetup(mWindow->GetPrinterSetup(), page);
    mWindow->ClearDirtyFlag();
    Margins([](MarginsDialog& sheet) {
        sheet.UnitsPop()->setCurrentText(u"Centimeters"_s);
        EXPECT_EQ(sheet.TopField()->text(), u"1.27"_s);
        Ok(sheet);
    });
    // New objects of the same margins, one step, and a changed document.
    EXPECT_NE(mWindow->GetPageSetup(), page);
    EXPECT_EQ(*mWindow->GetPageSetup(), *page);
    EXPECT_NE(mWindow->GetPrinterSetup(), nullptr);
    EXPECT_EQ(mWindow->GetUndoState()->GetNextUndoText(), u"&Undo Page Margins"_s);
    EXPECT_TRUE(mWindow->GetDirtyFlag());
}

TEST_F(MarginsTest, TypedTextBecomesWholePointsInTheSheetsUnit)
{
    struct Case { const char* unit; QString typed; int points; };
    const Case cases[] = {
        {"Inches", u"1.5"_s, 108}, {"Inches", u"-0.5"_s, 36}, {"Inches", u" .75 "_s, 54},
        {"Inches", u"letters"_s, 0}, {"Inches", u"1in"_s, 72}, {"Inches", u"2 in"_s, 144},
        {"Centimeters", u"3.5cm"_s, 99}, {"Centimeters", u"2.54"_s, 71},
        {"Centimeters", u"0"_s, 0}, {"Inches", u"99999999999"_s, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Margins([&](MarginsDialog& sheet) {
            sheet.UnitsPop()->setCurrentText(QString::fromLatin1(c.unit));
            sheet.LeftField()->setText(c.typed);
            Ok(sheet);
            if (c.points < 0)
                Cancel(sheet);
        });
        if (c.points >= 0)
            EXPECT_EQ(mWindow->GetPageSetup()->LeftMargin(), c.points);
        else
            EXPECT_EQ(mWindow->GetPageSetup()->LeftMargin(), 0) << "a huge margin is refused";
    }
}

TEST_F(MarginsTest, MarginsLeavingLessThanAnInchToPrintOnAreRefused)
{
    struct Case { const char* name; QString left, right, top, bottom; bool accepted; };
    const Case cases[] = {
        {"an inch wide is enough", u"4"_s, u"3.5"_s, u".25"_s, u".25"_s, true},
        {"narrower", u"4"_s, u"3.52"_s, u".25"_s, u".25"_s, false},
        {"beyond the paper", u"9"_s, u"0"_s, u".25"_s, u".25"_s, false},
        {"too short", u".25"_s, u".25"_s, u"5"_s, u"5.5"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<PageSetup> before = mWindow->GetPageSetup();
        const qsizetype messages = mDialogs.mShownMessages.size();
        bool stayedOpen = false;
        Margins([&](MarginsDialog& sheet) {
            sheet.LeftField()->setText(c.left);
            sheet.RightField()->setText(c.right);
            sheet.TopField()->setText(c.top);
            sheet.BottomField()->setText(c.bottom);
            Ok(sheet);
            stayedOpen = sheet.result() != QDialog::Accepted;
            if (stayedOpen)
                Cancel(sheet);
        });
        EXPECT_EQ(stayedOpen, !c.accepted);
        EXPECT_EQ(mDialogs.mShownMessages.size(), messages + (c.accepted ? 0 : 1));
        if (c.accepted)
            EXPECT_EQ(mWindow->GetPageSetup()->mWidth, 72);
        else
            EXPECT_EQ(mWindow->GetPageSetup(), before);
    }
}

TEST_F(MarginsTest, CancelledSheetLeavesTheWindowAloneAfterPageSetupToo)
{
    const std::shared_ptr<QPrinter> printer = mWindow->GetPrinterSetup();
    const std::shared_ptr<PageSetup> page = mWindow->GetPageSetup();
    const PageSetup values = *page;
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        mDialogs.mPageSetupAnswers.enqueue(false);
        Margins([&](MarginsDialog& sheet) {
            sheet.TopField()->setText(u"2"_s);
            QTest::mouseClick(sheet.PageSetupButton(), Qt::LeftButton);
            // The typed margin went into the sheet's copy; the paper was read again.
            EXPECT_EQ(sheet.TopField()->text(), u"2.0"_s);
            EXPECT_EQ(sheet.PageSizeLabel()->text(), u"Page Size: 8.5 x 11.0"_s);
            EXPECT_EQ(sheet.GetNewPageSetup()->TopMargin(), 144);
            EXPECT_NE(sheet.GetNewPrinterSetup(), printer);
            if (escape)
                QTest::keyClick(&sheet, Qt::Key_Escape);
            else
                Cancel(sheet);
            EXPECT_TRUE(sheet.UserCancelled());
        });
    }
    EXPECT_EQ(mDialogs.mPageSetupDialogsShown, 2);
    EXPECT_EQ(mWindow->GetPrinterSetup(), printer);
    EXPECT_EQ(mWindow->GetPageSetup(), page);
    EXPECT_EQ(*page, values);
    EXPECT_EQ(mWindow->GetUndoState()->GetNextUndoText(), mUndoBefore);
    EXPECT_FALSE(mWindow->GetDirtyFlag());
}

TEST_F(MarginsTest, TwoOpenSheetsEachReadInTheUnitTheyShow)
{
    MainWindow* other = QuizWindow(1);
    ASSERT_TRUE(other);
    MarginsDialog centimetres(*mWindow);
    centimetres.UnitsPop()->setCurrentText(u"Centimeters"_s);
    MarginsDialog inches(*other);
    inches.UnitsPop()->setCurrentText(u"Inches"_s);
    ASSERT_EQ(MarginsDialog::cMeasurementUnits, u"Inches"_s);
    centimetres.TopField()->setText(u"2.54"_s);
    Ok(centimetres);
    EXPECT_FALSE(centimetres.UserCancelled());
    EXPECT_EQ(centimetres.GetNewPageSetup()->TopMargin(), 71);
    // The printer copy carries the window's output to the same file.
    EXPECT_EQ(centimetres.GetNewPrinterSetup()->outputFileName(), mPdf);
}

} // namespace
