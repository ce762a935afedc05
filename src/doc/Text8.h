#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Report texts are 8-bit. Latin-1 maps every byte to one character and back,
// so texts shown and edited in the user interface survive unchanged.
inline QByteArray To8Bit(const QString &text) { return text.toLatin1(); }
inline QString From8Bit(QByteArrayView text) { return QString::fromLatin1(text); }
