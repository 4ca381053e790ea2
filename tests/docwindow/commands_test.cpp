// The window's menu commands and their enabling.
#include "tests/support/docwindowfixture.h"

#include "app/app.h"
#include "app/menurouter.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/editorpaneinterface.h"
#include "controls/ubereditfield.h"
#include "docwindow/mainwindow.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "foundation/pagesetup.h"
#include "foundation/systemcalls.h"
#include "prefs/quizsettings.h"
#include "tests/support/fakeurlopener.h"
#include "undo/undostate.h"

#include <QAction>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using CommandsTest = DocWindowFixture;
using Globals::AnswerType;

TEST_F(CommandsTest, WindowItemsAreEnabledWhileTheWindowIsInFront)
{
    MainWindow* window = NewWindow();
    App().BringToFront(window);
    // Refreshes the items for the window in front, so it comes after BringToFront and before the
    // checks.
    MenuRouter::Instance().UpdateMenus();
    for (const char* name : {"FileSave", "FileSaveAs", "FileClose", "EditDeleteQuestion", "FileMakeQuiz",
                             "FilePreviewQuiz", "FilePrint", "FilePageSetup", "InsertMultipleChoice", "InsertCloze",
                             "InsertShortAnswer", "InsertTitleText", "InsertFillInBlank", "InsertTrueFalse",
                             "FilePrintAnswerKey", "FileQuizSettings", "EditCheckSpelling", "ExportiQuiz",
                             "ExportBlackboard", "ExportGIFT", "InsertEssay", "FilePageMargins", "FilePrintPreview",
                             "FilePrintAnswerKeyPreview"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Item(name)->isEnabled());
    }
    // Nothing to undo or redo yet.
    EXPECT_FALSE(Item("EditUndo")->isEnabled());
    // With no step to name, the text is the bare command; otherwise the step's name follows, as in
    // "&Undo Page Margins".
    EXPECT_EQ(Item("EditUndo")->text(), u"&Undo");
    EXPECT_FALSE(Item("EditRedo")->isEnabled());
    EXPECT_EQ(Item("EditRedo")->text(), u"&Redo");
}

TEST_F(CommandsTest, InsertItemsMakeTheirKinds)
{
    MainWindow* window = NewWindow();
    App().BringToFront(window);
    struct Case { const char* item; AnswerType type; };
    const Case kCases[] = {{"InsertMultipleChoice", AnswerType::Multiple}, {"InsertCloze", AnswerType::Cloze},
                           {"InsertShortAnswer", AnswerType::Short},       {"InsertTitleText", AnswerType::TitleText},
                           {"InsertFillInBlank", AnswerType::FillIn},      {"InsertTrueFalse", AnswerType::TrueFalse},
                           {"InsertEssay", AnswerType::Essay}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(Choose(c.item));
        // An inserted question becomes the current one, which is how the test finds it.
        EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, c.type);
    }
    // Seven inserts give exactly seven questions, so a new window starts with none.
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 7);
}

TEST_F(CommandsTest, ShowExplanationFollowsTheEditorPageAndTogglesTheDefault)
{
    MainWindow* window = NewWindow();
    App().BringToFront(window);
    EditorPaneInterface* pane = window->EditorPane();
    struct Case { AnswerType page; bool enabled; };
    // Explanations are offered for multiple choice and true/false, but not for essay or cloze.
    const Case kCases[] = {{AnswerType::Multiple, true}, {AnswerType::TrueFalse, true}, {AnswerType::Essay, false},
                           {AnswerType::Cloze, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.page));
        pane->SwitchToPanel(c.page);
        MenuRouter::Instance().UpdateMenus();
        EXPECT_EQ(Item("ViewShowExplanation")->isEnabled(), c.enabled);
    }
    // The loop ends on the cloze page, where the item is disabled, so an enabled page must return
    // before it can be chosen.
    pane->SwitchToPanel(AnswerType::Multiple);
    MenuRouter::Instance().UpdateMenus();
    EXPECT_EQ(Item("ViewShowExplanation")->text(), u"Show Answer Explanations");
    ASSERT_TRUE(Choose("ViewShowExplanation"));
    EXPECT_TRUE(window->AreExplanationsShown());
    // The choice changes both this window and the application's settings, from which the next
    // window starts.
    EXPECT_TRUE(App().mQuizSettings->GetBool(u"ShowExplanationsInEditor"_s, false));
    // The text names what the next choice will do, so it turns from Show to Hide once the
    // explanations are visible.
    MenuRouter::Instance().UpdateMenus();
    EXPECT_EQ(Item("ViewShowExplanation")->text(), u"Hide Answer Explanations");
    // A new window starts from the default just stored.
    EXPECT_TRUE(NewWindow()->AreExplanationsShown());
}

