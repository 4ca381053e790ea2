/*
 * Turns a table of rows into one shared set of menus, which InstallIn hangs into a new bar for the
 * window it is given. The constructor runs the builders, which also fill the lookups by name and
 * the set of shortcut keys. A chosen item sends its name to MenuRouter, which is also called
 * before a menu opens. The same object filters the application's events to settle whether a key
 * belongs to a text field or to the menus. It is made by the first MainMenuBar() call and lasts
 * until DeleteMainMenuBar or the program's end.
 */
#include "app/mainmenubar.h"

#include "app/menurouter.h"
#include "app/textfieldcommands.h"
#include "app/textfieldkeys.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <memory>

namespace {

using K = MainMenuBar::Kind;

// Row order is part of the data: a menu's items follow its own row, up to the next Menu row, and
// appear in that order. A Menu row's name must also stand in kMenuOfBuilder, or no builder makes
// it. Separators may share a name, since only the first holder of a name is found by Item.
const QList<MainMenuBar::ItemSpec> kTree = {
    {"", "FileMenu", "&File", "", K::Menu},
    {"FileMenu", "FileNew", "New Quiz", "Cmd+N", K::Item},
    {"FileMenu", "FileNewQuizBasedOn", "New Quiz Based On...", "Cmd+Shift+N", K::Item},
    {"FileMenu", "FileOpen", "Open...", "Cmd+O", K::Item},
    {"FileMenu", "FileOpenRecent", "Open Recent", "", K::Holder},
    {"FileMenu", "UntitledItem", "-", "", K::Separator},
    {"FileMenu", "FileClose", "Close", "Cmd+W", K::Item},
    {"FileMenu", "FileSave", "Save", "Cmd+S", K::Item},
    {"FileMenu", "FileSaveAs", "Save As...", "Cmd+Shift+S", K::Item},
    {"FileMenu", "UntitledSeparator", "-", "", K::Separator},
    {"FileMenu", "FileImport", "Import", "", K::Holder},
    {"FileImport", "ImportBlackboard", "Blackboard", "", K::Item},
    {"FileImport", "ImportiQuiz", "iQuiz", "", K::Item},
    {"FileImport", "ImportPairs", "Question-Answer Pairs", "", K::Item},
    {"FileMenu", "FileExport", "Export", "", K::Holder},
    {"FileExport", "ExportBlackboard", "Blackboard", "", K::Item},
    {"FileExport", "ExportGIFT", "GIFT", "", K::Item},
    {"FileExport", "ExportiQuiz", "iQuiz", "", K::Item},
    {"FileMenu", "UntitledItem", "-", "", K::Separator},
    {"FileMenu", "FileQuizSettings", "Quiz Settings...", "Cmd+Shift+,", K::Item},
    {"FileMenu", "FilePreviewQuiz", "Preview Quiz...", "Cmd+Option+P", K::Item},
    {"FileMenu", "FileMakeQuiz", "Make Quiz...", "Cmd+M", K::Item},
    {"FileMenu", "FileDecipherEmail", "Decrypt Email...", "Cmd+Shift+E", K::Item},
    {"FileMenu", "UntitledItem", "-", "", K::Separator},
    {"FileMenu", "FilePageMargins", "Page Margins...", "", K::Item},
    {"FileMenu", "FilePageSetup", "Page Setup...", "Cmd+Shift+P", K::Item},
    {"FileMenu", "FilePrint", "Print...", "Cmd+P", K::Item},
    {"FileMenu", "FilePrintAnswerKey", "Print Answer Key...", "", K::Item},
    {"FileMenu", "FilePrintPreview", "Print Preview...", "Cmd+Shift+Option+P", K::Item},
    {"FileMenu", "FilePrintAnswerKeyPreview", "Print Answer Key Preview...", "", K::Item},
    {"FileMenu", "UntitledItem", "-", "", K::Separator},
    {"FileMenu", "FileQuit", "Quit", "Cmd+Cmd+Q", K::Quit},

    {"", "EditMenu", "&Edit", "", K::Menu},
    {"EditMenu", "EditUndo", "&Undo", "Cmd+Z", K::Item},
    {"EditMenu", "EditRedo", "&Redo", "Cmd+Shift+Z", K::Item},
    {"EditMenu", "UntitledMenu1", "-", "", K::Separator},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X", K::Item},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C", K::Item},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V", K::Item},
    {"EditMenu", "EditPasteMatchStyle", "Paste and Match Style", "Cmd+Shift+Option+V", K::Item},
    {"EditMenu", "EditClear", "Clear", "", K::Item},
    {"EditMenu", "UntitledMenu0", "-", "", K::Separator},
    {"EditMenu", "EditSelectAll", "Select &All", "Cmd+A", K::Item},
    {"EditMenu", "UntitledItem", "-", "", K::Separator},
    {"EditMenu", "EditToggleCorrectAnswer", "Set / Toggle Correct Answer", "Cmd+K", K::Item},
    {"EditMenu", "EditInsertQuestion", "Insert Question", "", K::Holder},
    {"EditInsertQuestion", "InsertMultipleChoice", "Multiple Choice", "", K::Item},
    {"EditInsertQuestion", "InsertFillInBlank", "Fill in the Blanks", "", K::Item},
    {"EditInsertQuestion", "InsertShortAnswer", "Short Answer", "", K::Item},
    {"EditInsertQuestion", "InsertTrueFalse", "True or False", "", K::Item},
    {"EditInsertQuestion", "InsertCloze", "Cloze", "", K::Item},
    {"EditInsertQuestion", "InsertEssay", "Essay", "", K::Item},
    {"EditInsertQuestion", "UntitledItem", "-", "", K::Separator},
    {"EditInsertQuestion", "InsertTitleText", "Title / Text", "", K::Item},
    {"EditMenu", "EditChangeQuestionType", "Change Question Type", "", K::Holder},
    {"EditChangeQuestionType", "ConvertToMultipleChoice", "Multiple Choice", "Cmd+Option+M", K::Item},
    {"EditChangeQuestionType", "ConvertToFillInBlank", "Fill in the Blanks", "Cmd+Option+F", K::Item},
    {"EditChangeQuestionType", "ConvertToShortAnswer", "Short Answer", "Cmd+Option+S", K::Item},
    {"EditChangeQuestionType", "ConvertToTrueFalse", "True or False", "Cmd+Option+T", K::Item},
    {"EditChangeQuestionType", "ConvertToCloze", "Cloze", "Cmd+Option+C", K::Item},
    {"EditChangeQuestionType", "ConvertToEssay", "Essay", "Cmd+Option+E", K::Item},
    {"EditChangeQuestionType", "UntitledItem", "-", "", K::Separator},
    {"EditChangeQuestionType", "ConvertToTitleText", "Title / Text", "Cmd+Shift+T", K::Item},
    {"EditMenu", "EditDeleteQuestion", "Delete Question", "", K::Item},
    {"EditMenu", "UntitledSeparator1", "-", "", K::Separator},
    {"EditMenu", "EditCheckSpelling", "Check Spelling...", "Cmd+=", K::Item},
    {"EditMenu", "EditPreferences", "Preferences...", "Cmd+,", K::Prefs},

