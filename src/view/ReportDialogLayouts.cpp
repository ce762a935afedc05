/*
 * Describes two dialogs as data: for the dialog its number, title and size, then for each control
 * its kind, id, text, position and size. Each table is a function's static, built at the first
 * call and handed out by reference, so callers share one constant copy. Ids 1 and 2 are the usual
 * OK and Cancel of Windows dialogs, and several controls that show fixed text have -1.
 */
#include "view/ReportDialogLayouts.h"


namespace ReportDialogLayouts {

const DialogLayout &HeaderEditor()
{
    // The letters marked with & are all different here (T, N, O, L, A, H, D); a new control needs
    // one that is still free.
    static const DialogLayout layout = {
        107, QStringLiteral("Edit Title and Header Data"), 340, 206,
        {
            {LayoutControl::CentredStatic, -1, QStringLiteral("Tarnwell Report &Title:"), 94, 12, 153, 11},
            {LayoutControl::CentredEdit, 1075, {}, 20, 26, 300, 12},
            {LayoutControl::CentredStatic, 2000, QStringLiteral("Header &Name:"), 7, 56, 153, 8},
            {LayoutControl::CentredStatic, 2001, QStringLiteral("Header C&ontents:"), 180, 56, 153, 8},
            {LayoutControl::Edit, 1019, {}, 20, 66, 130, 12},
            {LayoutControl::Edit, 1020, {}, 190, 66, 130, 12},
            {LayoutControl::CentredStatic, -1, QStringLiteral("Header &List:"), 7, 86, 163, 8},
            {LayoutControl::ListBox, 1037, {}, 7, 96, 163, 89},
            {LayoutControl::Button, 1021, QStringLiteral("&Add New Header"), 201, 102, 105, 14},
            {LayoutControl::Button, 1022, QStringLiteral("C&hange"), 201, 122, 105, 14},
            {LayoutControl::Button, 1024, QStringLiteral("&Delete Header"), 201, 142, 105, 14},
            {LayoutControl::DefaultButton, 1, QStringLiteral("OK"), 201, 171, 35, 14},
            {LayoutControl::Button, 2, QStringLiteral("Cancel"), 271, 171, 35, 14},
        }};
    return layout;
}

const DialogLayout &TableSettings()
{
    // Controls inside a group box are placed in the dialog's coordinates, not the box's, so moving
    // a box means moving its contents too. The boxes run from 7 to 114 and from 126 to 233, which
    // leaves a margin of 7 on both sides of the width of 240.
    static const DialogLayout layout = {
        187, QStringLiteral("Report Table"), 240, 139,
        {
            {LayoutControl::GroupBox, -1, QStringLiteral("Display Precision"), 7, 7, 107, 85},
            {LayoutControl::Radio, 1076, QStringLiteral("0.1 dB"), 27, 25, 37, 10, true},
            {LayoutControl::Radio, 1077, QStringLiteral("0.01 dB"), 28, 59, 41, 10},
            {LayoutControl::GroupBox, -1, QStringLiteral("Loss/Link Budget"), 126, 7, 107, 85},
            {LayoutControl::Radio, 1079, QStringLiteral("Yes"), 149, 25, 28, 10, true},
            {LayoutControl::Radio, 1080, QStringLiteral("No"), 189, 25, 25, 10},
            {LayoutControl::Edit, 1051, {}, 149, 46, 62, 14},
            {LayoutControl::Button, 1090, QStringLiteral("&Calculate..."), 149, 66, 62, 14},
            {LayoutControl::CheckBox, 1091, QStringLiteral("&Show the summary and result below the loss table"), 7, 99, 226, 10},
            {LayoutControl::DefaultButton, 1, QStringLiteral("OK"), 51, 118, 50, 14},
            {LayoutControl::Button, 2, QStringLiteral("Cancel"), 137, 118, 50, 14},
        }};
    return layout;
}

} // namespace ReportDialogLayouts
