#pragma once

#include <QFileDevice>
#include <QString>

// Where temporary files and scratch folders go. Everything lives under a private root of
// the user (mode 0700, owned by the user, not a symbolic link); nothing here deletes a
// folder that already exists.
namespace Globals {

// The private temporary root, made when missing. When the primary root cannot be used
// safely, the fallback root (telling the user once per run); "" when neither can.
QString TemporaryFolderHack();
// A new, empty scratch folder "VeltraneTemp<n>" inside the root, or "" after telling the
// user "Couldn't create scratch folder". Names are drawn until one can be created.
QString CreateTempSubFolder();
// A file name "temp<n>" in the root that does not exist yet (not created), or "".
QString GetTemporaryFolderItemHack();
// The fallback root; tells the user at its first call in a run. "" when it is unusable.
QString FallBackTemporaryFolder();
// The permission bits as the Unix mode (0 to 511).
int PermissionsAsInteger(QFileDevice::Permissions permissions);

// Where the roots are made: the parent of the primary root and the fallback root.
// For tests; empty paths restore the platform's locations.
void SetTemporaryLocationsForTesting(const QString& primaryParent, const QString& fallback);
// Makes the fallback message show again at the next fallback. For tests.
void ResetFallbackMessageForTesting();

} // namespace Globals