    {"", "FormatMenu", "F&ormat", "", K::Menu},
    {"FormatMenu", "FormatShowFonts", "Show Fonts", "Cmd+T", K::Item},
    {"FormatMenu", "FormatBold", "Bold", "Cmd+B", K::Item},
    {"FormatMenu", "FormatItalic", "Italic", "Cmd+I", K::Item},
    {"FormatMenu", "FormatUnderline", "Underline", "Cmd+U", K::Item},
    {"FormatMenu", "UntitledItem", "-", "", K::Separator},
    {"FormatMenu", "FormatBigger", "Bigger", "Cmd++", K::Item},
    {"FormatMenu", "FormatSmaller", "Smaller", "Cmd+-", K::Item},

    {"", "ViewMenu", "&View", "", K::Menu},
    {"ViewMenu", "NavigateFirst", "First Question", "Cmd+Shift+[", K::Item},
    {"ViewMenu", "NavigatePrevious", "Previous Question", "Cmd+[", K::Item},
    {"ViewMenu", "NavigateNext", "Next Question", "Cmd+]", K::Item},
    {"ViewMenu", "NavigateLast", "Last Question", "Cmd+Shift+]", K::Item},
    {"ViewMenu", "UntitledItem", "-", "", K::Separator},
    {"ViewMenu", "ViewShowExplanation", "Show Answer Explanation", "Cmd+E", K::Item},

