/*
 * Two builds of the same functions: with CUPS a finished PDF is handed to a print queue, without
 * it no job spools and Submit fails with a message. Submit turns the layout, copy count and duplex
 * mode of the QPrinter into CUPS job options and sends them along with the file. It and PortName
 * both cut the printer name at the first slash, so an instance is addressed through its queue.
 */
#include "view/PrintQueue.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#ifdef TARNWELL_HAVE_CUPS
#include <cups/cups.h>
#include <memory>
#include <vector>
#endif

#ifdef TARNWELL_HAVE_CUPS

bool PrintQueue::SpoolsJobs()
{
    return true;
}

QString PrintQueue::PortName(const QString &printer)
{
    // An instance ("queue/instance") shares its queue's device.
    const QByteArray queue = printer.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return {};
    const char *uri = cupsGetOption("device-uri", dest->num_options, dest->options);
    // Copy the text before cupsFreeDests: `uri` points into the options that call releases.
    const QString port = uri ? QString::fromLocal8Bit(uri) : QString();
    cupsFreeDests(1, dest);
    return port;
}

bool PrintQueue::Submit(const QPrinter &settings, const QString &pdfPath, const QString &jobName, QString &error)
{
    const QByteArray queue = settings.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    std::vector<std::pair<QByteArray, QByteArray>> options;
    const QPageLayout layout = settings.pageLayout();
    options.emplace_back("media", layout.pageSize().key().toLocal8Bit());
    if (layout.orientation() == QPageLayout::Landscape)
        options.emplace_back("landscape", "true");
    if (settings.copyCount() > 1)
        options.emplace_back("copies", QByteArray::number(settings.copyCount()));
    switch (settings.duplex()) {
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    case QPrinter::DuplexAuto:
        // Auto turns the sheet along the edge that suits the orientation: the long one for
        // portrait, the short one for landscape.
        options.emplace_back("sides", layout.orientation() == QPageLayout::Landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    }
    std::vector<cups_option_t> raw;
    // `raw` only borrows pointers into `options`, so `options` must be complete by now and live
    // until cupsPrintFile returns. Looping by reference keeps the pointers on the stored texts,
    // not on copies.
    for (auto &[name, value] : options)
        raw.push_back({name.data(), value.data()});
    const QByteArray file = pdfPath.toLocal8Bit();
    const QByteArray title = jobName.toLocal8Bit();
    const int job = cupsPrintFile(queue.constData(), file.constData(), title.constData(), int(raw.size()), raw.data());
    // CUPS numbers its jobs from 1; zero means the job was refused.
    if (job == 0) {
        error = QString::fromLocal8Bit(cupsLastErrorString());
        return false;
    }
    return true;
}

#else

bool PrintQueue::SpoolsJobs()
{
    return false;
}

QString PrintQueue::PortName(const QString &)
{
    return {};
}

bool PrintQueue::Submit(const QPrinter &, const QString &, const QString &, QString &error)
{
    error = QStringLiteral("No print queue is available.");
    return false;
}

#endif
