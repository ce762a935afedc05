#pragma once

class QGroupBox;
class QRect;
class QWidget;

// Dialogs place their controls in dialog units measured for another font.
// These grow a control that cannot show its whole text in the font it has:
// static texts, radio buttons, check boxes, push buttons and read-only
// fields. A control only ever grows, around the side its text is aligned to;
// controls placed by a layout are left to the layout.

// A static text whose box is less than two lines high is kept on one line
// and widened; a taller one wraps and grows downwards.
void FitControlToText(QWidget &control);

// Every such control inside `container`, at any depth.
void FitChildrenToText(QWidget &container);

// Layouts run a group box's frame line through the middle of its title; a
// style that draws the title above the frame gets the box half a line
// higher, so the controls inside keep their room under the frame.
void PlaceGroupBox(QGroupBox &group, const QRect &layout);
