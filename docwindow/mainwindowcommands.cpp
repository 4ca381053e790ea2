// The document window's menu commands, quiz settings, explanations and page setup.
#include "docwindow/mainwindow.h"

#include "app/app.h"
#include "app/mainmenubar.h"
#include "app/menurouter.h"
#include "controls/progressdialog.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/printersetupstring.h"
#include "docwindow/savemodule.h"
#include "foundation/dialogservice.h"
#include "foundation/msgbox.h"
#include "foundation/pagesetup.h"
#include "foundation/printersetup.h"
#include "foundation/windowextensions.h"
#include "model/modeltypes.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"
#include "undo/pagemarginsaction.h"
#include "undo/undostate.h"

#include <QAction>
#include <QPrinter>

namespace {

// Looks the item up by name in the shared menu bar; callers use the result without a null check,
// so a name passed here must be one that the menu bar has.
QAction* Item(const char* name)
{
    return MainMenuBar().Item(QString::fromLatin1(name));
}

} // namespace

// Ties this window's commands to the router at window level. The handlers capture the window
// itself, so they may run only while it exists. Three small helpers cover the kinds of command: a
// method of the window, a question to insert, and a function supplied in mParts.
void MainWindow::AddMenuHandlers()
{
    MenuRouter& router = MenuRouter::Instance();
    auto bind = [&](const char* item, bool (MainWindow::*handler)()) {
        router.AddMenuHandler(this, MenuLevel::Window, QString::fromLatin1(item), [this, handler] { return (this->*handler)(); });
    };
    auto insert = [&](const char* item, Globals::AnswerType type) {
        router.AddMenuHandler(this, MenuLevel::Window, QString::fromLatin1(item), [this, type] {
            HandleInsertQuestion(type, QString());
            return true;
        });
    };
    // Takes a pointer to a member of DocWindowParts and not the function itself, so mParts is read
    // when the command comes. That function must be set by then, because calling an empty
    // std::function throws.
    auto hook = [&](const char* item, std::function<void(MainWindow&)> DocWindowParts::*member) {
        router.AddMenuHandler(this, MenuLevel::Window, QString::fromLatin1(item), [this, member] {
            (mParts.*member)(*this);
            return true;
        });
    };
    using T = Globals::AnswerType;
    bind("EditUndo", &MainWindow::_EditUndo_Action);
    bind("EditRedo", &MainWindow::_EditRedo_Action);
    bind("FileSave", &MainWindow::_FileSave_Action);
    bind("FileSaveAs", &MainWindow::_FileSaveAs_Action);
    bind("FileClose", &MainWindow::_FileClose_Action);
    bind("EditDeleteQuestion", &MainWindow::_EditDeleteQuestion_Action);
    bind("FileMakeQuiz", &MainWindow::_FileMakeQuiz_Action);
    bind("FilePreviewQuiz", &MainWindow::_FilePreviewQuiz_Action);
    bind("FilePrint", &MainWindow::_FilePrint_Action);
    bind("FilePageSetup", &MainWindow::_FilePageSetup_Action);
    insert("InsertMultipleChoice", T::Multiple);
    insert("InsertCloze", T::Cloze);
    insert("InsertShortAnswer", T::Short);
    insert("InsertTitleText", T::TitleText);
    insert("InsertFillInBlank", T::FillIn);
    insert("InsertTrueFalse", T::TrueFalse);
    bind("FilePrintAnswerKey", &MainWindow::_FilePrintAnswerKey_Action);
    bind("FilePrintPreview", &MainWindow::_FilePrintPreview_Action);
    bind("FilePrintAnswerKeyPreview", &MainWindow::_FilePrintAnswerKeyPreview_Action);
    bind("FileQuizSettings", &MainWindow::_FileQuizSettings_Action);
    bind("EditCheckSpelling", &MainWindow::_EditCheckSpelling_Action);
    hook("ExportiQuiz", &DocWindowParts::exportiQuiz);
    hook("ExportBlackboard", &DocWindowParts::exportBlackboard);
    hook("ExportGIFT", &DocWindowParts::exportGIFT);
    insert("InsertEssay", T::Essay);
    bind("ViewShowExplanation", &MainWindow::_ViewShowExplanation_Action);
    bind("FilePageMargins", &MainWindow::_FilePageMargins_Action);
    router.SetEnableMenuItems(this, MenuLevel::Window, [this] { Event_EnableMenuItems(); });
    // The editor pane's update names Undo and Redo after the pane's own items.
    connect(mEditorPane, &EditorPaneInterface::EnableMenuItems, this, [this] { EditorPane_EnableMenuItems(); });
}

// Runs on the pane's own signal, so that the texts set here are the last word on Undo and Redo.
// Both the enabled state and the text come from the undo state; without one the items stay as they
// are.
void MainWindow::EditorPane_EnableMenuItems()
{
    if (!mUndoState)
        return;
    QAction* undo = Item("EditUndo");
    undo->setEnabled(!mUndoState->UndoListEmpty());
    undo->setText(mUndoState->GetNextUndoText());
    QAction* redo = Item("EditRedo");
    redo->setEnabled(!mUndoState->RedoListEmpty());
    redo->setText(mUndoState->GetNextRedoText());
}

