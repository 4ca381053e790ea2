// UberEditField: the selection, its styles and word selection.
#include "controls/ubereditfield.h"

#include "foundation/appservices.h"
#include "foundation/eventsuppressor.h"
#include "foundation/globals.h"
#include "markup/styledtext.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// In the order the field keeps them: the printable ASCII characters that are neither
// letters, digits nor space.
const QString kPunctuation = u"`~!@#$%^&*()-=_+[]{}\\|;:'\",./<>?"_s;
const QString kWhiteSpace = u" \t\n\r"_s;

// Characters outside the two ASCII sets count as part of a word, so accented letters do, and so do
// typographic quotes and dashes.
bool IsWordCharacter(QChar c)
{
    const QString text(c);
    return !UberEditField::IsCharPunctuation(text) && !UberEditField::IsCharWhiteSpace(text);
}

} // namespace

int UberEditField::TextLength() const
{
    // The document counts the paragraph end that closes its last block, so an empty field has a
    // count of 1 and a length of 0.
    return document()->characterCount() - 1;
}

int UberEditField::SelStart()
{
    return textCursor().selectionStart();
}

int UberEditField::SelLength()
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

QString UberEditField::SelText() const
{
    // Going through the fragment turns paragraph ends into line feeds; the cursor's own
    // selectedText() would give Unicode paragraph separators.
    return textCursor().selection().toPlainText();
}

// Both ends are clamped to the text and a negative length counts as 0. In a text of 10 characters,
// start 8 with length 5 selects 8 to 10. The anchor goes to the start and the caret to the end.
void UberEditField::Select(int start, int length)
{
    const int end = TextLength();
    const int from = std::clamp(start, 0, end);
    QTextCursor cursor = textCursor();
    cursor.setPosition(from);
    cursor.setPosition(std::clamp(from + std::max(length, 0), 0, end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// Drops any selection, so a caller that sets both start and length must set the start first.
void UberEditField::SetSelStart(int start)
{
    Select(start, 0);
}

void UberEditField::SetSelLength(int length)
{
    Select(SelStart(), length);
}

void UberEditField::TakeFocus()
{
    if (!isVisibleTo(window()))
        emit ShowWanted();
    // Tested again because a slot of ShowWanted may have shown the field meanwhile.
    if (isVisibleTo(window()))
        setFocus(Qt::OtherFocusReason);
}

void UberEditField::SetSelection(int start, int length)
{
    // Recorded before Select moves the cursor, because the history check reads the selection still
    // in place.
    SetPreviousSelection(start, length);
    Select(start, length);
}

int UberEditField::GetPreviousSelStart()
{
    return mPreviousSelStart[0];
}

int UberEditField::GetPreviousSelLength()
{
    return mPreviousSelLength[0];
}

void UberEditField::SetPreviousSelection(int start, int length)
{
    // Compared with the selection in place, not with the arguments.
    if (mPreviousSelStart[0] == SelStart() && mPreviousSelLength[0] == SelLength())
        return;
    // Two entries are kept, the newest first: with {4, 0} recorded, start 9 gives {9, 4}. The
    // values are stored as given, before Select clamps them.
    mPreviousSelStart = {start, mPreviousSelStart[0]};
    mPreviousSelLength = {length, mPreviousSelLength[0]};
}

StyleRun UberEditField::RunFromFormat(const QTextCharFormat& format) const
{
    return StyledText::RunFromFormat(format, document()->defaultFont());
}

StyleRun UberEditField::StyleAtInsertionPoint(int position) const
{
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(position, 0, TextLength()));
    // A cursor's format is that of the character before it, but at the start of a non-empty block
    // that of the character after it.
    return RunFromFormat(cursor.charFormat());
}

UberStyleRun UberEditField::GetEditStyle() const
{
    // Taken from the widget's font and palette, not from the text, so the selection has no
    // influence on it.
    const QFont fieldFont = font();
    UberStyleRun run;
    run.mFont = fieldFont.family();
    run.mSize = float(fieldFont.pointSizeF());
    run.mBold = fieldFont.bold();
    run.mItalic = fieldFont.italic();
    run.mUnderline = fieldFont.underline();
    run.mTextColor = palette().color(QPalette::Text).toRgb();
    return run;
}

// Walks the fragments that overlap the selection. With 3 to 8 selected, a bold fragment 0 to 5 and
// a plain one 5 to 12 contribute 3 to 5 and 5 to 8: the result is not bold, and its font, size and
// colour come from the first.
StyleRun UberEditField::GetSelStyle() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return RunFromFormat(cursor.charFormat());
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    StyleRun run;
    bool first = true;
    // Line ends carry no style of their own; the selected characters decide.
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(fragment.position(), start);
            const int to = std::min(fragment.position() + fragment.length(), end);
            if (from >= to)
                continue;
            const StyleRun part = RunFromFormat(fragment.charFormat());
            if (first) {
                run = part;
                first = false;
                continue;
            }
            run.mBold = run.mBold && part.mBold;
            run.mItalic = run.mItalic && part.mItalic;
            run.mUnderline = run.mUnderline && part.mUnderline;
        }
    }
    // No fragment was met when only line ends are selected; the format at the cursor then stands
    // in.
    return first ? RunFromFormat(cursor.charFormat()) : run;
}

