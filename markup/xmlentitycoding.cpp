// Entity coding of the XML dialect (the encoding side of XMLToolbox).
#include "markup/xmltoolbox.h"

#include "foundation/textnumber.h"
#include "markup/textencoding.h"

#include <QHash>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace XMLToolbox {

namespace {

// Longest entity that XMLDecode recognises, "&" and ";" included.
constexpr qsizetype kMaxEntityLength = 8;

struct CasedEntity
{
    QString upper;
    QString lower;
};

QString Ch(char32_t codePoint)
{
    return QString::fromUcs4(&codePoint, 1);
}

const QHash<QString, QString>& SingleEntities()
{
    // The named entities stand for characters of Mac OS Roman, given here by code point.
    static const QHash<QString, QString> table = {
        {u"amp"_s, u"&"_s}, {u"perc"_s, u"%"_s}, {u"quot"_s, u"\""_s}, {u"lt"_s, u"<"_s},
        {u"gt"_s, u">"_s}, {u"tilde"_s, u"~"_s}, {u"nbsp"_s, Ch(0x00A0)}, {u"iexcl"_s, Ch(0x00A1)},
        {u"cent"_s, Ch(0x00A2)}, {u"pound"_s, Ch(0x00A3)}, {u"euro"_s, Ch(0x20AC)}, {u"yen"_s, Ch(0x00A5)},
        {u"brvbar"_s, u"|"_s}, {u"sect"_s, Ch(0x00A7)}, {u"uml"_s, Ch(0x00A8)}, {u"copy"_s, Ch(0x00A9)},
        {u"ordf"_s, Ch(0x00AA)}, {u"laquo"_s, Ch(0x00AB)}, {u"not"_s, Ch(0x00AC)}, {u"shy"_s, Ch(0x02D9)},
        {u"reg"_s, Ch(0x00AE)}, {u"macr"_s, Ch(0x00AF)}, {u"deg"_s, Ch(0x00B0)}, {u"plusmn"_s, Ch(0x00B1)},
        {u"sup2"_s, u"<sup>2</sup>"_s}, {u"sup3"_s, u"<sup>3</sup>"_s}, {u"acute"_s, Ch(0x00B4)},
        {u"micro"_s, Ch(0x00B5)}, {u"para"_s, Ch(0x00B6)}, {u"middot"_s, Ch(0x00B7)}, {u"cedil"_s, Ch(0x00B8)},
        {u"sup1"_s, u"<sup>1</sup>"_s}, {u"ordm"_s, Ch(0x00BA)}, {u"raquo"_s, Ch(0x00BB)},
        {u"frac14"_s, u"<sup>1</sup>/<sub>4</sub>"_s}, {u"frac12"_s, u"<sup>1</sup>/<sub>2</sub>"_s},
        {u"frac34"_s, u"<sup>3</sup>/<sub>4</sub>"_s}, {u"iquest"_s, Ch(0x00BF)}, {u"times"_s, Ch(0x00B7)},
        {u"thorn"_s, Ch(0x2022)}, {u"szlig"_s, Ch(0x00DF)}, {u"divide"_s, Ch(0x00F7)}, {u"omega"_s, Ch(0x03A9)},
        {u"inf"_s, Ch(0x221E)}, {u"caro"_s, Ch(0x25CA)}, {u"bullet"_s, Ch(0x2022)}, {u"apple"_s, Ch(0xF8FF)},
        {u"nl"_s, u"\r"_s},
    };
    return table;
}

// The entities of markup itself come by the dozen in every coded text: they are told apart by
// comparison, as hashing a short string costs more than all of them.
QChar MarkupEntity(QStringView name)
{
    if (name == u"lt")
        return u'<';
    if (name == u"gt")
        return u'>';
    if (name == u"quot")
        return u'"';
    if (name == u"amp")
        return u'&';
    return {};
}

const QHash<QString, CasedEntity>& CasedEntities()
{
    static const QHash<QString, CasedEntity> table = {
        {u"agrave"_s, {Ch(0xC0), Ch(0xE0)}}, {u"aacute"_s, {Ch(0xC1), Ch(0xE1)}},
        {u"acirc"_s, {Ch(0xC2), Ch(0xE2)}}, {u"atilde"_s, {Ch(0xC3), Ch(0xE3)}},
        {u"auml"_s, {Ch(0xC4), Ch(0xE4)}}, {u"aring"_s, {Ch(0xC5), Ch(0xE5)}},
        {u"aelig"_s, {Ch(0xC6), Ch(0xE6)}}, {u"ccedil"_s, {Ch(0xC7), Ch(0xE7)}},
        {u"egrave"_s, {Ch(0xC8), Ch(0xE8)}}, {u"eacute"_s, {Ch(0xC9), Ch(0xE9)}},
        {u"ecirc"_s, {Ch(0xCA), Ch(0xEA)}}, {u"euml"_s, {Ch(0xCB), Ch(0xEB)}},
        {u"igrave"_s, {Ch(0xCC), Ch(0xEC)}}, {u"iacute"_s, {Ch(0xCD), Ch(0xED)}},
        {u"icirc"_s, {Ch(0xCE), Ch(0xEE)}}, {u"iuml"_s, {Ch(0xCF), Ch(0xEF)}},
        {u"eth"_s, {u"D"_s, Ch(0x2202)}}, {u"ntilde"_s, {Ch(0xD1), Ch(0xF1)}},
        {u"ograve"_s, {Ch(0xD2), Ch(0xF2)}}, {u"oacute"_s, {Ch(0xD3), Ch(0xF3)}},
        {u"ocirc"_s, {Ch(0xD4), Ch(0xF4)}}, {u"otilde"_s, {Ch(0xD5), Ch(0xF5)}},
        {u"ouml"_s, {Ch(0xD6), Ch(0xF6)}}, {u"oslash"_s, {Ch(0xD8), Ch(0xF8)}},
        {u"ugrave"_s, {Ch(0xD9), Ch(0xF9)}}, {u"uacute"_s, {Ch(0xDA), Ch(0xFA)}},
        {u"ucirc"_s, {Ch(0xDB), Ch(0xFB)}}, {u"uuml"_s, {Ch(0xDC), Ch(0xFC)}},
        {u"yacute"_s, {Ch(0x178), Ch(0xFF)}}, {u"yuml"_s, {Ch(0x178), Ch(0xFF)}},
        {u"oelig"_s, {Ch(0x152), Ch(0x153)}}, {u"pi"_s, {Ch(0x220F), Ch(0x3C0)}},
    };
    return table;
}

// The character of a decimal reference; references that name no character (negative,
// a surrogate, beyond Unicode) give the replacement character, and one to a character that XML
// cannot hold gives nothing, as an older save wrote the controls so.
QString CharacterFromCode(qint64 code)
{
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return Ch(0xFFFD);
    return IsXMLCharacter(char32_t(code)) ? Ch(char32_t(code)) : QString();
}

// What XMLEncode writes for one character, or nothing when it stays as it is.
constexpr QLatin1StringView Replacement(char16_t u, bool crToBR)
{
    switch (u) {
    case u'"': return QLatin1StringView("&quot;");
    case u'&': return QLatin1StringView("&amp;");
    case u'<': return QLatin1StringView("&lt;");
    case u'>': return QLatin1StringView("&gt;");
    case u'\r': return crToBR ? QLatin1StringView("<br />") : QLatin1StringView();
    default: return QLatin1StringView();
    }
}

// The controls that XML cannot hold: all below U+0020 but tab, line feed and carriage return.
constexpr bool IsNonXMLControl(char16_t u)
{
    return u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r';
}

// How many units of the text at p make one character that XML can hold: 1, 2 for a surrogate
// pair, 0 when the unit at p starts none (a control XML cannot hold, a surrogate without its
// partner, U+FFFE or U+FFFF).
inline qsizetype XMLCharacterUnits(const char16_t* p, const char16_t* end)
{
    const char16_t u = *p;
    if (u < 0x20)
        return IsNonXMLControl(u) ? 0 : 1;
    if (u < 0xD800)
        return 1;
    if (QChar::isHighSurrogate(u))
        return p + 1 < end && QChar::isLowSurrogate(p[1]) ? 2 : 0;
    return u < 0xE000 || u >= 0xFFFE ? 0 : 1;
}

// Tab and line feed become "&#N;".
constexpr qsizetype ControlReferenceLength(char16_t u)
{
    return u < 10 ? 4 : 5;
}

// Writes the ASCII text as QChar or UTF-8 units.
template <typename Char>
Char* WriteAscii(Char* out, QLatin1StringView text)
{
    for (const char c : text)
        *out++ = Char(char16_t(c));
    return out;
}

// Writes the control character's "&#N;".
template <typename Char>
Char* WriteControlReference(Char* out, char16_t u)
{
    *out++ = Char(u'&');
    *out++ = Char(u'#');
    if (u >= 10)
        *out++ = Char(char16_t(u'0' + u / 10));
    *out++ = Char(char16_t(u'0' + u % 10));
    *out++ = Char(u';');
    return out;
}

// True for every unit that either coding may change: the controls and " & < >, all below 64, so
// that one shift of a mask answers for them; and the surrogates, U+FFFE and U+FFFF, which one
// comparison lets through to a closer look (with the rest of the units from U+E000).
constexpr quint64 kMayChangeMask = 0xFFFFFFFFull | (1ull << '"') | (1ull << '&') | (1ull << '<') | (1ull << '>');

constexpr bool MayChange(char16_t u)
{
    return u < 64 ? ((kMayChangeMask >> u) & 1) : u >= 0xD800;
}

// Whether every unit that WriteXMLEncodedUtf8 codes fits the room its callers reserve for it.
constexpr bool EveryCodingFitsItsRoom()
{
    for (char16_t u = 0; u < 64; ++u) {
        if (!MayChange(u) || u == u'\r')
            continue;
        const QLatin1StringView r = Replacement(u, false);
        if ((r.isEmpty() ? ControlReferenceLength(u) : r.size()) > kMaxXMLEncodedUtf8BytesPerUnit)
            return false;
    }
    return TextEncodings::kMaxUtf8BytesPerUnit <= kMaxXMLEncodedUtf8BytesPerUnit;
}
static_assert(EveryCodingFitsItsRoom(), "an entity longer than the writers' room would write past it");

// What the coding makes of the character at p: an entity, a control's reference, or its units
// kept (none for a character that XML cannot hold); step is how many units it takes.
struct Coded
{
    QLatin1StringView entity;
    bool reference = false;
    qsizetype kept = 0;
    qsizetype step = 1;

