#include "markup/xmltoolbox.h"

namespace XMLToolbox {

namespace {

// Characters that may follow a tag name; anything else means a longer name.
bool IsTagNameTerminator(QChar c)
{
    return c == u'\n' || c == u'\t' || c == u'\r' || c == u' ' || c == u'>';
}

// 0-based index of the first ">" at or after the 0-based index, or -1.
qsizetype NextGreaterThan(const QString& text, qsizetype from)
{
    return text.indexOf(u'>', from);
}

QString VariantText(const QVariant& value)
{
    return value.toString();
}

} // namespace

int GetXMLTagPos(const QString& text, const QString& name, int start)
{
    // Each "<" is found with the fast exact search and the name after it compared ignoring case:
    // a case-insensitive search for "<name" folds every character of the text on its way.
    const QStringView view(text);
    const qsizetype nameSize = name.size();
    qsizetype from = start < 1 ? 0 : start - 1;
    while (from < view.size()) {
        const qsizetype at = view.indexOf(u'<', from);
        if (at < 0)
            return 0;
        const qsizetype after = at + 1 + nameSize;
        if (after < view.size() && IsTagNameTerminator(view[after])
            && view.sliced(at + 1, nameSize).compare(name, Qt::CaseInsensitive) == 0)
            return int(at + 1);
        from = at + 1;
    }
    return 0;
}

int GetXMLTagLen(const QString& text, int pos)
{
    if (pos < 1)
        return 0;
    const qsizetype gt = NextGreaterThan(text, pos - 1);
    if (gt < 0)
        return 0;
    return int(gt + 1 - pos);
}

QString GetXMLTag(const QString& text, const QString& name, int& pos)
{
    const int p = GetXMLTagPos(text, name, pos);
    const int n = p == 0 ? 0 : GetXMLTagLen(text, p);
    if (p == 0 || n == 0) {
        pos = int(text.size());
        return QString();
    }
    pos = p + n;
    return text.mid(p, n);
}

QString GetXMLTag(const QString& text, const QString& name)
{
    int pos = 0;
    return GetXMLTag(text, name, pos);
}

QString GetXMLTagRegion(const QString& text, const QString& name, int& pos, bool includeTags)
{
    int s = GetXMLTagPos(text, name, pos);
    if (s == 0)
        return QString();
    if (!includeTags) {
        const int len = GetXMLTagLen(text, s);
        if (len == 0)
            return QString();
        s = s + len + 1;
    }
    int e = GetXMLTagPos(text, QLatin1Char('/') + name, s);
    if (e == 0)
        return QString();
    if (includeTags) {
        const int len = GetXMLTagLen(text, e);
        if (len == 0)
            return QString();
        e = e + len + 1;
    }
    pos = e;
    return text.mid(s - 1, e - s);
}

QString GetXMLTagRegion(const QString& text, const QString& name, int& pos)
{
    return GetXMLTagRegion(text, name, pos, false);
}

QString GetXMLTagRegion(const QString& text, const QString& name)
{
    int pos = 0;
    return GetXMLTagRegion(text, name, pos, false);
}

QString GetXMLTagParamStr(const QString& tagText, const QString& name, const QString& defaultValue)
{
    const qsizetype at = tagText.indexOf(name + QLatin1Char('='), 0, Qt::CaseInsensitive);
    if (at < 0)
        return defaultValue;
    const qsizetype s = at + name.size() + 1;
    if (s < tagText.size() && tagText.at(s) == u'"') {
        const qsizetype close = tagText.indexOf(u'"', s + 1);
        if (close < 0)
            return defaultValue;  // an unclosed quote is no value
        return tagText.mid(s + 1, close - s - 1);
    }
    qsizetype end = tagText.indexOf(u' ', s);
    if (end < 0) {
        // The value is the last thing in the tag: it stops before the tag's own end.
        end = tagText.size();
        if (tagText.endsWith(u'>'))
            --end;
        if (end > s && tagText.at(end - 1) == u'/')
            --end;
        if (end < s)
            end = s;
    }
    return tagText.mid(s, end - s);
}

QString MakeXMLTagCore(const QString& name, const QVariantList& attributes)
{
    QString tag = QLatin1Char('<') + name;
    for (qsizetype i = 0; i + 1 < attributes.size(); i += 2) {
        const QString attrName = VariantText(attributes.at(i));
        if (attrName.isEmpty())
            continue;
        tag += QLatin1Char(' ') + attrName + QLatin1String("=\"") + VariantText(attributes.at(i + 1))
            + QLatin1Char('"');
    }
    tag += QLatin1Char('>');
    return tag;
}

QString MakeXMLEndTag(const QString& name)
{
    QString tag;
    tag.reserve(name.size() + 3);
    tag += QLatin1String("</");
    tag += name;
    tag += QLatin1Char('>');
    return tag;
}

QString MakeXMLEmptyTagCore(const QString& name, const QVariantList& attributes)
{
    QString tag = MakeXMLTagCore(name, attributes);
    tag.chop(1);
    tag += QLatin1String("/>");
    return tag;
}

QString MakeXMLTagRegionCore(const QString& name, const QVariant& content, const QVariantList& attributes)
{
    return MakeXMLTagCore(name, attributes) + VariantText(content) + MakeXMLEndTag(name);
}

} // namespace XMLToolbox
