// The document window's construction, layout, naming, dirty state and closing.
#include "docwindow/mainwindow.h"

#include "app/app.h"
#include "app/documentframe.h"
#include "app/mainmenubar.h"
#include "app/projectwindowname.h"
#include "app/quizsettingswindowui.h"
#include "app/recentitemmenu.h"
#include "app/resourcefiles.h"
#include "app/savechangesdialog.h"
#include "controls/anchoring.h"
#include "controls/lockwaitstatus.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/documentenvelope.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/questionlist.h"
#include "docwindow/recordnavigator.h"
#include "docwindow/savemodule.h"
#include "docwindow/viewdividercanvas.h"
#include "foundation/dialogservice.h"
#include "foundation/filefailure.h"
#include "foundation/filetype.h"
#include "foundation/filetypes.h"
#include "foundation/folderitemextensions.h"
#include "foundation/globals.h"
#include "foundation/multimedialoaderrorsentry.h"
#include "foundation/packagelink.h"
#include "foundation/pagesetup.h"
#include "foundation/replacelock.h"
#include "foundation/systemcalls.h"
#include "foundation/windowextensions.h"
#include "model/question.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMenuBar>
#include <QPrinter>

namespace {

// The layout's size; the constructor then widens the window to 640.
constexpr int kLayoutWidth = 494;
constexpr int kLayoutHeight = 377;
constexpr int kNewWindowWidth = 640;

UberBevelButton* MakeButton(QWidget* parent, const QString& caption, const QString& family, bool bold,
                            const QString& help)
{
    auto* button = new UberBevelButton(parent);
    // No family given: the system font. Sizes are Mac points, a pixel each.
    QFont font = button->font();
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(12);
    font.setBold(bold);
    button->setFont(font);
    button->setText(caption);
    button->setToolTip(help);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

MainWindow::MainWindow(DocWindowParts parts)
    : mParts(std::move(parts))
{
    setAttribute(Qt::WA_DeleteOnClose);
    mInUse = false;
    mQuiz = std::make_unique<Quiz>();
    mUndoState = std::make_unique<UndoState>(this);
    mQuiz->mQuizSettings->AddDataListener(this);
    Layout();
    CreateControls();
    AddMenuHandlers();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FollowFocus(now); });
    resize(kNewWindowWidth, kLayoutHeight + (menuBar() ? menuBar()->sizeHint().height() : 0));
    ContentArea()->resize(kNewWindowWidth, kLayoutHeight);
    mEditorPane->Event_Open();
    ShowHideExplanations(mQuiz->mQuizSettings->GetBool(QStringLiteral("ShowExplanationsInEditor"), false));
    mRecordNavigatorPane->UpdateEnabledState();
}

MainWindow::~MainWindow()
{
    // A window deleted without closing still lets go of its quiz and undo state first.
    if (!mClosed && mQuiz) {
        mEditorPane->Event_Close();
        mQuiz->mQuizSettings->RemoveDataListener(this);
        PrepareForDestruction();
    }
}

void MainWindow::Layout()
{
    MainMenuBar().InstallIn(this);
    SetDocumentFrame(this);
    setWindowTitle(QStringLiteral("Veltrane[*]"));
    auto* content = new QWidget(this);
    setCentralWidget(content);
    content->resize(kLayoutWidth, kLayoutHeight);
    content->setMinimumSize(kLayoutWidth, 374);
    setMaximumSize(32000, 32000);
}