    qsizetype Length(char16_t u) const
    {
        return !entity.isEmpty() ? entity.size() : reference ? ControlReferenceLength(u) : kept;
    }
};

template <typename ReplacementOf>
Coded CodeOf(const char16_t* p, const char16_t* end, ReplacementOf replacementOf, bool encodeControls)
{
    const char16_t u = *p;
    if (const QLatin1StringView r = replacementOf(u); !r.isEmpty())
        return {r, false, 0, 1};
    const qsizetype units = XMLCharacterUnits(p, end);
    if (units == 0)
        return {};
    if (encodeControls && u < 0x20 && u != u'\r')
        return {{}, true, 0, 1};
    return {{}, false, units, units};
}

template <typename ReplacementOf>
QString EncodeWith(const QString& text, ReplacementOf replacementOf, bool encodeControls)
{
    // Most texts need nothing: they are given back shared, after a quick look.
    const char16_t* const begin = QStringView(text).utf16();
    const char16_t* const end = begin + text.size();
    const char16_t* first = begin;
    while (first < end && !MayChange(*first))
        ++first;
    if (first == end)
        return text;
    // Sized in a first pass, so the result is allocated once.
    qsizetype size = first - begin;
    bool changed = false;
    for (const char16_t* p = first; p < end;) {
        const Coded coded = CodeOf(p, end, replacementOf, encodeControls);
        size += coded.Length(*p);
        changed = changed || coded.kept != coded.step;
        p += coded.step;
    }
    if (!changed)
        return text;
    QString out(size, Qt::Uninitialized);
    QChar* o = std::copy(text.cbegin(), text.cbegin() + (first - begin), out.data());
    for (const char16_t* p = first; p < end;) {
        const Coded coded = CodeOf(p, end, replacementOf, encodeControls);
        if (!coded.entity.isEmpty())
            o = WriteAscii(o, coded.entity);
        else if (coded.reference)
            o = WriteControlReference(o, *p);
        else
            for (qsizetype k = 0; k < coded.kept; ++k)
                *o++ = QChar(p[k]);
        p += coded.step;
    }
    return out;
}

} // namespace

