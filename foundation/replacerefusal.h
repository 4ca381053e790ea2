#pragma once

#include <QString>
#include <QStringList>

namespace Globals {

// The message that refuses to replace an existing folder with one the application makes, or ""
// when the user may be asked. Refused is a folder that is, holds or lies inside one of the open
// documents' packages or the application's temporary folders, and one that holds project
// packages, which the message names.
QString ReasonNotToReplaceFolder(const QString& folder, const QStringList& openPackages);

} // namespace Globals
