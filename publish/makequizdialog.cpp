/*
 * Runs a small dialog that gives a web quiz its name and parent folder, then has it written. The
 * constructor builds the controls and fills them from the document window; ShowWithin rebuilds the
 * folder rows just before showing, since the document's package or the remembered folder may have
 * changed. Make first stores name and row in the document window, then resolves the folder, checks
 * for a refusal, saves and goes on to the instructions. A cancelled folder choice or a refusal
 * leaves the dialog open for another try.
 */
#include "publish/makequizdialog.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "app/menurouter.h"
#include "controls/actioncancelbuttons.h"
#include "docwindow/documentenvelope.h"
#include "docwindow/mainwindow.h"
#include "docwindow/savemodule.h"
#include "foundation/dialogservice.h"
#include "foundation/folderitemextensions.h"
#include "foundation/globals.h"
#include "foundation/msgbox.h"
#include "foundation/replacerefusal.h"
#include "model/quiz.h"
#include "prefs/prefs.h"
#include "publish/vtlivehelp.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QString kRememberedFolderKey = u"SpecialExportFolderParent"_s;

// The name a location row shows for its folder.
QString FolderName(const QString& folder)
{
    // A path such as "C:/" has no last component, so the whole path is shown instead of a blank
    // row.
    const QString name = QFileInfo(folder).fileName();
    return name.isEmpty() ? QDir::toNativeSeparators(folder) : name;
}

// Why an existing destination must not be replaced by the web quiz, or "" when the teacher may
// be asked: it holds or is part of an open document's package, the temporary folders or other
// project packages.
QString ReasonNotToReplace(const QString& destination)
{
    if (!FolderItemExtensions::IsValid(destination, false))
        return QString();
    QStringList openPackages;
    for (const DocumentWindow* window : App().DocumentWindowsFrontToBack()) {
        // A window whose document has no package yet returns an empty path, which must not get
        // into the list of folders to protect.
        if (const QString package = window->GetProjectFolder(); !package.isEmpty())
            openPackages.append(package);
    }
    return Globals::ReasonNotToReplaceFolder(destination, openPackages);
}

} // namespace

MakeQuizDialog::MakeQuizDialog(MainWindow& window, const QString& variant)
    : UberWindow(&window)
    , mMainWindow(&window)
    , mExportVariant(variant)
{
    // An unknown variant is told here and again by Make, which then writes nothing.
    IsKnownVariant();
    setWindowTitle(u"Make Quiz"_s);
    // The controls are placed by fixed coordinates that fill this size exactly: the button strip
    // starts at 81 and is 50 high, which gives 131. Moving a control means changing both places.
    setFixedSize(430, 131);
    CreateControls();
    mACButtons->ActionButton()->setText(u"Make"_s);
    AddMenuHandlers();
    Event_Open();
}

void MakeQuizDialog::CreateControls()
{
    mStaticText1 = new QLabel(u"Quiz Name:"_s, this);
    mStaticText1->setGeometry(20, 16, 100, 20);
    mStaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mExportWebNameField = new QLineEdit(u"untitled"_s, this);
    mExportWebNameField->setGeometry(128, 15, 282, 22);

    mStaticText2 = new QLabel(u"Save Quiz to:"_s, this);
    mStaticText2->setGeometry(20, 49, 100, 20);
    mStaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mParentFolderPop = new QComboBox(this);
    mParentFolderPop->setGeometry(128, 47, 282, 24);

    mACButtons = new ActionCancelButtons(this);
    mACButtons->setGeometry(0, 81, 430, 50);

    setTabOrder(mExportWebNameField, mParentFolderPop);
    // Only the user's choice counts: rebuilding the rows is no choice of "Other...".
    connect(mParentFolderPop, &QComboBox::activated, this, &MakeQuizDialog::ParentFolderPop_Change);
    connect(mACButtons, &ActionCancelButtons::ActionButtonPressed, this, &MakeQuizDialog::ACButtons_ActionButtonPressed);
    connect(mACButtons, &ActionCancelButtons::CancelButtonPressed, this, &MakeQuizDialog::ACButtons_CancelButtonPressed);
}

void MakeQuizDialog::AddMenuHandlers()
{
    MenuRouter::Instance().AddMenuHandler(this, MenuLevel::Window, u"FileQuit"_s, [this] { return _FileQuit_Action(); });
}

void MakeQuizDialog::Event_Open()
{
    SetExportProjectName();
    SetupSaveLocationPopup(true);
}

void MakeQuizDialog::ShowWithin()
{
    SetupSaveLocationPopup(true);
    mParentFolderPop->setCurrentIndex(mMainWindow->mExportFolderListIndex);
    setWindowModality(Qt::WindowModal);
    show();
}

bool MakeQuizDialog::_FileQuit_Action()
{
    reject();
    return false;
}

void MakeQuizDialog::Close()
{
    // Deletion waits for the event loop, so a handler of this dialog that is still running can
    // finish first.
    deleteLater();
}

bool MakeQuizDialog::IsKnownVariant() const
{
    return Globals::Assert(mExportVariant == u"Make"_s, u"Unknown Export Dialog variant -- "_s + mExportVariant);
}

