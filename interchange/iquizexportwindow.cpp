/*
 * Collects the iQuiz game settings of one quiz in a dialog and exports the quiz with them. The
 * constructor builds the controls, fills the lists and then loads the remaining stored values,
 * since each step works on widgets or rows made by the one before. On OK the entries go back into
 * the quiz's settings, the title is resolved to a data file, and the export is started on that
 * file. The quiz and group lists come from the folder on disk and are left as they are when that
 * folder is not there.
 */
#include "interchange/iquizexportwindow.h"

#include "interchange/exportengine.h"
#include "interchange/iquizfolder.h"
#include "interchange/iquizsettings.h"

#include "controls/actioncancelbuttons.h"
#include "controls/integerfield.h"
#include "docwindow/mainwindow.h"
#include "foundation/folderitemextensions.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowTop = 14;
constexpr int kRowStep = 30;

QComboBox* MakeTitleCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Qt gives an editable combo box a completer of its own, which would extend a half-typed title
    // to that of a listed quiz.
    combo->setCompleter(nullptr);
    // Typed text stays typed text: it never becomes a row of the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

} // namespace

iQuizExportWindow::iQuizExportWindow(MainWindow& window, const QString& iQuizFolder)
    : UberWindow(&window)
    , miQuizFolder(iQuizFolder)
    , mMainWindow(&window)
{
    setWindowTitle(u"Export iQuiz"_s);
    setFixedSize(473, 283);
    CreateControls();
    LanguagePop_Open();
    UpdateQuizList();
    UpdateGroupList();

    const QuizSettings& settings = *mMainWindow->GetQuiz()->mQuizSettings;
    // The language is stored by name, so its row is looked up here, after LanguagePop_Open has
    // added the rows. An unknown name gives -1, which leaves no language selected.
    mLanguagePop->setCurrentIndex(
        IXPort::iQuiz::GetLanguageIndex(settings.GetString(IXPort::iQuiz::kIQuizLanguage, QString())));
    mAskCountField->SetInteger(settings.GetInteger(IXPort::iQuiz::kIQuizAskCount, 0));
    mLoseCountField->SetInteger(settings.GetInteger(IXPort::iQuiz::kIQuizLoseCount, 0));
    mWinMessageField->setText(settings.GetString(IXPort::iQuiz::kIQuizWinMessage, QString()));
    mLoseMessageField->setText(settings.GetString(IXPort::iQuiz::kIQuizLoseMessage, QString()));
}

void iQuizExportWindow::CreateControls()
{
    int row = 0;
    // Lays out one label and its control on the current row, then moves down, so the order of the
    // calls is the order on screen. The third call has row 2: its label starts at 14 + 2 * 30 = 74
    // and its control at 72. The label is returned so that a caller can give it the control's
    // tooltip.
    const auto place = [this, &row](const QString& label, QWidget* control, int left, int width) {
        auto* text = new QLabel(label, this);
        text->setGeometry(20, kRowTop + row * kRowStep, 248, 22);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        text->setBuddy(control);
        control->setGeometry(left, kRowTop + row * kRowStep - 2, width, 26);
        ++row;
        return text;
    };
    mQuizList = MakeTitleCombo(this);
    place(u"iQuiz Title:"_s, mQuizList, 272, 181);
    mGroupList = MakeTitleCombo(this);
    place(u"Group Name:"_s, mGroupList, 272, 181);
    mLanguagePop = new QComboBox(this);
    place(u"Language:"_s, mLanguagePop, 272, 181);
    mAskCountField = new IntegerField(this);
    mAskCountField->setToolTip(u"Number of Questions asked each game play"_s);
    place(u"Number of Questions Asked:"_s, mAskCountField, 270, 185)->setToolTip(mAskCountField->toolTip());
    mLoseCountField = new IntegerField(this);
    place(u"Number of Incorrect Answers Allowed:"_s, mLoseCountField, 270, 185);
    mWinMessageField = new QLineEdit(u"You won!"_s, this);
    place(u"Winning Message:"_s, mWinMessageField, 272, 181);
    mLoseMessageField = new QLineEdit(u"You lost!"_s, this);
    place(u"Losing Message:"_s, mLoseMessageField, 272, 181);

    mOKCancelButtons = new ActionCancelButtons(this);
    // The position comes from the window's size, so setFixedSize must have run: 283 - 53 puts the
    // buttons at 230, below the last control, which ends at 192 + 26 = 218.
    mOKCancelButtons->setGeometry(0, height() - 53, width(), 53);

    setTabOrder(mQuizList, mGroupList);
    setTabOrder(mGroupList, mLanguagePop);
    setTabOrder(mLanguagePop, mAskCountField->EField());
    setTabOrder(mAskCountField->EField(), mLoseCountField->EField());
    setTabOrder(mLoseCountField->EField(), mWinMessageField);
    setTabOrder(mWinMessageField, mLoseMessageField);
    connect(mOKCancelButtons, &ActionCancelButtons::ActionButtonPressed, this,
            &iQuizExportWindow::OKCancelButtons_ActionButtonPressed);
    connect(mOKCancelButtons, &ActionCancelButtons::CancelButtonPressed, this,
            &iQuizExportWindow::OKCancelButtons_CancelButtonPressed);
}

// The modality is set before show() because Qt does not apply a change to a window that is already
// visible. show() returns at once; the outcome arrives later through the button signals.
void iQuizExportWindow::ShowWithin()
{
    setWindowModality(Qt::WindowModal);
    show();
}

