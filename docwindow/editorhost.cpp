/*
 * Casts the window that GetMainWindow finds, giving null when it is no EditorHost.
 */
#include "docwindow/editorhost.h"

#include "controls/getmainwindow.h"

EditorHost* GetEditorHost(const QObject* control)
{
    return dynamic_cast<EditorHost*>(GetMainWindow(control));
}