TEST_F(CommandsTest, PreviewItemPushesThePreviewButton)
{
    MainWindow* window = NewWindow();
    App().BringToFront(window);
    // Spying on the button proves that the menu item goes through it: one choice gives one push
    // and one opened page.
    QSignalSpy pushed(window->PreviewQuizButton(), &UberBevelButton::Action);
    ASSERT_TRUE(Choose("FilePreviewQuiz"));
    EXPECT_EQ(pushed.count(), 1);
    EXPECT_EQ(mOpenedUrls.size(), 1);
    EXPECT_FALSE(window->GetPreviewFolder().isEmpty());
}

TEST_F(CommandsTest, PreviewQuizAndHelpTellWhenNoBrowserOpensTheirPage)
{
    MainWindow* window = NewWindow();
    App().BringToFront(window);
    // Replaces the opener that fills mOpenedUrls, so that the page goes to the fake one, which
    // fails with exit code 1.
    Globals::SetURLOpenerForTesting({});
    FakeURLOpener opener("exit 1");
    const QString notOpened = u"The page could not be opened."_s;
    ASSERT_TRUE(Choose("FilePreviewQuiz"));
    const QString page = window->GetPreviewFolder() + u"/index.html"_s;
    // The failure is reported some time after the command returns, hence the wait of up to ten
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mDialogs.NoticesShown().contains(notOpened); }, 10000));
    // The preview is passed on as a plain file path, and a newline ends the recorded argument.
    EXPECT_EQ(opener.Arguments(), page + u'\n');
    EXPECT_TRUE(mDialogs.mShownNotices.last().explanation.endsWith(page));

    Choose("HelpVeltraneHelp");
    // The preview's notice is still in the list with the same message, so the test waits for a
    // second notice and not for the text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mDialogs.mShownNotices.size() == 2; }, 10000));
    EXPECT_EQ(mDialogs.mShownNotices.last().message, notOpened);
    EXPECT_TRUE(mDialogs.mShownNotices.last().explanation.endsWith(u"https://veltrane.example/help"_s));
}

TEST_F(CommandsTest, ConfirmedPageSetupMarksDirtyCancelledLeavesClean)
{
    MainWindow* window = NewWindow();
    App().BringToFront(window);
    // Each dialog takes one answer from the queue: false cancels, true confirms.
    mDialogs.mPageSetupAnswers.enqueue(false);
    ASSERT_TRUE(Choose("FilePageSetup"));
    // Checked before the second dialog, which sets the flag.
    EXPECT_FALSE(window->GetDirtyFlag());
    mDialogs.mPageSetupAnswers.enqueue(true);
    ASSERT_TRUE(Choose("FilePageSetup"));
    EXPECT_TRUE(window->GetDirtyFlag());
    EXPECT_TRUE(window->GetPrinterSetup());
    EXPECT_TRUE(window->GetPageSetup());
}

TEST_F(CommandsTest, PageSetupShowsTheDocumentsMarginsAndTakesWhatIsTypedThereAsOneUndoStep)
{
    MainWindow* window = NewWindow();
    App().BringToFront(window);
    QList<QMargins> shown;
    double typedTop = 0;  // millimetres typed as the top margin; 0 types nothing
    // Runs while the dialog is open and changes the printer as a user would. The margins are noted
    // before any change, so shown holds what the document supplied.
    mDialogs.mPageSetupEdit = [&](QPrinter& printer) {
        QPageLayout layout = printer.pageLayout();
        shown.append(layout.marginsPoints());
        if (typedTop > 0) {
            // setTopMargin reads its number in the layout's current units, so these must be set
            // first.
            layout.setUnits(QPageLayout::Millimeter);
            ASSERT_TRUE(layout.setTopMargin(typedTop));
            printer.setPageLayout(layout);
        }
    };
    ASSERT_TRUE(Choose("FilePageSetup"));
    // Confirming without typing anything still gives the document a page setup.
    ASSERT_TRUE(window->GetPageSetup());
    typedTop = 20;
    ASSERT_TRUE(Choose("FilePageSetup"));
    // 20 mm / 25.4 * 72 = 56.7 points, rounded to 57.
    EXPECT_EQ(window->GetPageSetup()->TopMargin(), 57);
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), u"&Undo Page Setup"_s);
    EXPECT_TRUE(window->GetDirtyFlag());

    // The next dialog shows the document's margins, and gives them back untouched.
    typedTop = 0;
    ASSERT_TRUE(Choose("FilePageSetup"));
    EXPECT_EQ(shown.last().top(), 57);
    // Passing through the dialog unchanged must not shift the margin by rounding.
    EXPECT_EQ(window->GetPageSetup()->TopMargin(), 57);

    // One undo for each confirmed dialog leads back to the new window's state, with neither setup
    // present.
    for (int step = 0; step < 3; ++step)
        window->GetUndoState()->UndoIt();
    EXPECT_FALSE(window->GetPageSetup());
    EXPECT_FALSE(window->GetPrinterSetup());
}