void MainWindow::CreateControls()
{
    QWidget* content = ContentArea();
    Anchoring& anchoring = Anchoring::Of(content);
    using E = Anchoring::Edge;

    mQList = new QuestionList(content);
    mQList->setGeometry(20, 14, 140, 310);
    anchoring.Lock(mQList, E::Left | E::Top | E::Bottom);
    mQList->SetAutoVScrollbar(true);

    if (!Globals::Assert(bool(mParts.makeEditorPane), QStringLiteral("No editor pane given")))
        std::terminate();
    mEditorPane = mParts.makeEditorPane(content);
    mEditorPane->setGeometry(154, 0, 340, 339);
    anchoring.Lock(mEditorPane, E::Left | E::Top | E::Right | E::Bottom);

    mViewDivider = new ViewDividerCanvas(*this, content);
    mViewDivider->setGeometry(159, 14, 16, 310);
    anchoring.Lock(mViewDivider, E::Top | E::Bottom);

    mRecordNavigatorPane = new RecordNavigator(content);
    mRecordNavigatorPane->setGeometry(174, 334, 137, 26);
    anchoring.Lock(mRecordNavigatorPane, E::Left | E::Bottom);

    mPreviewQuizButton = MakeButton(content, QStringLiteral("Preview Quiz"), QString(), false,
                                    QStringLiteral("Show a preview of this quiz"));
    mPreviewQuizButton->setGeometry(378, 336, 96, 22);
    anchoring.Lock(mPreviewQuizButton, E::Right | E::Bottom);

    mInsertQuestionButton = MakeButton(content, QStringLiteral("+"), QStringLiteral("Verdana"), true,
                                       QStringLiteral("Insert Question"));
    mInsertQuestionButton->setGeometry(20, 336, 22, 22);
    anchoring.Lock(mInsertQuestionButton, E::Bottom);

    mDeleteQuestionButton = MakeButton(content, QStringLiteral("-"), QStringLiteral("Verdana"), true,
                                       QStringLiteral("Remove Question"));
    mDeleteQuestionButton->setGeometry(47, 336, 22, 22);
    anchoring.Lock(mDeleteQuestionButton, E::Bottom);

    mQuizSettingsButton = MakeButton(content, QString(), QString(), false, QStringLiteral("Quiz Settings"));
    mQuizSettingsButton->setGeometry(351, 336, 22, 22);
    anchoring.Lock(mQuizSettingsButton, E::Right | E::Bottom);
    if (!advanced16().isNull())
        mQuizSettingsButton->setIcon(QIcon(QPixmap::fromImage(advanced16())));

    // The divider and the navigator lie over the editor pane.
    mViewDivider->raise();
    mRecordNavigatorPane->raise();
    setTabOrder(mQList, mEditorPane);

    connect(mPreviewQuizButton, &UberBevelButton::Action, this, [this] { HandlePreview(); });
    connect(mInsertQuestionButton, &UberBevelButton::Action, this,
            [this] { HandleInsertQuestion(Globals::AnswerType::None, QString()); });
    connect(mDeleteQuestionButton, &UberBevelButton::Action, this, [this] { HandleDeleteQuestion(QString()); });
    connect(mQuizSettingsButton, &UberBevelButton::Action, this, [this] { HandleShowQuizSettings(); });
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    mQList->AdjustVScrollbarVisibility();
}

void MainWindow::SetWindowName(const QString& name)
{
    mCoreWindowName = name;
    setWindowTitle(name + QStringLiteral("[*]"));
}

void MainWindow::SetProjectFolder(const QString& packageFolder, const QString& dataFile, const FolderState& asRead)
{
    TakeProjectFolder(packageFolder, dataFile, asRead, true);
}

void MainWindow::TakeProjectFolder(const QString& packageFolder, const QString& dataFile, const FolderState& asRead,
                                   bool tellShared)
{
    if (!packageFolder.isEmpty() || !dataFile.isEmpty())
        mInUse = true;
    const ProjectWindowName naming = NameForProject(packageFolder, dataFile);
    mProjectFolder = naming.projectFolder;
    mProjectName = naming.name;
    SetWindowName(mProjectName);
    WindowExtensions::SetProxyIcon(this, mProjectFolder, VeltraneTypes::VeltraneProject());
    if (mPackageGuard.Attach(mProjectFolder, asRead) && tellShared) {
        DialogService::Message box;
        box.icon = DialogService::Icon::Caution;
        box.message = QStringLiteral("The project \"%1\" is already open in another copy of Veltrane.")
                          .arg(FolderItemExtensions::ItemName(mProjectFolder));
        box.explanation = QStringLiteral("You can work on it here too, but a save in either copy replaces what the "
                                         "other saved. Veltrane asks before a save replaces changes made elsewhere.");
        Dialogs().ShowMessage(box, nullptr);
    }
}

