#include "foundation/filetype.h"

#include <QHash>

namespace {

QHash<QString, FileType>& Registry()
{
    static QHash<QString, FileType> registry;
    return registry;
}

// The "*.ext" patterns of one registered type.
QStringList PatternsOf(const FileType& type)
{
    QStringList patterns;
    for (const QString& ext : type.Extensions.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = ext.trimmed();
        patterns.append(QStringLiteral("*") + (trimmed.startsWith(u'.') ? trimmed : u'.' + trimmed));
    }
    return patterns;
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
        if (it != Registry().constEnd())
            filters.append(it->Name + QStringLiteral(" (") + PatternsOf(*it).join(u' ') + u')');
    }
    return filters;
}

QStringList FileType::Patterns(const QString& typeNames)
{
    QStringList patterns;
    for (const QString& name : typeNames.split(u';', Qt::SkipEmptyParts)) {
        const auto it = Registry().constFind(name.trimmed());
        if (it != Registry().constEnd())
            patterns += PatternsOf(*it);
    }
    return patterns;
}
