#include "doc/CQelwinDoc.h"
#include "doc/CellRewrite.h"
#include "doc/DataFilePairing.h"
#include "doc/DocumentHost.h"
#include "doc/FileContent.h"
#include "doc/HeaderBlock.h"
#include "doc/NativeFileName.h"
#include "doc/ReportBuilders.h"
#include "doc/ReportFile.h"
#include "doc/SafeWrite.h"

#include <QDate>
#include <QFile>
#include <algorithm>
#include <filesystem>
#include <new>
#include <vector>

CQelwinDoc::CQelwinDoc(DocumentHost &host, QObject *parent)
    : QObject(parent), Host(host)
{
}

void CQelwinDoc::SetModifiedFlag(bool modified)
{
    if (Modified == modified)
        return;
    Modified = modified;
    Q_EMIT modifiedChanged(modified);
}

bool CQelwinDoc::OnNewDocument()
{
    Path.clear();
    OwnFile = false;
    SetModifiedFlag(false);
    return true;
}

void CQelwinDoc::OnCloseDocument()
{
    const bool wasCounted = Counted;
    Counted = false;
    Host.ReportClosed(wasCounted);
    Q_EMIT closed();
}

void CQelwinDoc::Reject(const Rejection &rejection)
{
    if (!rejection.CloseBeforeMessage)
        Host.ShowMessage(rejection.Message);
    SetModifiedFlag(false);
    OnCloseDocument();
    if (rejection.CloseBeforeMessage)
        Host.ShowMessage(rejection.Message);
}

CQelwinDoc::BuildStatus CQelwinDoc::BuildReport(bool oddEvenFiles, bool bidirectional)
{
    const ReportRequest &request = Host.Request();
    const auto paths = request.DataFiles();

    // The files each builder reads, in the slots of DataFile1..4. The pair
    // builder takes location A's pair, or location B's when A's is empty.
    std::vector<int> used;
    if (!oddEvenFiles)
        used = bidirectional ? std::vector{0, 1} : std::vector{0};
    else if (bidirectional)
        used = {0, 1, 2, 3};
    else
        used = {paths[0].isEmpty() ? 2 : 0, paths[1].isEmpty() ? 3 : 1};

    // Every file is read before any is deleted: a file that cannot be read
    // must not cost the technician the others.
    std::vector<QByteArray> content(used.size());
    UsedDataFiles.clear();
    for (size_t i = 0; i < used.size(); ++i) {
        const QString &path = paths[size_t(used[i])];
        QString error;
        if (!path.isEmpty() && !ReadFileContent(path, content[i], error)) {
            Host.ShowMessage(error);
            UsedDataFiles.clear();
            return BuildStatus::FileError;
        }
        if (!path.isEmpty())
            UsedDataFiles.append(path);
    }
    // A report holds two wavelengths at most: a file with more is refused
    // before anything is deleted, rather than checked on the wrong columns.
    // So is binary data, whose NUL bytes would hide the rest of their rows.
    for (size_t i = 0; i < content.size(); ++i) {
        if (const qsizetype binary = BinaryByteAt(content[i]); binary >= 0) {
            const QString name = FileNameOf(paths[size_t(used[i])]);
            UsedDataFiles.clear();
            Reject({ReportMessages::NotADataFile.arg(name, BinaryByteReason(content[i], binary))});
            return BuildStatus::Rejected;
        }
        if (WavelengthColumns(content[i]) > 2) {
            const QString name = FileNameOf(paths[size_t(used[i])]);
            UsedDataFiles.clear();
            Reject({ReportMessages::TooManyWavelengths.arg(name)});
            return BuildStatus::Rejected;
        }
    }
    // Both ends must measure the same fibres, and be two measurements. The
    // builders' own rejections come first, as they always have, but for a
    // length mismatch, which the fibre that one file lacks explains better.
    DataFilePairing::Outcome pairing;
    if (bidirectional) {
        QStringList usedPaths;
        for (const int slot : used)
            usedPaths.append(paths[size_t(slot)]);
        pairing = DataFilePairing::Check(usedPaths, content);
        if (pairing.Refusal.isEmpty() && pairing.SameMeasurements && !request.AllowIdenticalMeasurements)
            pairing.Refusal = DataFilePairing::SameMeasurementsRefusal;
    } else if (oddEvenFiles) {
        pairing = DataFilePairing::CheckOddEven({paths[size_t(used[0])], paths[size_t(used[1])]}, content);
        pairing.FibersDiffer = true; // it says more than the builder's "File Sizes Mismatch"
    }

    BuildOutcome outcome;
    if (!oddEvenFiles && !bidirectional)
        outcome = BuildUniReport(content[0]);
    else if (!oddEvenFiles)
        outcome = BuildBidirReport(content[0], content[1]);
    else if (!bidirectional)
        outcome = BuildUniOddEvenReport(content[0], content[1]);
    else
        outcome = BuildBidirOddEvenReport(content[0], content[1], content[2], content[3]);

    const bool sizeMismatch = outcome.Rejected && outcome.Rejected->Message == ReportMessages::SizeMismatch;
    if (!pairing.Refusal.isEmpty() && (!outcome.Rejected || (sizeMismatch && pairing.FibersDiffer))) {
        // Nothing is lost: the files stay for another try.
        UsedDataFiles.clear();
        Reject({pairing.Refusal});
        return BuildStatus::Rejected;
    }
    ReportLines.clear();
    HeaderItems.clear();
    if (outcome.Rejected) {
        // The downloads stay for the wizard's next try with other files.
        UsedDataFiles.clear();
        Reject(*outcome.Rejected);
        return BuildStatus::Rejected;
    }
    if (!request.KeepDataFiles)
        DeleteDataFiles();
    ReportLines = std::move(outcome.Lines);
    HeaderItems = std::move(outcome.Items);
    AddHeaderBlock(HeaderItems, request, QDate::currentDate());
    SetModifiedFlag(true);
    Counted = true;
    Host.ReportOpened();
    UpdateAllViews();
    return BuildStatus::Built;
}

