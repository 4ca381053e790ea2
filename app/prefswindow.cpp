/*
 * Builds the one preferences window and keeps its controls and the stored preferences in step. The
 * constructor lays out two tab pages, connects the signals and then calls Event_Open, which loads
 * the stored values into the controls. From then on a change travels from the control's signal to
 * its handler, which writes the preference. Three of the handlers first ask the application's
 * event suppressor, which Event_Open turns on while it loads. A close goes through closeEvent to
 * Event_CancelClose, and the window it hides stays reachable through Instance().
 */
#include "app/prefswindow.h"

#include "app/app.h"
#include "foundation/eventsuppressor.h"
#include "foundation/globals.h"
#include "foundation/popupindex.h"
#include "prefs/prefs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

namespace {

const QString kCachingHelp = QStringLiteral(
    "Some web hosting solutions don't allow the use of URL query strings, such as "
    "http://www.example.com/quiz/index.html?myParam=4.  Veltrane uses these strings to ensure that the "
    "exported Veltrane Live content is fresh.  Only uncheck this box if you use such a web host.");
// Shown both on the extension label and on its pop-up, so either one explains the choice.
const QString kExtensionHelp = QStringLiteral(
    "Some web hosting solutions don't allow .xml files, others don't like .txt files, still others don't like "
    "anything they don't recognize.  If you are having trouble uploading your quiz.txt file try one of these "
    "alternate file extensions.");

// The pointer clears itself when the window is deleted, so the next call of PrefsWindow() sees
// null and builds a new one instead of using a dead object.
QPointer<class PrefsWindow>& Instance()
{
    static QPointer<class PrefsWindow> window;
    return window;
}

} // namespace

PrefsWindow::PrefsWindow()
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setWindowTitle(QStringLiteral("Preferences"));
    setFixedSize(400, 214);

    mTabPanel = new QTabWidget(this);
    mTabPanel->setObjectName(QStringLiteral("TabPanel1"));
    mTabPanel->setGeometry(20, 14, 360, 180);
    auto* general = new QWidget;
    auto* advanced = new QWidget;
    mTabPanel->addTab(general, QStringLiteral("General"));
    mTabPanel->addTab(advanced, QStringLiteral("Advanced"));
    // Positions are the window's; the pages start below the tabs.
    const QPoint page = QPoint(20, 14 + mTabPanel->tabBar()->sizeHint().height());
    // Turns window coordinates into page coordinates. With a tab bar 30 pixels high, page is (20,
    // 44), so a control given at (69, 70) lands at (49, 26) inside its page.
    const auto place = [&page](QWidget* control, int left, int top, int width, int height) {
        control->setGeometry(left - page.x(), top - page.y(), width, height);
    };

    auto* staticText1 = new QLabel(QStringLiteral("New Quiz Settings:"), general);
    staticText1->setObjectName(QStringLiteral("StaticText1"));
    staticText1->setToolTip(QStringLiteral("Newly created quizzes start with these settings"));
    place(staticText1, 69, 70, 125, 20);

    mAppQSAutoPop = new QComboBox(general);
    mAppQSAutoPop->setObjectName(QStringLiteral("AppQSAutoPop"));
    mAppQSAutoPop->addItems({QStringLiteral("Automatic"), QStringLiteral("Set Manually")});
    mAppQSAutoPop->setToolTip(QStringLiteral("Automatic = updated when any document's quiz settings are changed\n"
                                             "Set Manually = explicitly set quiz settings for new quizzes"));
    place(mAppQSAutoPop, 200, 70, 131, 20);

    mEditNQSButton = new QPushButton(QStringLiteral("Edit New Quiz Settings"), general);
    mEditNQSButton->setObjectName(QStringLiteral("EditNQSButton"));
    mEditNQSButton->setFocusPolicy(Qt::NoFocus);
    QFont small = mEditNQSButton->font();
    small.setPixelSize(10); // Mac points, a pixel each
    mEditNQSButton->setFont(small);
    mEditNQSButton->setEnabled(false);
    place(mEditNQSButton, 200, 102, 131, 22);

    auto* separator = new QFrame(general);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    place(separator, 69, 137, 262, 5);

    mShowMakeQuizHelp = new QCheckBox(QStringLiteral("Show 'Make Quiz' Help"), general);
    mShowMakeQuizHelp->setObjectName(QStringLiteral("ShowMakeQuizHelp"));
    place(mShowMakeQuizHelp, 71, 154, 260, 20);

    mThwartBrowserCachingBox = new QCheckBox(QStringLiteral("Thwart Browser Caching 'Make Quiz'"), advanced);
    mThwartBrowserCachingBox->setObjectName(QStringLiteral("ThwartBrowserCachingBox"));
    mThwartBrowserCachingBox->setToolTip(kCachingHelp);
    place(mThwartBrowserCachingBox, 53, 88, 304, 20);

    auto* staticText2 = new QLabel(QStringLiteral("Quiz Data File's File Extension:"), advanced);
    staticText2->setObjectName(QStringLiteral("StaticText2"));
    staticText2->setToolTip(kExtensionHelp);
    place(staticText2, 53, 121, 199, 20);

    mDataFileExtensionPop = new QComboBox(advanced);
    mDataFileExtensionPop->setObjectName(QStringLiteral("DataFileExtensionPop"));
    mDataFileExtensionPop->addItems({QStringLiteral(".txt"), QStringLiteral(".xbw"), QStringLiteral(".xml")});
    mDataFileExtensionPop->setToolTip(kExtensionHelp);
    place(mDataFileExtensionPop, 257, 120, 90, 20);

    // Connected only now that the pop-ups are filled and all the controls exist. Adding the first
    // item moves a pop-up's index from -1 to 0; a handler already connected would store that first
    // choice over the user's preference, and AppQSAutoPop_Change would use mEditNQSButton while it
    // is still null.
    connect(mAppQSAutoPop, &QComboBox::currentIndexChanged, this, &PrefsWindow::AppQSAutoPop_Change);
    connect(mEditNQSButton, &QPushButton::clicked, this, &PrefsWindow::EditNQSButton_Action);
    connect(mShowMakeQuizHelp, &QCheckBox::toggled, this, &PrefsWindow::ShowMakeQuizHelp_Action);
    connect(mThwartBrowserCachingBox, &QCheckBox::toggled, this, &PrefsWindow::ThwartBrowserCachingBox_Action);
    connect(mDataFileExtensionPop, &QComboBox::currentIndexChanged, this, &PrefsWindow::DataFileExtensionPop_Change);

    // Without a screen the window keeps its default position. On a 1920 x 1040 area at (0, 0) the
    // centres are (959, 519) and (199, 106), so the window moves to (760, 413).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Event_Open();
}

