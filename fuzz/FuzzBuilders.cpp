// The four report builders on one, two or four data files: the first byte
// picks the builder, the rest holds the files separated by FileSeparator.
// A builder either rejects with one of its messages or gives rows that a
// report file can carry, and makes the same of the files with a NUL before
// each line break (rows taken straight from the bytes agree with rows taken
// through the line reader).
#include "FuzzChecks.h"
#include "ReportTexts.h"

#include "doc/ReportBuilders.h"

namespace {

bool IsKnownMessage(const QString &message)
{
    using namespace ReportMessages;
    return message == Orl || message == SizeMismatch || message == NotComparable || message == NotComparableFour;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = FuzzBytes(data + 1, size - 1);
    QList<QByteArray> files = bytes.split(FileSeparator);
    files.resize(4);

    const auto build = [kind = data[0] % 4](const QList<QByteArray> &files) {
        switch (kind) {
        case 0: return BuildUniReport(files[0]);
        case 1: return BuildUniOddEvenReport(files[0], files[1]);
        case 2: return BuildBidirReport(files[0], files[1]);
        default: return BuildBidirOddEvenReport(files[0], files[1], files[2], files[3]);
        }
    };
    const BuildOutcome outcome = build(files);
    QList<QByteArray> nulFiles;
    for (const QByteArray &file : files)
        nulFiles.append(NulBeforeBreaks(file));
    const BuildOutcome nulOutcome = build(nulFiles);
    FUZZ_CHECK(outcome.Rejected == nulOutcome.Rejected);
    FUZZ_CHECK(outcome.Lines == nulOutcome.Lines);
    FUZZ_CHECK(outcome.Items == nulOutcome.Items);

    if (outcome.Rejected) {
        FUZZ_CHECK(IsKnownMessage(outcome.Rejected->Message));
        FUZZ_CHECK(outcome.Lines.isEmpty() && outcome.Items.isEmpty());
        return 0;
    }
    for (const QByteArrayView line : outcome.Lines)
        FUZZ_CHECK(!line.contains('\r') && !line.contains('\n'));
    for (const HeaderItem &item : outcome.Items) {
        FUZZ_CHECK(!item.Name.contains('\t') && !item.Name.contains('\r') && !item.Name.contains('\n'));
        FUZZ_CHECK(!item.Value.contains('\r') && !item.Value.contains('\n'));
    }
    return 0;
}
