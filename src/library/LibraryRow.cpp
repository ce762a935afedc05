/*
 * Turns one report file into a LibraryRow and gives that row its texts and sort keys.
 * ReadLibraryRow takes the file's stamp, has ReportDigest read the content, then copies the header
 * items and the summary's conclusions into plain fields. A failure sets Error and returns early,
 * which makes Readable false and leaves the report fields at their defaults. Text, Result and
 * SortKey work from the stored fields alone, so showing or sorting the table does not open the
 * file again.
 */
#include "library/LibraryRow.h"

#include "doc/HeaderBlock.h"
#include "doc/NativeFileName.h"
#include "doc/ReportDigest.h"
#include "doc/ReportFile.h"
#include "doc/ShownFileName.h"
#include "doc/Text8.h"
#include "library/FileStamp.h"
#include "view/DrawReport.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <limits>

namespace {

// With one location missing the other stands alone, without " to "; with both missing the link is
// empty.
QString LinkText(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() ? b : a;
    return a + QStringLiteral(" to ") + b;
}

} // namespace

QString LibraryHeading(LibraryColumn column)
{
    // Without a default label, compilers can warn when a new column has no heading here. Count is
    // no column and gives an empty string.
    switch (column) {
    case LibraryColumn::File: return QStringLiteral("File");
    case LibraryColumn::Title: return QStringLiteral("Title");
    case LibraryColumn::Created: return QStringLiteral("Date Created");
    case LibraryColumn::Customer: return QStringLiteral("Customer");
    case LibraryColumn::Link: return QStringLiteral("Location A to B");
    case LibraryColumn::Fibres: return QStringLiteral("Fibers");
    case LibraryColumn::Wavelengths: return QStringLiteral("Wavelengths");
    case LibraryColumn::Budget: return QStringLiteral("Budget");
    case LibraryColumn::Result: return QStringLiteral("Result");
    case LibraryColumn::WorstMargin: return QStringLiteral("Worst Margin");
    case LibraryColumn::Modified: return QStringLiteral("Last Modified");
    case LibraryColumn::Count: break;
    }
    return {};
}

QString LowNote(int fibresLow)
{
    // The leading space lets the note be appended straight to a count, and nothing is added when
    // no fibre is low.
    return fibresLow > 0 ? QStringLiteral(" (%1 LOW)").arg(fibresLow) : QString();
}

QString LibraryRow::Result() const
{
    if (!Readable())
        return QStringLiteral("unreadable");
    switch (Verdict) {
    case LinkVerdict::Pass:
        return QStringLiteral("PASS");
    case LinkVerdict::Fail:
        return QStringLiteral("FAIL %1/%2").arg(FibresOver).arg(Fibres) + LowNote(FibresLow);
    case LinkVerdict::NotChecked:
        break;
    }
    // Only NotChecked gets here. These two reasons are tested before the budget, so such a report
    // says "not checked" even when it has no budget.
    if (TooManyWavelengths || LossUnreadable)
        return QStringLiteral("not checked");
    return BudgetApplies ? QStringLiteral("no values") : QStringLiteral("no budget");
}

QString LibraryRow::Text(LibraryColumn column) const
{
    switch (column) {
    case LibraryColumn::File: return ShownFileName(File);
    // An unreadable file says why where its title would be.
    case LibraryColumn::Title: return Readable() ? Title : Error;
    case LibraryColumn::Created: return Created;
    case LibraryColumn::Customer: return Customer;
    case LibraryColumn::Link: return Link;
    case LibraryColumn::Fibres: return Readable() ? QString::number(Fibres) : QString();
    case LibraryColumn::Wavelengths: return Wavelengths;
    case LibraryColumn::Budget: return Budget;
    case LibraryColumn::Result: return Result();
    case LibraryColumn::WorstMargin: return WorstMarginText();
    case LibraryColumn::Modified:
        return Modified.isValid() ? Modified.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
    case LibraryColumn::Count: break;
    }
    return {};
}

QString LibraryRow::WorstMarginText() const
{
    if (WorstLow)
        return QStringLiteral("LOW (fiber %1)").arg(WorstFibre);
    if (WorstMargin)
        return QStringLiteral("%1 dB (fiber %2)").arg(From8Bit(WorstMargin->Rounded(2)), WorstFibre);
    return {};
}

QVariant LibraryRow::SortKey(LibraryColumn column) const
{
    // The largest double puts rows without a date or a margin after all others in ascending order.
    constexpr double none = std::numeric_limits<double>::max();
    switch (column) {
    case LibraryColumn::Created:
        return CreatedDay ? double(*CreatedDay) : none;
    case LibraryColumn::Fibres:
        // Minus one keeps unreadable files apart from readable reports with 0 fibres.
        return Readable() ? double(Fibres) : -1.0;
    case LibraryColumn::Result: {
        // Failing links first, the most fibres over first; then passing
        // links, those without a verdict, and unreadable files last.
        if (!Readable())
            return 3e6;
        switch (Verdict) {
        // Five fibres over gives -5 and sorts before two over with -2; both come before the 1e6 of
        // a passing link.
        case LinkVerdict::Fail: return -double(FibresOver);
        case LinkVerdict::Pass: return 1e6;
        case LinkVerdict::NotChecked: break;
        }
        return 2e6;
    }
    case LibraryColumn::WorstMargin:
        return WorstMarginDb.value_or(none);
    case LibraryColumn::Modified:
        return double(Modified.toMSecsSinceEpoch());
    default:
        // Columns without a key of their own sort by what they show, so under Title an unreadable
        // file sorts by its error.
        return Text(column);
    }
}