    {"", "WindowMenu", "&Window", "", K::Menu},
    {"WindowMenu", "WindowMinimize", "Minimize", "", K::Item},
    {"WindowMenu", "WindowZoom", "Zoom", "", K::Item},
    {"WindowMenu", "UntitledSeparator0", "-", "", K::Separator},

    {"", "HelpMenu", "&Help", "", K::Menu},
    {"HelpMenu", "HelpVeltraneHelp", "Veltrane Help", "Cmd+?", K::Item},
    {"HelpMenu", "UntitledItem", "-", "", K::Separator},
    {"HelpMenu", "HelpForum", "Veltrane Forum...", "", K::Item},
    {"HelpMenu", "HelpSupport", "Email Tech Support...", "", K::Item},
    {"HelpMenu", "HelpSeparator2", "-", "", K::Separator},
    {"HelpMenu", "HelpAbout", "About Veltrane...", "", K::About},
};

// The menu each builder makes, in the order of the bar.
const char* const kMenuOfBuilder[] = {"FileMenu", "EditMenu", "FormatMenu", "ViewMenu", "WindowMenu", "HelpMenu"};

// The holder is a local static so that both MainMenuBar() and DeleteMainMenuBar reach the same
// pointer. The word "class" is needed because the function MainMenuBar() hides the type of the
// same name.
std::unique_ptr<class MainMenuBar>& Instance()
{
    static std::unique_ptr<class MainMenuBar> instance;
    return instance;
}

} // namespace

MainMenuBar::MainMenuBar()
{
    // A filter on the application object sees events before the objects they are meant for, so the
    // key rules hold in all windows without each field installing its own.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
    // The order of these calls is the order of mTopMenus, and so of the menus in each bar.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
}

// The top menus have no parent, so they are deleted here. A menu that is already gone has left its
// QPointer null, and deleting null does nothing.
MainMenuBar::~MainMenuBar()
{
    // Menus of the bar and their submenus; submenus are children of their menus.
    for (const QPointer<QMenu>& menu : mTopMenus)
        delete menu.data();
}

const QList<MainMenuBar::ItemSpec>& MainMenuBar::Tree()
{
    return kTree;
}

void MainMenuBar::Untitled0() { BuildMenu(kMenuOfBuilder[0]); }
void MainMenuBar::Untitled1() { BuildMenu(kMenuOfBuilder[1]); }
void MainMenuBar::Untitled2() { BuildMenu(kMenuOfBuilder[2]); }
void MainMenuBar::Untitled3() { BuildMenu(kMenuOfBuilder[3]); }
void MainMenuBar::Untitled4() { BuildMenu(kMenuOfBuilder[4]); }
void MainMenuBar::Untitled5() { BuildMenu(kMenuOfBuilder[5]); }

// Finds the menu's own row and builds from there. For "EditMenu" the File rows are passed over
// with inMenu false, the Edit row sets it, and the Format row ends the call. The last menu ends
// with the table.
void MainMenuBar::BuildMenu(const char* menuName)
{
    // The rows of one menu run from its own row to the next menu's row.
    bool inMenu = false;
    for (const ItemSpec& spec : kTree) {
        if (spec.kind == Kind::Menu) {
            if (inMenu)
                return;
            inMenu = qstrcmp(spec.name, menuName) == 0;
        }
        if (inMenu)
            BuildItem(spec);
    }
}

