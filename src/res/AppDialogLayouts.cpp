/*
 * Holds three dialogs as plain tables of captions, sizes and controls in dialog units; no widget
 * is created here. BuildDialogLayout turns a table into widgets and hands back the controls whose
 * id is 0 or more, so an id links a row to the code that fills or reads the control. Ids are
 * unique only within one layout: 1046 is a heading in Welcome and an edit field in Preferences.
 */
#include "res/AppDialogLayouts.h"

const DialogLayout &AppDialogLayouts::About()
{
    // The icon has id -1, so BuildDialogLayout leaves it out of its result; 1088 and 1089 start
    // without text and can be filled by id.
    static const DialogLayout layout = {
        100, QStringLiteral("About Tarnwell"), 217, 55,
        {
            {LayoutControl::Icon, -1, {}, 7, 17, 21, 20},
            {LayoutControl::ReadOnlyEdit, 1088, {}, 35, 5, 173, 12},
            {LayoutControl::ReadOnlyEdit, 1089, {}, 35, 25, 135, 12},
            {LayoutControl::DefaultButton, 1, QStringLiteral("OK"), 178, 34, 32, 14},
        }};
    return layout;
}

const DialogLayout &AppDialogLayouts::Welcome()
{
    static const DialogLayout layout = {
        120, QStringLiteral("Welcome to Tarnwell"), 320, 190,
        {
            {LayoutControl::Picture, -1, {}, 21, 20, 107, 148},
            {LayoutControl::CentredStatic, 1046, QStringLiteral("Select Mode to Begin..."), 156, 7, 140, 8},
            {LayoutControl::DefaultButton, 1047, QStringLiteral("Start Tarnwell &Wizard"), 156, 24, 140, 30},
            {LayoutControl::Button, 1048, QStringLiteral("Start Tarnwell &Application"), 156, 76, 140, 30},
            {LayoutControl::Button, 1049, QStringLiteral("&Open Existing Report"), 156, 129, 140, 30},
        }};
    return layout;
}

const DialogLayout &AppDialogLayouts::Preferences()
{
    // The true that ends rows 1076 and 1079 starts a new exclusive group. Without it on 1079, Yes
    // and No would join the precision buttons and only one of the four could be checked. No row is
    // a static text, so the edit fields take their spoken names from the group boxes around them
    // and have to stay inside those boxes.
    static const DialogLayout layout = {
        184, QStringLiteral("Edit Default Preferences"), 290, 212,
        {
            {LayoutControl::GroupBox, -1, QStringLiteral("Title String"), 7, 7, 276, 35},
            {LayoutControl::CentredEdit, 1046, {}, 18, 19, 254, 14},
            {LayoutControl::GroupBox, -1, QStringLiteral("Display Precision"), 7, 51, 133, 62},
            {LayoutControl::Radio, 1076, QStringLiteral("0.1 dB"), 29, 70, 37, 10, true},
            {LayoutControl::Radio, 1077, QStringLiteral("0.01 dB"), 29, 91, 41, 10},
            {LayoutControl::GroupBox, -1, QStringLiteral("Loss/Link Budget"), 150, 51, 133, 62},
            {LayoutControl::Radio, 1079, QStringLiteral("Yes"), 173, 70, 28, 10, true},
            {LayoutControl::Radio, 1080, QStringLiteral("No"), 227, 70, 25, 10},
            {LayoutControl::Edit, 1051, {}, 160, 89, 50, 14},
            {LayoutControl::Button, 1090, QStringLiteral("&Calculate..."), 215, 89, 60, 14},
            {LayoutControl::GroupBox, -1, QStringLiteral("Operator"), 7, 122, 133, 44},
            {LayoutControl::Edit, 1065, {}, 31, 140, 83, 14},
            {LayoutControl::GroupBox, -1, QStringLiteral("Customer"), 150, 122, 133, 44},
            {LayoutControl::Edit, 1078, {}, 179, 140, 80, 14},
            {LayoutControl::CheckBox, 1091, QStringLiteral("&Show the summary and result below the loss table"), 18, 173, 260, 10},
            {LayoutControl::DefaultButton, 1, QStringLiteral("OK"), 71, 191, 50, 14},
            {LayoutControl::Button, 2, QStringLiteral("Cancel"), 177, 191, 50, 14},
        }};
    return layout;
}
