#pragma once

#include <QString>

// Shared helpers of the whole application.
namespace Globals {

// Shows the internal-error box when the condition is false and returns the condition.
// Raises nothing: the caller goes on, as a rule skipping the step it guards.
bool Assert(bool condition, const QString& message);

} // namespace Globals
