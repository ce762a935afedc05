/*
 * Saves a window's geometry in the settings and restores it, with both directions building the
 * setting's name through SettingName so that they agree.
 */
#include "app/WindowPlace.h"

#include "res/ScreenFit.h"
#include "res/SettingsStore.h"

#include <QWidget>

namespace WindowPlace {

namespace {

QString SettingName(const QString &key)
{
    return key + QStringLiteral("Geometry");
}

} // namespace

bool Restore(QWidget &window, const QString &key)
{
    const auto store = SettingsStore::Open();
    // For the key "ReportLibrary" this reads "Settings/ReportLibraryGeometry".
    const QVariant saved = store->value(QStringLiteral("Settings/") + SettingName(key));
    // Hand-edited settings may hold anything: only bytes are a geometry.
    if (saved.typeId() != QMetaType::QByteArray || !window.restoreGeometry(saved.toByteArray()))
        return false;
    // Runs after restoring, since it has to correct the place just set.
    KeepOnScreen(window);
    return true;
}

void Save(const QWidget &window, const QString &key)
{
    SettingsStore::Write(SettingName(key), window.saveGeometry());
}

} // namespace WindowPlace
