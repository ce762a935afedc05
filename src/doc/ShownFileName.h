#pragma once

#include <QString>

// A file name or path as the program shows it to people (the library
// window, the job summary's CSV and PDF), one form for all of them. Bytes
// that are not valid UTF-8 (kept by FileNameFromNative as U+DC80..U+DCFF)
// read as \xHH, so "café" in Latin-1 is not taken for the "café" of UTF-8
// beside it; control characters read the same way, and a backslash is
// doubled so that a name which really holds "\x" stays apart. This is the
// form tarnwell-link lists a unit's names in. Give it "/" separated paths
// (QDir::toNativeSeparators after it), or Windows' separators are doubled.
QString ShownFileName(const QString &name);
