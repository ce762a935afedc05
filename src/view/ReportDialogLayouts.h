#pragma once

#include "res/DialogLayout.h"

// The layouts of the report editors, in dialog units, as a resource script
// would give them.
namespace ReportDialogLayouts {

const DialogLayout &HeaderEditor();  // 107, "Edit Title and Header Data"
const DialogLayout &TableSettings(); // 187, "Report Table", as its menu item

} // namespace ReportDialogLayouts
