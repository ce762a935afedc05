#include "view/ReportFonts.h"

void ProvideReportFonts()
{
    // fontconfig substitutes a missing Verdana with DejaVu Sans.
}
