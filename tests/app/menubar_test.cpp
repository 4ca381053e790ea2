// The menu bar's items, the routing of a command and the enabling of items.
#include "tests/support/applicationfixture.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "app/mainmenubar.h"
#include "app/splash.h"
#include "app/menuaccessors.h"
#include "app/menurouter.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using Kind = MainMenuBar::Kind;

// Two passes: a sample of rows is compared with literal texts and keys, then the whole tree is
// searched for shortcuts that are unreadable or used twice.
TEST(MainMenuBar, EveryItemHasItsTextAndAUniqueShortcut)
{
    struct Row { const char* name; const char* text; const char* keys; };
    // A sample of the tree, with the texts and keys that are easiest to get wrong.
    const Row kRows[] = {
        {"FileMenu", "&File", ""},
        {"FileNewQuizBasedOn", "New Quiz Based On...", "Ctrl+Shift+N"},
        {"FileQuizSettings", "Quiz Settings...", "Ctrl+Shift+,"},
        {"FilePreviewQuiz", "Preview Quiz...", "Ctrl+Alt+P"},
        {"FilePrintPreview", "Print Preview...", "Ctrl+Shift+Alt+P"},
        {"FilePrintAnswerKeyPreview", "Print Answer Key Preview...", ""},
        {"FileQuit", "Quit", "Ctrl+Q"},
        {"EditUndo", "&Undo", "Ctrl+Z"},
        {"EditCut", "Cu&t", "Ctrl+X"},
        {"EditPasteMatchStyle", "Paste and Match Style", "Ctrl+Shift+Alt+V"},
        {"EditSelectAll", "Select &All", "Ctrl+A"},
        {"ConvertToTitleText", "Title / Text", "Ctrl+Shift+T"},
        {"EditCheckSpelling", "Check Spelling...", "Ctrl+="},
        {"EditPreferences", "Preferences...", "Ctrl+,"},
        {"FormatBigger", "Bigger", "Ctrl++"},
        {"FormatSmaller", "Smaller", "Ctrl+-"},
        {"NavigateFirst", "First Question", "Ctrl+Shift+["},
        {"ViewShowExplanation", "Show Answer Explanation", "Ctrl+E"},
        {"WindowMinimize", "Minimize", ""},
        {"HelpVeltraneHelp", "Veltrane Help", "Ctrl+?"},
        {"HelpAbout", "About Veltrane...", ""},
    };
    // The function MainMenuBar() hides the class of that name, so the type needs the word class.
    class MainMenuBar& bar = MainMenuBar();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // A name belongs to an item or to a menu, so both lookups are tried and one has to
        // succeed. For a menu the title is compared and the keys are passed over.
        QAction* item = bar.Item(QString::fromLatin1(row.name));
        QMenu* menu = bar.Menu(QString::fromLatin1(row.name));
        ASSERT_TRUE(item || menu);
        EXPECT_EQ(item ? item->text() : menu->title(), QString::fromLatin1(row.text));
        if (item) {
            // PortableText reads the keys the same way in any language. An empty text gives an
            // empty sequence, so such an item must have no shortcut at all.
            EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(row.keys), QKeySequence::PortableText));
        }
    }

    QSet<QKeySequence> seen;
    int commands = 0;
    for (const MainMenuBar::ItemSpec& spec : MainMenuBar::Tree()) {
        // Menus, holders and separators run nothing, so they stay out of the count that is
        // compared with CommandItems() at the end.
        if (spec.kind == Kind::Menu || spec.kind == Kind::Holder || spec.kind == Kind::Separator)
            continue;
        ++commands;
        // Counted as a command, but kept out of the search for duplicates: two items without keys
        // would otherwise look like a clash.
        if (*spec.shortcut == '\0')
            continue;
        SCOPED_TRACE(spec.name);
        const QKeySequence keys = MainMenuBar::ShortcutFromText(QString::fromLatin1(spec.shortcut));
        // A shortcut is one key combination and not a series. The ASSERT also guards keys[0]
        // below; a name Qt cannot read would give Key_unknown there.
        ASSERT_EQ(keys.count(), 1);
        EXPECT_NE(keys[0].key(), Qt::Key_unknown);
        EXPECT_FALSE(seen.contains(keys)) << "shared shortcut";
        seen.insert(keys);
        // Every text is plain ASCII with three full stops for an ellipsis.
        EXPECT_FALSE(QString::fromLatin1(spec.text).contains(QChar(0x2026)));
    }
    // The built bar holds as many commands as the tree describes, so none was dropped or added
    // while building.
    EXPECT_EQ(commands, int(bar.CommandItems().size()));
}

