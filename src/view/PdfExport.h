#pragma once

#include <QByteArray>
#include <QString>

class CQelwinDoc;

// The report as a PDF: the printer pass of DrawReport onto Qt's PDF writer,
// A4 or Letter as the locale measures paper, so the file holds the pages a
// printer would get.
class QPageLayout;
class QPdfWriter;

namespace PdfExport {

// A4, or Letter where the locale measures in inches, with 10 mm margins as
// a printer's unprintable border would leave them.
QPageLayout PageLayout();

// A writer set up as every PDF of the program is: PDF/A-1b, the printer's
// resolution, `title` and the program as its creator.
void Prepare(QPdfWriter &writer, const QString &title);

// The PDF of `doc` with `title` in the footers ("File:"), drawn in memory;
// empty when the pass could not complete. Its title is the report's own,
// else `title`; its author the report's operator.
QByteArray Render(CQelwinDoc &doc, const QString &title);

// Writes that PDF to `path` in one step: false with `error` when it cannot
// be written, and an earlier file stays as it was.
bool Write(CQelwinDoc &doc, const QString &title, const QString &path, QString &error);

// Writes a rendered PDF (empty when rendering failed) through the safe-write
// path, with the message every PDF export gives on failure.
bool WriteRendered(const QByteArray &pdf, const QString &path, QString &error);

} // namespace PdfExport