void MakeQuizDialog::SetExportProjectName()
{
    mExportWebNameField->setText(mMainWindow->GetExportProjectName());
}

QString MakeQuizDialog::GetExportFolderName() const
{
    return Globals::GetSafeURLAndFileName(mExportWebNameField->text());
}

QString MakeQuizDialog::RememberedExportFolder()
{
    const QString remembered = Prefs::GetString(kRememberedFolderKey, QString());
    // The folder is tested on each call because it may have been deleted or unmounted since it was
    // remembered.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

void MakeQuizDialog::AddParentFolderPopLocation(const QString& text, const QString& folder)
{
    mParentFolderPop->addItem(text, folder);
}

// With a package the rows are 0 same folder, 1 remembered folder, 2 separator, 3 "Other...";
// without one they are 0 remembered folder, 1 separator, 2 "Other...". Each location carries its
// path as item data, and the empty path of "Other..." is what makes GetExportParentFolder ask.
// Code that changes the order must keep "Other..." last, as ParentFolderPop_Change finds it by
// position.
void MakeQuizDialog::SetupSaveLocationPopup(bool opening)
{
    const QSignalBlocker blocker(mParentFolderPop);
    mParentFolderPop->clear();
    const QString package = mMainWindow->GetProjectFolder();
    if (!package.isEmpty())
        AddParentFolderPopLocation(u"Same folder as .vtdp file"_s, QFileInfo(package).absolutePath());
    const QString remembered = RememberedExportFolder();
    AddParentFolderPopLocation(FolderName(remembered), remembered);
    mParentFolderPop->insertSeparator(mParentFolderPop->count());
    AddParentFolderPopLocation(u"Other..."_s, QString());
    // After "Other..." the remembered row is wanted: row 1 below a package's own folder, row 0
    // when there is no package.
    mParentFolderPop->setCurrentIndex(opening || package.isEmpty() ? 0 : 1);
}

QString MakeQuizDialog::ChooseExportParentFolder()
{
    QString prompt = u"Veltrane will create a new folder \"%\".  Where do you want to put it?"_s;
    prompt.replace(u'%', GetExportFolderName());
    return Dialogs().GetExistingFolder(prompt, RememberedExportFolder(), this);
}

QString MakeQuizDialog::GetExportParentFolder()
{
    const QString folder = mParentFolderPop->currentData().toString();
    return folder.isEmpty() ? ChooseExportParentFolder() : folder;
}

void MakeQuizDialog::ParentFolderPop_Change(int row)
{
    if (row != mParentFolderPop->count() - 1)
        return;
    const QString folder = ChooseExportParentFolder();
    if (!folder.isEmpty())
        Prefs::Set(kRememberedFolderKey, false, QFileInfo(folder).absoluteFilePath());
    // Runs after a cancelled chooser too, so that the selection goes back to a real folder and
    // does not stay on "Other...".
    SetupSaveLocationPopup(false);
}

void MakeQuizDialog::ACButtons_ActionButtonPressed()
{
    mMainWindow->ExportOptionsDialogDisplayed();
    Quiz* quiz = mMainWindow->GetQuiz();
    const QString typed = mExportWebNameField->text();
    // Must be compared before the next line overwrites the old name; stayOpen relies on it to mark
    // the document changed only for a real rename.
    const bool renamed = quiz->mName != typed;
    quiz->mName = typed;
    mMainWindow->mExportFolderListIndex = mParentFolderPop->currentIndex();
    if (IsKnownVariant()) {
        // The dialog stays open; the name is part of the document and must not be lost unasked.
        const auto stayOpen = [this, renamed] {
            if (renamed)
                mMainWindow->SetDirtyFlag();
        };
        const QString parent = GetExportParentFolder();
        if (parent.isEmpty()) {
            stayOpen();
            return;
        }
        // The quiz keeps the name as typed, while the folder gets the form GetExportFolderName
        // makes of it, the same one the chooser's prompt shows.
        const QString destination = QDir(parent).filePath(GetExportFolderName());
        if (const QString refusal = ReasonNotToReplace(destination); !refusal.isEmpty()) {
            MsgBox(refusal);
            stayOpen();
            return;
        }
        if (SaveModule::HandleSave(*mMainWindow, DocumentEnvelope::WebQuizDocumentKind(), destination))
            ShowInstructionsThenReveal(destination);
    }
    // Reached whether or not the save succeeded, and also for an unknown variant, because the name
    // and row were already stored above.
    mMainWindow->SetDirtyFlag();
    accept();
}

void MakeQuizDialog::ACButtons_CancelButtonPressed()
{
    reject();
}

void MakeQuizDialog::ShowInstructionsThenReveal(const QString& destination)
{
    const auto reveal = [destination] { App().RevealFileInFinder(destination); };
    if (Prefs::GetBool(u"HideWebExportHelpDialog"_s, false)) {
        reveal();
        return;
    }
    VTLiveHelp* help = GetVTLiveHelp();
    // The help window is the context, not this dialog, which accept closes while the help is still
    // open; the destination is captured by value for the same reason. The single-shot connection
    // keeps a later closing of the same help window from revealing this folder again.
    connect(help, &QDialog::finished, help, reveal, Qt::SingleShotConnection);
    help->show();
}