LibraryRow ReadLibraryRow(const QString &path, const QString &folder, const std::atomic<bool> *stop)
{
    LibraryRow row;
    row.Path = QFileInfo(path).absoluteFilePath();
    row.File = QDir(folder).relativeFilePath(row.Path);
    // The stamp is taken before the content is read. If the file is written during the read, the
    // row keeps the older stamp, and a later comparison with the file can show the difference.
    // Unreadable files get a stamp too.
    const FileStamp stamp = FileStamp::Of(row.Path);
    row.Modified = stamp.Modified;
    row.Size = stamp.Size;
    const std::filesystem::path native = NativeFileName(row.Path);
    std::error_code error;
    if (std::filesystem::is_directory(native, error)) {
        // Listed because it could not be read: its reports are missing.
        std::filesystem::directory_iterator(native, error);
        // The iterator is opened just for the error it sets. If the folder can be opened after
        // all, error is clear and the general reason is given instead.
        row.Error = QStringLiteral("Cannot read the folder %1: %2")
                        .arg(ShownFileName(row.Path), error ? QString::fromLocal8Bit(error.message()) : QStringLiteral("it could not be listed"));
        return row;
    }

    ReportDigest digest;
    QString reason;
    switch (ReportDigest::Read(row.Path, digest, reason, stop)) {
    case ReportDigest::Status::FileError:
        // One line in a table cell, the file named as the table names it.
        row.Error = reason.replace(row.Path, ShownFileName(row.Path)).simplified();
        return row;
    case ReportDigest::Status::NoReport:
        row.Error = reason;
        return row;
    case ReportDigest::Status::Read:
        break;
    }
    // The file was read but held neither rows nor header items, so it is listed as no report
    // rather than as an empty one.
    if (digest.Rows == 0 && digest.Items.isEmpty()) {
        row.Error = NoReportMessage;
        return row;
    }
    const HeaderItemList &items = digest.Items;

    QString locationA;
    QString locationB;
    // The loop runs to the end, so of several items with one name the last wins. Locations are
    // trimmed, so a blank one counts as missing in LinkText.
    for (const HeaderItemList::Item item : items) {
        if (item.Name == HiddenItem::Title)
            row.Title = From8Bit(item.Value);
        else if (item.Name == CreatedItem)
            row.Created = From8Bit(item.Value);
        else if (item.Name == "Customer")
            row.Customer = From8Bit(item.Value);
        else if (item.Name == "Location A")
            locationA = From8Bit(item.Value).trimmed();
        else if (item.Name == "Location B")
            locationB = From8Bit(item.Value).trimmed();
    }
    row.Link = LinkText(locationA, locationB);
    // A text that does not read as a date leaves CreatedDay unset; the text is still shown, and
    // the row sorts with the undated ones.
    if (const std::optional<QDate> date = ReadReportDate(row.Created))
        row.CreatedDay = date->toJulianDay();

    const ReportSummary &summary = digest.Summary;
    row.Fibres = summary.Fibres;
    row.FibresOver = summary.FibresOver;
    row.Verdict = summary.Verdict();
    row.BudgetApplies = summary.BudgetApplies;
    row.FibresLow = summary.FibresLow;
    row.TooManyWavelengths = summary.TooManyWavelengths;
    row.LossUnreadable = summary.Unreadable.has_value();
    QStringList names;
    const WavelengthSummary *worst = nullptr;
    const WavelengthSummary *low = nullptr;
    // Finds the wavelength with the smallest margin and the first one with low fibres. Margins of
    // 0.30 and then -0.53 leave worst at the second; on a tie the earlier wavelength stays. Both
    // pointers refer into digest, which lives until the return.
    for (const WavelengthSummary &w : summary.Wavelengths) {
        names << From8Bit(w.Name);
        if (w.SmallestMargin && (!worst || *w.SmallestMargin < *worst->SmallestMargin))
            worst = &w;
        if (w.Low > 0 && !low)
            low = &w;
    }
    row.Wavelengths = names.join(QLatin1Char('/'));
    if (summary.BudgetApplies) {
        // As the report's heading shows it: "1 dB", "0.45/0.4 dB".
        const QByteArray budget = SummarySettingsOf(items).LossBudget.left(BudgetTextLimit);
        row.Budget = From8Bit(ShownBudget(budget, ReadLossBudget(budget)));
    }
    // Low fibres take this place only when a budget applies; otherwise the smallest margin is
    // used, if there is one.
    if (summary.BudgetApplies && low) {
        // No light is worse than any margin.
        row.WorstLow = true;
        row.WorstFibre = From8Bit(low->LowFibre);
        // The lowest double sorts before every real margin, at the opposite end from the rows that
        // have none.
        row.WorstMarginDb = -std::numeric_limits<double>::max();
    } else if (worst) {
        row.WorstMargin = *worst->SmallestMargin;
        row.WorstFibre = From8Bit(worst->SmallestMarginFibre);
        // The key is rounded like the shown text, so margins that look equal sort as equal: -0.534
        // and -0.531 both become -0.53.
        row.WorstMarginDb = row.WorstMargin->Rounded(2).toDouble();
    }
    return row;
}
