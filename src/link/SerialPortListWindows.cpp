/*
 * Lists the COM ports by joining two sources on the port name, and checks a named one. The
 * SERIALCOMM values decide which ports appear and in what order; the Setup API only adds
 * descriptions. A registered port with no matching device is still listed, with an empty
 * description, while a device without a registered port is not. The existence check uses neither
 * source and looks up the DOS device name instead.
 */
#include "link/SerialPortList.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <string>
#include <windows.h>
#include <initguid.h>
#include <devguid.h>
#include <setupapi.h>

namespace {

QString FromWide(const std::wstring &text)
{
    // The buffers are longer than their text, so this cuts at the first NUL; without one, find
    // gives npos and substr keeps everything.
    return QString::fromStdWString(text.substr(0, text.find(L'\0')));
}

// The port names the drivers registered ("COM3"), in the order they did.
QStringList RegisteredPorts()
{
    QStringList names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return names;
    DWORD longestName = 0;
    DWORD longestData = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName, &longestData,
                     nullptr, nullptr);
    for (DWORD index = 0;; ++index) {
        // The longest name is reported without its terminating NUL, which RegEnumValueW needs room
        // for; the spare character in the data buffer ends a string stored without one.
        std::wstring name(longestName + 1, L'\0');
        std::wstring data(longestData / sizeof(wchar_t) + 1, L'\0');
        // The call overwrites both sizes, so they are set afresh for each value. The name's counts
        // characters, the data's counts bytes.
        DWORD nameLength = DWORD(name.size());
        DWORD dataSize = DWORD(data.size() * sizeof(wchar_t));
        DWORD type = 0;
        if (RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, reinterpret_cast<BYTE *>(data.data()),
                          &dataSize)
            != ERROR_SUCCESS)
            break;
        if (type == REG_SZ)
            names.append(FromWide(data));
    }
    RegCloseKey(key);
    return names;
}

// What Windows calls each port's device: "maker name" by port name.
QHash<QString, QString> AdapterNames()
{
    QHash<QString, QString> names;
    const HDEVINFO set = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return names;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    const auto property = [&](DWORD which) {
        DWORD size = 0;
        // Called without a buffer just to learn the size in bytes, so its result is ignored. If
        // the property cannot be read, the second call fails and the answer is "".
        SetupDiGetDeviceRegistryPropertyW(set, &device, which, nullptr, nullptr, 0, &size);
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        if (!SetupDiGetDeviceRegistryPropertyW(set, &device, which, nullptr, reinterpret_cast<BYTE *>(text.data()),
                                               DWORD(text.size() * sizeof(wchar_t)), nullptr))
            return QString();
        return FromWide(text).trimmed();
    };
    for (DWORD index = 0; SetupDiEnumDeviceInfo(set, index, &device); ++index) {
        const HKEY key = SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        std::wstring port(64, L'\0');
        DWORD size = DWORD(port.size() * sizeof(wchar_t));
        const bool named = RegQueryValueExW(key, L"PortName", nullptr, nullptr, reinterpret_cast<BYTE *>(port.data()),
                                            &size) == ERROR_SUCCESS;
        RegCloseKey(key);
        if (!named)
            continue;
        const QString portName = FromWide(port);
        // "USB Serial Port (COM3)": the port's own name is said elsewhere.
        QString name = property(SPDRP_FRIENDLYNAME);
        name.remove(QStringLiteral(" (%1)").arg(portName));
        // "(Standard port types)" says nothing of the adapter.
        QString maker = property(SPDRP_MFG);
        if (maker.startsWith(QLatin1Char('(')))
            maker.clear();
        // Blank parts are dropped before the join, so a cleared maker leaves the name alone. A
        // later device with the same port name replaces the earlier entry.
        names.insert(portName, QStringList{maker, name}.filter(QRegularExpression(QStringLiteral("\\S"))).join(QLatin1Char(' ')));
    }
    SetupDiDestroyDeviceInfoList(set);
    return names;
}

} // namespace

QList<SerialPortEntry> AvailableSerialPorts()
{
    const QHash<QString, QString> adapters = AdapterNames();
    QList<SerialPortEntry> ports;
    for (const QString &name : RegisteredPorts())
        ports.append({name, adapters.value(name)});
    return ports;
}

bool SerialDeviceExists(const QString &device)
{
    // Matches "COM3" and "\\.\COM3" in any letter case. The capture leaves out the prefix, as
    // QueryDosDeviceW takes the bare device name; other text is treated as a file path.
    static const QRegularExpression portName(QStringLiteral("^(?:\\\\\\\\\\.\\\\)?(COM\\d+)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = portName.match(device);
    if (!match.hasMatch())
        return QFileInfo::exists(device);
    std::wstring target(1024, L'\0');
    // Success alone counts and the target text is dropped. The buffer still has to hold it, since
    // one too small also makes the call return 0.
    return QueryDosDeviceW(match.captured(1).toStdWString().c_str(), target.data(), DWORD(target.size())) != 0;
}
