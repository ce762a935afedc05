#pragma once

// Set to 1 by the status window's Cancel, cleared when a link operation
// starts; every loop of the link tests it. There is only ever one link
// operation, on the user-interface thread.
inline int LinkStopFlag = 0;