bool MainWindow::GetDirtyFlag() const
{
    return mUndoState && !mUndoState->IsAtLastSavePosition();
}

void MainWindow::SetDirtyFlag()
{
    mInUse = true;
    SetDirtyFlag(true);
}

void MainWindow::SetDirtyFlag(bool dirty)
{
    if (mUndoState) {
        if (dirty)
            mUndoState->NoteDocumentChanged();
        else
            mUndoState->SetLastSaveUndoStackPosition();
    }
    WindowExtensions::UpdateDirtyWindowUI(this, GetDirtyFlag());
}

void MainWindow::ClearDirtyFlag()
{
    SetDirtyFlag(false);
}

bool MainWindow::HandleOpen(QString content, const QString& packageFolder)
{
    mOpeningFile = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{mOpeningFile};

    // The document is read into a quiz of its own; the window's quiz, page setup and history
    // change only once the whole text was read, so a read that throws leaves the window as it was.
    auto quiz = std::make_unique<Quiz>();
    MultiMediaLoadErrorSentry sentry(quiz.get());
    std::shared_ptr<QPrinter> printerSetup;
    std::shared_ptr<PageSetup> pageSetup;
    const bool hasPageSetup = DocumentEnvelope::ReadPageSetup(content, printerSetup, pageSetup);
    quiz->HandleOpen(packageFolder, content);

    // The settings window edits the settings of the quiz that goes.
    CloseQuizSettingsWindow();
    // The window and its editor pages go on listening, now to the new quiz's settings.
    mQuiz->mQuizSettings->MoveDataListenersTo(*quiz->mQuizSettings);
    mUndoState->ClearAll();
    mQuiz->PrepareForDestruction();
    mQuiz = std::move(quiz);
    if (hasPageSetup) {
        mPrinterSetup = std::move(printerSetup);
        mPageSetup = std::move(pageSetup);
    }
    mKeptPageSetup = hasPageSetup ? QString() : DocumentEnvelope::KeptPageSetup(content);
    // The views' rows would otherwise come on top of the whole text at the peak of a large open.
    content = QString();

    mQuiz->mQuizSettings->SynchronizeListeners();
    ShowHideExplanations(mQuiz->mQuizSettings->GetBool(QStringLiteral("ShowExplanationsInEditor"), false));
    UpdateDataViews();
    mRecordNavigatorPane->UpdateEnabledState();
    sentry.ManualDestructor();
    return true;
}

