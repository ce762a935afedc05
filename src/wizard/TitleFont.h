#pragma once

#include <QFont>

// Height of the title font in the platform's negative "character height"
// form: 12 points at the screen's vertical resolution, truncated toward zero.
constexpr int TitleFontHeight(int dotsPerInchY) { return dotsPerInchY * 12 / -72; }

// The bold 12-point font of the welcome page's introduction, derived from
// the message font.
QFont MakeTitleFont(int dotsPerInchY);
