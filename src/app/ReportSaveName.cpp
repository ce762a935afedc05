#include "app/ReportSaveName.h"

#include "doc/CQelwinDoc.h"
#include "doc/MakeFolder.h"
#include "doc/HeaderBlock.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

QString ReportSaveName::BaseName(const CQelwinDoc &doc)
{
    static const QRegularExpression unfit(QStringLiteral("[\\x00-\\x1f/\\\\:*?\"<>|]"));
    QString name = UnsavedReportName(doc.HeaderItems);
    name.replace(unfit, QStringLiteral("_"));
    // A leading dot would hide the file.
    return name.startsWith(QLatin1Char('.')) ? QStringLiteral("Report") : name;
}

QString ReportSaveName::Proposal(const CQelwinDoc &doc, const QString &folder)
{
    if (doc.OwnsFile())
        return doc.PathName();
    // A report read from a data file is saved beside it, never over it.
    const QString where = doc.PathName().isEmpty() ? folder : QFileInfo(doc.PathName()).absolutePath();
    return QDir(where).filePath(BaseName(doc) + Extension);
}

QString ReportSaveName::DefaultFolder()
{
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString folder = documents.filePath(QStringLiteral("My Tarnwell Files/Tarnwell Report Files"));
    // Said by the save itself when it cannot be made.
    QString unmade;
    MakeFolder(folder, unmade);
    return folder;
}

QString ReportSaveName::WithExtension(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + Extension;
}
