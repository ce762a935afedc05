/*
 * Builds and reads the header items of a report. AddHeaderBlock turns a ReportRequest into items:
 * visible lines go in front of the list, settings under the HiddenItem names behind it.
 * IsHiddenItem tells the two kinds apart by name alone, and the count of visible lines rests on
 * it. The other functions make the texts for these lines, or read a date or title back from them.
 */
#include "doc/HeaderBlock.h"
#include "doc/Text8.h"

#include <QLocale>
#include <algorithm>

bool IsHiddenItem(QByteArrayView name)
{
    return name == HiddenItem::Title || name == HiddenItem::Connector || name == HiddenItem::LossBudget
        || name == HiddenItem::LossBudgetFlag || name == HiddenItem::Precision || name == HiddenItem::Summary;
}

int CountVisibleHeaderLines(const HeaderItemList &items)
{
    return int(std::count_if(items.begin(), items.end(),
                             [](const HeaderItemList::Item item) { return !IsHiddenItem(item.Name); }));
}

QByteArray FormatReportDate(const QDate &date)
{
    return To8Bit(QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("dddd, MMMM dd, yyyy")));
}

// The text is parsed with the same fixed English locale that FormatReportDate writes with, so a
// report made on one system reads back on another. Spaces around the text are ignored.
std::optional<QDate> ReadReportDate(const QString &text)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const QString &format : {QStringLiteral("dddd, MMMM d, yyyy"), QStringLiteral("dddd, MMMM dd, yyyy")}) {
        const QDate date = english.toDate(text.trimmed(), format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

QString FileNameOf(const QString &path)
{
    // lastIndexOf gives -1 for a separator that is absent, so a bare name has a cut of -1 and is
    // returned whole. With both kinds the later one counts: "C:\data/a.txt" has them at 2 and 7
    // and gives "a.txt".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString UnsavedReportName(const HeaderItemList &items)
{
    QString title;
    for (const HeaderItemList::Item item : items) {
        // Of several title items the last one wins. A title of nothing but white space becomes
        // empty here and so falls back to "Report".
        if (item.Name == HiddenItem::Title)
            title = From8Bit(item.Value).simplified();
    }
    return title.isEmpty() ? QStringLiteral("Report") : title;
}

QByteArray DataFilesUsed(const ReportRequest &request)
{
    QByteArray used;
    for (const QString &path : request.DataFiles()) {
        if (path.isEmpty())
            continue;
        if (!used.isEmpty())
            used += ", ";
        // A name is shown, not used to find the file: a control character
        // in it would end the header line or make the report unreadable.
        QByteArray name = To8Bit(FileNameOf(path));
        // The cast matters where char is signed: without it the bytes from 0x80 up would be
        // negative, compare below 0x20 and turn every accented letter into "?".
        std::replace_if(name.begin(), name.end(), [](char c) { return uchar(c) < 0x20 || c == 0x7f; }, '?');
        used += name;
    }
    return used;
}

void AddHeaderBlock(HeaderItemList &items, const ReportRequest &request, const QDate &created)
{
    items.append({HiddenItem::Title, To8Bit(request.Title)});
    items.append({HiddenItem::Connector, QByteArray::number(request.FibersPerConnector)});
    items.append({HiddenItem::LossBudget, To8Bit(request.LossBudget)});
    items.append({HiddenItem::LossBudgetFlag, QByteArray::number(request.LossBudgetFlag)});
    items.append({HiddenItem::Precision, QByteArray::number(request.Precision)});
    items.append({HiddenItem::Summary, request.Summary ? "1" : "0"});

    const HeaderItemList block = {
        {CreatedItem, FormatReportDate(created)},
        {"Data Files Used", DataFilesUsed(request)},
        {"Fiber type", To8Bit(request.FiberType)},
        {OperatorItem, To8Bit(request.Operator)},
        {"Customer", To8Bit(request.Customer)},
        {"Location A", To8Bit(request.LocationA)},
        {"Location B", To8Bit(request.LocationB)},
    };
    // The sum is built in a list of its own before it is assigned, so `items` is not changed while
    // it is read. Items the caller already had end up between the visible block and the settings.
    items = block + items;
}
