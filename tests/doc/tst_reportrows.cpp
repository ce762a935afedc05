// The row store keeps every row as it was given, whatever was done to the
// rows around it: read by index (through the offsets of every Stride-th row),
// in order and through a cursor, after rows were replaced by longer, shorter or empty text,
// removed from the end and added again, and in copies that share the array.
// The header item list kept in the same store, under the edits a user makes.
#include "doc/HeaderItemList.h"
#include "doc/ReportRows.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

QList<QByteArray> Texts(const ReportRows &rows)
{
    QList<QByteArray> texts;
    for (const QByteArrayView row : rows)
        texts.append(row.toByteArray());
    return texts;
}

// The rows in order, every row by index, and through a cursor in order,
// again and backwards, against the expected texts.
bool Holds(const ReportRows &rows, const QList<QByteArray> &expected)
{
    if (rows.size() != expected.size() || Texts(rows) != expected)
        return false;
    ReportRows::Cursor cursor(rows);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i] != expected[i] || cursor[i] != expected[i] || cursor[i] != expected[i])
            return false;
    }
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        if (cursor[i] != expected[i])
            return false;
    }
    return true;
}

} // namespace

class TestReportRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows of every length the short copy treats in its own way (up to 8,
    // 16, 32 bytes and longer), empty ones among them, added whole, from
    // parts and written in place with room to spare.
    void rowsOfEveryLength()
    {
        ReportRows rows;
        QList<QByteArray> texts;
        for (int size = 0; size <= 70; ++size) {
            QByteArray text(size, Qt::Uninitialized);
            for (int i = 0; i < size; ++i)
                text[i] = char('A' + (size + i) % 26);
            switch (size % 3) {
            case 0:
                rows.append(text);
                break;
            case 1:
                rows.append({text.first(size / 2), "", text.sliced(size / 2)});
                break;
            default:
                char *end = CopyText(rows.Start(size + 40), text);
                rows.Finish(end);
            }
            texts << text;
        }
        QVERIFY(Holds(rows, texts));
        QCOMPARE(rows.first(), QByteArrayView(""));
        QCOMPARE(rows.last(), QByteArrayView(texts.last()));
    }

    // A NUL cannot be in a row (the reader ends a line's text there): the
    // text stops at it, and the rows after keep their places.
    void rowsAreCutAtNul()
    {
        ReportRows rows{"1\t0.35", QByteArrayView("2\t0.4\0junk", 10), "3"};
        rows.append({"4", QByteArrayView("\0x", 2), "\t0.5"});
        rows.replace(0, QByteArrayView("0\0y", 3));
        QVERIFY(Holds(rows, {"0", "2\t0.4", "3", "4"}));
    }

    // Random appends, replacements (anywhere, longer, shorter, empty) and
    // cuts from the end, checked after each step against a plain list.
    void matchesAListUnderEveryChange()
    {
        QRandomGenerator random(31);
        ReportRows rows;
        QList<QByteArray> expected;
        for (int step = 0; step < 3000; ++step) {
            const QByteArray text = QByteArray::number(step) + QByteArray(int(random.bounded(4)) * 7 % 20, '\t');
            const quint32 op = random.bounded(10);
            if (op < 5 || expected.isEmpty()) {
                rows.append(op == 0 ? QByteArray() : text);
                expected << (op == 0 ? QByteArray() : text);
            } else if (op < 9) {
                const qsizetype at = random.bounded(int(expected.size()));
                const QByteArray by = op == 5 ? QByteArray() : op == 6 ? text + text : text.left(1);
                rows.replace(at, by);
                expected[at] = by;
            } else {
                const qsizetype keep = random.bounded(int(expected.size()) + 1);
                rows.truncate(keep);
                expected.resize(keep);
            }
            if (!Holds(rows, expected))
                QFAIL(qPrintable(QStringLiteral("rows differ after step %1 (operation %2)").arg(step).arg(op)));
        }
        rows.removeLast();
        expected.removeLast();
        QVERIFY(Holds(rows, expected));
        rows.clear();
        QVERIFY(rows.isEmpty() && rows.begin() == rows.end());
    }

    // Random appends, insertions, removals and changed names or values at
    // any place, checked after each step against a plain list: by index, in
    // order and as a list again. Names and values may be empty or hold a TAB.
    void headerItemsMatchAListUnderEveryChange()
    {
        QRandomGenerator random(37);
        HeaderItemList items;
        QList<HeaderItem> expected;
        for (int step = 0; step < 2000; ++step) {
            const QByteArray text = QByteArray::number(step) + QByteArray(int(random.bounded(4)) * 5 % 12, '\t');
            const HeaderItem item{random.bounded(5) == 0 ? QByteArray() : "N" + text, random.bounded(5) == 0 ? QByteArray() : text};
            const quint32 op = random.bounded(10);
            const qsizetype at = expected.isEmpty() ? 0 : random.bounded(int(expected.size()));
            if (op < 4 || expected.isEmpty()) {
                items.append(item);
                expected.append(item);
            } else if (op == 4) {
                items.insert(at, item);
                expected.insert(at, item);
            } else if (op == 5) {
                items.prepend(item);
                expected.prepend(item);
            } else if (op == 6) {
                items.removeAt(at);
                expected.removeAt(at);
            } else if (op == 7) {
                items.replace(at, item);
                expected[at] = item;
            } else if (op == 8) {
                items.SetValue(at, item.Value);
                expected[at].Value = item.Value;
            } else {
                const QByteArray cut = QByteArray::number(random.bounded(10));
                items.removeIf([&](const HeaderItemList::Item kept) { return kept.Value.endsWith(cut); });
                expected.removeIf([&](const HeaderItem &kept) { return kept.Value.endsWith(cut); });
            }
            bool same = items.size() == expected.size() && items.toList() == expected;
            for (qsizetype i = 0; same && i < expected.size(); ++i)
                same = items[i].Name == expected[i].Name && items[i].Value == expected[i].Value;
            if (!same)
                QFAIL(qPrintable(QStringLiteral("items differ after step %1 (operation %2)").arg(step).arg(op)));
        }
        QCOMPARE(HeaderItemList(expected), items);
        items.clear();
        QVERIFY(items.isEmpty() && items.begin() == items.end());
    }

    // A copy shares the rows until either side changes them.
    void copiesKeepTheirRows()
    {
        ReportRows rows{"\tLoss A => B", "Wavelength\t1310nm", "dBr\t-10.00dBm"};
        for (int n = 1; n <= 20; ++n)
            rows.append(QByteArray::number(n) + "\t-0.50");
        const ReportRows kept = rows;
        const QList<QByteArray> before = Texts(kept);
        QCOMPARE(kept, rows);
        rows.replace(11, "9\t-1.25\t-0.75");
        rows.append("21\t-0.50");
        QVERIFY(Holds(kept, before));
        QVERIFY(!(kept == rows));
        ReportRows again = kept;
        again.truncate(3);
        QVERIFY(Holds(kept, before));
        QCOMPARE(again.size(), 3);
    }
};

QTEST_APPLESS_MAIN(TestReportRows)
#include "tst_reportrows.moc"
