#include "app/CTarnwellApp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwell"));
    QApplication::setApplicationVersion(QStringLiteral(TARNWELL_VERSION));

    CTarnwellApp app;
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return 0;
    return QApplication::exec();
}
