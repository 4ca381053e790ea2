#include "foundation/version.h"

#include "foundation/textnumber.h"

#include <QStringList>

namespace Version {

int CompareVersionStrings(const QString& first, const QString& second)
{
    const QStringList a = first.split(u'.');
    const QStringList b = second.split(u'.');
    const qsizetype n = qMax(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int partA = i < a.size() ? TextNumber::ValInt(a[i]) : 0;
        const int partB = i < b.size() ? TextNumber::ValInt(b[i]) : 0;
        if (partA > partB)
            return 1;
        if (partA < partB)
            return -1;
    }
    return 0;
}

} // namespace Version
