#include "markup/styledtext.h"

#include "markup/fontsize.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

using namespace Qt::StringLiterals;

namespace {

void AppendMerged(QList<StyleRun>& runs, const StyleRun& run)
{
    if (run.mText.isEmpty())
        return;
    if (!runs.isEmpty() && runs.last().HasSameStyle(run))
        runs.last().mText += run.mText;
    else
        runs.append(run);
}

} // namespace

StyleRun StyledText::RunFromFormat(const QTextCharFormat& format, const QFont& documentFont)
{
    StyleRun run;
    const QStringList families = format.fontFamilies().toStringList();
    run.mFont = families.isEmpty() ? documentFont.family() : families.first();
    // Pasted rich text may carry any size.
    run.mSize = float(FontSize::Bounded(format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                                       : documentFont.pointSizeF()));
    run.mBold = format.fontWeight() >= QFont::Bold;
    run.mItalic = format.fontItalic();
    run.mUnderline = format.fontUnderline();
    if (format.foreground().style() != Qt::NoBrush)
        run.mTextColor = format.foreground().color().toRgb();
    return run;
}

QString StyledText::Text() const
{
    QString text;
    for (const StyleRun& run : mRuns)
        text += run.mText;
    return text;
}

StyledText StyledText::FromTextDocument(const QTextDocument& document)
{
    StyledText result;
    const QFont documentFont = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) {
            // The separator in front of a paragraph carries that paragraph's char format.
            StyleRun lineEnd = RunFromFormat(block.charFormat(), documentFont);
            lineEnd.mText = u"\n"_s;
            AppendMerged(result.mRuns, lineEnd);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            StyleRun run = RunFromFormat(fragment.charFormat(), documentFont);
            run.mText = fragment.text();
            run.mText.replace(QChar::LineSeparator, u'\n');
            run.mText.replace(QChar::ParagraphSeparator, u'\n');
            AppendMerged(result.mRuns, run);
        }
    }
    return result;
}

QTextCharFormat StyledText::FormatFromRun(const StyleRun& run)
{
    QTextCharFormat format;
    if (!run.mFont.isEmpty())
        format.setFontFamilies({run.mFont});
    if (run.mSize > 0)
        format.setFontPointSize(run.mSize);
    format.setFontWeight(run.mBold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.mItalic);
    format.setFontUnderline(run.mUnderline);
    format.setForeground(run.mTextColor);
    return format;
}

void StyledText::ToTextDocument(QTextDocument& document) const
{
    document.clear();
    QTextCursor cursor(&document);
    // One edit: the document is laid out once, not after every run.
    cursor.beginEditBlock();
    bool first = true;
    for (const StyleRun& run : mRuns) {
        QString text = run.mText;
        text.replace(u"\r\n"_s, u"\n"_s);
        text.replace(u'\r', u'\n');
        const QTextCharFormat format = FormatFromRun(run);
        if (first) {
            cursor.setCharFormat(format);
            cursor.setBlockCharFormat(format);
            first = false;
        }
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                cursor.insertBlock(QTextBlockFormat(), format);
            if (!lines.at(i).isEmpty())
                cursor.insertText(lines.at(i), format);
        }
    }
    cursor.endEditBlock();
}
