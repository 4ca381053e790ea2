#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>

struct FileFailure;

// Where temporary files and scratch folders go. Each process keeps them in a folder of its own
// ("run-" and a random name) inside a private root of the user (mode 0700, owned by the user,
// not a symbolic link), and holds a lock on that folder while it runs, so that the folders of
// processes that died can be told from those still in use. Nothing here deletes a folder that
// another running process may use.
namespace Globals {

// This process's temporary folder inside the private root, made when missing. When the primary
// root cannot be used safely, one inside the fallback root (telling the user once per run); ""
// when neither can.
QString TemporaryFolderHack();
// A new, empty scratch folder "VeltraneTemp<n>" inside the temporary folder, or "" with the failure
// holding why; nothing is shown. Names are drawn until one can be created.
QString MakeTempSubFolder(FileFailure& failure);
// A file name "temp<n>" in the temporary folder that does not exist yet (not created), or "".
QString GetTemporaryFolderItemHack();
// The temporary folder inside the fallback root; tells the user at its first call in a run why
// the primary root could not be used (whyNotPrimary, in words: "the folder "…" does not exist").
// "" when it is unusable.
QString FallBackTemporaryFolder(const QString& whyNotPrimary);
// The roots, primary and fallback, that hold the temporary folders of this process and of the
// others running; a root whose place cannot be told is left out.
QStringList TemporaryRoots();
// The permission bits as the Unix mode (0 to 511).
int PermissionsAsInteger(QFileDevice::Permissions permissions);

// Deletes the temporary folders that processes no longer running left in either root; one
// without a whole record of its process only once it is an hour old, since a process makes its
// folder before it can record it. Run at start-up.
void RemoveLeftoverTemporaryFolders();
// Deletes this process's temporary folders with everything in them. Run at a normal quit; a
// later call of the functions above makes a new one.
void RemoveOwnTemporaryFolders();

// Where the roots are made: the parent of the primary root and the fallback root. Forgets this
// process's folders without deleting them. For tests; empty paths restore the platform's locations.
void SetTemporaryLocationsForTesting(const QString& primaryParent, const QString& fallback);
// Makes the fallback message show again at the next fallback. For tests.
void ResetFallbackMessageForTesting();

} // namespace Globals