bool MainWindow::HandleSave(const QString& packageFolder)
{
    QString package = mSaveAsAtNextSave ? QString() : packageFolder;
    const LockWaitStatus waiting(this);
    // A save of another copy that died between taking the old version from the package's name
    // and putting its own there leaves no package at the name, and so does one of another
    // computer while it stands between those two renames: the name counts as gone only once the
    // folder's lock is had and that version is put back.
    if (FileFailure failure; !package.isEmpty() && !QFileInfo::exists(package)
                             && !FolderItemExtensions::SettleLeftoversBeside(package, &failure)) {
        SaveModule::TellFailure(FileFailure::Quoted(FolderItemExtensions::ItemName(package)), failure);
        return false;
    }
    if (package.isEmpty() || !QFileInfo::exists(package)) {
        const QString suggested = mProjectFolder.isEmpty()
                                      ? mProjectName + QStringLiteral(".vtdp")
                                      : QFileInfo(mProjectFolder).absoluteFilePath();
        package = Dialogs().GetSaveFileName(QStringLiteral("Save As"), suggested,
                                            FileType::NameFilters(VeltraneTypes::VeltraneProject().ToString()), this);
        if (package.isEmpty())
            return false;
    }
    // A name that is a link to a package saves into that package and leaves the link as it is.
    package = PackageLink::Resolve(
        FolderItemExtensions::GetFolderItemWithExtension(package, VeltraneTypes::VeltraneProject().Extensions));

    // The dialog leaves a package's name to this question: another package, file or link (one
    // that leads nowhere too) already at the forced name is replaced only when the user agrees,
    // and so is the damaged package a salvaged document came from.
    // The save replaces only what was there when it asked, or what this window last read or wrote.
    const QFileInfo target(package);
    const bool ownPackage = !mSaveAsAtNextSave && !mProjectFolder.isEmpty()
                            && target.absoluteFilePath() == QFileInfo(mProjectFolder).absoluteFilePath();
    FolderItemExtensions::ExpectedDestination expected;
    expected.state = FolderState::Of(package);
    // What cannot be read now cannot be told apart from a change: the save says so and stops,
    // unless the package is as unreadable as this window already knew it.
    if (expected.state.Unread().Failed() && !(ownPackage && expected.state == mPackageGuard.Known())) {
        SaveModule::TellFailure(FileFailure::Quoted(FolderItemExtensions::ItemName(package)), expected.state.Unread());
        return false;
    }
    if ((target.exists() || target.isSymLink()) && !ownPackage && !Globals::WantToReplaceFolderItem(package))
        return false;
    if (ownPackage && expected.state != mPackageGuard.Known()
        && !WantToReplaceChangedPackage(package, mPackageGuard.Known().Unread()))
        return false;

    // The writer has told the user why it failed.
    if (!SaveModule::HandleSave(*this, DocumentEnvelope::ProjectDocumentKind(), package, &expected,
                                [this, &package, &expected, ownPackage] {
                                    // Where this window's own package was changed, the change may be another copy's save.
                                    return WantToReplaceChangedPackage(package, FileFailure(),
                                                                       expected.recovered && !ownPackage);
                                }))
        return false;
    mSaveAsAtNextSave = false;
    // What this window wrote, not what is there now: another copy's save may already have
    // replaced it.
    TakeProjectFolder(package, QString(), expected.swappedIn, false);
    RecentItemMenu::AddItem(mProjectFolder);
    SetDirtyFlag(false);
    return true;
}

void MainWindow::HandlePreview()
{
    DeletePreviewQuiz();
    mPreviewFolderItem = SaveModule::SaveToTemporaryFolder(*this, DocumentEnvelope::WebQuizDocumentKind(),
                                                            QStringLiteral("Couldn't save the quiz"));
    if (!mPreviewFolderItem.isEmpty())
        Globals::LaunchHack(QDir(mPreviewFolderItem).filePath(QStringLiteral("index.html")));
}

QString MainWindow::GetExportProjectName() const
{
    QString name = mQuiz->GetOfferedName();
    if (name.isEmpty() || name.compare(QLatin1String("untitled"), Qt::CaseInsensitive) == 0) {
        if (!mProjectFolder.isEmpty())
            name = FolderItemExtensions::GetBaseName(mProjectFolder);
        if (name.isEmpty())
            name = QStringLiteral("untitled");
    }
    return name;
}

void MainWindow::SetViewDividerPosition(int x)
{
    int newLeft = std::max(x - 5, 100);
    int newWidth = mEditorPane->width() + (mEditorPane->x() - newLeft);
    if (newWidth < 340) {
        newLeft = newLeft + newWidth - 340;
        newWidth = 340;
    }
    mEditorPane->resize(newWidth, mEditorPane->height());
    mEditorPane->move(newLeft, mEditorPane->y());
    mViewDivider->move(newLeft, mViewDivider->y());
    mRecordNavigatorPane->move(mEditorPane->x() + mEditorPane->EditorPanelLeft(), mRecordNavigatorPane->y());
    mQList->resize(mViewDivider->x() - mQList->x(), mQList->height());
    ContentArea()->setMinimumWidth(mQList->x() + mQList->width() + 340 - 5);
    // The window's own minimum follows at once, not at the next layout pass.
    if (layout())
        layout()->activate();
}

