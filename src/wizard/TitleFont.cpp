/*
 * Builds the title font in pixels: at 96 dots per inch TitleFontHeight gives -16, negated here to
 * 16.
 */
#include "wizard/TitleFont.h"

#include <QApplication>

QFont MakeTitleFont(int dotsPerInchY)
{
    QFont font = QApplication::font("QMessageBox");
    font.setFamilies({QStringLiteral("Verdana Bold"), QStringLiteral("Verdana")});
    font.setWeight(QFont::Bold);
    font.setPixelSize(-TitleFontHeight(dotsPerInchY));
    return font;
}
