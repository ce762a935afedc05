#pragma once

// Makes sure the report's face ("Verdana") draws with a sans-serif font
// that has every character. Call once the GUI application exists. On Linux
// fontconfig stands DejaVu Sans in for it; on Windows without Verdana (as
// under Wine) the DejaVu Sans built into the program does. One file per
// platform.
void ProvideReportFonts();