// Loads every control from the preferences, with the default in each call standing in for a value
// never stored. The setters below can emit the same signals as a user's click, hence the
// suppression around them; Unsuppress must be reached on every path once Suppress was called.
void PrefsWindow::Event_Open()
{
    EventSuppressor* suppressor = App().mEventSuppressor;
    if (suppressor)
        suppressor->Suppress(this);
    mAppQSAutoPop->setCurrentIndex(Prefs::GetBool(QStringLiteral("AppQuizSettingsAutomatic"), true) ? 0 : 1);
    // The pop-up may already show the choice; the button must follow it either way.
    AppQSAutoPop_Change();
    mThwartBrowserCachingBox->setChecked(Prefs::GetBool(QStringLiteral("ThwartBrowserCaching"), true));
    // The preference says "hide" and the box says "show", so the value is negated here and again
    // in ShowMakeQuizHelp_Action. With nothing stored, hide is false and the box is checked.
    mShowMakeQuizHelp->setChecked(!Prefs::GetBool(QStringLiteral("HideWebExportHelpDialog"), false));
    mDataFileExtensionPop->setCurrentIndex(Globals::GetPopupIndexForText(
        mDataFileExtensionPop, Prefs::GetString(QStringLiteral("QuizDataFileExtension"), QStringLiteral(".txt"))));
    if (suppressor)
        suppressor->Unsuppress(this);
}

// Does not ask Suppressed(), because Event_Open relies on it to set the button's state. The write
// it makes then changes nothing: a stored true selects index 0, and index 0 stores true again.
void PrefsWindow::AppQSAutoPop_Change()
{
    switch (mAppQSAutoPop->currentIndex()) {
    case 0:
        mEditNQSButton->setEnabled(false);
        Prefs::Set(QStringLiteral("AppQuizSettingsAutomatic"), false, true);
        break;
    case 1:
        Prefs::Set(QStringLiteral("AppQuizSettingsAutomatic"), false, false);
        mEditNQSButton->setEnabled(true);
        break;
    // With two items the only other index is -1, no selection; no preference is written for it and
    // the button stays as it was.
    default:
        Globals::Assert(false, QStringLiteral("Unknown Listindex for AppQSAutoPop"));
        break;
    }
}

void PrefsWindow::EditNQSButton_Action()
{
    App().ShowAppQuizSettings();
}

namespace {
// An application without a suppressor counts as not suppressed, so changes are then stored.
bool Suppressed(const QObject* object)
{
    EventSuppressor* suppressor = App().mEventSuppressor;
    return suppressor && suppressor->AreEventsSuppressed(object);
}
} // namespace

void PrefsWindow::ShowMakeQuizHelp_Action()
{
    if (!Suppressed(mShowMakeQuizHelp))
        Prefs::Set(QStringLiteral("HideWebExportHelpDialog"), false, !mShowMakeQuizHelp->isChecked());
}

void PrefsWindow::ThwartBrowserCachingBox_Action()
{
    if (!Suppressed(mThwartBrowserCachingBox))
        Prefs::Set(QStringLiteral("ThwartBrowserCaching"), false, mThwartBrowserCachingBox->isChecked());
}

void PrefsWindow::DataFileExtensionPop_Change()
{
    // Index -1 means nothing is selected and the current text is empty; the check keeps that from
    // being stored as the extension.
    if (!Suppressed(mDataFileExtensionPop) && mDataFileExtensionPop->currentIndex() >= 0)
        Prefs::Set(QStringLiteral("QuizDataFileExtension"), false, mDataFileExtensionPop->currentText());
}

void PrefsWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes it too; Close (Ctrl+W) reaches it through the menus, as every floating window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

// The result is in the sense of "cancel": closeEvent ignores the event on true and accepts it on
// false. An accepted close also deletes the window, since PrefsWindow() sets WA_DeleteOnClose.
bool PrefsWindow::Event_CancelClose(bool appQuitting)
{
    if (appQuitting)
        return false;
    hide();
    return true;
}

void PrefsWindow::closeEvent(QCloseEvent* event)
{
    if (Event_CancelClose(App().mIsQuitting))
        event->ignore();
    else
        event->accept();
}

// The function hides the class of the same name, which is why the type is written "class
// PrefsWindow" here. Later calls return the existing window as it is, so one that was hidden by a
// close is still hidden.
class PrefsWindow* PrefsWindow()
{
    QPointer<class PrefsWindow>& window = Instance();
    if (!window) {
        window = new class PrefsWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    return window;
}
