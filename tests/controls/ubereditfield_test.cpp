/*
 * Drives an UberEditField in a shown window with key clicks, clipboard contents and focus changes,
 * and compares what its owner, its listeners and the window's spelling check hear about it. A
 * typical test loads text with SetTextNoTextChange, which raises no NotifyStateChanged, places the
 * selection, performs one action, and reads the result through GetText and signal counts. The
 * clipboard and the application's event suppressor outlive a single test, so each test fills the
 * clipboard before it pastes and lifts the suppression it set. Menu commands go to the focused
 * field, so tests that dispatch them wait for focus first.
 */
#include "controls/ubereditfield.h"

#include "app/app.h"
#include "app/mainmenubar.h"
#include "app/menurouter.h"
#include "controls/ubereditlistener.h"
#include "foundation/eventsuppressor.h"
#include "markup/styledtext.h"
#include "markup/styledtextextensions.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"
#include "tests/controls/fieldfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Writes what it is told into a shared log, as "<name>:<event>".
class LoggingListener : public UberEditListener
{
public:
    LoggingListener(QString name, QStringList* log) : mName(std::move(name)), mLog(log) {}
    void EditLostFocus(UberEditField*) override { mLog->append(mName + u":lost"_s); }
    void EditGotFocus(UberEditField*) override { mLog->append(mName + u":got"_s); }
    void EditSelChange(UberEditField*) override { mLog->append(mName + u":sel"_s); }

private:
    QString mName;
    // Borrowed, not owned: several listeners and the owner's lambdas append to one list, and that
    // shared list is what makes their order comparable.
    QStringList* mLog;
};

// Makes two runs that differ only in weight, so that the style border lies at a known position:
// for "alpha" and " beta" it is at 5. The one run object is altered between the two appends, so
// the second run keeps the font and size of the first.
QString BoldHTML(const QString& bold, const QString& plain)
{
    StyledText text;
    StyleRun run;
    run.mFont = u"Helvetica"_s;
    run.mSize = 13;
    run.mBold = true;
    run.mText = bold;
    text.AppendStyleRun(run);
    run.mBold = false;
    run.mText = plain;
    text.AppendStyleRun(run);
    return StyledTextExtensions::ToHTML(text, true);
}

class UberEditFieldTest : public FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        mField = AddField<UberEditField>();
        // The window is shown after the field has been added, so the field's opening is over
        // before a test attaches its spies.
        ShowWindow();
    }

    // Null until SetUp has run. googletest builds a new fixture object for each test, so no text,
    // selection or connection carries over from one test to the next.
    UberEditField* mField = nullptr;
};

