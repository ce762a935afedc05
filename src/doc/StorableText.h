#pragma once

#include <QString>

// Report files hold 8-bit text, one line per item: a text is stored as typed
// only when it has no line break and no other control character and every
// character is in that set. A TAB is kept in a value (a header line is split
// at its first TAB) but would split a header name.
enum class TabInText { Allowed, Refused };

// Why `text`, typed as `field` ("Customer"), cannot be stored; empty when it can.
QString StorableTextProblem(const QString &field, const QString &text, TabInText tab = TabInText::Allowed);
