#pragma once

#include <QRect>
#include <QString>

// Where the main window first opens: centred on the screen's available
// area, three quarters of it each way, never smaller than the size the
// report needs (900x640) unless the screen itself is, never past the screen.
namespace MainWindowPlacement {

// The settings key its size and place are kept under (WindowPlace).
inline const QString Key = QStringLiteral("MainWindow");

inline constexpr int MinimumWidth = 900;
inline constexpr int MinimumHeight = 640;

QRect FirstGeometry(const QRect &available);

} // namespace MainWindowPlacement