// Each row starts from "alpha beta" with the caret at 3 and performs one user-level edit. The
// owner must hear of it exactly once, however many steps the edit takes inside the document:
// selecting and replacing, pasting two lines or loading several style runs still count as one
// change.
TEST_F(UberEditFieldTest, EachChangeNotifiesOnce)
{
    struct Case
    {
        const char* name;
        std::function<void(UberEditField*)> change;
        int spellingNotices; // style changes are no text changes
    };
    const Case cases[] = {
        {"typed character", [](UberEditField* f) { QTest::keyClick(f, Qt::Key_X); }, 1},
        {"backspace", [](UberEditField* f) { QTest::keyClick(f, Qt::Key_Backspace); }, 1},
        {"typed over a selection", [](UberEditField* f) { f->SetSelection(0, 5); QTest::keyClick(f, Qt::Key_X); }, 1},
        {"return", [](UberEditField* f) { QTest::keyClick(f, Qt::Key_Return); }, 1},
        {"paste of two lines", [](UberEditField* f) {
             // Two lines make the insertion cross a paragraph border, where a notice for each
             // paragraph would show as a count above 1.
             QGuiApplication::clipboard()->setText(u"one\ntwo"_s);
             f->_EditPaste_Action();
         }, 1},
        {"paste and match style of two lines", [](UberEditField* f) {
             QGuiApplication::clipboard()->setText(u"one\ntwo"_s);
             f->_EditPasteMatchStyle_Action();
         }, 1},
        {"SetText of HTML", [](UberEditField* f) { f->SetText(BoldHTML(u"new"_s, u" text"_s), true, true); }, 1},
        {"SetSelText", [](UberEditField* f) { f->SetSelection(0, 5); f->SetSelText(u"omega"_s); }, 1},
        {"bold selection", [](UberEditField* f) { f->SetSelection(0, 5); f->SetSelBold(true); }, 0},
        {"size at the caret", [](UberEditField* f) { f->SetSelSize(24); }, 0},
        {"style run", [](UberEditField* f) { f->SetSelection(2, 6); f->SetSelStyle(f->GetEditStyle()); }, 0},
        {"alignment", [](UberEditField* f) { f->SetSelAlignment(2); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading is silent for the owner but does reach the spelling check, so the spelling count
        // has to be set back to zero after this call and before the change under test.
        mField->SetTextNoTextChange(BoldHTML(u"alpha"_s, u" beta"_s), true, true);
        // A length of 0 makes this a bare caret, after "alp". It gives Backspace a letter to
        // delete and leaves the size row with nothing selected; rows that need a selection make
        // their own.
        mField->SetSelection(3, 0);
        mWindow->mSpellingNotices = 0;
        QSignalSpy notices(mField, &UberEditField::NotifyStateChanged);
        c.change(mField);
        EXPECT_EQ(notices.count(), 1);
        EXPECT_EQ(mWindow->mSpellingNotices, c.spellingNotices);
    }
}

// Separates the two receivers of a change: the owner's signal stays quiet during a load, while the
// window's spelling check is told of each load, hence 0 and 2 after two calls.
TEST_F(UberEditFieldTest, RefreshingIsSilentButTheSpellingCheckIsTold)
{
    QSignalSpy notices(mField, &UberEditField::NotifyStateChanged);
    mField->SetTextNoTextChange(BoldHTML(u"alpha"_s, u" beta"_s), true, true);
    mField->SetTextNoTextChange(u"plain"_s, false, false);
    EXPECT_EQ(notices.count(), 0);
    EXPECT_EQ(mWindow->mSpellingNotices, 2);
    EXPECT_EQ(mField->GetText(false, false), u"plain"_s);

    // While the window's editor area is being refreshed, typing into it is muted as well.
    EventSuppressor& suppressor = *App().mEventSuppressor;
    // The suppression is placed on an enclosing widget, not on the field, so it has to reach the
    // fields inside. It must be paired with Unsuppress, because the suppressor belongs to the
    // application and an entry left behind would go on muting.
    suppressor.Suppress(mWindow->centralWidget());
    QTest::keyClicks(mField, u"ab"_s);
    mField->SetSelBold(true);
    suppressor.Unsuppress(mWindow->centralWidget());
    EXPECT_EQ(notices.count(), 0);
    QTest::keyClick(mField, Qt::Key_C);
    // One, not four: the two typed letters and the bold change made under suppression are dropped,
    // not saved up and sent once it ends.
    EXPECT_EQ(notices.count(), 1);
}

// While an owner handles NotifyStateChanged, the previous selection is still the one from before
// the edit and SelStart and SelLength already describe the result. A handler can work out from the
// two what was replaced.
TEST_F(UberEditFieldTest, AChangeReadsTheSelectionFromBeforeIt)
{
    QList<QList<int>> seen; // previous start and length, start and length now
    QObject::connect(mField, &UberEditField::NotifyStateChanged, mField, [this, &seen] {
        seen.append({mField->GetPreviousSelStart(), mField->GetPreviousSelLength(), mField->SelStart(), mField->SelLength()});
    });
    QTest::keyClicks(mField, u"ab"_s);
    mField->SetSelection(0, 2);
    QTest::keyClick(mField, Qt::Key_Z);
    // Typing a moves the caret from 0 to 1 and b from 1 to 2. Then both letters are selected, and
    // z replaces them: the previous selection is 0 with length 2, and the caret now stands at 1.
    // SetSelection adds no row of its own, since it changes no text.
    const QList<QList<int>> expected = {{0, 0, 1, 0}, {1, 0, 2, 0}, {0, 2, 1, 0}};
    EXPECT_EQ(seen, expected);
}

// Text on the clipboard is pasted without asking the owner. Without text the field raises
// HandlePaste, and the flag that the owner sets becomes the result of the command.
TEST_F(UberEditFieldTest, PasteLeavesTextToTheTextAreaAndAsksTheOwnerOtherwise)
{
    mField->SetTextNoTextChange(u"ab"_s, false, false);
    mField->SetSelection(1, 0);
    int handlePastes = 0;
    bool ownerAnswer = false;
    QObject::connect(mField, &UberEditField::HandlePaste, mField, [&](bool* handled) {
        ++handlePastes;
        *handled = ownerAnswer;
    });

    QGuiApplication::clipboard()->setText(u"XY"_s);
    // False does not mean that nothing was pasted, as the next check shows; it lets the router
    // pass the command on. The match-style command returns true for the same clipboard.
    EXPECT_FALSE(mField->_EditPaste_Action());
    EXPECT_EQ(mField->GetText(false, false), u"aXYb"_s);
    EXPECT_TRUE(mField->_EditPasteMatchStyle_Action());
    // The first paste left the caret at 3, behind its XY, so the second XY lands between there and
    // b.
    EXPECT_EQ(mField->GetText(false, false), u"aXYXYb"_s);
    EXPECT_EQ(handlePastes, 0);

    // A picture and no text: both commands answer what the owner answers; nothing is pasted.
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    for (bool answer : {false, true}) {
        ownerAnswer = answer;
        EXPECT_EQ(mField->_EditPaste_Action(), answer);
        EXPECT_EQ(mField->_EditPasteMatchStyle_Action(), answer);
    }
    // Two commands for each of the two answers make 2 x 2 = 4 questions; the text pastes before
    // them asked none.
    EXPECT_EQ(handlePastes, 4);
    EXPECT_EQ(mField->GetText(false, false), u"aXYXYb"_s);
    // The null signal target and method act as wildcards and remove the lambda. With nobody
    // connected, no one can set the flag, and the command answers false.
    QObject::disconnect(mField, &UberEditField::HandlePaste, nullptr, nullptr);
    EXPECT_FALSE(mField->_EditPaste_Action()) << "no owner takes it";
}

TEST_F(UberEditFieldTest, PasteAndMatchStyleTakesTheStyleAtTheCaret)
{
    mField->SetTextNoTextChange(BoldHTML(u"bold"_s, u" plain"_s), true, true);
    mField->SetSelection(2, 0);
    QGuiApplication::clipboard()->setText(u"in"_s);
    ASSERT_TRUE(mField->_EditPasteMatchStyle_Action());
    mField->SetSelection(0, 6);
    EXPECT_EQ(mField->SelText(), u"boinld"_s);
    // The range covers "bo", the pasted "in" and "ld". Bold is reported only when the whole
    // selection has it, so a plain "in" would make this false.
    EXPECT_TRUE(mField->GetSelStyle().mBold);
}

TEST_F(UberEditFieldTest, ThePasteCommandsReachTheFocusedField)
{
    // The router gets only a command name, so the focused field is its target. Dispatching before
    // the focus has arrived could miss the field.
    mField->setFocus();
    ASSERT_TRUE(WaitForFocus(mField));
    QGuiApplication::clipboard()->setText(u"routed"_s);
    EXPECT_FALSE(MenuRouter::Instance().Dispatch(u"EditPaste"_s)) << "the field pastes and passes it on";
    // Once, not twice: passing the command on after the field has pasted must not bring the text
    // in again.
    EXPECT_EQ(mField->GetText(false, false), u"routed"_s);
    EXPECT_TRUE(MenuRouter::Instance().Dispatch(u"EditPasteMatchStyle"_s));
    EXPECT_EQ(mField->GetText(false, false), u"routedrouted"_s);
}

TEST_F(UberEditFieldTest, CutAndCopyAreInTheEditMenuWhileTextIsSelectedAndSelectAllAlways)
{
    mField->SetText(u"one two"_s, false, false);
    mField->setFocus();
    ASSERT_TRUE(WaitForFocus(mField));
    // Updates the menus before each reading, because the selection has just changed and the item
    // would otherwise show the state of an earlier update.
    auto enabled = [](const QString& item) {
        MenuRouter::Instance().UpdateMenus();
        return MainMenuBar().Item(item)->isEnabled();
    };
    // Position 7 is the end of "one two", with nothing selected. Cut and copy have nothing to work
    // on there, while select all does.
    mField->SetSelection(7, 0);
    EXPECT_FALSE(enabled(u"EditCut"_s));
    EXPECT_FALSE(enabled(u"EditCopy"_s));
    EXPECT_TRUE(enabled(u"EditSelectAll"_s));
    EXPECT_TRUE(MenuRouter::Instance().Dispatch(u"EditSelectAll"_s));
    EXPECT_EQ(mField->SelLength(), 7);

    mField->SetSelection(4, 3);
    EXPECT_TRUE(enabled(u"EditCut"_s));
    EXPECT_TRUE(enabled(u"EditCopy"_s));
    EXPECT_TRUE(MenuRouter::Instance().Dispatch(u"EditCopy"_s));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"two"_s);
    // Removes the "two" that EditCopy left behind; otherwise the clipboard check after EditCut
    // would pass even if cutting wrote nothing.
    QGuiApplication::clipboard()->clear();
    QSignalSpy changes(mField, &UberEditField::NotifyStateChanged);
    EXPECT_TRUE(MenuRouter::Instance().Dispatch(u"EditCut"_s));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"two"_s);
    EXPECT_EQ(mField->GetText(false, false), u"one "_s);
    EXPECT_EQ(changes.count(), 1);
}

