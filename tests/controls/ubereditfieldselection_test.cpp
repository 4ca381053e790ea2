/*
 * Checks how UberEditField selects text and how it reads, sets and compares the style of a
 * selection. Text is composed from StyleRun values, turned into HTML and loaded silently; the test
 * then moves the selection, acts on it and reads the style back with GetSelStyle. Both setters and
 * readers work on whatever is selected at that moment, so the selection must be moved before other
 * text can be examined. Tables whose rows change the text load it again for each row, and spies
 * are attached after loading.
 */
#include "controls/ubereditfield.h"

#include "app/app.h"
#include "foundation/eventsuppressor.h"
#include "markup/styledtext.h"
#include "markup/styledtextextensions.h"
#include "model/clozeblankfield.h"
#include "tests/controls/fieldfixture.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Font and size are fixed, so runs made here differ only in weight unless a test alters the copy
// it gets back.
StyleRun MakeRun(const QString& text, bool bold = false)
{
    StyleRun run;
    run.mText = text;
    run.mFont = u"Helvetica"_s;
    run.mSize = 13;
    run.mBold = bold;
    return run;
}

// Runs are joined in the order given, so positions are sums of text lengths: after "a " the run
// "dog" begins at 2, and " ran" at 5.
QString HTMLOf(std::initializer_list<StyleRun> runs)
{
    StyledText text;
    for (const StyleRun& run : runs)
        text.AppendStyleRun(run);
    return StyledTextExtensions::ToHTML(text, true);
}

// Puts a new field into a shown window for each test, so that key clicks have a visible target and
// selection history starts empty.
class SelectionTest : public FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        mField = AddField<UberEditField>();
        ShowWindow();
    }

    UberEditField* mField = nullptr;
};

