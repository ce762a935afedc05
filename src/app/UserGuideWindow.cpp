/*
 * Shows the guide held in the program's resources as a help dialog. The constructor reads the
 * README, cuts it down with GuidePart, hands the Markdown to the text browser and then lets
 * FitImages shrink wide pictures. That order matters, since FitImages walks the finished document
 * and loads pictures through the browser's search path.
 */
#include "app/UserGuideWindow.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QVBoxLayout>
#include <utility>
#include <vector>

namespace {

const QString GuideStart = QStringLiteral("## Using Tarnwell");
const QString GuideEnd = QStringLiteral("<!-- end of the user guide -->");
// Notes for those who build the program, inside the guide's part of the
// README, stay out of the program's help.
const QString BuildNoteStart = QStringLiteral("<!-- build note -->");
const QString BuildNoteEnd = QStringLiteral("<!-- end of build note -->");
constexpr int ImageWidth = 600;

// A loaded picture comes as a pixmap, an image or the file's bytes.
QSize PictureSize(const QVariant &data)
{
    switch (data.typeId()) {
    case QMetaType::QPixmap:
        return data.value<QPixmap>().size();
    case QMetaType::QImage:
        return data.value<QImage>().size();
    default:
        // Data that is no picture gives a null image of width 0, which FitImages then leaves
        // alone.
        return QImage::fromData(data.toByteArray()).size();
    }
}

} // namespace

QString UserGuideWindow::GuidePart(const QString &readme)
{
    const qsizetype start = readme.indexOf(GuideStart);
    const qsizetype end = readme.indexOf(GuideEnd);
    // A missing end mark is -1 and so also less than start; this one test covers it and marks in
    // the wrong order.
    if (start < 0 || end < start)
        return readme;
    QString guide = readme.mid(start, end - start);
    // The search resumes at the same position because the removal has pulled the following text up
    // to it.
    for (qsizetype from = guide.indexOf(BuildNoteStart); from >= 0; from = guide.indexOf(BuildNoteStart, from)) {
        const qsizetype to = guide.indexOf(BuildNoteEnd, from);
        // A note that is never closed stays in the text, and stopping here keeps the loop from
        // finding it again for ever.
        if (to < 0)
            break;
        // The closing mark goes too: with from 100, to 150 and a mark of 26 characters, 76 are
        // removed.
        guide.remove(from, to + BuildNoteEnd.size() - from);
    }
    return guide;
}

UserGuideWindow::UserGuideWindow(QWidget *parent)
    : QDialog(parent), Text(new QTextBrowser(this))
{
    // Registers the resources explicitly, which Qt needs when they are linked from a static
    // library; it must precede opening the guide.
    Q_INIT_RESOURCE(guide);
    setWindowTitle(QStringLiteral("Tarnwell Help"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text);
    Text->setOpenExternalLinks(true);
    // Pictures are named relative to the README, as on the project's page.
    Text->setSearchPaths({QStringLiteral(":/tarnwell/guide")});
    QFile guide(QStringLiteral(":/tarnwell/guide/README.md"));
    if (guide.open(QIODevice::ReadOnly))
        Text->setMarkdown(GuidePart(QString::fromUtf8(guide.readAll())));
    FitImages(ImageWidth);
    resize(ImageWidth + 80, 640);
}

QString UserGuideWindow::GuideText() const
{
    return Text->toPlainText();
}

void UserGuideWindow::FitImages(int maxWidth)
{
    // Screenshots are shown scaled down to the window's width.
    QTextDocument *document = Text->document();
    // Changes are collected first and applied afterwards, because formatting the document during
    // the walk could upset its iterators.
    std::vector<std::pair<QTextFragment, QTextImageFormat>> wide;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            if (!image.isValid())
                continue;
            const QVariant data = document->resource(QTextDocument::ImageResource, QUrl(image.name()));
            const QSize size = PictureSize(data);
            if (size.width() <= maxWidth)
                continue;
            image.setWidth(maxWidth);
            // Keeps the proportions: 1200 by 900 becomes 600 by 450.
            image.setHeight(double(size.height()) * maxWidth / size.width());
            wide.emplace_back(it.fragment(), image);
        }
    }
    for (const auto &[fragment, image] : wide) {
        QTextCursor cursor(document);
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        // The format is a copy of the picture's own with a new size, so its name still finds the
        // same picture.
        cursor.setCharFormat(image);
    }
}
