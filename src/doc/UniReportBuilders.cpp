/*
 * Builds a report's rows and header items from one data file, or from an odd and an even file read
 * in step. A file's body runs up to a line beginning with "["; after that, lines holding a TAB
 * become header items and the others are passed over. The paired build adds the odd line and then
 * the even line of each step, so their rows alternate. Body rows go through one BodyRows, whose
 * count tells the heading, the reference line and the data apart.
 */
#include "doc/CellRewrite.h"
#include "doc/LineReader.h"
#include "doc/ReportBuilders.h"

namespace {

// Adds the body lines of a data file to the report: the first becomes the
// wavelength heading row, a second line beginning with "R" the reference row.
class BodyRows
{
public:
    explicit BodyRows(ReportRows &lines) : Lines(lines) {}

    // Rows added through this object only: the UniHeading row, which the builders append directly,
    // is not counted.
    int Count() const { return K; }

    // False when the file is an ORL file.
    bool Add(QByteArrayView line)
    {
        if (K == 0) {
            if (line.startsWith('O'))
                return false;
            QByteArray row;
            AppendWavelengthCells(row, line);
            AddUnchanged(row);
        } else if (K == 1 && line.startsWith('R')) {
            QByteArray row;
            AppendReferenceCells(row, line);
            AddUnchanged(row);
        } else {
            AddUnchanged(line);
        }
        return true;
    }

    // Keeps a row without rewriting it.
    void AddUnchanged(QByteArrayView line)
    {
        Lines.append(line);
        ++K;
    }

private:
    ReportRows &Lines;
    int K = 0;
};

} // namespace

BuildOutcome BuildUniReport(const QByteArray &file)
{
    BuildOutcome out;
    if (file.isEmpty())
        return out;
    LineReader reader(file);
    out.Lines.reserve(1 + reader.CountHint(), file.size());
    out.Lines.append(UniHeading);
    BodyRows body(out.Lines);
    bool headerMode = false;
    QByteArrayView line;
    while (reader.Next(line)) {
        if (headerMode) {
            if (line.contains('\t'))
                out.Items.append(HeaderItem::FromLine(line));
        } else if (line.startsWith('[')) {
            // The "[" line itself is not kept, and header mode lasts to the end of the file.
            headerMode = true;
        } else if (!body.Add(line)) {
            return Rejected(ReportMessages::Orl);
        }
    }
    return out;
}

BuildOutcome BuildUniOddEvenReport(const QByteArray &odd, const QByteArray &even)
{
    BuildOutcome out;
    if (odd.isEmpty() || even.isEmpty())
        return out;
    LineReader oddReader(odd);
    LineReader evenReader(even);
    out.Lines.reserve(1 + oddReader.CountHint() + evenReader.CountHint(), odd.size() + even.size());
    out.Lines.append(UniHeading);
    BodyRows body(out.Lines);
    bool oddHeader = false;
    bool evenHeader = false;
    // The value of the latest odd header item; an odd line without a TAB leaves it standing.
    std::optional<QByteArray> recentOddValue;
    QByteArrayView o;
    QByteArrayView e;
    while (oddReader.Next(o) && evenReader.Next(e)) {
        if (oddHeader != evenHeader)
            return Rejected(ReportMessages::SizeMismatch, true);

        if (oddHeader) {
            if (o.contains('\t')) {
                out.Items.append(HeaderItem::FromLine(o));
                recentOddValue = out.Items.back().Value.toByteArray();
            }
        } else if (o.startsWith('[')) {
            oddHeader = true;
        } else if (!body.Add(o)) {
            return Rejected(ReportMessages::Orl);
        }

        // In the body, Count already includes this pair's odd line: 1 on the first pair and 2 on
        // the second. On the third it is 3 and the even row makes it 4, so the two special cases
        // below do not come up again.
        if (evenHeader) {
            if (e.contains('\t')) {
                HeaderItem item = HeaderItem::FromLine(e);
                // Only the values are compared, not the names. An equal even value is dropped as a
                // repeat; a different one is kept after the odd item, so both can be seen.
                if (!recentOddValue || item.Value != *recentOddValue)
                    out.Items.append(item);
            }
        } else if (e.startsWith('[')) {
            evenHeader = true;
        } else if (body.Count() == 1) {
            // The even file's heading line: the odd file's stands for it.
            if (e.startsWith('O'))
                return Rejected(ReportMessages::Orl);
        } else if (body.Count() != 2) { // 2: the even file's reference line, dropped
            body.AddUnchanged(e);
        }

        // The build ends with the shorter file; further lines of the longer one are not read.
        if (oddReader.AtEnd() || evenReader.AtEnd())
            break;
    }
    return out;
}
