#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The per-user settings store of the application ("Veltrane" \ "Tarnwell
// Windows Application"). On Linux it is a plain text file anybody can edit,
// so every read checks the value's type and falls back to its default.
namespace SettingsStore {

std::unique_ptr<QSettings> Open();

int ReadInt(const QSettings &store, const QString &key, int fallback);
QString ReadText(const QSettings &store, const QString &key, const QString &fallback);

// Writes one value under `Settings` at once.
void Write(const QString &name, const QVariant &value);

} // namespace SettingsStore
