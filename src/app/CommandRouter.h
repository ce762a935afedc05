#pragma once

#include "res/CommandTarget.h"

#include <QAction>
#include <QHash>
#include <QObject>
#include <functional>
#include <vector>

// One QAction per command id, shared by menus, toolbar and accelerators. A
// command goes to the targets of the current route in turn (active view,
// its report window, the main frame, the application); the first that
// handles it wins. Update handlers set each action's enabled and checked
// state, and its text where it names what it will do; a command nobody on
// the route handles is disabled.
class CommandRouter : public QObject
{
    Q_OBJECT

public:
    using Route = std::function<std::vector<CommandTarget *>()>;

    CommandRouter(Route route, QWidget *owner);

    // The action of `id`, created on first use.
    QAction *Action(int id);
    // Sends `id` along the route as a menu pick would; false when no target handled it.
    bool Execute(int id);
    // Asks the route for the state of `id`.
    CommandState State(int id) const;
    // Refreshes every action's enabled and checked state.
    void UpdateAll();

private:
    Route CurrentRoute;
    QWidget *Owner;
    QHash<int, QAction *> Actions;
};
