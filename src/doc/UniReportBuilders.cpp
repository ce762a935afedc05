#include "doc/CellRewrite.h"
#include "doc/LineReader.h"
#include "doc/ReportBuilders.h"

namespace {

// Adds the body lines of a data file to the report: the first becomes the
// wavelength heading row, a second line beginning with "R" the reference row.
class BodyRows
{
public:
    explicit BodyRows(QList<ReportLine> &lines) : Lines(lines) {}

    int Count() const { return K; }

    // False when the file is an ORL file.
    bool Add(const QByteArray &line)
    {
        QByteArray row;
        if (K == 0) {
            if (line.startsWith('O'))
                return false;
            AppendWavelengthCells(row, line);
        } else if (K == 1 && line.startsWith('R')) {
            AppendReferenceCells(row, line);
        } else {
            row = line;
        }
        Lines.append({row});
        ++K;
        return true;
    }

    // Keeps a row without rewriting it.
    void AddUnchanged(const QByteArray &line)
    {
        Lines.append({line});
        ++K;
    }

private:
    QList<ReportLine> &Lines;
    int K = 0;
};

} // namespace

BuildOutcome BuildUniReport(const QByteArray &file)
{
    BuildOutcome out;
    if (file.isEmpty())
        return out;
    BodyRows body(out.Lines);
    bool headerMode = false;
    LineReader reader(file);
    QByteArray line;
    while (reader.Next(line)) {
        if (headerMode) {
            if (line.contains('\t'))
                out.Items.append(HeaderItem::FromLine(line));
        } else if (line.startsWith('[')) {
            headerMode = true;
        } else if (!body.Add(line)) {
            return Rejected(ReportMessages::Orl);
        }
    }
    out.Lines.prepend({UniHeading});
    return out;
}

BuildOutcome BuildUniOddEvenReport(const QByteArray &odd, const QByteArray &even)
{
    BuildOutcome out;
    if (odd.isEmpty() || even.isEmpty())
        return out;
    BodyRows body(out.Lines);
    bool oddHeader = false;
    bool evenHeader = false;
    std::optional<QByteArray> recentOddValue;
    LineReader oddReader(odd);
    LineReader evenReader(even);
    QByteArray o;
    QByteArray e;
    while (oddReader.Next(o) && evenReader.Next(e)) {
        if (oddHeader != evenHeader)
            return Rejected(ReportMessages::SizeMismatch, true);

        if (oddHeader) {
            if (o.contains('\t')) {
                out.Items.append(HeaderItem::FromLine(o));
                recentOddValue = out.Items.back().Value;
            }
        } else if (o.startsWith('[')) {
            oddHeader = true;
        } else if (!body.Add(o)) {
            return Rejected(ReportMessages::Orl);
        }

        if (evenHeader) {
            if (e.contains('\t')) {
                HeaderItem item = HeaderItem::FromLine(e);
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

        if (oddReader.AtEnd() || evenReader.AtEnd())
            break;
    }
    out.Lines.prepend({UniHeading});
    return out;
}