bool IsXMLCharacter(char32_t codePoint)
{
    if (codePoint < 0x20)
        return !IsNonXMLControl(char16_t(codePoint));
    if (codePoint < 0xD800)
        return true;
    if (codePoint < 0xE000)
        return false;
    if (codePoint < 0x10000)
        return codePoint < 0xFFFE;
    return codePoint <= 0x10FFFF;
}

std::optional<QString> XMLTextFromUtf8(QByteArrayView utf8)
{
    const uchar* p = reinterpret_cast<const uchar*>(utf8.data());
    const qsizetype size = utf8.size();
    // Every byte of a multi-byte character is 0x80 or above, so the controls are single bytes.
    // Eight bytes at a time: subtracting 0x20 from each sets its top bit where it was below 0x20
    // (or where a byte below it borrowed), and only such a word is looked into.
    constexpr quint64 kOnes = 0x0101010101010101ull;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        memcpy(&word, p + i, sizeof word);
        if (((word - 0x20 * kOnes) & ~word & (0x80 * kOnes)) == 0)
            continue;
        for (qsizetype k = i; k < i + 8; ++k) {
            if (IsNonXMLControl(p[k]))
                return std::nullopt;
        }
    }
    for (; i < size; ++i) {
        if (IsNonXMLControl(p[i]))
            return std::nullopt;
    }
    // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
    for (qsizetype at = utf8.indexOf('\xEF'); at >= 0 && at + 2 < size; at = utf8.indexOf('\xEF', at + 1)) {
        if (p[at + 1] == 0xBF && p[at + 2] >= 0xBE)
            return std::nullopt;
    }
    QString text = QString::fromUtf8(utf8);
    // What is not well-formed becomes U+FFFD, which the text may also hold as it is.
    if (text.contains(QChar::ReplacementCharacter) && !utf8.isValidUtf8())
        return std::nullopt;
    return text;
}

