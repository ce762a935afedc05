#pragma once

#include "res/DialogLayout.h"

// The layouts of the application's own dialogs, in dialog units.
namespace AppDialogLayouts {

const DialogLayout &About();       // 100
const DialogLayout &Welcome();     // 120
const DialogLayout &Preferences(); // 184

} // namespace AppDialogLayouts
