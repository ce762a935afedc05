#pragma once

#include <QString>
#include <optional>

// What the router asks of a command's owner: enabled, checked for items
// with a check mark, and the text of an item that names what it will do
// ("&Undo Title and Header").
struct CommandState
{
    bool Enabled = true;
    std::optional<bool> Checked;
    std::optional<QString> Text;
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
