#pragma once

class QWidget;

// Dialogs laid out from tables, and the wizard pages, place a control's
// caption as a sibling static text beside it or above it, or frame the
// control with a group box. A screen reader knows nothing of that: this ties
// each input control of `container` (its direct children) to its caption,
// so the control is read by that name.
//  - A static text just left of the control on its row, or just above it,
//    becomes the control's buddy (its name; Alt and the caption's letter
//    then reach the control).
//  - Otherwise the title of the group box around the control names it.
// Controls that already have a name or a buddy keep it.
void NameControlsFromCaptions(QWidget &container);