// Styles travel between fields in a clipboard format of the application's own. Offered only
// text/html and plain text, the field takes the plain text, so tables, images and tags from
// elsewhere stay out.
TEST_F(UberEditFieldTest, CopiedStylesPasteBackButForeignHtmlPastesAsText)
{
    auto* other = AddField<UberEditField>();
    mField->SetTextNoTextChange(BoldHTML(u"bold"_s, u" plain"_s), true, true);
    mField->selectAll();
    mField->copy();
    other->paste();
    EXPECT_EQ(other->GetText(true, true), mField->GetText(true, true));

    // HTML from elsewhere is not read: its text comes in, in the style at the caret.
    other->SetTextNoTextChange(u""_s, false, false);
    auto* foreign = new QMimeData;
    foreign->setHtml(u"<table><tr><td><b>cell</b></td></tr></table><img src='x.png'>"_s);
    foreign->setText(u"cell"_s);
    // The clipboard takes ownership of the QMimeData, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(foreign);
    other->paste();
    EXPECT_EQ(other->GetText(false, false), u"cell"_s);
    other->selectAll();
    // Not bold shows that the b tag of the foreign HTML played no part in the result.
    EXPECT_FALSE(other->GetSelStyle().mBold);
}

// Pasted text is outside text: the characters that no document can hold (controls, U+FFFE,
// U+FFFF) stay out of the field, whichever way it comes in; line ends stay.
TEST_F(UberEditFieldTest, PastedTextLeavesOutCharactersThatNoDocumentCanHold)
{
    // The space after \x01 also ends the escape: a hex escape takes in every hex digit that
    // follows, so with b right behind it, it would read as \x01b. Of these ten characters five are
    // to be dropped, which leaves a, space, b, line end and c.
    const QString plain = u"a\x01 b\x07\uFFFE\nc\x1b\uFFFF"_s;
    const QString kept = u"a b\nc"_s;
    // Three ways in: the paste command, paste and match style, and the widget's own paste() with
    // styled data. Each has to end with the same filtered text.
    const std::function<void()> pastes[] = {
        [&] {
            QGuiApplication::clipboard()->setText(plain);
            mField->_EditPaste_Action();
        },
        [&] {
            QGuiApplication::clipboard()->setText(plain);
            mField->_EditPasteMatchStyle_Action();
        },
        [&] {
            auto* styled = new QMimeData;
            // The unwanted characters are spread over both runs and also stand right at the style
            // border, so filtering one run alone would not be enough.
            styled->setData(u"application/x-veltrane-html"_s, BoldHTML(u"a\x01 b\uFFFF"_s, u"\x07\nc\uFFFE\x1b"_s).toUtf8());
            styled->setText(plain);
            QGuiApplication::clipboard()->setMimeData(styled);
            mField->paste();
        },
    };
    for (const auto& paste : pastes) {
        // Empties the field before each way in, so that text from the one before cannot mix with
        // the result.
        mField->SetTextNoTextChange(QString(), false, false);
        paste();
        EXPECT_EQ(mField->GetText(false, false), kept);
    }
}