TEST(MainMenuBar, IsBuiltOnceWithEmptyRunTimeParts)
{
    // The accessors return the same objects on repeated calls, so a test or a window may keep the
    // pointers.
    EXPECT_EQ(&MainMenuBar(), &MainMenuBar());
    EXPECT_EQ(FileImport(), FileImport());
    QStringList menus;
    for (QMenu* menu : MainMenuBar().Menus())
        menus.append(menu->objectName());
    EXPECT_EQ(menus, QStringList({u"FileMenu"_s, u"EditMenu"_s, u"FormatMenu"_s, u"ViewMenu"_s, u"WindowMenu"_s, u"HelpMenu"_s}));
    EXPECT_EQ(MainMenuBar().Menu(QStringLiteral("EditChangeQuestionType"))->actions().last(), ConvertToTitleText());
    // The separator is the last entry, so no window is listed after it yet.
    EXPECT_EQ(WindowMenu()->actions().last()->objectName(), QStringLiteral("UntitledSeparator0"));
    // A separator with text would be drawn as a heading showing it.
    int separators = 0;
    for (const MainMenuBar::ItemSpec& spec : MainMenuBar::Tree()) {
        if (spec.kind != Kind::Separator)
            continue;
        ++separators;
        for (QAction* action : MainMenuBar().Menu(QString::fromLatin1(spec.parent))->actions()) {
            if (action->objectName() == QLatin1String(spec.name)) {
                EXPECT_TRUE(action->isSeparator()) << spec.name;
                EXPECT_EQ(action->text(), QString()) << spec.name;
            }
        }
    }
    // Without this, a tree that had lost its separators would pass the loop above unchecked.
    EXPECT_GT(separators, 0);
    // A wrong name throws and does not return null, so a misspelt item shows at once.
    EXPECT_THROW(MenuItemNamed("NoSuchItem"), std::exception);
}

// A document-frame window with a focused line edit and a container around it.
struct RoutedWindow
{
    // The window owns the container as its central widget, and the container owns the field
    // through its layout. Both go with the window, so they need no delete here.
    QMainWindow window;
    QWidget* container = new QWidget;
    QLineEdit* field = new QLineEdit;

    RoutedWindow()
    {
        auto* layout = new QVBoxLayout(container);
        layout->addWidget(field);
        window.setCentralWidget(container);
        MainMenuBar().InstallIn(&window);
    }
};

class MenuRouting : public ApplicationFixture
{
};

