/*
 * Lets the user paste an encrypted email, decrypt it with a password, and print the result or save
 * it as text. One field holds the paste and then the decrypted text that replaces it, so printing
 * and saving take whatever stands there at the time. Deciphering gives back an outcome with the
 * text, the error line and the focus, which the window then carries out. The printer and page
 * setups and the name of the last saved file live as long as the window, so later commands reuse
 * them.
 */
#include "publish/emaildecrypt.h"

#include "app/app.h"
#include "app/mainmenubar.h"
#include "app/menurouter.h"
#include "controls/anchoring.h"
#include "controls/systembeep.h"
#include "controls/uberpasswordfield.h"
#include "docwindow/savemodule.h"
#include "foundation/appinfo.h"
#include "foundation/dialogservice.h"
#include "foundation/filefailure.h"
#include "foundation/fileflush.h"
#include "foundation/folderitemextensions.h"
#include "foundation/printersetup.h"
#include "foundation/systemcalls.h"
#include "publish/editfieldnostylepaste.h"
#include "publish/resultsdecipher.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextDocument>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// The controls are placed for this width, not the opening one: the text field ends at 20 + 590 =
// 610, which leaves a margin of 20 in 630.
constexpr int kLayoutWidth = 630;
constexpr int kLayoutHeight = 377;
constexpr int kOpenWidth = 640;

} // namespace

EmailDecrypt::EmailDecrypt()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Decrypt Email"_s);
    MainMenuBar().InstallIn(this);
    CreateControls();
    AddMenuHandlers();
    // The menu bar takes its height out of the window, so it is added to leave the content its
    // full 377.
    resize(kOpenWidth, kLayoutHeight + menuBar()->sizeHint().height());
    centralWidget()->resize(kOpenWidth, kLayoutHeight);
}

void EmailDecrypt::CreateControls()
{
    auto* content = new QWidget(this);
    setCentralWidget(content);
    // The content has its layout size before any control is placed and locked; the constructor
    // widens it to 640 only afterwards.
    content->resize(kLayoutWidth, kLayoutHeight);
    content->setMinimumSize(610, 155);
    setMaximumSize(32000, 32000);
    Anchoring& anchoring = Anchoring::Of(content);
    using E = Anchoring::Edge;

    auto* staticText1 = new QLabel(u"Paste Encrypted Email Body Here:"_s, content);
    staticText1->setGeometry(20, 14, 219, 20);
    anchoring.Lock(staticText1, E::Left | E::Top);

    mErrorText = new QLabel(content);
    mErrorText->setGeometry(251, 14, 359, 20);
    mErrorText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mErrorText->setStyleSheet(u"color: #FF0000"_s);
    mErrorText->hide();
    anchoring.Lock(mErrorText, E::Left | E::Right);

    mCipherField = new EditFieldNoStylePaste(content);
    mCipherField->setGeometry(20, 46, 590, 276);
    mCipherField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the password instead of typing a tab, which also keeps the Print button
    // within reach of the keyboard.
    mCipherField->setTabChangesFocus(true);
    mCipherField->installEventFilter(this);
    anchoring.Lock(mCipherField, E::Left | E::Top | E::Right | E::Bottom);

    auto* staticText2 = new QLabel(u"Decryption Password:"_s, content);
    staticText2->setGeometry(20, 336, 157, 20);
    anchoring.Lock(staticText2, E::Left | E::Bottom);

    mKeyField = new UberPasswordField(content);
    mKeyField->setGeometry(169, 335, 349, 22);
    // Limits typed and pasted passwords alike: a longer paste is cut to its first 16 characters.
    mKeyField->setMaxLength(16);
    anchoring.Lock(mKeyField, E::Left | E::Right | E::Bottom);

    mDecryptButton = new QPushButton(u"Decrypt"_s, content);
    mDecryptButton->setGeometry(530, 335, 80, 20);
    mDecryptButton->setDefault(true);
    anchoring.Lock(mDecryptButton, E::Right | E::Bottom);

    // Laid out below the window's bottom edge: reached only with the Tab key.
    mPrintButton = new QPushButton(u"Print"_s, content);
    mPrintButton->setGeometry(20, 395, 80, 20);
    anchoring.Lock(mPrintButton, E::Right | E::Bottom);

    setTabOrder(mCipherField, mKeyField);
    setTabOrder(mKeyField, mDecryptButton);
    setTabOrder(mDecryptButton, mPrintButton);

    connect(mDecryptButton, &QPushButton::clicked, this, &EmailDecrypt::DecryptButton_Action);
    connect(mKeyField, &QLineEdit::returnPressed, mDecryptButton, &QPushButton::click);
    connect(mPrintButton, &QPushButton::clicked, this, &EmailDecrypt::PrintButton_Action);
    MenuRouter::Instance().AddMenuHandler(mCipherField, MenuLevel::Control, u"EditPaste"_s,
                                          [field = mCipherField] { return field->_EditPaste_Action(); });
}

