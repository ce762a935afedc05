#pragma once

#include <QList>
#include <QString>

// A serial port the system has: where it opens, and what it is ("maker
// product" of a USB adapter, the driver's name for it) or "".
struct SerialPortEntry
{
    QString Location;
    QString Description;
};

// The system's serial ports, one implementation per platform (Qt Serial
// Port's list; the registry's SERIALCOMM map and Setup API names on Windows).
QList<SerialPortEntry> AvailableSerialPorts();

// Whether a device the user named is there to be opened.
bool SerialDeviceExists(const QString &device);
