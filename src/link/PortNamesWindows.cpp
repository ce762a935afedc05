/*
 * Clamps the number to 1..4, so 0 gives COM1.
 */
#include "link/PortNames.h"

QString DefaultPortDevice(int number)
{
    return QStringLiteral("COM%1").arg(qBound(1, number, 4));
}
