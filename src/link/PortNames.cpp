/*
 * Resolves a port setting to the device to open; the first source with a non-empty answer wins, so
 * a variable set to nothing counts as unset.
 */
#include "link/PortNames.h"

#include <QRegularExpression>
#include <QSettings>

QString ComPortName(int comPort)
{
    // A setting outside 0..3 is clamped: 0 gives COM1, 7 gives COM4.
    return QStringLiteral("COM%1").arg(qBound(0, comPort, 3) + 1);
}

QString PortDevice(const QString &portName)
{
    // Case-sensitive and anchored: "com1" and "COM10" do not match and are returned as devices.
    static const QRegularExpression com(QStringLiteral("^COM([1-4])$"));
    const QRegularExpressionMatch match = com.match(portName);
    if (!match.hasMatch())
        return portName;
    const int number = match.captured(1).toInt();

    const QString fromEnvironment = qEnvironmentVariable(qPrintable(QStringLiteral("TARNWELL_PORT%1").arg(number)));
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;

    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Veltrane"),
                       QStringLiteral("Tarnwell Windows Application"));
    const QString fromSettings = settings.value(QStringLiteral("Settings/Port%1").arg(number)).toString();
    if (!fromSettings.isEmpty())
        return fromSettings;

    return DefaultPortDevice(number);
}
