// render-art [--size N] [--format ico] OUT_DIR FILE.svg...
// Writes OUT_DIR/FILE.png for each picture, at a multiple of its own size
// large enough (at least 256 pixels on its longer side, at least twice its
// size) that the program scales it down, never up; with --size, at N by N
// pixels (the icon theme's fixed sizes); with --format, as FILE.ico (the
// Windows installer's icons).
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int fixedSize = 0;
    QString format = QStringLiteral("png");
    while (args.size() >= 2 && args.front().startsWith(QStringLiteral("--"))) {
        if (args.front() == QStringLiteral("--size"))
            fixedSize = args.at(1).toInt();
        else if (args.front() == QStringLiteral("--format"))
            format = args.at(1);
        else
            break;
        args = args.mid(2);
    }
    if (args.size() < 2 || fixedSize < 0) {
        std::fprintf(stderr, "usage: render-art [--size N] [--format ico] OUT_DIR FILE.svg...\n");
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
        const QString file = out.filePath(QFileInfo(svg).completeBaseName() + QLatin1Char('.') + format);
        if (!image.save(file, qPrintable(format))) {
            std::fprintf(stderr, "render-art: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
