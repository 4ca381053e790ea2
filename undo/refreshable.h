#pragma once

#include <variant>

class ActionWindow;

// A window or control that a group of actions repaints when it has been done, undone or redone.
class Refreshable
{
public:
    virtual ~Refreshable() = default;
    virtual void Refresh(bool eraseBackground) = 0;
};

// What a group refreshes at its end: nothing, the document window (views and navigator),
// or another window or control. Not owned.
using RefreshObject = std::variant<std::monostate, ActionWindow*, Refreshable*>;
