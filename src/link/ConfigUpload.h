#pragma once

#include "link/HandheldState.h"
#include "link/LinkHost.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>

class HandheldLink;

// The configuration upload (Setup handheld, 32791): every line of a
// configuration file is sent as a unit command and its echo confirmed; then
// the unit gets its config id, saves its configuration under the higher
// privilege level, and ConfigId counts up for the next unit of the series.

inline constexpr qsizetype ConfigFileLimit = 10000; // a file must be smaller
inline constexpr int ConfigLineLimit = 39;
inline constexpr int ConfigIdLimit = 19;
// Results of ConfigHandshake and AwaitConfigReply.
inline constexpr int PortNotOpened = -1;
inline constexpr int NoUnit = 55;
inline constexpr int Complaint = 56;
inline constexpr int NoReply = 57;

// The lines a configuration file sends: a line ends at CR LF, LF or CR (as
// any editor writes it), and the last line counts without a line end; the
// CRs and LFs after a line are skipped, so blank lines send nothing (a file
// that begins with a line end sends an empty line first).
QList<QByteArray> ConfigLines(const QByteArray &content);

// The lines of the file at `path`, or a refusal: a file that cannot be read,
// one of ConfigFileLimit bytes or more, one without any configuration line
// (an upload that sends none configures nothing), a line over
// ConfigLineLimit characters. Nothing is sent for a refused file.
QList<QByteArray> ReadConfigFile(const QString &path, QString &refusal);

// Why `id` cannot be sent inside "set cfgid", or empty when it can.
QString ConfigIdRefusal(const QByteArray &id);

// The next id of a series: an id of decimal digits (or empty) plus one,
// without leading zeros ("0099" -> "100", "" -> "1"); any other id unchanged.
QByteArray CountUpConfigId(const QByteArray &id);

// The access word of the unit's higher privilege level: the setting
// AccessWord in group Settings, "amber(3)" by default. It is never shown.
QByteArray ConfigAccessWord();

// Finds the unit on the link's channel, stepping down the rates from
// CurrentBaudIndex: 0, PortNotOpened, NoUnit, or LinkStopFlag when stopped.
int ConfigHandshake(HandheldLink &link);

// Reads the answer to a configuration line up to the prompt: 0 nothing
// before it, Complaint text before it (in `said`, when given), NoReply when
// the unit stays silent for `silence`, or LinkStopFlag when stopped. Cancel
// works meanwhile.
int AwaitConfigReply(HandheldLink &link, std::chrono::milliseconds silence = std::chrono::seconds(5),
                     QByteArray *said = nullptr);

// One upload from `path` to the unit on state.PortName with ConfigId. True
// when every line was echoed, the unit echoed the closing "set cfgid" and
// "saveconfig", and ConfigId was counted up; the status window then says
// "Unit configured: id ID, N lines." until the user has read it. Any
// failure is shown with its reason the same way, and ConfigId stays.
bool UploadConfiguration(HandheldState &state, LinkHost &host, const QString &path, const QByteArray &accessWord);

// The handler of 32791: the configuration file prompt, then the upload.
// False when the prompt was cancelled, which ends the series; otherwise the
// caller issues 32791 again once this has returned.
bool SetupHandheld(HandheldState &state, LinkHost &host);
