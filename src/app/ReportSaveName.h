#pragma once

#include <QString>

class CQelwinDoc;

// The file a report is saved as when it has none yet: its title as a file
// name with ".LLR", in the report files' folder.
class ReportSaveName
{
public:
    static inline const QString Extension = QStringLiteral(".LLR");

    // The title made into a file name (no path separators or characters a
    // file system refuses), else "Report".
    static QString BaseName(const CQelwinDoc &doc);
    // Save's proposal: the report's own file, else its base name with
    // ".LLR" beside the data file it was read from, or in `folder`.
    static QString Proposal(const CQelwinDoc &doc, const QString &folder);
    // Where a new report is saved: the report files' folder of the first
    // run, created again when it has gone.
    static QString DefaultFolder();
    // `path` with ".LLR" added when its name has no extension.
    static QString WithExtension(const QString &path);
};
