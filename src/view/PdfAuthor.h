#pragma once

#include <QByteArray>
#include <QString>

// Qt's PDF writer of this Qt has no author: this puts one into a PDF/A-1b
// file it wrote, in the document information (/Author) and, as PDF/A asks
// of the two to agree, in the XMP packet (dc:creator). The packet's dates
// are set to the information's creation date too: the writer takes the
// clock once for each and a slow file would carry two different times.
namespace PdfAuthor {

// The file with `author` in it; the file unchanged when `author` is empty,
// and an empty result when the file is not laid out as the writer lays out
// its files (information first, then the XMP packet, one xref table).
QByteArray Add(const QByteArray &pdf, const QString &author);

} // namespace PdfAuthor
