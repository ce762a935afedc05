#pragma once

#include <QByteArray>
#include <QString>

class CQelwinDoc;

// The report as a PDF: the printer pass of DrawReport onto Qt's PDF writer,
// A4 or Letter as the locale measures paper, so the file holds the pages a
// printer would get.
class QPageLayout;

namespace PdfExport {

// A4, or Letter where the locale measures in inches, with 10 mm margins as
// a printer's unprintable border would leave them.
QPageLayout PageLayout();

// Writes `doc` to `path` with `title` in the footers ("File:") and as the
// PDF's title. False with `error` when the file cannot be written; a file
// that was begun is removed then.
bool Write(CQelwinDoc &doc, const QByteArray &title, const QString &path, QString &error);

} // namespace PdfExport
