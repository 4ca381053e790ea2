/*
 * Picks a document window's name by trying the package first, then the single data file, then a
 * fresh unique name.
 */
#include "app/projectwindowname.h"

#include "app/app.h"
#include "foundation/appinfo.h"
#include "foundation/filetypes.h"
#include "foundation/folderitemextensions.h"

ProjectWindowName NameForProject(const QString& packageFolder, const QString& dataFile)
{
    using namespace FolderItemExtensions;
    ProjectWindowName result;
    if (!packageFolder.isEmpty() && ItemIsOfType(packageFolder, VeltraneTypes::VeltraneProject(), true)) {
        result.projectFolder = packageFolder;
        result.name = GetBaseName(packageFolder);
    } else if (!dataFile.isEmpty() && ItemIsOfType(dataFile, VeltraneTypes::VeltraneDoc(), true)) {
        // Base name "Birds" and version "4" give "Birds (Veltrane 4)"; projectFolder stays empty,
        // as only a package sets it.
        result.name = GetBaseName(dataFile) + QStringLiteral(" (Veltrane ") + AppInfo::Version() + QLatin1Char(')');
    } else {
        result.name = App().FindUniqueWindowName();
    }
    return result;
}