QString XMLEncode(const QString& text, bool crToBR)
{
    // Every byte of a multi-byte UTF-8 character is 0x80 or above, so walking the
    // characters gives what a walk over the UTF-8 bytes gives.
    return EncodeWith(text, [crToBR](char16_t u) { return Replacement(u, crToBR); }, true);
}

uchar* WriteXMLEncodedUtf8(uchar* out, QStringView text)
{
    const char16_t* run = text.utf16();
    const char16_t* const end = run + text.size();
    for (const char16_t* p = run; p < end; ++p) {
        const char16_t u = *p;
        if (!MayChange(u) || u == u'\r')
            continue;
        if (u >= 0xD800) {
            // A pair and the other units from U+E000 stay in the run.
            const qsizetype units = XMLCharacterUnits(p, end);
            p += units > 0 ? units - 1 : 0;
            if (units > 0)
                continue;
        }
        out = TextEncodings::WriteUtf8(out, run, p);
        run = p + 1;
        if (XMLCharacterUnits(p, end) == 0)
            continue;
        const QLatin1StringView r = Replacement(u, false);
        out = r.isEmpty() ? WriteControlReference(out, u) : WriteAscii(out, r);
    }
    return TextEncodings::WriteUtf8(out, run, end);
}

QString WithoutNonXMLCharacters(QString text)
{
    const qsizetype size = text.size();
    const char16_t* units = QStringView(text).utf16();
    qsizetype first = 0;
    while (first < size) {
        const qsizetype step = XMLCharacterUnits(units + first, units + size);
        if (step == 0)
            break;
        first += step;
    }
    if (first == size)
        return text;
    // Compacted in place: the text is this function's own copy.
    char16_t* data = reinterpret_cast<char16_t*>(text.data());
    qsizetype kept = first;
    for (qsizetype i = first; i < size;) {
        const qsizetype step = XMLCharacterUnits(data + i, data + size);
        if (step == 0) {
            ++i;
            continue;
        }
        for (qsizetype k = 0; k < step; ++k)
            data[kept++] = data[i++];
    }
    text.truncate(kept);
    return text;
}

QString XMLEncodeStrict(const QString& text)
{
    return EncodeWith(text, [](char16_t u) {
        return u == u'"' || u == u'\r' ? QLatin1StringView() : Replacement(u, false);
    }, false);
}

QString TrimAndEncode(const QString& text)
{
    return XMLEncode(text.trimmed(), false);
}

QString XMLDecode(const QString& text)
{
    // A text without entities is its own decoding, and shares its memory.
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype amp = text.indexOf(u'&', i);
        if (amp < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, amp - i);
        i = amp;
        const QChar c = text.at(i);
        // Only a ";" within reach makes an entity; a farther one costs just this "&".
        const qsizetype limit = qMin(n, i + kMaxEntityLength);
        qsizetype semi = -1;
        for (qsizetype j = i + 1; j < limit; ++j) {
            if (text.at(j) == u';') {
                semi = j;
                break;
            }
        }
        if (semi < 0) {
            out += c;
            ++i;
            continue;
        }
        const QStringView candidate = QStringView(text).mid(i, semi - i + 1);
        const QStringView name = candidate.mid(1, candidate.size() - 2);
        i = semi + 1;
        if (candidate.size() > 1 && candidate.at(1) == u'#') {
            out += CharacterFromCode(TextNumber::ValInt(name.mid(1).toString()));
            continue;
        }
        if (const QChar markup = MarkupEntity(name); !markup.isNull()) {
            out += markup;
            continue;
        }
        const QString key = name.toString().toLower();
        const auto single = SingleEntities().constFind(key);
        if (single != SingleEntities().constEnd()) {
            out += single.value();
            continue;
        }
        const auto cased = CasedEntities().constFind(key);
        if (cased != CasedEntities().constEnd()) {
            const bool upper = !name.isEmpty() && name.at(0).isUpper();
            out += upper ? cased->upper : cased->lower;
            continue;
        }
        out += candidate;
    }
    // A coded text is longer than the text: what was reserved for it would stay with the result.
    out.squeeze();
    return out;
}

} // namespace XMLToolbox
