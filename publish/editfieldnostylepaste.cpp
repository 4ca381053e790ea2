#include "publish/editfieldnostylepaste.h"

#include "markup/digitlines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Texts of up to this many lines keep one block per line, so that a triple click still selects
// one line of an ordinary paste.
constexpr qsizetype kLinesKeptApart = 10'000;
// Lines to a block in a longer text: enough to keep the blocks few, few enough that laying out
// one block again as the teacher types in it stays quick.
constexpr qsizetype kLinesPerBlock = 256;

// The text as the field keeps it: a text of many lines in blocks of kLinesPerBlock lines, the
// other breaks made line separators. The breaks are those the results reader reads lines by;
// "\r\n" is one, as Qt reads it.
QString InBlocks(const QString& text)
{
    qsizetype lines = 0;
    for (const QChar c : text)
        lines += DigitLines::IsLineEnd(c.unicode()) ? 1 : 0;
    if (lines <= kLinesKeptApart)
        return text;
    QString kept;
    kept.reserve(text.size());
    qsizetype inBlock = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!DigitLines::IsLineEnd(c.unicode())) {
            kept.append(c);
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        if (++inBlock == kLinesPerBlock) {
            kept.append(u'\n');
            inBlock = 0;
        } else {
            kept.append(QChar::LineSeparator);
        }
    }
    return kept;
}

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