void EmailDecrypt::AddMenuHandlers()
{
    MenuRouter& router = MenuRouter::Instance();
    router.AddMenuHandler(this, MenuLevel::Window, u"FilePrint"_s, [this] { return _FilePrint_Action(); });
    router.AddMenuHandler(this, MenuLevel::Window, u"FilePageSetup"_s, [this] { return _FilePageSetup_Action(); });
    router.AddMenuHandler(this, MenuLevel::Window, u"FileClose"_s, [this] { return _FileClose_Action(); });
    router.AddMenuHandler(this, MenuLevel::Window, u"FileSaveAs"_s, [this] { return _FileSaveAs_Action(); });
    router.AddMenuHandler(this, MenuLevel::Window, u"FileSave"_s, [this] { return _FileSave_Action(); });
}

bool EmailDecrypt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mCipherField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and the keypad's Enter decrypt, whatever modifiers are held. Returning true keeps
        // the key from the field, where it would replace the selection with a line break.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            mDecryptButton->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void EmailDecrypt::closeEvent(QCloseEvent* event)
{
    // Once accepted, the close leads to deletion through WA_DeleteOnClose, so the window leaves
    // the menu here while its pointer is still valid.
    event->accept();
    App().RemoveWindowFromMenu(this);
}

void EmailDecrypt::DecryptButton_Action()
{
    QString result = Decrypt(mCipherField->Text(), mKeyField->text());
    // Nothing to show, as after a refused question or an error: the paste stays in the field for
    // another try.
    if (result.isEmpty())
        return;
    // Pairs go first: were each "\r" replaced before them, the "\n" of a "\r\n" would remain as a
    // second line break.
    result.replace(u"\r\n"_s, AppInfo::EndOfLine()).replace(u'\r', AppInfo::EndOfLine());
    mCipherField->SetText(result);
    mCipherField->verticalScrollBar()->setValue(0);
}

void EmailDecrypt::PrintButton_Action()
{
    PrintText(true);
}

// Settles the outcome before acting on it: if the data is corrupted, the user's answer turns the
// first outcome into a final one, and only that one touches the error line and the focus. An error
// line neither Shown nor Hidden leaves the label as it is.
QString EmailDecrypt::Decrypt(const QString& pasted, const QString& password)
{
    DecryptOutcome outcome = ResultsDecipher::Decrypt(pasted, password);
    if (outcome.askCorrupted)
        outcome = ResultsDecipher::AfterCorruptedQuestion(outcome, AskDecryptCorrupted());
    if (outcome.errorLine == DecryptOutcome::ErrorLine::Shown)
        ShowError(outcome.error);
    else if (outcome.errorLine == DecryptOutcome::ErrorLine::Hidden)
        HideError();
    if (outcome.focusPassword)
        mKeyField->setFocus();
    return outcome.text;
}

bool EmailDecrypt::AskDecryptCorrupted()
{
    DialogService::Message question;
    question.message = u"The data has been corrupted.  Do you want to decrypt it anyway?"_s;
    question.explanation = u"Although you may be able to salvage some data, please keep in mind, the data may "
                           "have been intentionally tampered with."_s;
    question.actionCaption = u"Decrypt"_s;
    question.cancelCaption = u"Cancel"_s;
    // Cancel is the default, so pressing Return without reading doesn't accept corrupted data; any
    // answer but the action button counts as no.
    question.cancelIsDefault = true;
    question.icon = DialogService::Icon::Caution;
    return Dialogs().ShowMessage(question, this) == DialogService::Button::Action;
}

