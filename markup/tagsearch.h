#pragma once

#include <QStringView>

// Searches of the HTML subset's sources. Qt's case-insensitive string search folds every
// character it passes; these look only at the few characters a match can start with (found
// with the fast single-character search) and compare there, with the same results.
namespace TagSearch {

// QStringView::indexOf(needle, from, Qt::CaseInsensitive) for a needle that starts with
// first, a character that no other character folds to ("<", "=", ...).
inline qsizetype IndexOfIgnoringCase(QStringView text, QStringView needle, qsizetype from, qsizetype firstAt = 0)
{
    const QChar first = needle.at(firstAt);
    for (qsizetype at = text.indexOf(first, from + firstAt); at >= 0; at = text.indexOf(first, at + 1)) {
        const qsizetype start = at - firstAt;
        if (text.size() - start < needle.size())
            return -1;
        if (text.mid(start, needle.size()).compare(needle, Qt::CaseInsensitive) == 0)
            return start;
    }
    return -1;
}

// The end (just after the ">") of the line-break tag "<br", blanks, an optional "/" and ">",
// in any case, when one starts at the position; else -1.
inline qsizetype LineBreakTagEnd(QStringView text, qsizetype at)
{
    if (text.size() - at < 4 || text.at(at) != u'<' || text.mid(at + 1, 2).compare(u"br", Qt::CaseInsensitive) != 0)
        return -1;
    qsizetype end = at + 3;
    while (end < text.size() && text.at(end) == u' ')
        ++end;
    if (end < text.size() && text.at(end) == u'/')
        ++end;
    return end < text.size() && text.at(end) == u'>' ? end + 1 : -1;
}

} // namespace TagSearch
