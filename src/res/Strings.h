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
inline const QString NoPrinter = QStringLiteral("No printer is installed. Use File > Export PDF to make a PDF of the report.");
// The one version, the build's project version.
inline const QString Version = QStringLiteral(TARNWELL_VERSION);
inline const QString VersionLine = QStringLiteral("Tarnwell Application Version ") + Version;
inline const QString SplashVersion = QStringLiteral("Version ") + Version;
inline const QString MakerLine = QStringLiteral("Built by the Tarnwell project, 2026");
// Save As: report files first.
inline const QString ReportFilters = QStringLiteral("Tarnwell Reports (*.LLR);;All Files (*)");
inline const QString ReplaceFile = QStringLiteral("%1 already exists.\nDo you want to replace it?");
// File Open: reports first, then data files and every file.
inline const QString OpenFilters =
    QStringLiteral("Tarnwell Reports (*.LLR);;Data Files (*.DAT);;All Files (*)");

// Port Devices: which device each of COM1 to COM4 stands for.
inline const QString PortDevicesTitle = QStringLiteral("Port Devices");
inline const QString PortDevicesIntro =
    QStringLiteral("Choose the serial device of each port, or type its path. Leave a port empty for its default.");
inline const QString DefaultDeviceItem = QStringLiteral("Default (%1)");
inline const QString DefaultDeviceNote = QStringLiteral("Default: %1");
inline const QString DeviceAbsentNote = QStringLiteral("Not present now");
inline const QString EnvironmentNote = QStringLiteral("%1 is set: this run uses %2");

// The title new reports get on the first run: "Tarnwell 2.1 Report" for
// version 2.1.x.
QString DefaultReportTitle();

// After Load Files from QEL: how many files were saved whole, and where,
// and how many were left partial (NAME.partial) when there are any.
QString FilesSaved(int count, const QString &folder, int partial = 0);
// ... when the chosen folder was missing and could not be made.
QString FolderNotMade(const QString &folder);

// The status-bar prompt of a command; empty for commands without one.
QString CommandPrompt(int id);

// The status-bar prompt of a COM item: the port and the device behind it,
// with what is known of the device.
QString ComPortPrompt(const QString &portName, const QString &device, const QString &description);

} // namespace Strings
