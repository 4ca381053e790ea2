/*
 * Marks a window through a dynamic Qt property; a null or unmarked window has no document frame.
 */
#include "app/documentframe.h"

#include <QWidget>

namespace {
const char* const kDocumentFrame = "veltraneDocumentFrame";
}

void SetDocumentFrame(QWidget* window)
{
    window->setProperty(kDocumentFrame, true);
}

bool HasDocumentFrame(const QWidget* window)
{
    return window && window->property(kDocumentFrame).toBool();
}
