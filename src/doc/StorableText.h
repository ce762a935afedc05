#pragma once

#include <QString>

// Report files hold 8-bit text, one line per item: a text is stored as typed
// only when it has no line break and every character is in that set.
// Why `text`, typed as `field` ("Customer"), cannot be stored; empty when it can.
QString StorableTextProblem(const QString &field, const QString &text);
