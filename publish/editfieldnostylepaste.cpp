#include "publish/editfieldnostylepaste.h"

#include "markup/digitlines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace {

// Texts of up to this many lines keep one block per line, as Qt keeps any text.
constexpr qsizetype kLinesKeptApart = 10'000;
// Lines to a block in a longer text: enough to keep the blocks few, few enough that laying out
// one block again as the teacher types in it stays quick.
constexpr qsizetype kLinesPerBlock = 256;

// The text as the field keeps it: a text of many lines in blocks of kLinesPerBlock lines, the
// other breaks made line separators. The breaks are those the results reader reads lines by, each
// one break: "\r\n", as Qt reads it, and "\r\r\n", which a mail program makes of it and Qt would
// read as two, a blank line the mail never had.
QString InBlocks(const QString& text)
{
    qsizetype lines = 0;
    for (const QChar c : text) {
        if (DigitLines::IsLineEnd(c.unicode()) && ++lines > kLinesKeptApart)
            break;
    }
    const qsizetype linesPerBlock = lines > kLinesKeptApart ? kLinesPerBlock : 1;
    if (linesPerBlock == 1 && !text.contains(u"\r\r\n"))
        return text;
    QString kept(text.size(), Qt::Uninitialized);
    QChar* out = kept.data();
    qsizetype inBlock = 0;
    const char16_t* const end = reinterpret_cast<const char16_t*>(text.cend());
    for (const char16_t* in = reinterpret_cast<const char16_t*>(text.cbegin()); in != end;) {
        if (!DigitLines::IsLineEnd(*in)) {
            *out++ = *in++;
            continue;
        }
        in = DigitLines::AfterLineEnd(in, end);
        if (++inBlock == linesPerBlock) {
            *out++ = u'\n';
            inBlock = 0;
        } else {
            *out++ = QChar::LineSeparator;
        }
    }
    kept.truncate(out - kept.cbegin());
    return kept;
}

// The field's own line ends, a block's end and a line separator, given back as "\n"; every
// other character as it is. QTextDocument::toPlainText() would make no-break spaces blanks.
QString GivenBack(QString text)
{
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

// Whether the selection is one whole block with its end, as Qt's triple click selects.
bool IsWholeBlock(const QTextCursor& cursor)
{
    const QTextBlock block = cursor.document()->findBlock(cursor.anchor());
    const QTextBlock next = block.next();
    const int end = next.isValid() ? next.position() : block.position() + block.length() - 1;
    return cursor.hasSelection() && cursor.anchor() == block.position() && cursor.position() == end;
}

// Where a field's view stands, to put it back: Qt's selection of a whole block scrolls to the
// block's end, which may lie far below the line clicked.
class ViewPlace
{
public:
    explicit ViewPlace(QPlainTextEdit* field)
        : mField(field)
        , mAcross(field->horizontalScrollBar()->value())
        , mDown(field->verticalScrollBar()->value())
    {
    }
    void Restore() const
    {
        mField->horizontalScrollBar()->setValue(mAcross);
        mField->verticalScrollBar()->setValue(mDown);
    }

private:
    QPlainTextEdit* mField;
    int mAcross;
    int mDown;
};

} // namespace

EditFieldNoStylePaste::EditFieldNoStylePaste(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

bool EditFieldNoStylePaste::_EditPaste_Action()
{
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
        insertFromMimeData(data);
    return true;
}

void EditFieldNoStylePaste::InsertText(const QString& text)
{
    insertPlainText(InBlocks(text));
}

void EditFieldNoStylePaste::SetText(const QString& text)
{
    setPlainText(InBlocks(text));
}

void EditFieldNoStylePaste::insertFromMimeData(const QMimeData* source)
{
    // Only the text of whatever is pasted or dropped.
    if (source && source->hasText())
        InsertText(source->text());
}

QString EditFieldNoStylePaste::Text() const
{
    return GivenBack(document()->toRawText());
}

QMimeData* EditFieldNoStylePaste::createMimeDataFromSelection() const
{
    // Plain text alone: the HTML of a copy of millions of lines would take Qt seconds to make.
    auto* data = new QMimeData;
    data->setText(GivenBack(textCursor().selectedText()));
    return data;
}

QTextCursor EditFieldNoStylePaste::LineAt(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    const QString text = block.text();
    const int at = position - block.position();
    QTextCursor line(document());
    line.setPosition(block.position() + int(QStringView(text).first(at).lastIndexOf(QChar::LineSeparator)) + 1);
    const qsizetype separator = text.indexOf(QChar::LineSeparator, at);
    if (separator >= 0) {
        line.setPosition(block.position() + int(separator) + 1, QTextCursor::KeepAnchor);
    } else {
        line.setPosition(block.position() + int(text.size()), QTextCursor::KeepAnchor);
        line.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    return line;
}

void EditFieldNoStylePaste::SelectLinesTo(int position)
{
    const QTextCursor under = LineAt(position);
    QTextCursor lines = textCursor();
    if (under.selectionStart() < mClickedLine.selectionStart()) {
        lines.setPosition(mClickedLine.selectionEnd());
        lines.setPosition(under.selectionStart(), QTextCursor::KeepAnchor);
    } else {
        lines.setPosition(mClickedLine.selectionStart());
        lines.setPosition(under.selectionEnd(), QTextCursor::KeepAnchor);
    }
    setTextCursor(lines);
}

// Qt selects a whole block at a triple click and extends that selection block by block; in a
// long paste a block holds many lines, so the selection is narrowed to lines. Qt keeps the
// triple-clicked block until a click places the caret, and so does mClickedLine.
void EditFieldNoStylePaste::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    const QTextCursor before = textCursor();
    const bool extending = event->modifiers() & Qt::ShiftModifier;
    const int under = cursorForPosition(event->position().toPoint()).position();
    const ViewPlace view(this);
    QPlainTextEdit::mousePressEvent(event);
    const QTextCursor after = textCursor();
    const bool changed = after.anchor() != before.anchor() || after.position() != before.position();
    if (!extending && changed && IsWholeBlock(after)) {
        mClickedLine = LineAt(before.position());
        mSelectingLines = true;
        setTextCursor(mClickedLine);
        view.Restore();
    } else if (extending && mClickedLine.hasSelection()) {
        mSelectingLines = true;
        SelectLinesTo(under);
        view.Restore();
    } else if (!extending && (changed || !before.hasSelection())) {
        // A press in the selection, which may start dragging it, keeps the line.
        mClickedLine = QTextCursor();
    }
}

void EditFieldNoStylePaste::mouseMoveEvent(QMouseEvent* event)
{
    if (!mSelectingLines || !(event->buttons() & Qt::LeftButton)) {
        QPlainTextEdit::mouseMoveEvent(event);
        return;
    }
    // Qt's own move scrolls while the mouse is outside the view; the selection is made here.
    const int under = cursorForPosition(event->position().toPoint()).position();
    const ViewPlace view(this);
    QPlainTextEdit::mouseMoveEvent(event);
    SelectLinesTo(under);
    view.Restore();
}

void EditFieldNoStylePaste::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        mSelectingLines = false;
}
