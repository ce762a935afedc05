#include "link/SerialChannel.h"

#include "doc/Win32Support.h"

#include <windows.h>

namespace {

std::wstring Native(const QString &text)
{
    return text.toStdWString();
}

} // namespace

struct SerialChannel::Platform
{
    HANDLE Handle = INVALID_HANDLE_VALUE;
    // The flow control the driver had before the port was opened.
    DCB Driver{};
    // Why the last call failed, for Lose.
    DWORD Error = 0;
    // Bytes a write may take before it counts as stuck (see SetLine).
    DWORD MsPerByte = 3;

    bool Failed()
    {
        Error = GetLastError();
        return false;
    }
};

QString SerialChannel::DevicePath(const QString &device)
{
    return device;
}

SerialChannel::SerialChannel()
    : Port(std::make_unique<Platform>())
{
}

SerialChannel::~SerialChannel()
{
    Close();
}

bool SerialChannel::Open(const QString &device, int inputQueue, int outputQueue, QString &error)
{
    Close();
    // COM10 and up, and any port, open only by the device namespace's name.
    const QString name = device.startsWith(QLatin1String("\\\\")) ? device : QStringLiteral("\\\\.\\") + device;
    const HANDLE handle = CreateFileW(Native(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = SystemErrorText(GetLastError());
        return false;
    }
    Port->Handle = handle;
    Port->Driver = DCB{};
    Port->Driver.DCBlength = sizeof(DCB);
    // A handle that is no serial port (a file named COM1 in some folder, a
    // printer port) has no communications state.
    if (!GetCommState(handle, &Port->Driver)) {
        error = SystemErrorText(GetLastError());
        Close();
        return false;
    }
    // A hint only: the driver may keep its own queue sizes.
    SetupComm(handle, DWORD(inputQueue), DWORD(outputQueue));
    return true;
}

bool SerialChannel::IsOpen() const
{
    return Port->Handle != INVALID_HANDLE_VALUE;
}

bool SerialChannel::SetLine(int baud)
{
    if (!IsOpen())
        return false;
    DCB line = Port->Driver;
    line.DCBlength = sizeof(DCB);
    line.BaudRate = DWORD(baud);
    line.ByteSize = 8;
    line.Parity = NOPARITY;
    line.StopBits = ONESTOPBIT;
    line.fBinary = TRUE;
    line.fParity = FALSE;
    line.fNull = FALSE;
    line.fErrorChar = FALSE;
    line.fAbortOnError = FALSE;
    line.fDsrSensitivity = FALSE;
    // DTR and RTS low, unless the driver used RTS for its flow control.
    line.fDtrControl = DTR_CONTROL_DISABLE;
    if (line.fRtsControl != RTS_CONTROL_HANDSHAKE)
        line.fRtsControl = RTS_CONTROL_DISABLE;
    if (!SetCommState(Port->Handle, &line))
        return Port->Failed();
    // Reads return at once with what the driver holds; a write may take
    // twice its line time and a second more before it counts as stuck.
    Port->MsPerByte = DWORD((20000 + baud - 1) / baud);
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.WriteTotalTimeoutMultiplier = Port->MsPerByte;
    timeouts.WriteTotalTimeoutConstant = 1000;
    if (!SetCommTimeouts(Port->Handle, &timeouts))
        return Port->Failed();
    return true;
}

bool SerialChannel::PurgeInput()
{
    return IsOpen() && PurgeComm(Port->Handle, PURGE_RXCLEAR | PURGE_RXABORT);
}

bool SerialChannel::PurgeOutput()
{
    return IsOpen() && PurgeComm(Port->Handle, PURGE_TXCLEAR | PURGE_TXABORT);
}

bool SerialChannel::Receive(qsizetype room, QByteArray &into)
{
    if (!IsOpen() || room <= 0)
        return true;
    QByteArray bytes(room, Qt::Uninitialized);
    DWORD count = 0;
    if (!ReadFile(Port->Handle, bytes.data(), DWORD(room), &count, nullptr))
        return Port->Failed();
    into.append(bytes.constData(), qsizetype(count));
    return true;
}

qint64 SerialChannel::Send(const QByteArray &bytes, bool &failed)
{
    failed = false;
    if (!IsOpen())
        return -1;
    DWORD written = 0;
    if (!WriteFile(Port->Handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr)) {
        Port->Failed();
        failed = true;
        return qint64(written);
    }
    if (written < DWORD(bytes.size())) {
        // The write timed out: the line is held (flow control) or gone.
        Port->Error = ERROR_TIMEOUT;
        failed = true;
    }
    return qint64(written);
}

bool SerialChannel::Drained(bool &failed)
{
    failed = false;
    if (!IsOpen())
        return true;
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(Port->Handle, &errors, &status)) {
        Port->Failed();
        failed = true;
        return true;
    }
    return status.cbOutQue == 0;
}

QString SerialChannel::Lose(QByteArray &left)
{
    (void)left; // what the driver held is gone with the failed handle
    const DWORD code = Port->Error ? Port->Error : DWORD(ERROR_DEVICE_NOT_CONNECTED);
    Close();
    return SystemErrorText(code);
}

void SerialChannel::Close()
{
    if (Port->Handle != INVALID_HANDLE_VALUE)
        CloseHandle(Port->Handle);
    Port->Handle = INVALID_HANDLE_VALUE;
    Port->Error = 0;
}