void CQelwinDoc::DeleteDataFiles()
{
    // By the name's own bytes: Qt's QFile would miss a name that is not UTF-8.
    std::error_code error;
    for (const QString &path : std::as_const(UsedDataFiles))
        std::filesystem::remove(NativeFileName(path), error);
    UsedDataFiles.clear();
}

bool CQelwinDoc::Load(const QString &path, QString &error)
{
    bool holds = false;
    QString noReport;
    bool reportLayout = false;
    try {
        QByteArray bytes;
        if (!ReadFileContent(path, bytes, error, MaxReportFileSize))
            return false;
        ReadReportFile(bytes, ReportLines, HeaderItems);
        holds = HoldsReport(bytes, ReportLines, HeaderItems);
        if (!holds)
            noReport = NoReportReason(bytes);
        reportLayout = HasReportLayout(bytes);
    } catch (const std::bad_alloc &) {
        // A file within the limit can still need more than the machine has
        // (its rows cost more than its bytes): refused, not an abort.
        ReportLines = {};
        HeaderItems = {};
        error = TooLargeForMemory(path);
        return false;
    }
    if (!holds) {
        ReportLines.clear();
        HeaderItems.clear();
        error = QStringLiteral("Cannot open the file %1:\n%2").arg(path, noReport);
        return false;
    }
    Path = path;
    OwnFile = reportLayout;
    SetModifiedFlag(false);
    Counted = true;
    Host.ReportOpened();
    UpdateAllViews();
    if (std::any_of(ReportLines.begin(), ReportLines.end(), HasHiddenCells))
        Host.ShowMessage(HiddenCellsMessage(path));
    return true;
}

bool CQelwinDoc::Save(const QString &path, QString &error)
{
    if (ReportFileSize(ReportLines, HeaderItems) > MaxReportFileSize) {
        // It could not be opened again.
        error = QStringLiteral("Cannot save the report %1:\nIt would be larger than %2 MB.").arg(path).arg(MaxReportFileSize >> 20);
        return false;
    }
    if (!OwnFile && !Path.isEmpty()) {
        std::error_code notThere;
        if (std::filesystem::equivalent(NativeFileName(path), NativeFileName(Path), notThere)) {
            error = QStringLiteral("Cannot save the report %1:\nThe report was read from this file, which is not a "
                                   "report file; it is kept as it is. Save the report under another name.")
                        .arg(path);
            return false;
        }
    }
    // Written in chunks, never as one copy of the whole text.
    const auto write = [this](QIODevice &file) { return WriteReportFile(file, ReportLines, HeaderItems); };
    QString reason;
    if (!WriteFileSafely(path, write, reason)) {
        error = QStringLiteral("Cannot save the report %1:\n%2").arg(path, reason);
        return false;
    }
    Path = path;
    OwnFile = true;
    SetModifiedFlag(false);
    return true;
}
