/*
 * Opens a new store per call and checks the type of stored values on reading. Reads take the full
 * key, while a write adds the Settings/ group itself.
 */
#include "res/SettingsStore.h"
#include "res/Strings.h"

std::unique_ptr<QSettings> SettingsStore::Open()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Strings::SettingsOrganisation,
                                       Strings::SettingsApplication);
}

int SettingsStore::ReadInt(const QSettings &store, const QString &key, int fallback)
{
    const QVariant value = store.value(key);
    // A missing key has neither type and gives the fallback; the text " 12 " reads as 12, but
    // "12a" gives the fallback.
    if (value.typeId() != QMetaType::Int && value.typeId() != QMetaType::QString)
        return fallback;
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : fallback;
}

QString SettingsStore::ReadText(const QSettings &store, const QString &key, const QString &fallback)
{
    // An unquoted text with a comma reads back as a list: not a text we wrote.
    const QVariant value = store.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : fallback;
}

void SettingsStore::Write(const QString &name, const QVariant &value)
{
    // The store is local, so its destructor writes the change out on return.
    auto store = Open();
    store->setValue(QStringLiteral("Settings/") + name, value);
}