bool UberEditField::SelUnderline() const
{
    return GetSelStyle().mUnderline;
}

void UberEditField::ApplyToSelection(const QTextCharFormat& format)
{
    if (mUnshownText)
        return;
    // Muted so that the edit's own text change is not reported on top of the one told by hand
    // below. The pending selection change is flushed last, so that it follows the change it came
    // with.
    ++mMuted;
    mergeCurrentCharFormat(format);
    --mMuted;
    TellChangeNotTyped();
    FlushSelChange();
}

void UberEditField::SetSelBold(bool on)
{
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    ApplyToSelection(format);
}

void UberEditField::SetSelItalic(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    ApplyToSelection(format);
}

void UberEditField::SetSelUnderline(bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    ApplyToSelection(format);
}

void UberEditField::SetSelSize(int points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    ApplyToSelection(format);
}

void UberEditField::SetSelColor(const QColor& color)
{
    QTextCharFormat format;
    format.setForeground(color);
    ApplyToSelection(format);
}

void UberEditField::SetSelFont(const QString& fontName)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{fontName});
    ApplyToSelection(format);
}

void UberEditField::SetSelAlignment(int alignment)
{
    if (mUnshownText)
        return;
    Qt::Alignment flags = Qt::AlignLeading;
    switch (alignment) {
    case 1: flags = Qt::AlignLeft; break;
    case 2: flags = Qt::AlignHCenter; break;
    case 3: flags = Qt::AlignRight; break;
    default: break;
    }
    // Alignment belongs to whole paragraphs, not characters, so it cannot go through
    // ApplyToSelection and repeats its sequence of mute, tell and flush.
    ++mMuted;
    setAlignment(flags);
    --mMuted;
    TellChangeNotTyped();
    FlushSelChange();
}

void UberEditField::TellChangeNotTyped()
{
    // Set only while the notification runs; the rollback restores the earlier value, so a nested
    // call does not clear the flag for the outer one.
    const QScopedValueRollback telling(mTellingChangeNotTyped, true);
    StateHasChanged();
}

void UberEditField::SetSelStyle(const StyleRun& run)
{
    ApplyToSelection(StyledText::FormatFromRun(run));
}

void UberEditField::SetSelPlain()
{
    // Font and size are carried over from the first selected character.
    StyleRun run = GetSelStyle();
    run.mBold = false;
    run.mItalic = false;
    run.mUnderline = false;
    run.mTextColor = QColor(0, 0, 0);
    SetSelStyle(run);
}

bool UberEditField::DoesSelHaveStyle(const StyleRun& run) const
{
    // Sizes are compared in whole points, so 11.6 matches 12, and colours without their alpha. A
    // partly bold selection counts as not bold.
    const StyleRun selection = GetSelStyle();
    return run.mBold == selection.mBold && run.mItalic == selection.mItalic
        && run.mUnderline == selection.mUnderline && Globals::FontsEqual(run.mFont, selection.mFont)
        && Globals::SizesEqual(qRound(run.mSize), qRound(selection.mSize))
        && run.mTextColor.rgb() == selection.mTextColor.rgb();
}

