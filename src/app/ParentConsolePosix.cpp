/*
 * Does nothing, because a POSIX program inherits stdout and stderr from its starter.
 */
#include "app/ParentConsole.h"

void UseParentConsole()
{
}