// Makes one row's menu, submenu or action and records it by name. Top menus go into mMenus only,
// separators and commands into mItems only, and submenus into both, since a submenu is also an
// entry of its parent. The parent must already be in mMenus: it is used below without a null test.
void MainMenuBar::BuildItem(const ItemSpec& spec)
{
    const QString name = QString::fromLatin1(spec.name);
    const QString text = QString::fromLatin1(spec.text);
    if (spec.kind == Kind::Menu) {
        auto* menu = new QMenu(text);
        menu->setObjectName(name);
        // The router is called each time before the menu is shown, so the items can be brought up
        // to date with the present state.
        connect(menu, &QMenu::aboutToShow, this, [] { MenuRouter::Instance().UpdateMenus(); });
        mMenus.insert(name, menu);
        mTopMenus.append(menu);
        return;
    }
    // Each item looks its parent up by name, so every parent stands before its children.
    QMenu* parent = Menu(QString::fromLatin1(spec.parent));
    if (spec.kind == Kind::Holder) {
        QMenu* submenu = parent->addMenu(text);
        submenu->setObjectName(name);
        submenu->menuAction()->setObjectName(name);
        connect(submenu, &QMenu::aboutToShow, this, [] { MenuRouter::Instance().UpdateMenus(); });
        mMenus.insert(name, submenu);
        mItems.insert(name, submenu->menuAction());
        return;
    }
    // The parent menu owns the action, so deleting the top menu takes its items along.
    auto* action = new QAction(parent);
    action->setObjectName(name);
    if (spec.kind == Kind::Separator) {
        // The tree's "-" marks the line; a separator with text would show it as a heading.
        action->setSeparator(true);
    } else {
        action->setText(text);
        action->setShortcut(ShortcutFromText(QString::fromLatin1(spec.shortcut)));
        // Only a non-empty sequence has a first key to read. IsAnyItemShortcut later looks up this
        // number, the key and its modifiers in one.
        if (!action->shortcut().isEmpty())
            mShortcuts.insert(action->shortcut()[0].toCombined());
        // The menus stand for the whole application: their keys work in any window.
        action->setShortcutContext(Qt::ApplicationShortcut);
        // Without this, Qt on the Mac would recognise the text "Quit" and move the item to the
        // application menu.
        if (spec.kind == Kind::Quit)
            action->setMenuRole(QAction::NoRole);
        // The name is captured by value, as the lambda runs long after this call has returned.
        connect(action, &QAction::triggered, this, [name] { MenuRouter::Instance().Dispatch(name); });
        mCommandItems.append(action);
    }
    parent->addAction(action);
    // The first row with a name keeps it. "UntitledItem" stands for separators in several menus,
    // and Item gives the first one in the File menu; the later ones are still added to their
    // menus.
    if (!mItems.contains(name))
        mItems.insert(name, action);
}