void UberEditField::RemoveUniqueSelStyling()
{
    const int start = SelStart();
    const int length = SelLength();
    StyleRun run; // no font, no size: SetSelStyle keeps the selection's own
    if (start != 0) {
        // The character just before the selection; at the start of a line, the end of the
        // line above rather than the selection's own first character.
        QTextCursor cursor(document());
        cursor.setPosition(start);
        run = StyleAtInsertionPoint(cursor.atBlockStart() ? start - 1 : start);
    } else if (start + length < TextLength()) {
        // With 0 to 4 selected, position 4 would read the last selected character; position 5
        // reads the first one after the selection.
        run = StyleAtInsertionPoint(start + length + 1);
    }
    SetSelStyle(run);
}

void UberEditField::HideSelectionWithoutFocus()
{
    // The colours must be read while the selection is still drawn, because UpdateSelectionDrawing
    // replaces them with transparent ones in this same palette.
    const QPalette colors = palette();
    mShownSelection = SelectionColors{colors.brush(QPalette::Inactive, QPalette::Highlight),
                                      colors.brush(QPalette::Inactive, QPalette::HighlightedText)};
    UpdateSelectionDrawing();
}

void UberEditField::UpdateSelectionDrawing()
{
    if (!mShownSelection)
        return;
    // The text area draws its selection in the inactive colours whenever it lacks the
    // keyboard, its window's being inactive included; only another control's focus hides it.
    const bool shown = window()->focusWidget() == this;
    QPalette colors = palette();
    colors.setBrush(QPalette::Inactive, QPalette::Highlight,
                    shown ? mShownSelection->highlight : QBrush(Qt::transparent));
    colors.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                    shown ? mShownSelection->highlightedText : QBrush());
    // Setting a palette triggers a change event and a repaint, so an unchanged one is not set.
    if (colors != palette())
        setPalette(colors);
}

// Scans both ways from the start of the selection. In "the cat", caret 5 selects 4 to 7, while
// caret 4 has a space before it and selects nothing. An apostrophe ends a word, so "don't" is
// taken as two.
void UberEditField::SelectCurrentWord()
{
    const QString text = toPlainText();
    const int caret = SelStart();
    if (caret > text.size())
        return;
    int begin = caret;
    while (begin > 0 && IsWordCharacter(text.at(begin - 1)))
        --begin;
    int end = caret;
    while (end < text.size() && IsWordCharacter(text.at(end)))
        ++end;
    if (begin == caret || end == caret)
        return;
    Select(begin, end - begin);
}

bool UberEditField::IsCharPunctuation(const QString& c)
{
    // contains() finds an empty string in any string, hence the first test. Pass a single
    // character: a longer piece of the list, such as "[]", matches too.
    return !c.isEmpty() && kPunctuation.contains(c);
}

bool UberEditField::IsCharWhiteSpace(const QString& c)
{
    return !c.isEmpty() && kWhiteSpace.contains(c);
}

void UberEditField::SetSelText(const QString& text)
{
    EventSuppressor* suppressor = CoreApp().mEventSuppressor;
    // Mutes the notifications of the steps below, SetSelStyle's included. Each Suppress needs its
    // Unsuppress on every way out, or the field stays mute.
    if (suppressor)
        suppressor->Suppress(this);
    // Read before the insertion, which replaces the characters that carry the style.
    const StyleRun run = GetSelStyle();
    const int start = SelStart();
    insertPlainText(text);
    // The new text is selected only to be styled: "abc" put at 4 selects 4 to 7, and the caret
    // then ends at 7.
    Select(start, int(text.size()));
    SetSelStyle(run);
    Select(start + int(text.size()), 0);
    if (suppressor)
        suppressor->Unsuppress(this);
    // Comes after Unsuppress, since StateHasChanged raises nothing while the field is muted.
    TellChangeNotTyped();
}
