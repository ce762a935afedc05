/*
 * Turns a command id into a shared QAction and walks the route's targets for it, in one walk to
 * execute and in another to ask for state. The route function is called anew for each walk, so the
 * targets are those it returns at that moment. Execute ends by refreshing all the actions, handled
 * or not.
 */
#include "app/CommandRouter.h"

#include <QWidget>

CommandRouter::CommandRouter(Route route, QWidget *owner)
    : QObject(owner), CurrentRoute(std::move(route)), Owner(owner)
{
}

QAction *CommandRouter::Action(int id)
{
    if (QAction *action = Actions.value(id))
        return action;
    auto *action = new QAction(Owner);
    action->setData(id);
    // Shortcuts work whichever menu is shown, so the action lives on the window.
    Owner->addAction(action);
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    Actions.insert(id, action);
    return action;
}

bool CommandRouter::Execute(int id)
{
    bool handled = false;
    for (CommandTarget *target : CurrentRoute()) {
        if (target->OnCommand(id)) {
            handled = true;
            break;
        }
    }
    UpdateAll();
    return handled;
}

CommandState CommandRouter::State(int id) const
{
    for (CommandTarget *target : CurrentRoute()) {
        // A fresh state for each target, so one that declines leaves no half-set values to the
        // next.
        CommandState state;
        if (target->OnUpdateCommand(id, state))
            return state;
    }
    return {false, std::nullopt, std::nullopt};
}

void CommandRouter::UpdateAll()
{
    for (auto it = Actions.cbegin(); it != Actions.cend(); ++it) {
        const CommandState state = State(it.key());
        it.value()->setEnabled(state.Enabled);
        it.value()->setCheckable(state.Checked.has_value());
        // setChecked emits toggled, not triggered, so a refresh does not run the command.
        if (state.Checked)
            it.value()->setChecked(*state.Checked);
        if (state.Text)
            it.value()->setText(*state.Text);
    }
}