// The item names what choosing it will do, so it reads "Hide" while explanations are shown. It is
// enabled only on multiple choice and true/false pages.
void MainWindow::Event_EnableMenuItems()
{
    QAction* item = Item("ViewShowExplanation");
    item->setText(mShowExplanations ? QStringLiteral("Hide Answer Explanations") : QStringLiteral("Show Answer Explanations"));
    const Globals::AnswerType type = mEditorPane->GetCurrentAnswerType();
    item->setEnabled(type == Globals::AnswerType::Multiple || type == Globals::AnswerType::TrueFalse);
}

// Only the Undo item's enabled state is refreshed here; its text and the Redo item are set in
// EditorPane_EnableMenuItems.
bool MainWindow::_EditUndo_Action()
{
    mUndoState->UndoIt();
    Item("EditUndo")->setEnabled(!mUndoState->UndoListEmpty());
    return true;
}

bool MainWindow::_EditRedo_Action()
{
    mUndoState->RedoIt();
    Item("EditRedo")->setEnabled(!mUndoState->RedoListEmpty());
    return true;
}

bool MainWindow::_FileSave_Action()
{
    // Passes the folder the document already has, whereas Save As passes none. Either way the
    // command counts as handled, whatever HandleSave returns.
    HandleSave(mProjectFolder);
    return true;
}

bool MainWindow::_FileSaveAs_Action()
{
    HandleSave(QString());
    return true;
}

bool MainWindow::_FileClose_Action()
{
    // Goes through closeEvent, which can still refuse the close, so the window may remain open
    // after this call.
    close();
    return true;
}

bool MainWindow::_EditDeleteQuestion_Action()
{
    HandleDeleteQuestion(QString());
    return true;
}

bool MainWindow::_FileMakeQuiz_Action()
{
    mParts.makeQuiz(*this);
    return true;
}

bool MainWindow::_FilePreviewQuiz_Action()
{
    // Presses the window's button instead of calling HandlePreview, so the menu and the button
    // share one path.
    mPreviewQuizButton->Push();
    return true;
}

bool MainWindow::_FilePrint_Action()
{
    HandlePrint(false, false);
    return true;
}

bool MainWindow::_FilePrintAnswerKey_Action()
{
    HandlePrint(true, false);
    return true;
}

bool MainWindow::_FilePrintPreview_Action()
{
    HandlePrint(false, true);
    return true;
}

bool MainWindow::_FilePrintAnswerKeyPreview_Action()
{
    HandlePrint(true, true);
    return true;
}

void MainWindow::HandlePrint(bool answerKey, bool preview)
{
    // Alt is read as the command comes, not once the copy for the pictures is written: by then
    // the key may be up.
    preview = preview || App().KeyboardModifiersNow().testFlag(Qt::AltModifier);
    // Comes before the progress window is shown, so that giving up here leaves nothing to take
    // down.
    if (!Globals::InitNewPrinterSetup(mPrinterSetup, mPageSetup, false, nullptr))
        return;
    ProgressDialog().Init(QStringLiteral("Please Wait"));
    // Pictures of the print HTML are named relative to a package folder.
    const QString scratchFolder = SaveModule::SaveToTemporaryFolder(
        *this, QStringLiteral("VeltraneDoc"),
        answerKey ? QStringLiteral("Couldn't print the answer key") : QStringLiteral("Couldn't print the quiz"));
    // An empty path means that no copy was written. The progress window has to be finished on this
    // way out, or it would stay up with nothing printing.
    if (scratchFolder.isEmpty()) {
        ProgressDialog().Finish();
        return;
    }
    mParts.print(*this, mQuiz->ToHTML(answerKey), scratchFolder, mPrinterSetup, mPageSetup, preview);
}

bool MainWindow::_FilePageSetup_Action()
{
    // The dialog works on a copy that shows the document's margins: the paper and margins it
    // gives back become one undoable step, and a cancel leaves everything as it was.
    const std::shared_ptr<QPrinter> printerSetup = PrinterSetupString::Copy(mPrinterSetup);
    // Without a page setup of its own, the document leaves the copied printer's layout as it is.
    if (mPageSetup)
        printerSetup->setPageLayout(mPageSetup->WithMargins(printerSetup->pageLayout()));
    // Margins that are refused come back in the dialog as they were typed, to be corrected.
    while (Dialogs().ShowPageSetupDialog(*printerSetup, this)) {
        // Built anew on each round from the layout the dialog has just left in the copy, so the
        // check sees the latest margins.
        auto pageSetup = std::make_shared<PageSetup>(printerSetup->pageLayout());
        if (pageSetup->LeavesRoomToPrint()) {
            // The window's own members are not assigned here; the new pair goes into the action,
            // as Act_SetPageSetup takes it.
            mUndoState->DoAction(std::make_unique<PageMarginsAction>(this, printerSetup, pageSetup));
            break;
        }
        MsgBox(PageSetup::TooLittleRoomMessage());
    }
    return true;
}

bool MainWindow::_FileQuizSettings_Action()
{
    HandleShowQuizSettings();
    return true;
}

