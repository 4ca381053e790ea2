#include "foundation/filetype.h"

#include <QHash>

namespace {

QHash<QString, FileType>& Registry()
{
    static QHash<QString, FileType> registry;
    return registry;
}

} // namespace

QString FileType::ToString() const
{
    Registry().insert(Name, *this);
    return Name;
}

QStringList FileType::NameFilters(const QString& typeNames)
{
    QStringList filters;
    for (const QString& name : typeNames.split(u';', Qt::SkipEmptyParts)) {
        const auto it = Registry().constFind(name.trimmed());
        if (it == Registry().constEnd())
            continue;
        QStringList patterns;
        for (const QString& ext : it->Extensions.split(u';', Qt::SkipEmptyParts)) {
            const QString trimmed = ext.trimmed();
            patterns.append(QStringLiteral("*") + (trimmed.startsWith(u'.') ? trimmed : u'.' + trimmed));
        }
        filters.append(it->Name + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters;
}
