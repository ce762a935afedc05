/*
 * Picks Qt's offscreen platform unless QT_QPA_PLATFORM already holds a value.
 */
#include "view/HeadlessGui.h"

#include <QByteArray>
#include <QtGlobal>

void PrepareHeadlessGui()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
