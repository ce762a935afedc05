/*
 * Records the outcome of each erase prompt; a cancelled one leaves no names.
 */
#include "app/CommandLinkHost.h"

bool CommandLinkHost::ChooseFilesToErase(QList<QByteArray> &names)
{
    const bool chosen = AppLinkHost::ChooseFilesToErase(names);
    ToErase = chosen ? names : QList<QByteArray>();
    return chosen;
}
