#pragma once

#include <functional>

class UberEditField;

// Runs a change of the field's selection style as a step of its own in the question's undo
// history: the typing run before it ends, and the typing after it does not merge into it.
void ApplyStyleStep(UberEditField* field, const std::function<void()>& change);
