#pragma once

#include <QString>

// The tag after every question of a quiz's print HTML, where a printed page may end. The
// quiz model writes it and the print layout reads it; neither spells it itself.
namespace SafePageBreakTag {

// The tag's name, as the layout's parser compares it (regardless of case).
inline QString Name()
{
    return QStringLiteral("safeToBreakPage");
}

// The tag as written: the name, a blank and a slash, no attributes.
inline QString Tag()
{
    return QLatin1Char('<') + Name() + QStringLiteral(" />");
}

} // namespace SafePageBreakTag
