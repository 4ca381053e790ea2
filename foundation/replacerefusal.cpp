#include "foundation/replacerefusal.h"

#include "foundation/appinfo.h"
#include "foundation/filetypes.h"
#include "foundation/folderitemextensions.h"
#include "foundation/tempfolders.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Globals {

namespace {

// The most project packages a message names.
constexpr qsizetype kNamedPackages = 5;
// How many folders deep packages are looked for: far below what a replace could delete, so that
// a package deep inside is named at once rather than found by a delete that fails.
constexpr int kPackageSearchDepth = 32;

QString Quoted(const QString& name)
{
    return u'"' + name + u'"';
}

// The folder as the replace takes it: its own name kept (a link is replaced, not followed), the
// folders above it resolved.
QString PathAsReplaced(const QString& folder)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return parent.isEmpty() ? info.absoluteFilePath() : QDir(parent).filePath(info.fileName());
}

QString ResolvedPath(const QString& item)
{
    const QString resolved = QFileInfo(item).canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(QFileInfo(item).absoluteFilePath()) : resolved;
}

bool IsWithin(const QString& inner, const QString& outer)
{
    return inner == outer || inner.startsWith(outer + u'/');
}

// Why replacing the folder would take the item with it or lie inside it: "" when it would not.
QString Overlap(const QString& folder, const QString& item, const QString& holds, const QString& within)
{
    const QString resolved = ResolvedPath(item);
    if (IsWithin(resolved, folder))
        return holds;
    return IsWithin(folder, resolved) ? within : QString();
}

// The project packages in the folder, by their paths inside it; links are not followed.
void FindPackages(const QString& folder, const QString& shownPrefix, int level, QStringList& found)
{
    if (level > kPackageSearchDepth)
        return;
    const QFileInfoList children =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& child : children) {
        const QString shown = shownPrefix + child.fileName();
        if (FolderItemExtensions::ItemHasExtension(shown, VeltraneTypes::VeltraneProject().Extensions))
            found.append(shown);
        else
            FindPackages(child.filePath(), shown + u'/', level + 1, found);
    }
}

// "a", "a" and "b", "a", "b" and "c"; past kNamedPackages, "and n more".
QString NameList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names.mid(0, kNamedPackages))
        quoted.append(Quoted(name));
    QString last = quoted.takeLast();
    if (names.size() > kNamedPackages) {
        quoted.append(last);
        last = QString::number(names.size() - kNamedPackages) + u" more"_s;
    }
    return quoted.isEmpty() ? last : quoted.join(u", "_s) + u" and "_s + last;
}

QString PackagesHeld(const QString& folder)
{
    QStringList packages;
    FindPackages(folder, QString(), 1, packages);
    if (packages.isEmpty())
        return QString();
    return (packages.size() == 1 ? u"it holds the project package "_s : u"it holds the project packages "_s)
        + NameList(packages);
}

// Why the folder must stay, or "" for none.
QString Reason(const QString& path, const QStringList& openPackages)
{
    for (const QString& package : openPackages) {
        const QString name = Quoted(FolderItemExtensions::ItemName(package));
        if (QString reason = Overlap(path, package, u"it holds the open document "_s + name,
                                     u"it is part of the open document "_s + name);
            !reason.isEmpty())
            return reason;
    }
    for (const QString& root : TemporaryRoots()) {
        if (QString reason = Overlap(path, root, u"it holds the temporary folders of "_s + AppInfo::ProductName(),
                                     u"it is one of the temporary folders of "_s + AppInfo::ProductName());
            !reason.isEmpty())
            return reason;
    }
    return PackagesHeld(path);
}

} // namespace

QString ReasonNotToReplaceFolder(const QString& folder, const QStringList& openPackages)
{
    const QString reason = Reason(PathAsReplaced(folder), openPackages);
    if (reason.isEmpty())
        return QString();
    return u"The folder "_s + Quoted(FolderItemExtensions::ItemName(folder)) + u" is not replaced, because "_s + reason
        + u". Choose another name or place."_s;
}

} // namespace Globals
