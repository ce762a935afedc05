// Rows made in shared blocks behave as ordinary byte arrays: each keeps its
// own text and NUL, a change to one never shows in another, and the block
// outlives the maker for as long as any row uses it. Under the sanitizers a
// block's reference count that is one too low shows as a use after free, one
// too high as a leak.
#include "doc/RowBlocks.h"

#include <QtTest>

class TestRowBlocks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsAreIndependentArrays()
    {
        QList<QByteArray> rows;
        {
            RowBlocks blocks;
            for (const char *text : {"1\t0.35", "", "2\t-99.00", "3"})
                rows << blocks.Row(text);
            rows << blocks.Row(QByteArray(100 * 1024, 'x')); // larger than a block
            rows << blocks.Row({"4", "\t", "", "0.10"}); // made of parts
        }
        QCOMPARE(rows, (QList<QByteArray>{"1\t0.35", "", "2\t-99.00", "3", QByteArray(100 * 1024, 'x'), "4\t0.10"}));
        for (const QByteArray &row : rows)
            QCOMPARE(row.constData()[row.size()], '\0');

        // Changes copy the row out of its block: the neighbours keep their text.
        rows[0].append("\t0.40");
        rows[3][0] = '9';
        rows[1].prepend("new");
        QCOMPARE(rows[0], QByteArray("1\t0.35\t0.40"));
        QCOMPARE(rows[1], QByteArray("new"));
        QCOMPARE(rows[2], QByteArray("2\t-99.00"));
        QCOMPARE(rows[3], QByteArray("9"));
        QCOMPARE(rows[5], QByteArray("4\t0.10"));

        // The last row left on its block may grow in place over rows gone.
        QByteArray last = rows[2];
        rows.clear();
        last.append(QByteArray(70 * 1024, 'y'));
        QCOMPARE(last.left(8), QByteArray("2\t-99.00"));
        QCOMPARE(last.size(), 8 + 70 * 1024);
    }

    // Rows over many blocks, some dropped while the maker still fills the
    // block they share, one row begun and left unfinished, the maker gone
    // before the rest.
    // Rows of every length the short copy treats in its own way (up to 8,
    // 16, 32 bytes and longer), each with its NUL and nothing of its
    // neighbours' text.
    void rowsOfEveryShortLength()
    {
        RowBlocks blocks;
        QList<QByteArray> texts;
        QList<QByteArray> rows;
        for (int size = 0; size <= 70; ++size) {
            QByteArray text(size, Qt::Uninitialized);
            for (int i = 0; i < size; ++i)
                text[i] = char('A' + (size + i) % 26);
            texts << text;
            rows << blocks.Row(text);
        }
        QCOMPARE(rows, texts);
        for (const QByteArray &row : rows)
            QCOMPARE(row.constData()[row.size()], '\0');
    }

    void rowsOutliveTheirMakerOverManyBlocks()
    {
        QList<QByteArray> rows;
        {
            RowBlocks blocks;
            for (int i = 0; i < 30000; ++i) {
                rows << blocks.Row(QByteArray::number(i));
                if (i % 3 == 0)
                    rows[i] = QByteArray(); // dropped at once
            }
            char *start = blocks.Start(10);
            std::fill(start, start + 10, 'z'); // never finished
            char *end = blocks.Start(20);
            for (const char c : {'a', '\t', 'b'})
                *end++ = c;
            rows << blocks.Finish(end);
        }
        QCOMPARE(rows.size(), 30001);
        for (int i = 0; i < 30000; ++i)
            QCOMPARE(rows[i], i % 3 == 0 ? QByteArray() : QByteArray::number(i));
        QCOMPARE(rows.back(), QByteArray("a\tb"));
        QCOMPARE(rows.back().constData()[3], '\0');
    }
};

QTEST_APPLESS_MAIN(TestRowBlocks)
#include "tst_rowblocks.moc"
