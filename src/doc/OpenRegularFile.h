#pragma once

#include "doc/SafeWrite.h"

#include <QFile>
#include <QString>

// Opens `path` for reading when it is a regular file, without waiting on
// it: FIFOs and devices (a terminal, a serial port, NUL) are refused before
// anything is read. One implementation per platform. On failure returns
// false with a message naming the file. With SymLinks::Refuse a symbolic
// link at `path` is refused instead of followed.
bool OpenRegularFile(const QString &path, QFile &file, QString &error, SymLinks links = SymLinks::Follow);