// A word is taken only when the caret has a word character on both sides. Letters, accented ones
// included, and digits belong to words; apostrophes, hyphens, spaces and line ends divide them. In
// "don't", caret 1 therefore gives "don", while caret 4, between the apostrophe and t, gives
// nothing.
TEST_F(SelectionTest, SelectCurrentWord)
{
    struct Case
    {
        const char* name;
        QString text;
        int caret;
        int start; // the selection afterwards; the caret alone when nothing is selected
        int length;
    };
    const Case cases[] = {
        {"inside a five-letter word", u"say hello now"_s, 6, 4, 5},
        {"after the word's last letter", u"say hello now"_s, 9, 9, 0},
        {"before the word's first letter", u"say hello now"_s, 4, 4, 0},
        {"between two spaces", u"say  now"_s, 4, 4, 0},
        {"in a contraction, before the apostrophe", u"don't stop"_s, 1, 0, 3},
        {"in a contraction, after the apostrophe", u"don't stop"_s, 4, 4, 0},
        {"in a hyphenated word", u"well-known fact"_s, 7, 5, 5},
        {"letters followed by digits", u"go abc123 now"_s, 4, 3, 6},
        {"in the first word of the text", u"first word"_s, 2, 0, 5},
        {"in the last word of the text", u"last word"_s, 7, 5, 4},
        {"accented letters are word characters", u"un café noir"_s, 4, 3, 4},
        {"across a line end", u"one\ntwo"_s, 3, 3, 0},
        {"in an empty text", QString(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mField->SetTextNoTextChange(c.text, false, false);
        mField->SetSelection(c.caret, 0);
        mField->SelectCurrentWord();
        // When no word is found, the start must still equal the caret and the length be 0: a
        // failed attempt leaves the caret in place.
        EXPECT_EQ(mField->SelStart(), c.start);
        EXPECT_EQ(mField->SelLength(), c.length);
    }
    // The selection's length plays no part: the word around its start is taken.
    mField->SetTextNoTextChange(u"alpha beta"_s, false, false);
    // This selection is "pha be" and touches both words. Only its start counts, and position 2
    // lies in "alpha".
    mField->SetSelection(2, 6);
    mField->SelectCurrentWord();
    EXPECT_EQ(mField->SelText(), u"alpha"_s);
}

// Goes through all 128 codes, so that a shifted range border cannot go unnoticed, and then through
// characters outside ASCII.
TEST_F(SelectionTest, CharacterClassesOverAllOfAscii)
{
    for (int code = 0; code < 128; ++code) {
        SCOPED_TRACE(code);
        // Built from a QChar, so code 0 gives a string of one character and not an empty one.
        const QString c{QChar(char16_t(code))};
        // The four ranges are the gaps around digits and letters: up to 47 before 0, 58 to 64
        // between 9 and A, 91 to 96 between Z and a, and 123 to 126 after z. Space (32) and the
        // control character 127 stay outside.
        const bool punctuation =
            (code >= 33 && code <= 47) || (code >= 58 && code <= 64) || (code >= 91 && code <= 96) || (code >= 123 && code <= 126);
        // Space, tab, line feed and carriage return count; vertical tab (11) and form feed (12) do
        // not.
        const bool whiteSpace = code == 32 || code == 9 || code == 10 || code == 13;
        EXPECT_EQ(UberEditField::IsCharPunctuation(c), punctuation);
        EXPECT_EQ(UberEditField::IsCharWhiteSpace(c), whiteSpace);
    }
    // Both tests know ASCII only: the long dash and the curly apostrophe are no punctuation to
    // them, and the no-break space is no white space. An empty string is neither.
    for (const QString& c : {u"é"_s, u"\u2014"_s, u"\u00a0"_s, u"\u2019"_s, QString()}) {
        SCOPED_TRACE(c.toStdString());
        EXPECT_FALSE(UberEditField::IsCharPunctuation(c));
        EXPECT_FALSE(UberEditField::IsCharWhiteSpace(c));
    }
}

// Takes each setter through three situations: a selected word, a bare caret and a suppressed
// field. The same predicate checks the outcome in each, so a new setter needs only one more row.
TEST_F(SelectionTest, EachStyleSetterSetsItsAttributeAndNotifiesOnce)
{
    struct Case
    {
        const char* name;
        std::function<void(UberEditField*)> set;
        std::function<bool(const StyleRun&)> holds;
    };
    const Case cases[] = {
        {"bold", [](UberEditField* f) { f->SetSelBold(true); }, [](const StyleRun& r) { return r.mBold; }},
        {"italic", [](UberEditField* f) { f->SetSelItalic(true); }, [](const StyleRun& r) { return r.mItalic; }},
        {"underline", [](UberEditField* f) { f->SetSelUnderline(true); }, [](const StyleRun& r) { return r.mUnderline; }},
        {"size", [](UberEditField* f) { f->SetSelSize(24); }, [](const StyleRun& r) { return r.mSize == 24; }},
        {"colour", [](UberEditField* f) { f->SetSelColor(Qt::red); },
         [](const StyleRun& r) { return r.mTextColor.rgb() == QColor(Qt::red).rgb(); }},
        {"font", [](UberEditField* f) { f->SetSelFont(u"Courier"_s); }, [](const StyleRun& r) { return r.mFont == u"Courier"_s; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mField->SetTextNoTextChange(HTMLOf({MakeRun(u"one two three"_s)}), true, true);
        mField->SetSelection(4, 3);
        QSignalSpy notices(mField, &UberEditField::NotifyStateChanged);
        c.set(mField);
        EXPECT_EQ(notices.count(), 1);
        EXPECT_TRUE(c.holds(mField->GetSelStyle()));
        // "one" lies outside the styled word, so the predicate must fail here; that also shows it
        // does not hold for the text as loaded.
        mField->SetSelection(0, 3);
        EXPECT_FALSE(c.holds(mField->GetSelStyle())) << "the text outside the selection keeps its style";

        // On an empty selection the setter styles the next typed text.
        mField->SetSelection(13, 0);
        // Position 13 is the end of "one two three", so there is no text to restyle. The setter
        // still notifies, and the z typed next brings another notice.
        c.set(mField);
        QTest::keyClick(mField, Qt::Key_Z);
        mField->SetSelection(13, 1);
        EXPECT_TRUE(c.holds(mField->GetSelStyle()));

        // Muted by a refresh, the setter still styles but tells nobody.
        mField->SetSelection(0, 3);
        // Here the field itself is suppressed. The call must be undone before the next row, whose
        // setter is expected to notify again.
        App().mEventSuppressor->Suppress(mField);
        c.set(mField);
        App().mEventSuppressor->Unsuppress(mField);
        EXPECT_TRUE(c.holds(mField->GetSelStyle()));
        EXPECT_EQ(notices.count(), 3) << "the two setters and the typed letter";
    }
}

// Going back to plain clears bold, italic, underline and colour in one step, with one notice for
// all of them, but leaves the chosen font and size alone.
TEST_F(SelectionTest, SetSelPlainKeepsFontAndSize)
{
    mField->SetTextNoTextChange(HTMLOf({MakeRun(u"plain "_s), MakeRun(u"loud"_s)}), true, true);
    // "plain " has six characters, so this selects "loud".
    mField->SetSelection(6, 4);
    mField->SetSelBold(true);
    mField->SetSelItalic(true);
    mField->SetSelColor(Qt::red);
    mField->SetSelSize(18);
    mField->SetSelFont(u"Times"_s);
    QSignalSpy notices(mField, &UberEditField::NotifyStateChanged);
    mField->SetSelPlain();
    EXPECT_EQ(notices.count(), 1);
    const StyleRun style = mField->GetSelStyle();
    EXPECT_FALSE(style.mBold);
    EXPECT_FALSE(style.mItalic);
    EXPECT_FALSE(style.mUnderline);
    // Comparing through rgb() looks at the red, green and blue values only and not at how the
    // QColor was specified, which its == operator would also compare.
    EXPECT_EQ(style.mTextColor.rgb(), QColor(0, 0, 0).rgb());
    EXPECT_EQ(style.mFont, u"Times"_s);
    EXPECT_EQ(style.mSize, 18);
}

TEST_F(SelectionTest, AMixedSelectionIsStyledOnlyWhereAllOfItIs)
{
    StyleRun big = MakeRun(u"Big"_s, true);
    big.mSize = 24;
    big.mFont = u"Times"_s;
    big.mUnderline = true;
    StyleRun small = MakeRun(u" small"_s);
    small.mUnderline = true;
    mField->SetTextNoTextChange(HTMLOf({big, small}), true, true);
    // Selects "ig sm", which crosses the border at 3: two bold characters and three plain ones,
    // all of them underlined.
    mField->SetSelection(1, 5);
    const StyleRun mixed = mField->GetSelStyle();
    EXPECT_FALSE(mixed.mBold);
    EXPECT_TRUE(mixed.mUnderline);
    EXPECT_EQ(mixed.mFont, u"Times"_s) << "font, size and colour are the first character's";
    EXPECT_EQ(mixed.mSize, 24);

    // Through the cloze blank seam: underline read and set.
    ClozeBlankField& blank = *mField;
    EXPECT_TRUE(blank.SelUnderline());
    blank.SetSelUnderline(false);
    EXPECT_FALSE(blank.SelUnderline());
}

// An empty font and a size of 0 leave those two out of the comparison. Bold, italic, underline and
// colour are compared even then, which the last row shows with no font but another colour.
TEST_F(SelectionTest, DoesSelHaveStyle)
{
    StyleRun selected = MakeRun(u"word"_s, true);
    selected.mFont = u"Times"_s;
    selected.mSize = 18;
    mField->SetTextNoTextChange(HTMLOf({selected}), true, true);
    mField->SetSelection(0, 4);

    struct Case { const char* name; std::function<void(StyleRun&)> change; bool has; };
    const Case cases[] = {
        {"the same style", [](StyleRun&) {}, true},
        {"no font and no size match any", [](StyleRun& r) { r.mFont.clear(); r.mSize = 0; }, true},
        {"a fractional size is whole points", [](StyleRun& r) { r.mSize = 18.2f; }, true},
        {"another font", [](StyleRun& r) { r.mFont = u"Courier"_s; }, false},
        {"another size", [](StyleRun& r) { r.mSize = 12; }, false},
        {"not bold", [](StyleRun& r) { r.mBold = false; }, false},
        {"italic", [](StyleRun& r) { r.mItalic = true; }, false},
        {"underlined", [](StyleRun& r) { r.mUnderline = true; }, false},
        {"another colour, whatever the font", [](StyleRun& r) { r.mFont.clear(); r.mTextColor = Qt::blue; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row changes its own copy of the selected style, so the rows do not depend on one
        // another. The field's text is only read here, which is why it is loaded just once.
        StyleRun run = selected;
        c.change(run);
        EXPECT_EQ(mField->DoesSelHaveStyle(run), c.has);
    }
}

// Replacement text takes the style of what it replaces, and the text on either side keeps its own.
TEST_F(SelectionTest, SetSelTextKeepsTheReplacedStyle)
{
    mField->SetTextNoTextChange(HTMLOf({MakeRun(u"a "_s), MakeRun(u"dog"_s, true), MakeRun(u" ran"_s)}), true, true);
    mField->SetSelection(2, 3);
    QSignalSpy notices(mField, &UberEditField::NotifyStateChanged);
    // Loading the text has already reached the spelling check, so the count starts again from zero
    // here.
    mWindow->mSpellingNotices = 0;
    mField->SetSelText(u"fox"_s);
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(mWindow->mSpellingNotices, 1);
    EXPECT_EQ(mField->GetText(false, false), u"a fox ran"_s);
    // The caret goes behind the new text: start 2 plus three letters is 5, with nothing left
    // selected.
    EXPECT_EQ(mField->SelStart(), 5);
    EXPECT_EQ(mField->SelLength(), 0);
    mField->SetSelection(2, 3);
    EXPECT_TRUE(mField->GetSelStyle().mBold);
    mField->SetSelection(6, 3);
    EXPECT_FALSE(mField->GetSelStyle().mBold);

    // An empty text deletes the selection and leaves the caret where it began.
    mField->SetSelection(2, 4);
    mField->SetSelText(QString());
    EXPECT_EQ(mField->GetText(false, false), u"a ran"_s);
    EXPECT_EQ(mField->SelStart(), 2);
    EXPECT_EQ(notices.count(), 2);
}

// The previous selection is the last one recorded. Outside an edit it equals the current
// selection, and during a change notice it is still the one from before the edit.
TEST_F(SelectionTest, PreviousSelectionHistory)
{
    mField->SetTextNoTextChange(u"some text to select in"_s, false, false);
    EXPECT_EQ(mField->GetPreviousSelStart(), 0);
    EXPECT_EQ(mField->GetPreviousSelLength(), 0);
    mField->SetSelection(1, 2);
    mField->SetSelection(5, 4);
    mField->SetSelection(10, 2);
    // After three selections it is the latest, 10 with length 2, and not the one before it at 5.
    EXPECT_EQ(mField->GetPreviousSelStart(), 10);
    EXPECT_EQ(mField->GetPreviousSelLength(), 2);

    // Asking for the selection in place records nothing new.
    mField->SetSelection(10, 2);
    EXPECT_EQ(mField->GetPreviousSelStart(), 10);
    // A selection made with the keys is recorded once it is complete.
    QTest::keyClick(mField, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(mField->GetPreviousSelStart(), 10);
    // Shift and Right extend the range by one character, from length 2 to 3, while the start stays
    // at 10.
    EXPECT_EQ(mField->GetPreviousSelLength(), 3);
}

// The selection takes on the style of the character before it. At position 0 there is none, so the
// character after it is used, and when the whole text is selected a default run stands in.
TEST_F(SelectionTest, RemoveUniqueSelStylingTakesTheNeighboursStyle)
{
    struct Case { const char* name; int start; int length; bool bold; };
    // "aB" + "c": only B is bold.
    const Case cases[] = {
        {"after the bold letter", 2, 1, true},
        {"at the start: the letter after it", 0, 1, true},
        {"the bold letter itself: the letter before", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mField->SetTextNoTextChange(HTMLOf({MakeRun(u"a"_s), MakeRun(u"B"_s, true), MakeRun(u"c"_s)}), true, true);
        mField->SetSelection(c.start, c.length);
        QSignalSpy notices(mField, &UberEditField::NotifyStateChanged);
        mField->RemoveUniqueSelStyling();
        EXPECT_EQ(notices.count(), 1);
        // Only the style may change: start and length must come out as they went in.
        EXPECT_EQ(mField->SelStart(), c.start);
        EXPECT_EQ(mField->SelLength(), c.length);
        EXPECT_EQ(mField->GetSelStyle().mBold, c.bold);
    }

    // At the start of a line, the neighbour is the end of the line above.
    mField->SetTextNoTextChange(HTMLOf({MakeRun(u"up"_s, true), MakeRun(u"\nlow"_s)}), true, true);
    // Selects "low". The line break before it belongs to the plain run, so bold can only come from
    // the p of "up" on the line above.
    mField->SetSelection(3, 3);
    mField->RemoveUniqueSelStyling();
    EXPECT_TRUE(mField->GetSelStyle().mBold);

    // The whole text: the default run, which names no font or size, so those stay.
    StyleRun loud = MakeRun(u"all of it"_s, true);
    loud.mFont = u"Times"_s;
    loud.mSize = 18;
    loud.mTextColor = Qt::red;
    mField->SetTextNoTextChange(HTMLOf({loud}), true, true);
    // All nine characters of "all of it" are selected, so there is no neighbour on either side to
    // take a style from.
    mField->SetSelection(0, 9);
    mField->RemoveUniqueSelStyling();
    const StyleRun style = mField->GetSelStyle();
    EXPECT_FALSE(style.mBold);
    EXPECT_EQ(style.mTextColor.rgb(), QColor(0, 0, 0).rgb());
    EXPECT_EQ(style.mFont, u"Times"_s);
    EXPECT_EQ(style.mSize, 18);
}

TEST_F(SelectionTest, StyleRunsOfTheField)
{
    UberStyleRun run(u"text"_s);
    run.mFont = u"Times"_s;
    run.mSize = 14;
    run.mBold = true;
    run.mUnderline = true;
    run.mTextColor = Qt::blue;
    // A clone carries the style without the text, so it can be filled with other text in the same
    // style.
    const UberStyleRun clone = run.Clone();
    EXPECT_TRUE(clone.HasSameStyle(run));
    EXPECT_TRUE(clone.mText.isEmpty());

    // The field-wide style is the field's, not the selection's.
    mField->SetTextNoTextChange(HTMLOf({MakeRun(u"bold"_s, true)}), true, true);
    // Everything selected is bold, so a field style read from the selection would report bold and
    // fail the check below.
    mField->selectAll();
    const UberStyleRun fieldStyle = mField->GetEditStyle();
    EXPECT_FALSE(fieldStyle.mBold);
    EXPECT_EQ(fieldStyle.mSize, 13);
    EXPECT_EQ(fieldStyle.mFont, mField->font().family());
}

} // namespace