void MainWindow::SpellingTextChanged()
{
    if (mCocoaSpellingThread)
        mCocoaSpellingThread->TextChanged();
}

bool MainWindow::_EditCheckSpelling_Action()
{
    mParts.checkSpelling(*this);
    return true;
}

bool MainWindow::_ViewShowExplanation_Action()
{
    // Flips mShowExplanations first, so the line below stores the new state: from hidden, it shows
    // the explanations and stores true.
    ShowHideExplanations(!mShowExplanations);
    if (App().mQuizSettings)
        App().mQuizSettings->Set(QStringLiteral("ShowExplanationsInEditor"), false, mShowExplanations);
    return true;
}

bool MainWindow::_FilePageMargins_Action()
{
    // No setups are handed over, unlike in _FilePageSetup_Action, where the user has already
    // answered the dialog.
    mUndoState->DoAction(std::make_unique<PageMarginsAction>(this));
    return true;
}

bool MainWindow::HandlePageMargins()
{
    if (!Globals::InitNewPrinterSetup(mPrinterSetup, mPageSetup, false, nullptr))
        return false;
    return mParts.pageMargins(*this);
}

void MainWindow::Act_SetPageSetup(std::shared_ptr<QPrinter> printerSetup, std::shared_ptr<PageSetup> pageSetup)
{
    mPageSetup = std::move(pageSetup);
    mPrinterSetup = std::move(printerSetup);
    // The user's own setup now counts: another platform's that was kept is not written any more.
    mKeptPageSetup.clear();
    SetDirtyFlag();
}

// Keeps at most one settings window per document: a second call brings up the one that is open.
// The window works directly on the quiz's own settings object, so it must not outlive the quiz.
void MainWindow::HandleShowQuizSettings()
{
    if (!mQuizSettingsWindow) {
        QWidget* settings = App().Parts().makeQuizSettingsWindow(*mQuiz->mQuizSettings, this);
        mQuizSettingsWindow = settings;
        const QRect frame = geometry();
        // Centres the settings over this window: with left 100, width 800 and a settings width of
        // 500, x is 100 + 150 = 250.
        WindowExtensions::MoveOntoScreen(settings,
                                         {int(frame.left() + (frame.width() - settings->width()) / 2.0),
                                          int(frame.top() + (frame.height() - settings->height()) / 2.0)},
                                         this);
        settings->setWindowTitle(QLatin1Char('"') + mCoreWindowName + QStringLiteral("\" Quiz Settings"));
    }
    WindowExtensions::ShowToWorkIn(mQuizSettingsWindow);
}

// Forgets the window as it closes, so the next HandleShowQuizSettings builds a new one even if the
// old widget is not yet destroyed.
void MainWindow::ChildWindowClosing(QWidget* window)
{
    if (window && window == mQuizSettingsWindow)
        mQuizSettingsWindow = nullptr;
}

void MainWindow::ShowHideExplanations(bool show)
{
    mShowExplanations = show;
    mEditorPane->ShowHideExplanations(show);
    update();
}

// Reacts to one changed setting of the quiz: passes it on to the application's settings, marks the
// document changed, then applies fonts or media sizes.
void MainWindow::DataChanged(Data* sender, const QString& key, const QVariant& oldValue, const QVariant& newValue)
{
    auto* settings = dynamic_cast<QuizSettings*>(sender);
    if (!mQuiz || !settings)
        return;
    // Values that arrive while a file is being opened come from the document, so they neither
    // replace the application's settings nor make the document dirty.
    if (!mOpeningFile) {
        App().SetQuizSetting(key, newValue);
        // The tab last shown is remembered, but it is no change to the document.
        if (key != QLatin1String("ActiveTabIndex"))
            SetDirtyFlag();
    }
    const QString fontKey = QStringLiteral("DefaultTextFont");
    const QString sizeKey = QStringLiteral("DefaultTextSize");
    if (key == fontKey || key == sizeKey) {
        const QString newFont = settings->GetString(fontKey, QString());
        const QString newSize = settings->GetString(sizeKey, QString());
        // The notice carries the old value of one key only; the other has not changed, so its
        // present value serves as old and new. Changing Arial 12 to Times gives old Arial 12 and
        // new Times 12. This relies on the settings already holding the new value.
        const QString oldFont = key == fontKey ? oldValue.toString() : newFont;
        const QString oldSize = key == sizeKey ? oldValue.toString() : newSize;
        mQuiz->ReplaceFontAndSize(oldFont, oldSize, newFont, newSize);
        // Only sets a flag; the views are rebuilt once, in AllListenersNotifiedOfChange.
        DataViewsNeedUpdate();
    } else if (key == QLatin1String("MM_MaxWidth") || key == QLatin1String("MM_MaxHeight")) {
        UpdateMultiMediaViewer();
    }
}

void MainWindow::AllListenersNotifiedOfChange()
{
    if (mDataViewsNeedUpdate)
        UpdateDataViews();
    // Cleared after the update, so a request raised while UpdateDataViews runs does not cause
    // another one.
    mDataViewsNeedUpdate = false;
}
