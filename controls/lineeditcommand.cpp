/*
 * Flags the line edit with a dynamic property around insert, so slots run by its change signals
 * can tell a command from typing.
 */
#include "controls/lineeditcommand.h"

#include <QLineEdit>
#include <QVariant>

namespace LineEditCommand {

namespace {

constexpr const char* kTelling = "veltraneTellsACommandsChange";

} // namespace

void SetSelText(QLineEdit& field, const QString& text)
{
    field.setProperty(kTelling, true);
    field.insert(text);
    field.setProperty(kTelling, false);
}

bool IsTelling(const QLineEdit& field)
{
    return field.property(kTelling).toBool();
}

} // namespace LineEditCommand
