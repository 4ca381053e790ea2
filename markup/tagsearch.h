#pragma once

#include <QStringView>

// Searches of the HTML subset's sources. Qt's case-insensitive string search folds every
// character it passes; these look only at the few characters a match can start with (found
// with the fast single-character search) and compare there, with the same results.
namespace TagSearch {

// What Qt's case-insensitive comparison gives for a needle of ASCII characters: a letter
// matches itself in either case, and besides "s" and "k" no other character folds to an
// ASCII letter (U+017F LONG S and U+212A KELVIN SIGN).
inline bool EqualsAsciiIgnoringCase(QStringView text, QStringView asciiNeedle)
{
    if (text.size() != asciiNeedle.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t h = text.at(i).unicode();
        const char16_t n = asciiNeedle.at(i).unicode();
        if (h == n)
            continue;
        const char16_t lower = n | 0x20;
        const bool letter = lower >= u'a' && lower <= u'z';
        if (letter && (h | 0x20) == lower && h < 0x80)
            continue;
        if ((lower == u's' && h == 0x017F) || (lower == u'k' && h == 0x212A))
            continue;
        return false;
    }
    return true;
}

// QStringView::indexOf(needle, from, Qt::CaseInsensitive) for an ASCII needle whose character
// at firstAt ("<", "=", ...) is matched by no other character.
inline qsizetype IndexOfIgnoringCase(QStringView text, QStringView needle, qsizetype from, qsizetype firstAt = 0)
{
    const QChar first = needle.at(firstAt);
    for (qsizetype at = text.indexOf(first, from + firstAt); at >= 0; at = text.indexOf(first, at + 1)) {
        const qsizetype start = at - firstAt;
        if (text.size() - start < needle.size())
            return -1;
        if (EqualsAsciiIgnoringCase(text.mid(start, needle.size()), needle))
            return start;
    }
    return -1;
}

// The end (just after the ">") of the line-break tag "<br", blanks, an optional "/" and ">",
// in any case, when one starts at the position; else -1.
inline qsizetype LineBreakTagEnd(QStringView text, qsizetype at)
{
    if (text.size() - at < 4 || text.at(at) != u'<' || !EqualsAsciiIgnoringCase(text.mid(at + 1, 2), u"br"))
        return -1;
    qsizetype end = at + 3;
    while (end < text.size() && text.at(end) == u' ')
        ++end;
    if (end < text.size() && text.at(end) == u'/')
        ++end;
    return end < text.size() && text.at(end) == u'>' ? end + 1 : -1;
}

} // namespace TagSearch