TEST_F(CommandsTest, RefusedPageSetupComesBackWithThePaperAndMarginsTyped)
{
    MainWindow* window = NewWindow();
    App().BringToFront(window);
    QList<QPageLayout> shown;
    // Millimetres typed as the top margin at each showing: less than an inch left, then corrected.
    QList<double> typedTops{190, 20};
    // Called at each showing: the first takes 190 from the list, the second takes 20.
    mDialogs.mPageSetupEdit = [&](QPrinter& printer) {
        QPageLayout layout = printer.pageLayout();
        shown.append(layout);
        // The paper is changed at the first showing only, so A5 at the second proves that the
        // refused choice was kept. A5 is 210 mm high, so a top margin of 190 leaves at most 20 mm,
        // under an inch.
        if (shown.size() == 1)
            layout.setPageSize(QPageSize(QPageSize::A5));
        layout.setUnits(QPageLayout::Millimeter);
        ASSERT_TRUE(layout.setTopMargin(typedTops.takeFirst()));
        printer.setPageLayout(layout);
    };
    // Kept so that the pointer itself can be compared after the undo.
    const std::shared_ptr<PageSetup> before = window->GetPageSetup();
    ASSERT_TRUE(Choose("FilePageSetup"));

    EXPECT_EQ(MessagesShown(), QStringList{PageSetup::TooLittleRoomMessage()});
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].pageSize().id(), QPageSize::A5);
    // The tolerance allows for rounding to whole points, each about 0.35 mm.
    EXPECT_NEAR(shown[1].margins(QPageLayout::Millimeter).top(), 190, 0.5);
    // Only the corrected setup is taken, as one step.
    ASSERT_NE(window->GetPageSetup(), before);
    EXPECT_EQ(window->GetPageSetup()->TopMargin(), 57);
    EXPECT_EQ(window->GetPageSetup()->PageWidth(), QPageSize(QPageSize::A5).sizePoints().width());
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), u"&Undo Page Setup"_s);
    // A single undo must restore the very same object, so the refused attempt left no step of its
    // own.
    window->GetUndoState()->UndoIt();
    EXPECT_EQ(window->GetPageSetup(), before);
}

TEST_F(CommandsTest, RefusedPageSetupCancelledLeavesTheDocumentAsItWas)
{
    MainWindow* window = NewWindow();
    App().BringToFront(window);
    mDialogs.mPageSetupEdit = [](QPrinter& printer) {
        QPageLayout layout = printer.pageLayout();
        layout.setUnits(QPageLayout::Millimeter);
        ASSERT_TRUE(layout.setTopMargin(270));
        printer.setPageLayout(layout);
    };
    // The first dialog is confirmed with the impossible margin, which brings the message and a
    // second dialog; that one is cancelled. Hence two dialogs but one message.
    mDialogs.mPageSetupAnswers << true << false;
    ASSERT_TRUE(Choose("FilePageSetup"));
    EXPECT_EQ(mDialogs.mPageSetupDialogsShown, 2);
    EXPECT_EQ(MessagesShown(), QStringList{PageSetup::TooLittleRoomMessage()});
    // A new document has no page setup, and the refused one must not have been stored.
    EXPECT_FALSE(window->GetPageSetup());
    EXPECT_FALSE(window->GetDirtyFlag());
}