TEST_F(MenuRouting, ACommandGoesToControlContainerWindowApplicationInTurn)
{
    RoutedWindow routed;
    App().BringToFront(&routed.window);
    // The focus decides where a command starts: from the field it climbs to the container around
    // it and then to the window.
    routed.field->setFocus();
    QStringList calls;
    MenuRouter& router = MenuRouter::Instance();
    // Makes a handler that notes its level in calls and gives back a fixed result. False passes
    // the command on, true ends it. The handlers hold calls by reference, so it has to outlive
    // their use.
    const auto handler = [&calls](const char* level, bool result) {
        return [&calls, level, result] { calls.append(QString::fromLatin1(level)); return result; };
    };
    // The control declines and the container accepts, so the window's handler is not reached
    // although it would accept too.
    router.AddMenuHandler(routed.field, MenuLevel::Control, QStringLiteral("EditToggleCorrectAnswer"), handler("control", false));
    router.AddMenuHandler(routed.container, MenuLevel::Container, QStringLiteral("EditToggleCorrectAnswer"), handler("container", true));
    router.AddMenuHandler(&routed.window, MenuLevel::Window, QStringLiteral("EditToggleCorrectAnswer"), handler("window", true));
    EXPECT_TRUE(Choose("EditToggleCorrectAnswer"));
    EXPECT_EQ(calls, QStringList({u"control"_s, u"container"_s}));

    calls.clear();
    // The window is asked and declines, and nothing after it takes the command, so Choose gives
    // false.
    router.AddMenuHandler(&routed.window, MenuLevel::Window, QStringLiteral("FileSave"), handler("window", false));
    EXPECT_FALSE(Choose("FileSave"));
    EXPECT_EQ(calls, QStringList({u"window"_s}));

    // A window behind the front one is never asked.
    RoutedWindow front;
    // The handlers of the first window are still in place, but the command now starts from the new
    // front window, which has none. The item is therefore disabled as well.
    App().BringToFront(&front.window);
    calls.clear();
    EXPECT_FALSE(Choose("EditToggleCorrectAnswer"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(Item("EditToggleCorrectAnswer")->isEnabled());
}

TEST_F(MenuRouting, ItemsAreEnabledByWhatIsInReach)
{
    // No window: the application's commands only.
    MenuRouter::Instance().UpdateMenus();
    for (const char* name : {"FileNew", "FileOpen", "ImportBlackboard", "ImportiQuiz", "ImportPairs",
                             "FileDecipherEmail", "EditPreferences", "HelpVeltraneHelp", "HelpForum",
                             "HelpSupport", "HelpAbout", "FileQuit"})
        EXPECT_TRUE(Item(name)->isEnabled()) << name;
    for (const char* name : {"WindowMinimize", "WindowZoom", "FileNewQuizBasedOn", "FileSave", "EditUndo",
                             "EditSelectAll", "FormatBold"})
        EXPECT_FALSE(Item(name)->isEnabled()) << name;
    // A disabled item cannot be chosen, so Choose gives false and nothing runs.
    EXPECT_FALSE(Choose("FileNewQuizBasedOn"));

    // A results window only: Minimize and Zoom, but no quiz to draw questions from.
    EXPECT_TRUE(Choose("FileDecipherEmail"));
    // The items change their enabled state in an update pass. Read without one after a window
    // opens, isEnabled() would still tell of the state before.
    MenuRouter::Instance().UpdateMenus();
    EXPECT_TRUE(Item("WindowMinimize")->isEnabled());
    EXPECT_TRUE(Item("WindowZoom")->isEnabled());
    EXPECT_FALSE(Item("FileNewQuizBasedOn")->isEnabled());

    // A document window.
    App().HandleNew();
    MenuRouter::Instance().UpdateMenus();
    EXPECT_TRUE(Item("FileNewQuizBasedOn")->isEnabled());
}

// The fields have no handlers of their own here, so the router has to serve a focused QLineEdit by
// itself.
TEST_F(MenuRouting, PlainTextFieldsTakeCutCopyPasteAndSelectAll)
{
    RoutedWindow routed;
    App().BringToFront(&routed.window);
    QLineEdit* field = routed.field;
    field->setText(u"teacher"_s);
    field->setFocus();
    field->deselect();
    // The order is cut, copy, paste, select all. Without a selection there is nothing to cut or
    // copy.
    EXPECT_EQ(EditCommandsEnabled(), (QList<bool>{false, false, true, true}));
    EXPECT_TRUE(Choose("EditSelectAll"));
    EXPECT_EQ(field->selectedText(), u"teacher"_s);
    EXPECT_EQ(EditCommandsEnabled(), (QList<bool>{true, true, true, true}));
    // Cut empties the field and puts "teacher" on the clipboard. The two pastes then go in one
    // after the other at the cursor, which gives "teacherteacher".
    EXPECT_TRUE(Choose("EditCut"));
    EXPECT_EQ(field->text(), QString());
    EXPECT_TRUE(Choose("EditPaste"));
    EXPECT_TRUE(Choose("EditPaste"));
    EXPECT_EQ(field->text(), u"teacherteacher"_s);

    struct Case { const char* name; QLineEdit::EchoMode echo; bool readOnly; QList<bool> enabled; };
    const Case cases[] = {
        {"a password is never copied out", QLineEdit::Password, false, {false, false, true, true}},
        {"a read-only field is only copied from", QLineEdit::Normal, true, {false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->setEchoMode(c.echo);
        field->setReadOnly(c.readOnly);
        // With the text selected, a disabled Cut or Copy can come only from the echo mode or the
        // read-only state, not from a missing selection. Both are set anew per case, so the
        // password mode does not carry over.
        field->selectAll();
        EXPECT_EQ(EditCommandsEnabled(), c.enabled);
    }
}

TEST_F(MenuRouting, ImportReadsNewWhenShiftOrOptionIsHeldAsTheFileMenuOpens)
{
    OpenApp();
    Splash()->close();
    QMainWindow* window = App().GetTopMainWindow()->GetWindow();
    App().BringToFront(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QMenuBar* bar = window->menuBar();
    QMenu* fileMenu = MainMenuBar().Menu(u"FileMenu"_s);
    // The mouse cases press on the middle of the File title, so the place is taken from the bar's
    // own layout.
    const QPoint fileTitle = bar->actionGeometry(fileMenu->menuAction()).center();

    // Alt opening the menu by keyboard (Alt+F) is the menu key, not Option.
    const struct { const char* name; Qt::KeyboardModifiers keys; bool byMouse; const char* text; } kCases[] = {
        {"click", Qt::NoModifier, true, "Import"},
        {"click with Shift", Qt::ShiftModifier, true, "Import New"},
        {"click with Option", Qt::AltModifier, true, "Import New"},
        {"click with Control", Qt::ControlModifier, true, "Import"},
        {"Alt+F", Qt::AltModifier, false, "Import"},
        {"Shift+Alt+F", Qt::ShiftModifier | Qt::AltModifier, false, "Import New"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The application reads the held keys through this hook, so it is set before the press
        // that opens the menu.
        App().mReadKeyboardModifiers = [keys = c.keys] { return keys; };
        // The button stays down while the menu opens, and that tells the two ways apart: Alt with
        // the mouse gives "Import New", Alt+F from the keyboard gives "Import".
        if (c.byMouse)
            QTest::mousePress(bar, Qt::LeftButton, c.keys, fileTitle);
        else
            QTest::keyClick(window, Qt::Key_F, c.keys);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fileMenu->isVisible(); }, 2000));
        EXPECT_EQ(FileImport()->text(), QString::fromLatin1(c.text));
        // Keys pressed or released while the menu is open, or as a submenu opens, change nothing.
        App().mReadKeyboardModifiers = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier); };
        // Shift now reads as held and the items are updated, yet the text must stay. In the plain
        // click case it was "Import" and has to remain so.
        MenuRouter::Instance().UpdateMenus();
        EXPECT_EQ(FileImport()->text(), QString::fromLatin1(c.text));
        fileMenu->hide();
        // The press is ended only now, so that the next case starts with no button down.
        if (c.byMouse)
            QTest::mouseRelease(bar, Qt::LeftButton, c.keys, fileTitle);
        // The next case needs a closed menu, since the text is settled at the moment of opening.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fileMenu->isVisible(); }, 2000));
    }
}

TEST_F(MenuRouting, AShortcutReachesTheFrontWindowOnly)
{
    OpenApp();
    // The splash is modal: keys reach the documents once it has gone.
    Splash()->close();
    QWidget* first = App().GetTopDocumentWindow();
    ASSERT_TRUE(first);
    App().BringToFront(first);
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    int closes = 0;
    // The handler belongs to the first window and accepts, so the command ends there and the count
    // tells how often that window was reached.
    MenuRouter::Instance().AddMenuHandler(first, MenuLevel::Window, QStringLiteral("FileSave"), [&closes] {
        ++closes;
        return true;
    });
    QTest::keyClick(first, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(closes, 1);
    App().HandleNew();
    // Keys go to the active window, so the test waits until the new one has become active before
    // it sends them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(App().GetTopDocumentWindow()));
    QTest::keyClick(App().GetTopDocumentWindow(), Qt::Key_S, Qt::ControlModifier);
    // Still 1: the second Ctrl+S started from the new window and did not reach the handler of the
    // one behind it.
    EXPECT_EQ(closes, 1);
}

TEST_F(MenuRouting, AltAndALetterOpensItsMenuAndNeverTypes)
{
    QSet<QKeySequence> keys;
    for (QMenu* menu : MainMenuBar().Menus()) {
        // The mnemonic comes from the letter after "&" in the title: "&File" gives Alt+F. A title
        // without "&" gives an empty key, and two menus with the same letter would compete for it.
        const QKeySequence key = QKeySequence::mnemonic(menu->title());
        EXPECT_FALSE(key.isEmpty()) << menu->objectName().toStdString();
        EXPECT_FALSE(keys.contains(key)) << menu->objectName().toStdString();
        keys.insert(key);
    }

    RoutedWindow routed;
    App().BringToFront(&routed.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&routed.window));
    QLineEdit* field = routed.field;
    field->setText(u"teacher"_s);
    field->setFocus();
    const struct { const char* name; Qt::Key key; Qt::KeyboardModifiers keys; const char* menu; } kCases[] = {
        {"Alt+O", Qt::Key_O, Qt::AltModifier, "FormatMenu"},
        {"Alt+V", Qt::Key_V, Qt::AltModifier, "ViewMenu"},
        {"Alt+W", Qt::Key_W, Qt::AltModifier, "WindowMenu"},
        {"Alt+H", Qt::Key_H, Qt::AltModifier, "HelpMenu"},
        {"Shift+Alt+H", Qt::Key_H, Qt::AltModifier | Qt::ShiftModifier, "HelpMenu"},
        {"Alt+Q, no menu's", Qt::Key_Q, Qt::AltModifier, nullptr},
        {"Alt+1, no menu's", Qt::Key_1, Qt::AltModifier, nullptr},
        {"Shift+Alt+Z, no menu's", Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // With the whole text selected, a letter that was typed by mistake would replace
        // "teacher", so even one stray character shows in the comparison below.
        field->selectAll();
        QTest::keyClick(field, c.key, c.keys);
        if (c.menu) {
            QMenu* menu = MainMenuBar().Menu(QString::fromLatin1(c.menu));
            ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
            // An open menu would take the keys of the next case, so it is closed and the test
            // waits until it has gone.
            menu->hide();
            ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
        }
        // Checked also where no menu has the letter: Alt+Q opens nothing and must not type a "q"
        // either.
        EXPECT_EQ(field->text(), u"teacher"_s);
    }
    // Plain letters still type.
    field->end(false);
    // The cursor stands at the end with nothing selected, so "s" is added to "teacher". With the
    // selection left in place the field would hold "s" alone.
    QTest::keyClicks(field, u"s"_s);
    EXPECT_EQ(field->text(), u"teachers"_s);
}

} // namespace
