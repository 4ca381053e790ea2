/*
 * Checks how a printer and page setup are made and how a print job is begun, with scripted answers
 * in place of real dialogs. Each test creates its ScriptedDialogService before calling Globals,
 * which reaches it without being handed it. Answers are queued ahead of the calls that use them,
 * and the service counts the dialogs shown.
 */
#include "foundation/pagesetup.h"
#include "foundation/printersetup.h"
#include "foundation/systemcalls.h"
#include "tests/support/scripteddialogservice.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(InitNewPrinterSetup, WithoutDialogMakesBothSetups)
{
    ScriptedDialogService dialogs;
    std::shared_ptr<QPrinter> printer;
    std::shared_ptr<PageSetup> page;
    ASSERT_TRUE(Globals::InitNewPrinterSetup(printer, page, false, nullptr));
    ASSERT_TRUE(printer);
    ASSERT_TRUE(page);
    EXPECT_EQ(*page, PageSetup(printer->pageLayout()));
    EXPECT_EQ(dialogs.mPageSetupDialogsShown, 0);
}

TEST(InitNewPrinterSetup, CancellingTheDialogRestoresThePreviousSetups)
{
    ScriptedDialogService dialogs;
    // One refusal for each of the two calls below: first with no printer, then with an existing
    // one.
    dialogs.mPageSetupAnswers.enqueue(false);
    dialogs.mPageSetupAnswers.enqueue(false);
    std::shared_ptr<QPrinter> printer;
    std::shared_ptr<PageSetup> page;
    EXPECT_FALSE(Globals::InitNewPrinterSetup(printer, page, true, nullptr));
    EXPECT_FALSE(printer);
    EXPECT_FALSE(page);

    auto existing = std::make_shared<QPrinter>();
    printer = existing;
    EXPECT_FALSE(Globals::InitNewPrinterSetup(printer, page, true, nullptr));
    // Compares pointers: the caller must get back the same printer object, not an equal new one.
    EXPECT_EQ(printer, existing);
    EXPECT_EQ(dialogs.mPageSetupDialogsShown, 2);
}

TEST(InitNewPrinterSetup, AnExistingPageSetupIsKept)
{
    ScriptedDialogService dialogs;
    std::shared_ptr<QPrinter> printer = std::make_shared<QPrinter>();
    auto page = std::make_shared<PageSetup>();
    page->SetTopMargin(72);
    const auto before = page;
    ASSERT_TRUE(Globals::InitNewPrinterSetup(printer, page, true, nullptr));
    EXPECT_EQ(page, before);
    EXPECT_EQ(page->TopMargin(), 72);
}

TEST(RegisterNewPrinterGraphics, BeginsARegisteredPrintJobUnlessThePrintDialogIsCancelled)
{
    ScriptedDialogService dialogs;
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.path() + u"/out.pdf"_s);
    // No answer is queued here, and the dialog shown then counts as accepted.
    std::unique_ptr<QPainter> graphics = Globals::RegisterNewPrinterGraphics(printer, nullptr);
    ASSERT_TRUE(graphics);
    EXPECT_TRUE(graphics->isActive());
    EXPECT_TRUE(Globals::IsPrinterGraphics(graphics.get()));
    Globals::UnRegisterPrinterGraphics(graphics.get());
    EXPECT_FALSE(Globals::IsPrinterGraphics(graphics.get()));
    // Ends the job so that the printer is free again; the null result below then comes from the
    // cancelled dialog, not from a printer still being painted on.
    graphics->end();
    EXPECT_EQ(dialogs.mPrintDialogsShown, 1);

    dialogs.mPrintAnswers.enqueue(false);
    EXPECT_FALSE(Globals::RegisterNewPrinterGraphics(printer, nullptr));
    EXPECT_EQ(dialogs.mPrintDialogsShown, 2);
}
