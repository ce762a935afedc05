// Help Index: the user guide inside the program is the README's user guide,
// with its pictures found in the resources and fitted to the window.
#include "AppFixture.h"
#include "app/UserGuideWindow.h"
#include "res/CommandIds.h"

#include <QPixmap>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>

// Tests the cut that turns README text into the program's guide, then the window that shows it.
// The first test passes small README strings to GuidePart and compares whole results, with no
// window involved. The second starts the program, sends the Help Index command and takes the
// window found under the frame. It checks that window's text first, then walks its document for
// the pictures.
class TestUserGuide : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void guidePart_data()
    {
        QTest::addColumn<QString>("readme");
        QTest::addColumn<QString>("expected");
        QTest::newRow("between heading and mark")
            << "# T\nbuild\n## Using Tarnwell\nguide\n<!-- end of the user guide -->\n## Building by hand\n"
            << "## Using Tarnwell\nguide\n";
        // A note goes with both its markers, but the line break after the closing marker stays, so
        // "a" and "b" end up with a blank line between them. The note that starts a line leaves
        // just "c".
        QTest::newRow("build notes left out")
            << "## Using Tarnwell\na\n<!-- build note -->\nmake run\n<!-- end of build note -->\nb\n"
               "<!-- build note -->x<!-- end of build note -->c\n<!-- end of the user guide -->\n"
            << "## Using Tarnwell\na\n\nb\nc\n";
        QTest::newRow("unended build note kept")
            << "## Using Tarnwell\na\n<!-- build note -->\nb\n<!-- end of the user guide -->\n"
            << "## Using Tarnwell\na\n<!-- build note -->\nb\n";
        QTest::newRow("no mark: everything") << "# T\n## Using Tarnwell\nguide\n" << "# T\n## Using Tarnwell\nguide\n";
        // The mark counts only after the heading; here it comes first, so nothing is cut and even
        // the mark stays.
        QTest::newRow("mark before heading: everything")
            << "<!-- end of the user guide -->\n## Using Tarnwell\n" << "<!-- end of the user guide -->\n## Using Tarnwell\n";
    }
    void guidePart()
    {
        QFETCH(QString, readme);
        QFETCH(QString, expected);
        QCOMPARE(UserGuideWindow::GuidePart(readme), expected);
    }

    void helpIndexShowsTheShippedGuide()
    {
        AppWorld world;
        RunningApp run;
        QVERIFY(run.Start());
        QVERIFY(run.Frame().SendCommand(ID_HELP_INDEX));
        auto *guide = run.Frame().findChild<UserGuideWindow *>();
        QVERIFY(guide);
        QVERIFY(guide->isVisible());
        const QString text = guide->GuideText();
        QVERIFY(text.startsWith(QStringLiteral("Using Tarnwell")));
        for (const char *topic : {"Port Devices", "Export PDF", "tarnwell-report", "dialout"})
            QVERIFY2(text.contains(QString::fromLatin1(topic)), topic);
        // Building from source is for the README on the project's page, not the program's help.
        QVERIFY(!text.contains(QStringLiteral("Building by hand")));
        QVERIFY(!text.contains(QStringLiteral("make run")));
        QVERIFY(!text.contains(QStringLiteral("build note")));

        // Every picture loads from the resources and fits the window.
        QTextDocument *document = guide->Browser()->document();
        // Counted so that a guide with no pictures at all can't pass by skipping the checks in the
        // loop.
        int pictures = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                if (!image.isValid())
                    continue;
                ++pictures;
                const QVariant data = document->resource(QTextDocument::ImageResource, QUrl(image.name()));
                // The resource may be a decoded pixmap or the file's raw bytes. Both give the
                // picture's own size, while image.width() below is the width it is shown at.
                const QSize size = data.typeId() == QMetaType::QPixmap ? data.value<QPixmap>().size()
                                                                      : QImage::fromData(data.toByteArray()).size();
                QVERIFY2(!size.isEmpty(), qPrintable(image.name()));
                // A picture up to 600 wide may keep its size; a wider one, say 900, must be set to
                // exactly 600.
                QVERIFY2(size.width() <= 600 || image.width() == 600, qPrintable(image.name()));
            }
        }
        QVERIFY(pictures >= 3);
    }
};

QTEST_MAIN(TestUserGuide)
#include "tst_userguide.moc"
