#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <utility>
#include <vector>

// The tag-string helpers of the application's XML dialect and its entity coding.
// There is no parser and no element tree: readers cut what they need out of the whole
// document text by searching for tags; writers join strings.
//
// Positions are 1-based character positions; 0 means "not found", and a start
// position below 1 searches from the first character. Every search and comparison
// ignores the case of letters.
namespace XMLToolbox {

// Position of the "<" of the first start tag of the name at or after start, or 0.
// A name only counts when a line feed, tab, carriage return, space or ">" follows it.
int GetXMLTagPos(const QString& text, const QString& name, int start);
// Position of the first ">" at or after pos, minus pos; 0 when there is none.
int GetXMLTagLen(const QString& text, int pos);

// The tag text (without its "<", through its ">") of the first tag of the name at or
// after pos; pos becomes the position of its ">". When there is none: "" and pos
// becomes the length of the text.
QString GetXMLTag(const QString& text, const QString& name, int& pos);
QString GetXMLTag(const QString& text, const QString& name);

// The first element of the name at or after pos: its content, or the whole element when
// includeTags. pos becomes the "<" of the end tag (content) or the position after the
// element (includeTags). When the start or end tag is missing: "" and pos unchanged.
QString GetXMLTagRegion(const QString& text, const QString& name, int& pos, bool includeTags);
QString GetXMLTagRegion(const QString& text, const QString& name, int& pos);
QString GetXMLTagRegion(const QString& text, const QString& name);

// The attribute's value as written in the tag text (entities not decoded), or the default.
QString GetXMLTagParamStr(const QString& tagText, const QString& name, const QString& defaultValue);

// Start tag from a flat list of name/value pairs; pairs with an empty name are skipped,
// a trailing name without a value is ignored. Nothing is escaped.
QString MakeXMLTagCore(const QString& name, const QVariantList& attributes);
QString MakeXMLEndTag(const QString& name);
QString MakeXMLEmptyTagCore(const QString& name, const QVariantList& attributes);
QString MakeXMLTagRegionCore(const QString& name, const QVariant& content, const QVariantList& attributes);

// Attributes as name/value strings, for the writers of the document body (UberWriteable), which
// write them without the variants' conversions.
using StringAttributes = std::vector<std::pair<QString, QString>>;

// MakeXMLTag(u"VeltraneDoc"_s, u"version"_s, u"2.5.14"_s, u"suggestedVTLVersion"_s, 10)
template <typename... Values>
QString MakeXMLTag(const QString& name, const Values&... values)
{
    return MakeXMLTagCore(name, QVariantList{QVariant::fromValue(values)...});
}

template <typename... Values>
QString MakeXMLEmptyTag(const QString& name, const Values&... values)
{
    return MakeXMLEmptyTagCore(name, QVariantList{QVariant::fromValue(values)...});
}

// Start tag, content and end tag; up to six name/value pairs after the content.
template <typename... Values>
QString MakeXMLTagRegion(const QString& name, const QVariant& content, const Values&... values)
{
    static_assert(sizeof...(Values) <= 12, "at most six attribute pairs");
    return MakeXMLTagRegionCore(name, content, QVariantList{QVariant::fromValue(values)...});
}

// What XML 1.0 can hold, the one place that knows it: tab, line feed, carriage return, U+0020
// to U+D7FF, U+E000 to U+FFFD and U+10000 up. Nothing else can stand in a well-formed file, not
// even as a reference: the other controls, U+FFFE, U+FFFF and surrogates.
bool IsXMLCharacter(char32_t codePoint);
// The text of well-formed UTF-8 bytes that hold only characters XML can hold; nothing otherwise.
std::optional<QString> XMLTextFromUtf8(QByteArrayView utf8);
// The text without the characters that XML cannot hold (a surrogate without its partner
// included). Text taken in from outside leaves them out, and every writer below does too.
QString WithoutNonXMLCharacters(QString text);

// Entity coding. XMLEncode writes &quot; &amp; &lt; &gt; and "&#N;" for tab and line feed,
// and leaves out the characters that XML cannot hold (a carriage return stays, or becomes
// "<br />" when crToBR).
QString XMLEncode(const QString& text, bool crToBR = false);
// Only "&", "<" and ">"; everything else that XML can hold, line ends and quotes included, stays.
QString XMLEncodeStrict(const QString& text);
// The most bytes that WriteXMLEncodedUtf8 writes for one unit of text: its longest entity or
// reference; the coding's own source checks every one against it.
inline constexpr qsizetype kMaxXMLEncodedUtf8BytesPerUnit = 6;
// Writes the UTF-8 of XMLEncode(text) (no "<br />") at out, which has room for
// kMaxXMLEncodedUtf8BytesPerUnit bytes a unit, without the coded copy; returns the end of what
// it wrote.
uchar* WriteXMLEncodedUtf8(uchar* out, QStringView text);
// XMLEncode of the text without white space at both ends.
QString TrimAndEncode(const QString& text);
// Undoes XMLEncode; also reads decimal references and the dialect's named entities. A reference
// to a character that XML cannot hold gives nothing.
QString XMLDecode(const QString& text);

} // namespace XMLToolbox
