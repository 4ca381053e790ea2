/*
 * Shows the quizzes found in the iQuiz folder and imports the one the user chooses. The list is
 * filled on construction and again whenever the window becomes active, one row for each data file
 * that exists. A row selected in the list and a file picked through the button both end in
 * SetImportItem, which keeps the path that the action button hands to the import. Rebuilding the
 * list does not discard that path.
 */
#include "interchange/iquizimportwindow.h"

#include "interchange/iquizfolder.h"

#include "controls/actioncancelbuttons.h"
#include "foundation/folderitemextensions.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// The role on column 0 under which a row keeps the full path of its data file;
// AddLocalizedQuizToQuizList sets it and QuizList_Change reads it.
constexpr int kFileRole = Qt::UserRole;

} // namespace

iQuizImportWindow::iQuizImportWindow(const QString& iQuizFolder, IXPort::NewImportWindow newWindow)
    : QWidget(nullptr, Qt::Window)
    , miQuizFolder(iQuizFolder)
    , mNewWindow(std::move(newWindow))
{
    // The window has no parent that would delete it, so closing it has to.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Import iQuiz"_s);
    setFixedSize(300, 264);
    CreateControls();
    UpdateQuizList();
}

void iQuizImportWindow::CreateControls()
{
    mStaticText1 = new QLabel(u"Select iQuiz to import:"_s, this);
    mStaticText1->setGeometry(20, 10, 260, 20);

    mQuizList = new QTreeWidget(this);
    mQuizList->setGeometry(20, 34, 260, 128);
    mQuizList->setColumnCount(2);
    mQuizList->setHeaderLabels({u"Quiz Name"_s, u"Language"_s});
    mQuizList->setRootIsDecorated(false);
    mQuizList->setSelectionMode(QAbstractItemView::SingleSelection);
    mQuizList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mQuizList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mQuizList->header()->setStretchLastSection(true);
    mQuizList->header()->setMinimumSectionSize(20);
    // Gives the name column 260 * 7 / 10 = 182 pixels; the stretched last section takes what
    // remains for the language.
    mQuizList->setColumnWidth(0, mQuizList->width() * 7 / 10);

    mQuizNameText = new QLabel(this);
    mQuizNameText->setGeometry(20, 168, 170, 34);
    mQuizNameText->setWordWrap(true);
    QFont small = mQuizNameText->font();
    small.setPointSize(10);
    mQuizNameText->setFont(small);

    mAskUserButton = new QPushButton(u"Other..."_s, this);
    mAskUserButton->setGeometry(196, 172, 84, 26);

    mActionCancelButtons1 = new ActionCancelButtons(this);
    // Depends on the fixed size set before CreateControls: 264 - 50 puts the buttons at 214.
    mActionCancelButtons1->setGeometry(0, height() - 50, width(), 50);

    connect(mQuizList, &QTreeWidget::itemSelectionChanged, this, &iQuizImportWindow::QuizList_Change);
    connect(mAskUserButton, &QPushButton::clicked, this, &iQuizImportWindow::AskUserButton_Action);
    connect(mActionCancelButtons1, &ActionCancelButtons::ActionButtonPressed, this,
            &iQuizImportWindow::ActionCancelButtons1_ActionButtonPressed);
    connect(mActionCancelButtons1, &ActionCancelButtons::CancelButtonPressed, this,
            &iQuizImportWindow::ActionCancelButtons1_CancelButtonPressed);
}

bool iQuizImportWindow::event(QEvent* event)
{
    // Quizzes added or removed while the window was in the background show up.
    if (event->type() == QEvent::WindowActivate)
        UpdateQuizList();
    // The activation is only observed, so the base class still gets it along with the other
    // events.
    return QWidget::event(event);
}

void iQuizImportWindow::UpdateQuizList()
{
    if (miQuizFolder.isEmpty() || !QFileInfo(miQuizFolder).isDir())
        return;
    // Rebuilds from nothing, so quizzes already listed are not doubled and removed ones vanish.
    // When the folder is not there, the function has returned before this and the old rows stay.
    mQuizList->clear();
    const QDir folder(miQuizFolder);
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
        AddQuizToQuizList(folder.filePath(name));
}

// Tries each known language in table order. A folder holding "trivia.txt" and "trivia-de.txt" gets
// two rows, English and then German.
void iQuizImportWindow::AddQuizToQuizList(const QString& quizFolder)
{
    for (const QString& language : IXPort::iQuiz::GetLanguageList())
        AddLocalizedQuizToQuizList(quizFolder, language);
}

void iQuizImportWindow::AddLocalizedQuizToQuizList(const QString& quizFolder, const QString& languageName)
{
    // An entry of the iQuiz folder that is a plain file drops out here, because no data file can
    // exist beneath it.
    const QString file = QDir(quizFolder).filePath(IXPort::iQuiz::GetDataFileName(languageName));
    if (!QFileInfo::exists(file))
        return;
    // Passing the list as parent appends the row and makes the list its owner.
    auto* row = new QTreeWidgetItem(mQuizList, {FolderItemExtensions::GetBaseName(quizFolder), languageName});
    row->setData(0, kFileRole, file);
}

// The only place that sets mImportItem, so the name shown and the path imported stay in step. An
// empty or nonexistent path changes neither, and the earlier choice holds.
void iQuizImportWindow::SetImportItem(const QString& file)
{
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    mQuizNameText->setText(u"Import File Name:"_s + u'\n' + QFileInfo(file).fileName());
    mImportItem = file;
}

void iQuizImportWindow::QuizList_Change()
{
    // The selection can be empty, for example after the list was cleared; the file chosen before
    // is then kept.
    const QList<QTreeWidgetItem*> selected = mQuizList->selectedItems();
    if (!selected.isEmpty())
        SetImportItem(selected.first()->data(0, kFileRole).toString());
}

void iQuizImportWindow::AskUserButton_Action()
{
    SetImportItem(IXPort::AskUserForFile(this, u"iQuiz"_s));
}

void iQuizImportWindow::ActionCancelButtons1_ActionButtonPressed()
{
    // mNewWindow is handed on rather than called here, so this window does not itself create the
    // document window.
    IXPort::InitiateImportCore(mImportItem, IXPort::IXPortType::iQuiz, mNewWindow);
    close();
}

void iQuizImportWindow::ActionCancelButtons1_CancelButtonPressed()
{
    close();
}
