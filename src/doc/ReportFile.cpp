#include "doc/ReportFile.h"
#include "doc/CellRewrite.h"
#include "doc/LineReader.h"
#include "doc/ReportBuilders.h"

QByteArray WriteReportFile(const QList<ReportLine> &lines, const QList<HeaderItem> &items)
{
    QByteArray out;
    for (const ReportLine &line : lines)
        out += line.Text + "\r\n";
    if (!items.isEmpty()) {
        out += "[HEADER]\r\n";
        for (const HeaderItem &item : items)
            out += item.Name + '\t' + item.Value + "\r\n";
    }
    return out;
}

void ReadReportFile(const QByteArray &bytes, QList<ReportLine> &lines, QList<HeaderItem> &items)
{
    const qsizetype firstRow = lines.size();
    int k = 0;
    bool headerMode = false;
    LineReader reader(bytes);
    QByteArray line;
    while (reader.Next(line)) {
        if (headerMode) {
            if (line.contains('\t'))
                items.append(HeaderItem::FromLine(line));
        } else if (line.startsWith('[')) {
            headerMode = true;
        } else {
            QByteArray row;
            if (k == 0)
                AppendWavelengthCells(row, line);
            else if (k == 1 && line.startsWith('R'))
                AppendReferenceCells(row, line);
            else
                row = line;
            lines.append({row});
            ++k;
        }
    }
    if (lines.size() > firstRow && !lines[firstRow].Text.startsWith("\tLoss"))
        lines.insert(firstRow, {UniHeading});
}
