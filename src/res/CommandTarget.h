#pragma once

#include <optional>

// What the router asks of a command's owner: enabled, and checked for items
// with a check mark.
struct CommandState
{
    bool Enabled = true;
    std::optional<bool> Checked;
};

// Anything that handles command ids: a view, a document's frame, the main
// frame, the application. The router offers an id to each in turn; the first
// that handles it wins.
class CommandTarget
{
public:
    virtual ~CommandTarget() = default;

    // Runs the command; false when this target does not handle `id`.
    virtual bool OnCommand(int id) = 0;
    // Sets the state of a command this target handles; false when it does not.
    virtual bool OnUpdateCommand(int /*id*/, CommandState & /*state*/) { return false; }
};
