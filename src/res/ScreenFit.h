#pragma once

class QWidget;

// A top-level window no larger than the available area of its screen (its
// frame counted) and moved wholly inside it, so that its title bar and
// buttons can be reached at any scale.
void KeepOnScreen(QWidget &window);
