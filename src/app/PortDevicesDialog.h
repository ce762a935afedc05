#pragma once

#include "link/SerialPortList.h"

#include <QDialog>
#include <QList>
#include <array>

class QComboBox;
class QLabel;

// Maps "COM1".."COM4" to serial devices. Each port offers the devices the
// system reports, with their USB maker and product where known, and takes a
// typed path; an empty entry leaves the port to its platform default. OK
// writes the settings Port1..Port4 of group Settings (removing those left
// empty); Cancel changes nothing.
class PortDevicesDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int PortCount = 4;

    explicit PortDevicesDialog(QWidget *parent = nullptr);

    // The device field of COM`number` (1..4).
    QComboBox *DeviceBox(int number) const;
    // What COM`number` is set to: the entered path, or "" for the default.
    QString Device(int number) const;
    // The line under a port's field: what the entered device is.
    QString Note(int number) const;

    void accept() override;

private:
    void UpdateNote(int number);

    QList<SerialPortEntry> Available;
    std::array<QComboBox *, PortCount> Boxes{};
    std::array<QLabel *, PortCount> Notes{};
};

// The description of the device at `path` among `ports`, matched by path or
// by the device a link such as /dev/serial/by-id/... points to; "" when the
// device is not among them or nothing is known of it.
QString DescribeDevice(const QString &path, const QList<SerialPortEntry> &ports);
