/*
 * Lists the serial ports from Qt Serial Port's enumeration, pairing each system location with a
 * description built from the port's own strings or ids, and checks a named device by its path in
 * the file system.
 */
#include "link/SerialPortList.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QStringList>

namespace {

// "maker product" as far as the system knows them, else the USB ids.
QString Describe(const QSerialPortInfo &info)
{
    // The filter drops blank parts before the join, so a missing maker leaves no leading space.
    const QString text = QStringList{info.manufacturer().trimmed(), info.description().trimmed()}
                             .filter(QRegularExpression(QStringLiteral("\\S")))
                             .join(QLatin1Char(' '));
    if (!text.isEmpty())
        return text;
    // Padded to four hex digits: ids 0x403 and 0x6001 read "USB 0403:6001".
    if (info.hasVendorIdentifier() && info.hasProductIdentifier())
        return QStringLiteral("USB %1:%2")
            .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
            .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
    return {};
}

} // namespace

QList<SerialPortEntry> AvailableSerialPorts()
{
    QList<SerialPortEntry> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ports.append({info.systemLocation(), Describe(info)});
    return ports;
}

bool SerialDeviceExists(const QString &device)
{
    return QFileInfo::exists(device);
}
