#pragma once

#include <QString>

// The application's own texts: captions, messages and the status-bar prompt
// of each command.
namespace Strings {

inline const QString AppTitle = QStringLiteral("Tarnwell");
inline const QString SettingsApplication = QStringLiteral("Tarnwell Windows Application");
inline const QString SettingsOrganisation = QStringLiteral("Veltrane");
inline const QString DocumentTypeName = QStringLiteral("Tarnwell");
inline const QString IdlePrompt = QStringLiteral("For Help, press F1");
inline const QString SaveChanges = QStringLiteral("Save changes to %1?");
inline const QString PrintConfirmation = QStringLiteral("Will print Report on a default system printer.");
inline const QString VersionLine = QStringLiteral("Tarnwell Application Version 2.00.02");
inline const QString MakerLine = QStringLiteral("Built by the Tarnwell project, 2024");
inline const QString AllFilesFilter = QStringLiteral("All Files (*.*)");

// The status-bar prompt of a command; empty for commands without one.
QString CommandPrompt(int id);

} // namespace Strings