// Windows whose margins dialog answers as mAcceptMargins says.
class MarginsTest : public DocWindowFixture
{
protected:
    DocWindowParts DocumentParts() override
    {
        // Keeps the fixture's other parts and replaces only the margins dialog.
        DocWindowParts parts = DocWindowFixture::DocumentParts();
        // Captures the fixture, so mAcceptMargins is read each time the dialog runs and a test can
        // change it after the window exists.
        parts.pageMargins = [this](MainWindow& w) {
            // On acceptance the dialog itself stores a new page setup and keeps the printer setup;
            // the result tells the command whether it was accepted.
            if (mAcceptMargins)
                w.Act_SetPageSetup(w.GetPrinterSetup(), std::make_shared<PageSetup>());
            return mAcceptMargins;
        };
        return parts;
    }

    bool mAcceptMargins = false;
};

TEST_F(MarginsTest, MarginsAreOneUndoStepAndACancelledDialogLeavesNothing)
{
    MainWindow* window = NewWindow();
    App().BringToFront(window);
    ASSERT_TRUE(Choose("FilePageMargins"));
    // Checked before the accepted dialog, while the history can still be empty.
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
    EXPECT_FALSE(window->GetDirtyFlag());
    mAcceptMargins = true;
    ASSERT_TRUE(Choose("FilePageMargins"));
    MenuRouter::Instance().UpdateMenus();
    // The dialog gives no name to its change, so the step's name comes from the command that
    // opened it.
    EXPECT_EQ(Item("EditUndo")->text(), u"&Undo Page Margins");
    EXPECT_TRUE(window->GetDirtyFlag());
}

TEST_F(CommandsTest, CloseItemAsksForAChangedWindow)
{
    MainWindow* window = NewWindow();
    App().BringToFront(window);
    // Makes the window dirty, so that closing has something to ask about.
    ASSERT_TRUE(Choose("InsertEssay"));
    const qsizetype asked = mDialogs.mShownMessages.size();
    // The answer must be waiting before the command runs, as the question is asked during it.
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    ASSERT_TRUE(Choose("FileClose"));
    // Counted from the earlier total, so exactly one question is asked; Cancel then keeps the
    // window open.
    EXPECT_EQ(mDialogs.mShownMessages.size(), asked + 1);
    EXPECT_TRUE(window->isVisible());
}

} // namespace

namespace {

TEST_F(CommandsTest, DefaultSizeChangeRewritesRunsOfTheDefaultFontAtTheOldSize)
{
    MainWindow* window = NewWindow();
    QuizSettings& settings = *window->GetQuiz()->mQuizSettings;
    // Font and size are set before the question is added, so its first run matches the defaults in
    // force.
    settings.Set(u"DefaultTextFont"_s, false, u"Helvetica"_s);
    settings.Set(u"DefaultTextSize"_s, false, u"12"_s);
    // The three runs are the default font at the old size, the default font at another size, and
    // another font at the old size. Only the first meets both conditions for a new size.
    AddQuestions(window,
                 {u"<font face=\"Helvetica\" size=\"12\" color=\"#000000\">a</font>"
                  "<font face=\"Helvetica\" size=\"18\" color=\"#000000\">b</font>"
                  "<font face=\"Courier\" size=\"12\" color=\"#000000\">c</font>"_s},
                 AnswerType::Essay);
    // Clears what the preparation left behind, so the checks below see only the effect of the size
    // change.
    window->GetUndoState()->ClearAll();
    window->SetDirtyFlag(false);
    settings.Set(u"DefaultTextSize"_s, false, u"14"_s);
    const QString html = window->GetCurrentQuestion()->GetHTMLText();
    // Run a goes from 12 to 14 and run b stays at 18. Both Helvetica runs come back with single
    // quotes, so their tags are written anew, while the Courier tag keeps its double quotes.
    EXPECT_TRUE(html.contains(u"<font face='Helvetica' size='14'"_s));
    EXPECT_TRUE(html.contains(u"<font face='Helvetica' size='18'"_s));
    EXPECT_TRUE(html.contains(u"<font face=\"Courier\" size=\"12\""_s));
    // The text has changed, so the document needs saving even though no undo step exists.
    EXPECT_TRUE(window->GetDirtyFlag());
    // Not an undoable step.
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
    // Only the tags change: the list row still shows the question's number and its plain text.
    EXPECT_EQ(Rows(window), QStringList{u"1. abc"_s});
}

} // namespace
