#pragma once

#include <QString>

// "COM1".."COM4" for the ComPort setting 0..3.
QString ComPortName(int comPort);

// The device behind a port name. "COM1".."COM4" map, in this order, to the
// environment variable TARNWELL_PORTn, the setting Portn in group Settings,
// and the platform's default for that port. Any other name is a device used
// as it is.
QString PortDevice(const QString &portName);

// The platform's device for "COM1".."COM4" (number 1..4) when neither the
// environment nor the settings name one.
QString DefaultPortDevice(int number);
