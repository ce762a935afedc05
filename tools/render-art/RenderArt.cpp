// render-art [--size N] OUT_DIR FILE.svg...
// Writes OUT_DIR/FILE.png for each picture, at a multiple of its own size
// large enough (at least 256 pixels on its longer side, at least twice its
// size) that the program scales it down, never up. An icon (FILE-icon.svg)
// is also written as FILE-icon.ico for the Windows program's resources.
// With --size, only the PNG, at N by N pixels (the icon theme's sizes).
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>

namespace {

void PutLittle(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// An ICO file of PNG images (what Windows takes since Vista) at the usual sizes.
bool WriteIcon(QSvgRenderer &renderer, const QString &path)
{
    QList<QByteArray> images;
    const QList<int> sides{16, 24, 32, 48, 64, 256};
    for (int side : sides) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return false;
        images.append(png);
    }
    QByteArray ico;
    PutLittle(ico, 0, 2); // reserved
    PutLittle(ico, 1, 2); // an icon
    PutLittle(ico, quint32(images.size()), 2);
    quint32 offset = quint32(6 + 16 * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int side = sides[i] == 256 ? 0 : sides[i]; // 0 says 256
        PutLittle(ico, quint32(side), 1);
        PutLittle(ico, quint32(side), 1);
        PutLittle(ico, 0, 1); // no palette
        PutLittle(ico, 0, 1);
        PutLittle(ico, 1, 2); // planes
        PutLittle(ico, 32, 2); // bits per pixel
        PutLittle(ico, quint32(images[i].size()), 4);
        PutLittle(ico, offset, 4);
        offset += quint32(images[i].size());
    }
    for (const QByteArray &png : images)
        ico += png;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size() && file.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int fixedSize = 0;
    if (args.size() >= 2 && args.front() == QStringLiteral("--size")) {
        fixedSize = args.at(1).toInt();
        args = args.mid(2);
    }
    if (args.size() < 2 || fixedSize < 0) {
        std::fprintf(stderr, "usage: render-art [--size N] OUT_DIR FILE.svg...\n");
        return 2;
    }
    const QDir out(args.front());
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "render-art: cannot make %s\n", qPrintable(args.front()));
        return 1;
    }
    for (const QString &svg : args.mid(1)) {
        QSvgRenderer renderer(svg);
        const QSize own = renderer.defaultSize();
        if (!renderer.isValid() || own.isEmpty()) {
            std::fprintf(stderr, "render-art: %s is not a picture\n", qPrintable(svg));
            return 1;
        }
        const int longer = std::max(own.width(), own.height());
        const int scale = std::max(2, (256 + longer - 1) / longer);
        const QSize size = fixedSize > 0 ? QSize(fixedSize, fixedSize) : own * scale;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        const QString png = out.filePath(QFileInfo(svg).completeBaseName() + QStringLiteral(".png"));
        if (!image.save(png, "PNG")) {
            std::fprintf(stderr, "render-art: cannot write %s\n", qPrintable(png));
            return 1;
        }
        const QString base = QFileInfo(svg).completeBaseName();
        const QString ico = out.filePath(base + QStringLiteral(".ico"));
        if (fixedSize == 0 && base.endsWith(QLatin1String("-icon")) && !WriteIcon(renderer, ico)) {
            std::fprintf(stderr, "render-art: cannot write %s\n", qPrintable(ico));
            return 1;
        }
    }
    return 0;
}
