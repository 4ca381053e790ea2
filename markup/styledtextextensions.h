#pragma once

#include "markup/styledictionary.h"
#include "markup/styledtext.h"
#include "markup/stylerun.h"

#include <QColor>
#include <QString>

#include <optional>

// Conversion between styled text and the HTML subset in which question texts are stored:
// "<font face='F' size='S' color='#RRGGBB'>" spans holding "<b>", "<i>", "<u>" in this
// order, "<br />" for line breaks, and only &amp; &lt; &gt; as entities. Sizes are points
// ("absolute") in documents and the relative sizes 1 to 7 in the web page.
//
// Every call reads only its arguments: the size mode and the default run are passed, never
// kept, so conversions may run on any thread and side by side.
namespace StyledTextExtensions {

// Styled text to HTML.
QString ToHTML(const StyledText& text, bool absoluteSizes);
// One font span.
QString ToHTML(const StyleRun& run, bool absoluteSizes);
// Merges neighbouring font spans with the same attributes, then neighbouring style tags.
QString SimplifyHTML(const QString& html);
// Removes every "</t><t>" that has a "<t>" before it, until none is left.
QString ReplaceRedundantStyle(const QString& tag, const QString& html);
// One black span in the run's face and size (points), or Helvetica 13 without a run.
QString PlainTextToHTML(const QString& text, const std::optional<StyleRun>& run);
// The size table: relative "1".."7" <-> points 12, 15, 17, 21, 26, 38, 45.
QString ToRelativeOrAbsoluteSize(const QString& size, bool sourceInPoints, bool resultInPoints);
// The attribute text of the run's font tag, its size in points or as a relative size.
QString GetFontParams(const StyleRun& run, bool absoluteSizes);
// "face='F' size='S' color='C'"; the face is written with ' & < > escaped.
QString GetFontParams(const QString& face, const QString& size, const QString& color);
QString NativeColorToHTMLColor(const QColor& color);
QString MakeTag(const QString& name, bool closing);
QString MakeTag(const QString& name, const QString& attributes);
void AddTag(QString& html, const QString& name, bool closing);
void AddTag(QString& html, const QString& name, const QString& attributes);
// "&" "<" ">" as entities, a tab as one space, NUL dropped.
QString HTMLEncode(const QString& text);
// Every CR, LF or CRLF to "<br />".
QString ConvertToHTMLLineEndings(const QString& text);
// Plain text as bare HTML that reads back as the same text: "&" "<" ">" as entities and line
// ends as "<br />"; quotes and control characters stay as they are.
QString PlainTextAsHTML(const QString& text);
// The run given, or Helvetica 13 without one: the style that text outside font tags takes.
StyleRun GetDefaultStyleRun(const std::optional<StyleRun>& run);

// HTML to styled text. Reads any paired tag (font, b, i, u set styles), font attributes in
// single or double quotes, "<br>" in its forms, and text input fields as underscores.
// Text outside font tags takes the default run's face and size.
StyledText HTMLToStyledText(const QString& html, bool absoluteSizes, const std::optional<StyleRun>& defaultRun);
void AppendStyledText(StyledText& target, const StyledText* source);
// Sizes are read as points when absoluteSizes, else "1" to "7" as relative sizes; the
// dictionary's size is in points.
StyleDictionary FontParamsToStyleDictionary(const QString& attributes, bool absoluteSizes);
// "#RRGGBB" to a colour; black for anything else.
QColor HTMLColorToNativeColor(const QString& text);
QString ReplaceInputTags(const QString& html);
QString GetInputType(const QString& attributes);
int GetInputSize(const QString& attributes);
QString InputToPlainText(const QString& type, int count);
QString ReplaceBRWithLineEndings(const QString& html);
QString RemoveUnknownTags(const QString& html);
// "&lt;" "&gt;" "&amp;" only.
QString HTMLDecode(const QString& text);

// Utilities on HTML text.
QString ToHTMLWithRelativeOrAbsoluteSize(const QString& html, bool toPoints);

// ToHTMLWithRelativeOrAbsoluteSize for a text that comes in pieces, each ending with ">": the
// text added to out by all the Add calls and Finish is that function's result for the pieces
// joined. A font tag whose size attribute has not come yet waits for the next piece.
class SizeConverter
{
public:
    explicit SizeConverter(bool toPoints) : mToPoints(toPoints) {}
    void Add(const QString& piece, QString& out);
    void Finish(QString& out);

private:
    void Convert(bool more, QString& out);

    bool mToPoints;
    QString mPending;             // from a font tag whose size is still to come
    qsizetype mSizeSearchedTo = 0;  // in mPending: no size attribute starts before this
};

// Rewrites the font tags whose face is oldFace (any case) to newFace, and their size to newSize
// when it is oldSize; the tags' sizes are read as FontParamsToStyleDictionary reads them.
QString ReplaceHTMLStyle(const QString& html, const QString& oldFace, const QString& oldSize,
                         const QString& newFace, const QString& newSize, bool absoluteSizes);
QString FontTagFromStyleDictionary(const StyleDictionary& style);
QString HTMLToPlainText(const QString& html);

} // namespace StyledTextExtensions
