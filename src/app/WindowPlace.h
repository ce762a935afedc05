#pragma once

#include <QString>

class QWidget;

// Windows that keep where the user put them: the size and place saved in
// the settings (Qt's saveGeometry) and restored at the next start, always
// wholly on a screen that is there now, at whatever scale it has.
namespace WindowPlace {

// The saved size and place under `key`, kept on screen; false when none
// was saved or what was saved cannot be read.
bool Restore(QWidget &window, const QString &key);
void Save(const QWidget &window, const QString &key);

} // namespace WindowPlace
