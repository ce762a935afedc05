/*
 * Where Verdana is missing, registers the built-in DejaVu Sans files and makes that family its
 * substitute.
 */
#include "view/ReportFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

// Stays outside any namespace, because Q_INIT_RESOURCE does not work inside one.
static void InitFontResources()
{
    Q_INIT_RESOURCE(reportfonts);
}

void ProvideReportFonts()
{
    const QString face = QStringLiteral("Verdana");
    if (QFontDatabase::hasFamily(face))
        return;
    InitFontResources();
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/DejaVuSans.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/DejaVuSans-Bold.ttf"));
    QFont::insertSubstitution(face, QStringLiteral("DejaVu Sans"));
}
