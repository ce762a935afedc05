#include "link/PortNames.h"

QString DefaultPortDevice(int number)
{
    // USB serial adapters are what field laptops have; built-in ports follow.
    static const char *const devices[] = {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyS1"};
    return QString::fromLatin1(devices[qBound(1, number, 4) - 1]);
}
