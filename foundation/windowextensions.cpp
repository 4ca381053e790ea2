#include "foundation/windowextensions.h"

#include "foundation/appservices.h"
#include "foundation/filetype.h"
#include "platform/fsspec.h"

#include <QWidget>

namespace WindowExtensions {

void SetProxyIcon(QWidget* window, const QString& folder, const FileType& fileType)
{
    Q_UNUSED(fileType);
    if (!window || !CoreApp().IsOSX())
        return;
    if (folder.isEmpty()) {
        window->setWindowFilePath(QString());
        return;
    }
    const FSSpec spec(folder);
    window->setWindowFilePath(spec.Path());
    UpdateDirtyWindowUI(window, false);
}

void UpdateDirtyWindowUI(QWidget* window, bool dirty)
{
    if (window && CoreApp().IsOSX())
        window->setWindowModified(dirty);
}

} // namespace WindowExtensions