// Returning true ends the event here; the base class returns false, which lets it go on to its
// receiver. The tests run from the focus case through the text field rules to the general Alt
// rule, so a field's own rules are asked first.
bool MainMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason
        && qobject_cast<QLineEdit*>(watched)) {
        // A menu opened by its key only borrows the keys, as one opened by the mouse does; a line
        // field would drop its selection, which the menu's items act on.
        QFocusEvent borrowed(QEvent::FocusOut, Qt::PopupFocusReason);
        // This event passes through the filter again, but its reason is now Qt::PopupFocusReason,
        // so the test above does not match and there is no loop.
        QCoreApplication::sendEvent(watched, &borrowed);
        return true;
    }
    // Past this point the event is one of two key types, which is what makes the cast to QKeyEvent
    // valid.
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched->isWidgetType() && TextFieldCommands::IsTextField(static_cast<QWidget*>(watched))) {
        const auto* field = static_cast<QWidget*>(watched);
        if (type == QEvent::ShortcutOverride && TextFieldKeys::IsMenusKey(field, key)) {
            event->ignore(); // the field does not claim the key: the item's shortcut fires
            return true;
        }
        // TextFieldKeys decides which presses a field must not get; returning true withholds them.
        if (type == QEvent::KeyPress && TextFieldKeys::IsRefused(field, key))
            return true;
    }
    // Only top menus are meant; Escape in a submenu is left to Qt. The branch does not return, so
    // the menu still gets this Escape and closes itself.
    if (auto* menu = qobject_cast<QMenu*>(watched); menu && type == QEvent::KeyPress && key->key() == Qt::Key_Escape
        && mTopMenus.contains(menu)) {
        // Escape closes the menu and gives the keys back to where the teacher was typing, as the
        // Mac's menus do; Qt would leave the bar walked by keyboard, taking the next letters.
        QMetaObject::invokeMethod(this, [] {
            // This runs from the event queue, after the menu has dealt with its own Escape. If the
            // focus is then not in a menu bar, there is nothing left to leave. The Escape sent to
            // the bar does not come back here, as a QMenuBar is no QMenu.
            if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget())) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(bar, &escape);
            }
        }, Qt::QueuedConnection);
    }
    // Alt+letter is the menus' key: one that no menu took types nothing into a text. An open menu
    // and a bar walked by keyboard still take their letters.
    if (type == QEvent::KeyPress && !qobject_cast<QMenu*>(watched) && !qobject_cast<QMenuBar*>(watched)) {
        // Shift and the keypad flag are masked out, so Alt+Shift+X is held back like Alt+X, while
        // Ctrl+Alt+X is not. Alt+Left has no text and Alt+Backspace no printable one, so both
        // still reach the field.
        const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (held == Qt::AltModifier && !key->text().isEmpty() && key->text().front().isPrint())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// Gives null for an unknown name, and also for a top menu, which only Menu finds.
QAction* MainMenuBar::Item(const QString& name) const
{
    return mItems.value(name);
}

// Compares the key and all its modifiers exactly. The set is filled once while building, so an
// item's key counts even while the item is disabled.
bool MainMenuBar::IsAnyItemShortcut(const QKeyEvent* event) const
{
    return mShortcuts.contains(event->keyCombination().toCombined());
}

// Finds top menus and submenus alike; null for an unknown name.
QMenu* MainMenuBar::Menu(const QString& name) const
{
    return mMenus.value(name);
}

// Returns the top menus in bar order, as bare pointers in a new list. The menus stay owned by this
// object, so callers must not delete them.
const QList<QMenu*> MainMenuBar::Menus() const
{
    QList<QMenu*> menus;
    for (const QPointer<QMenu>& menu : mTopMenus)
        menus.append(menu);
    return menus;
}

// Gives the window a bar of its own that shows the shared menus. QMenuBar::addMenu does not take
// ownership, so closing the window removes the bar but leaves the menus for other windows.
void MainMenuBar::InstallIn(QMainWindow* window) const
{
    auto* bar = new QMenuBar(window);
    for (const QPointer<QMenu>& menu : mTopMenus) {
        bar->addMenu(menu);
        // Qt matches a menu's Alt+letter only without Shift, yet Shift held as the File menu opens
        // is what makes it offer Import New.
        const QKeySequence key = QKeySequence::mnemonic(menu->title());
        // A title without a mnemonic gives an empty sequence, which has no key[0].
        if (key.isEmpty())
            continue;
        // For "F&ormat" the mnemonic is Alt+O and this shortcut becomes Alt+Shift+O. The shortcut
        // belongs to the window, and the connection ends with the bar, so the captured bar is not
        // used after it is gone.
        QObject::connect(new QShortcut(QKeySequence(key[0].toCombined() | Qt::SHIFT), window),
                         &QShortcut::activated, bar,
                         [bar, action = menu->menuAction()] { bar->setActiveAction(action); });
    }
    window->setMenuBar(bar);
}

// Reads the table's Mac-style key names. "Cmd+Shift+Option+V" becomes Ctrl+Shift+Alt+V, and empty
// text gives an empty sequence, meaning no shortcut.
QKeySequence MainMenuBar::ShortcutFromText(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString rest = text;
    bool ctrl = false, shift = false, alt = false;
    // Prefixes are stripped one by one in any order, and a repeat only sets its flag again:
    // "Cmd+Cmd+Q" ends as Ctrl+Q. The size tests leave at least one character for the key itself,
    // so "Cmd++" stops at "+" and gives "Ctrl++".
    for (;;) {
        if (rest.startsWith(QLatin1String("Cmd+")) && rest.size() > 4) {
            ctrl = true;
            rest.remove(0, 4);
        } else if (rest.startsWith(QLatin1String("Shift+")) && rest.size() > 6) {
            shift = true;
            rest.remove(0, 6);
        } else if (rest.startsWith(QLatin1String("Option+")) && rest.size() > 7) {
            alt = true;
            rest.remove(0, 7);
        } else {
            break;
        }
    }
    QString portable;
    if (ctrl)
        portable += QLatin1String("Ctrl+");
    if (shift)
        portable += QLatin1String("Shift+");
    if (alt)
        portable += QLatin1String("Alt+");
    // Portable text is read the same in every language and on every platform; on the Mac, Qt takes
    // its "Ctrl" as the Command key.
    return QKeySequence(portable + rest, QKeySequence::PortableText);
}

// The QApplication must exist before the first call, since the constructor makes widgets. The
// reference holds until DeleteMainMenuBar; a call after that builds a new set of menus.
class MainMenuBar& MainMenuBar()
{
    std::unique_ptr<class MainMenuBar>& instance = Instance();
    if (!instance)
        instance = std::make_unique<class MainMenuBar>();
    return *instance;
}

// Lets the menus be deleted while the application object still exists, as Qt requires of widgets;
// the static holder alone would keep them until the program exits. Calling it with no instance
// does nothing.
void DeleteMainMenuBar()
{
    Instance().reset();
}