void EmailDecrypt::ShowError(const QString& message)
{
    mErrorText->setText(message);
    mErrorText->show();
    SystemBeep();
}

void EmailDecrypt::HideError()
{
    mErrorText->hide();
}

void EmailDecrypt::PrintText(bool pageSetupFirst)
{
    // Both setups are members, so choices made here serve the next printing too. On true the
    // printer setup must exist, since it is dereferenced below.
    if (!Globals::InitNewPrinterSetup(mPrinterSetup, mPageSetup, pageSetupFirst, pageSetupFirst ? this : nullptr))
        return;
    if (!Dialogs().ShowPrintDialog(*mPrinterSetup, this))
        return;
    // Laid out on the printer in pages of its printable area; a document with a page size
    // prints no page numbers or margins of its own.
    const std::unique_ptr<QTextDocument> document(mCipherField->document()->clone());
    // Only the clone is tied to the printer, so the field's layout on screen stays as it was. The
    // page size is in the printer's own pixels, and so needs the printer as the layout's device to
    // match.
    document->documentLayout()->setPaintDevice(mPrinterSetup.get());
    document->setPageSize(mPrinterSetup->pageRect(QPrinter::DevicePixel).size());
    document->print(mPrinterSetup.get());
}

bool EmailDecrypt::_FilePrint_Action()
{
    PrintText(false);
    return true;
}

bool EmailDecrypt::_FilePageSetup_Action()
{
    // The answer is ignored because nothing follows it; the members keep the setups for a later
    // Print.
    Globals::InitNewPrinterSetup(mPrinterSetup, mPageSetup, true, this);
    return true;
}

bool EmailDecrypt::_FileClose_Action()
{
    close();
    return true;
}

bool EmailDecrypt::_FileSaveAs_Action()
{
    HandleSave(QString());
    return true;
}

bool EmailDecrypt::_FileSave_Action()
{
    // Empty until a save has succeeded, so the first Save asks for a name just as Save As does.
    HandleSave(mSaveFile);
    return true;
}

void EmailDecrypt::HandleSave(const QString& file)
{
    QString chosen = file;
    if (chosen.isEmpty()) {
        // The home folder where there is no Documents folder, rather than wherever the program runs.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString suggested = QDir(QFileInfo(documents).isDir() ? documents : QDir::homePath())
                                      .filePath(u"Quiz Results.txt"_s);
        chosen = Dialogs().GetSaveFileName(u"Save As"_s, suggested, {}, this);
        if (chosen.isEmpty())
            return;
    }
    // The save dialog asked about the name as typed; the ".txt" file beside it is another.
    const QString target = FolderItemExtensions::GetFolderItemWithExtension(chosen, u".txt"_s);
    // Asks again only where the extension changed the name: for "Results" typed and "Results.txt"
    // already there, the save dialog never mentioned the file about to be replaced.
    if (!FolderItemExtensions::Equals(target, chosen) && QFileInfo::exists(target)
        && !Globals::WantToReplaceFolderItem(target))
        return;
    const QByteArray bytes = mCipherField->Text().toUtf8();
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed save leaves
    // an earlier file whole. It also remembers a failed write, which makes the commit fail.
    QSaveFile out(target);
    int error = FileFlush::Open(out);
    int unflushed = 0;
    if (error == 0) {
        out.write(bytes);
        error = FileFlush::Commit(out, &unflushed);
    }
    // An error ends the save with mSaveFile unchanged, so the next Save doesn't turn to the failed
    // name. A nonzero `unflushed` alone doesn't stop it: the name is still remembered.
    if (error != 0) {
        FileFailure failure;
        failure.Record(error, QFileInfo(target).absolutePath());
        SaveModule::TellFailure(u'"' + FolderItemExtensions::ItemName(target) + u'"', failure);
        return;
    }
    FileFlush::TellIfNotConfirmed(target, unflushed);
    mSaveFile = target;
}