// GetText's first argument asks for HTML, its second for sizes in points instead of relative ones.
// The test follows one field through styled text, typed text, quiz defaults and finally the
// unstyled mode.
TEST_F(UberEditFieldTest, TextInAndOut)
{
    // Styled: HTML with sizes in points or relative sizes; what goes in comes out.
    const QString html = BoldHTML(u"big"_s, u" words"_s).replace(u"size='13'"_s, u"size='18'"_s);
    mField->SetText(html, true, true);
    EXPECT_EQ(mField->GetText(true, true), html);
    EXPECT_EQ(mField->GetText(true, false), StyledTextExtensions::ToHTMLWithRelativeOrAbsoluteSize(html, false));
    EXPECT_EQ(mField->GetText(false, true), u"big words"_s);

    // A quiz that names no default font leaves the field's: typed text names a font and reads
    // back as it was written.
    mField->SetText(QString(), true, true);
    QTest::keyClicks(mField, u"typed"_s);
    const QString typed = mField->GetText(true, true);
    // With no default font in the quiz, the typed text must carry the field's own family, or
    // reading it back and loading it again could not give the same HTML.
    EXPECT_TRUE(typed.contains(u"face='"_s + mField->font().family() + u"'"_s)) << typed.toStdString();
    mField->SetText(typed, true, true);
    EXPECT_EQ(mField->GetText(true, true), typed);

    // Text outside font tags takes the quiz's default font and size.
    mWindow->mQuiz->mQuizSettings->Set(u"DefaultTextFont"_s, false, u"Times"_s);
    mWindow->mQuiz->mQuizSettings->Set(u"DefaultTextSize"_s, false, 18);
    // "bare" stands in no font tag, so Times and 18 can come only from the quiz settings, which
    // are in place before the text is loaded.
    mField->SetText(u"bare"_s, true, true);
    mField->SetSelection(0, 4);
    EXPECT_EQ(mField->GetSelStyle().mFont, u"Times"_s);
    EXPECT_EQ(mField->GetSelStyle().mSize, 18);

    // Unstyled: plain text both ways; HTML given to it loses its tags, breaks become lines.
    mField->setAcceptRichText(false);
    mField->SetText(u"one<br />two &amp; <b>three</b>"_s, true, true);
    // The br becomes a line end, &amp; becomes one ampersand and the b tags vanish while their
    // content stays, which makes two lines.
    EXPECT_EQ(mField->GetText(true, true), u"one\ntwo & three"_s);
    EXPECT_EQ(mField->GetText(true, false), u"one\ntwo & three"_s);
    EXPECT_EQ(mField->LineCount(), 2);
}