void iQuizExportWindow::LanguagePop_Open()
{
    mLanguagePop->addItems(IXPort::iQuiz::GetLanguageList());
}

// Asked anew before each use, since the folder can disappear while the dialog is open.
bool iQuizExportWindow::FolderExists() const
{
    return !miQuizFolder.isEmpty() && QFileInfo(miQuizFolder).isDir();
}

// Row 0 is the suggested title and carries no folder; the rows after it are the folders on disk,
// each with its real name as item data. ListedQuizFolder depends on this layout. Clearing first
// keeps repeated calls from doubling the rows.
void iQuizExportWindow::UpdateQuizList()
{
    if (!FolderExists())
        return;
    mSuggestedQuizName = mMainWindow->GetQuiz()->mQuizSettings->GetString(IXPort::iQuiz::kIQuizTitle, QString());
    if (mSuggestedQuizName.isEmpty())
        mSuggestedQuizName = mMainWindow->GetExportProjectName();
    mQuizList->clear();
    mQuizList->addItem(mSuggestedQuizName);
    const QDir folder(miQuizFolder);
    // Each row keeps the folder it stands for: the name shown may have lost an extension.
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        mQuizList->addItem(FolderItemExtensions::GetBaseName(folder.filePath(name)), name);
    mQuizList->setCurrentIndex(0);
    mQuizList->setEditText(mSuggestedQuizName);
}

void iQuizExportWindow::UpdateGroupList()
{
    if (!FolderExists())
        return;
    mGroupList->clear();
    for (const QString& file : GetLocalizedQuizFiles()) {
        const QString group = IXPort::iQuiz::GetGroupNameForFile(file);
        if (!group.isEmpty())
            mGroupList->addItem(group);
    }
    // Comes after the rows, because the first row added to an empty combo box becomes current and
    // puts its own text in the field.
    mGroupList->setEditText(
        mMainWindow->GetQuiz()->mQuizSettings->GetString(IXPort::iQuiz::kIQuizGroupName, QString()));
}

// Two folders can show the same title once extensions are dropped, so the row the user picked is
// tried before the search. If the text was edited after picking, the row no longer matches and the
// search decides. The comparison respects letter case.
QString iQuizExportWindow::ListedQuizFolder(const QString& title) const
{
    const int current = mQuizList->currentIndex();
    if (current > 0 && mQuizList->itemText(current) == title)
        return mQuizList->itemData(current).toString();
    // Starts at 1 because row 0 has no folder to return. Among equal titles the first row wins.
    for (int row = 1; row < mQuizList->count(); ++row) {
        if (mQuizList->itemText(row) == title)
            return mQuizList->itemData(row).toString();
    }
    return QString();
}

QStringList iQuizExportWindow::GetLocalizedQuizFiles() const
{
    QStringList files;
    if (!FolderExists())
        return files;
    const QDir folder(miQuizFolder);
    // Looks exactly one level down: files lying directly in the iQuiz folder, or deeper inside a
    // quiz folder, are not considered.
    for (const QString& quiz : folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir quizFolder(folder.filePath(quiz));
        for (const QString& name : quizFolder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            const QString file = quizFolder.filePath(name);
            if (IXPort::iQuiz::ValidQuizFile(file))
                files.append(file);
        }
    }
    return files;
}

void iQuizExportWindow::OKCancelButtons_ActionButtonPressed()
{
    using namespace IXPort::iQuiz;
    // The entries are stored before the export starts, because HandleExportSettings takes its
    // values from the quiz's settings and not from these controls.
    QuizSettings& settings = *mMainWindow->GetQuiz()->mQuizSettings;
    const QString title = mQuizList->currentText();
    const QString language = mLanguagePop->currentText();
    // The title stays with this quiz: it does not reach the application's defaults.
    settings.Set(kIQuizTitle, true, title);
    settings.Set(kIQuizGroupName, false, mGroupList->currentText());
    settings.Set(kIQuizLanguage, false, language);
    settings.Set(kIQuizAskCount, false, mAskCountField->GetInteger());
    settings.Set(kIQuizLoseCount, false, mLoseCountField->GetInteger());
    settings.Set(kIQuizWinMessage, false, mWinMessageField->text());
    settings.Set(kIQuizLoseMessage, false, mLoseMessageField->text());

    // A listed quiz is exported into its existing folder even when that name differs from the
    // title: if "Cats" is shown for "Cats.quiz", the file goes into "Cats.quiz" and no folder
    // "Cats" is made. An empty result keeps the dialog open, so the user can change the entries
    // and press OK again.
    mExportItem = GetDataFileFromName(miQuizFolder, title, language, ListedQuizFolder(title));
    if (mExportItem.isEmpty())
        return;
    IXPort::InitiateExportCore(*mMainWindow->GetQuiz(), mExportItem, IXPort::IXPortType::iQuiz, true);
    mMainWindow->SetDirtyFlag();
    accept();
}

void iQuizExportWindow::OKCancelButtons_CancelButtonPressed()
{
    reject();
}

void iQuizExportWindow::Activate()
{
    UpdateQuizList();
    UpdateGroupList();
}

// Deletion waits for the event loop, so code of this object that is still running when the window
// closes can finish first.
void iQuizExportWindow::Close()
{
    deleteLater();
}
