#pragma once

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