// A paragraph above the limit is held back: the field shows a notice, turns read-only and keeps
// the given text aside, so that reading it returns the original and not the notice.
TEST_F(UberEditFieldTest, ATextTooLongToShowIsKeptAsGiven)
{
    // One character past the limit, the shortest paragraph that is held back.
    const QString paragraph(UberEditField::kLongestShownParagraph + 1, u'a');
    struct Case { const char* name; QString text; bool isHTML; bool shown; };
    // The limit applies to a paragraph, not to the whole text. The last row holds about 600,000
    // characters, but its 300 line ends keep a paragraph to about 2000, so it is shown and can be
    // edited.
    const Case cases[] = {
        {"one long paragraph", BoldHTML(u"x"_s, paragraph), true, false},
        {"long plain text", paragraph, false, false},
        {"long in paragraphs", BoldHTML(paragraph.left(1000) + u"\n"_s, paragraph.left(1000)).repeated(300), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mField->SetText(c.text, c.isHTML, true);
        // Keeping a text aside and being read-only go together: an edit would change the notice
        // while the kept text stayed as it was.
        EXPECT_EQ(mField->IsKeepingUnshownText(), !c.shown);
        EXPECT_EQ(mField->isReadOnly(), !c.shown);
        if (c.shown)
            continue;
        EXPECT_TRUE(mField->toPlainText().contains(u"too long"_s));
        // Typing and restyling change neither the notice nor the text the field gives back,
        // and tell the owner of no change.
        const QString notice = mField->toHtml();
        QSignalSpy changes(mField, &UberEditField::NotifyStateChanged);
        mField->setFocus();
        QTest::keyClicks(mField, u"zz"_s);
        mField->selectAll();
        // In Qt, read-only stops the user's typing but not changes made through code, so these
        // setters have to be refused separately from the keys above.
        mField->SetSelBold(true);
        mField->SetSelAlignment(3);
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(mField->toHtml(), notice);
        EXPECT_EQ(mField->GetText(c.isHTML, true), c.text);
        // The kept text can still be asked for as plain text; kept HTML is converted for that,
        // while kept plain text comes back as it is.
        EXPECT_EQ(mField->GetText(false, true),
                  c.isHTML ? StyledTextExtensions::HTMLToPlainText(c.text) : c.text);
    }
    // The next text is shown and edited again.
    mField->SetText(u"short"_s, false, true);
    EXPECT_FALSE(mField->IsKeepingUnshownText());
    EXPECT_FALSE(mField->isReadOnly());
    // Puts the caret behind "short", so that typing er makes "shorter".
    QTest::keyClick(mField, Qt::Key_End);
    QTest::keyClicks(mField, u"er"_s);
    EXPECT_EQ(mField->GetText(false, true), u"shorter"_s);
}

// Alternates changes with readings of the HTML, so that HTML remembered from before a change would
// be noticed. Font, style and text changes each have to show in the next reading.
TEST_F(UberEditFieldTest, TheHtmlFollowsEveryChange)
{
    mField->SetTextNoTextChange(u"abc"_s, false, false);
    const QString before = mField->GetText(true, true);
    // Reading is no change: a second call with nothing done in between gives the same HTML.
    EXPECT_EQ(mField->GetText(true, true), before);

    // Text without a font of its own is in the field's font.
    QFont courier = mField->font();
    courier.setFamily(u"Courier"_s);
    QSignalSpy notices(mField, &UberEditField::NotifyStateChanged);
    mField->setFont(courier);
    EXPECT_EQ(notices.count(), 0) << "the field's font is no change of its text";
    EXPECT_TRUE(mField->GetText(true, true).contains(u"face='Courier'"_s)) << mField->GetText(true, true).toStdString();
    mField->SetSelection(0, 1);
    mField->SetSelItalic(true);
    EXPECT_TRUE(mField->GetText(true, true).contains(u"<i>a</i>"_s)) << mField->GetText(true, true).toStdString();
    // The italic a is still selected, so the typed z replaces it and takes over its italic.
    QTest::keyClick(mField, Qt::Key_Z);
    EXPECT_EQ(mField->GetText(false, false), u"zbc"_s);
    EXPECT_TRUE(mField->GetText(true, true).contains(u"<i>z</i>"_s)) << mField->GetText(true, true).toStdString();
    EXPECT_NE(mField->GetText(true, false), mField->GetText(true, true)) << "relative sizes";
}

// A line here is what lies between line ends, not a row on the screen.
TEST_F(UberEditFieldTest, LineMeasures)
{
    mField->SetTextNoTextChange(u"first\nsecond line\nthird"_s, false, false);
    QFont twelve = mField->font();
    twelve.setPointSize(12);
    mField->setFont(twelve);
    EXPECT_EQ(mField->LineCount(), 3);
    EXPECT_EQ(mField->LineText(1), u"first"_s);
    EXPECT_EQ(mField->LineText(2), u"second line"_s);
    // Lines count from 1, so 0 and, in a text of three lines, 4 are out of range and give an empty
    // string.
    EXPECT_EQ(mField->LineText(0), QString());
    EXPECT_EQ(mField->LineText(4), QString());
    // The expected heights fit lines times point size times 2.5: 3 x 12 x 2.5 = 90.
    EXPECT_EQ(mField->DrawHeight(), 90);
    // A wrapped line stays one line; half pixels round up.
    mField->SetTextNoTextChange(QString(400, u'w'), false, false);
    twelve.setPointSize(13);
    mField->setFont(twelve);
    EXPECT_EQ(mField->LineCount(), 1);
    // One line at 13 points gives 1 x 13 x 2.5 = 32.5, which is rounded up to 33.
    EXPECT_EQ(mField->DrawHeight(), 33);
}

TEST_F(UberEditFieldTest, ShowWordContextShowsTheTabPageAndSelectsTheWord)
{
    auto* tabs = new QTabWidget;
    mLayout->addWidget(tabs);
    tabs->addTab(new QWidget, u"first"_s);
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* field = new UberEditField;
    pageLayout->addWidget(field);
    tabs->addTab(page, u"second"_s);
    // The field begins on the hidden page, so ShowWordContext itself has to bring the second tab
    // forward before the field can be seen and hold the focus.
    tabs->setCurrentIndex(0);

    field->SetTextNoTextChange(u"the cat sat"_s, false, false);
    // "cat" begins at 4 and has three letters. Counted from 1, position 8 is the one just past the
    // word, so the start is 8 - 3 - 1 = 4.
    field->ShowWordContext(u"cat"_s, 8);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(field->SelStart(), 4);
    EXPECT_EQ(field->SelLength(), 3);
    EXPECT_EQ(field->SelText(), u"cat"_s);
    EXPECT_TRUE(WaitForFocus(field));
}

// For each event, the listeners are called in the order they were added, and the signal to the
// owner follows after the last of them.
TEST_F(UberEditFieldTest, ListenersAreToldInOrderBeforeTheOwner)
{
    auto* other = AddField<UberEditField>();
    QStringList log;
    LoggingListener first(u"first"_s, &log);
    LoggingListener second(u"second"_s, &log);
    mField->AddListener(&first);
    mField->AddListener(&second);
    // Added a second time on purpose: the list keeps duplicates, so this listener is called twice
    // for each event, once at each of its places.
    mField->AddListener(&first);
    QObject::connect(mField, &UberEditField::GotFocus, mField, [&log] { log.append(u"owner:got"_s); });
    QObject::connect(mField, &UberEditField::LostFocus, mField, [&log] { log.append(u"owner:lost"_s); });
    QObject::connect(mField, &UberEditField::SelChange, mField, [&log] { log.append(u"owner:sel"_s); });

    other->setFocus();
    ASSERT_TRUE(WaitForFocus(other));
    // Moving to the other field first makes sure that mField lacks the focus; clearing the log
    // here leaves only the events of the steps that follow.
    log.clear();
    mField->setFocus();
    ASSERT_TRUE(WaitForFocus(mField));
    // The typed letter moves the caret, which gives exactly one round of selection events between
    // the focus events.
    QTest::keyClick(mField, Qt::Key_A);
    other->setFocus();
    ASSERT_TRUE(WaitForFocus(other));
    EXPECT_EQ(log, QStringList({u"first:got"_s, u"second:got"_s, u"first:got"_s, u"owner:got"_s,
                                u"first:sel"_s, u"second:sel"_s, u"first:sel"_s, u"owner:sel"_s,
                                u"first:lost"_s, u"second:lost"_s, u"first:lost"_s, u"owner:lost"_s}));

    // Removing takes out the first entry only.
    log.clear();
    mField->RemoveListener(&first);
    // The list was first, second, first. Without its first entry it is second, first, and the
    // owner still comes last.
    mField->SetSelection(0, 1);
    EXPECT_EQ(log, QStringList({u"second:sel"_s, u"first:sel"_s, u"owner:sel"_s}));
}

// KeyDown and MouseDown are offered to the owner before the field acts on them. Setting the flag
// claims the event, and the field then leaves its text and caret alone.
TEST_F(UberEditFieldTest, TheOwnerSeesKeysAndPressesFirst)
{
    QStringList keys;
    QObject::connect(mField, &UberEditField::KeyDown, mField, [&keys](const QString& key, bool* handled) {
        keys.append(key);
        *handled = key == u"x"_s;
    });
    int presses = 0;
    QObject::connect(mField, &UberEditField::MouseDown, mField, [&presses](int, int, bool* handled) {
        ++presses;
        *handled = true;
    });
    QTest::keyClicks(mField, u"axbc"_s);
    // The text is now "abc" with the caret at 3, as x was claimed. Left moves to 2, Delete removes
    // c and Backspace removes b, which leaves "a".
    QTest::keyClick(mField, Qt::Key_Left);
    QTest::keyClick(mField, Qt::Key_Delete);
    QTest::keyClick(mField, Qt::Key_Backspace);
    QTest::keyClick(mField, Qt::Key_A, Qt::ControlModifier); // a command key: not the owner's
    // Keys without a printable character arrive as control characters: 28 for Left, 127 for Delete
    // and 8 for Backspace. Owners that compare keys depend on these codes.
    EXPECT_EQ(keys, QStringList({u"a"_s, u"x"_s, u"b"_s, u"c"_s, QString(QChar(28)), QString(QChar(127)), QString(QChar(8))}));
    EXPECT_EQ(mField->GetText(false, false), u"a"_s) << "x was the owner's; the rest went to the text";

    // A press the owner takes does not move the caret.
    mField->SetSelection(1, 0);
    // The click goes to the viewport, the widget that receives mouse events in a Qt scroll area.
    // At (2, 2), before the only letter, an unclaimed press would move the caret from 1 to 0.
    QTest::mouseClick(mField->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(mField->SelStart(), 1);
}

TEST_F(UberEditFieldTest, OpensOnceWhenFirstShown)
{
    auto* late = new UberEditField;
    QSignalSpy opens(late, &UberEditField::Open);
    mLayout->addWidget(late);
    // The window is already visible, and its layout would show a newly added widget by itself.
    // Hiding it explicitly makes the show below its first.
    late->hide();
    EXPECT_EQ(opens.count(), 0);
    late->show();
    late->hide();
    late->show();
    // The second show after hiding must not raise Open again, so that what an owner sets up in it
    // is not repeated.
    EXPECT_EQ(opens.count(), 1);
    // Opened in the window, the field reaches it: the refresh tells its spelling check.
    mWindow->mSpellingNotices = 0;
    late->SetTextNoTextChange(u"x"_s, false, false);
    EXPECT_EQ(mWindow->mSpellingNotices, 1);

    // A field that is a window of its own opens without a document window and without an
    // assertion box; its keys and focus changes need none.
    UberEditField alone;
    alone.show();
    QTest::keyClicks(&alone, u"ok"_s);
    QTest::keyClick(&alone, Qt::Key_Left);
    EXPECT_EQ(alone.GetText(false, false), u"ok"_s);
    EXPECT_TRUE(MessagesShown().isEmpty());
}

} // namespace
