#include "view/HeadlessGui.h"

void PrepareHeadlessGui()
{
    // Qt's offscreen platform has no font database on Windows: its text
    // would be drawn as boxes, with no font in a PDF.
}