void MainWindow::DeletePreviewQuiz()
{
    if (mPreviewFolderItem.isEmpty())
        return;
    DialogService::Message box;
    box.actionCaption = QStringLiteral("Try Again");
    box.cancelCaption = QStringLiteral("Cancel");
    box.explanation = QStringLiteral("Pressing 'Cancel' will leave the quiz in your Hard Drive's temporary items folder.");
    const QString tryClosing =
        QStringLiteral("  Try closing the preview in your web browser and then press the 'Try Again' Button.");
    for (;;) {
        const int err = FolderItemExtensions::DeleteFolderItemIfExists(mPreviewFolderItem, 0);
        if (err == 0)
            return;
        box.message = err == 104 ? QStringLiteral("Couldn't delete the preview quiz because it was in use.")
                                 : QStringLiteral("Couldn't delete the preview quiz. Error=") + QString::number(err);
        box.message += tryClosing;
        if (Dialogs().ShowMessage(box, nullptr) != DialogService::Button::Action)
            return;
    }
}

bool MainWindow::WantToReplaceChangedPackage(const QString& package, const FileFailure& unreadBefore,
                                             bool recovered)
{
    DialogService::Message box;
    box.icon = DialogService::Icon::Caution;
    const QString name = FolderItemExtensions::ItemName(package);
    box.message = recovered
                      ? QStringLiteral("A version of the project \"%1\" that was recovered from a save that was cut "
                                       "short is now at that name. Do you want to replace it?")
                            .arg(name)
                  : unreadBefore.Failed()
                      ? QStringLiteral("The project \"%1\" could not be read whole when this window opened or last "
                                       "saved it (%2), so whether it has been changed on disk since cannot be told. "
                                       "Do you want to replace it?")
                            .arg(name, unreadBefore.Describe())
                      : QStringLiteral("The project \"%1\" has been changed on disk since this window opened or last "
                                       "saved it, perhaps by another copy of Veltrane. Do you want to replace it?")
                            .arg(name);
    box.explanation = (recovered ? QStringLiteral("Replacing it loses that version.")
                                 : QStringLiteral("Replacing it loses any changes made elsewhere."))
        + QStringLiteral(" To keep both, cancel and save this window under another name with Save As.");
    box.actionCaption = QStringLiteral("Replace");
    box.cancelCaption = QStringLiteral("Cancel");
    box.cancelIsDefault = true;
    return Dialogs().ShowMessage(box, this) == DialogService::Button::Action;
}

bool MainWindow::Event_CancelClose()
{
    if (GetDirtyFlag() && !SaveChangesDialog::AskUser(this))
        return true;
    // A check of the settings window that fails keeps the document open with it.
    auto* settings = dynamic_cast<QuizSettingsWindowUI*>(mQuizSettingsWindow.data());
    return settings && !settings->PassesCloseChecks();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (mClosed || Event_CancelClose()) {
        event->ignore();
        return;
    }
    event->accept();
    Event_Close();
}

void MainWindow::Event_Close()
{
    mClosed = true;
    setFocus(Qt::OtherFocusReason);
    CloseQuizSettingsWindow();
    mEditorPane->Event_Close();
    mQuiz->mQuizSettings->RemoveDataListener(this);
    App().RemoveMainWindow(this);
    DeletePreviewQuiz();
    // A lock file that a save of this copy could not delete keeps other copies out of its folder.
    FolderItemExtensions::DeleteLeftLockFiles();
    PrepareForDestruction();
}

void MainWindow::CloseQuizSettingsWindow()
{
    // Its checks were asked before, if at all: the settings it edits are about to go.
    if (auto* settings = dynamic_cast<QuizSettingsWindowUI*>(mQuizSettingsWindow.data()))
        settings->CloseWithoutChecks();
    else if (mQuizSettingsWindow)
        mQuizSettingsWindow->close();
}

void MainWindow::PrepareForDestruction()
{
    mUndoState->PrepareForDestruction();
    mQuiz->PrepareForDestruction();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !mClosed)
        UpdateMultiMediaViewer();
}
