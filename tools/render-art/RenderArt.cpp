// render-art OUT_DIR FILE.svg...
// Writes OUT_DIR/FILE.png for each picture, at a multiple of its own size
// large enough (at least 256 pixels on its longer side, at least twice its
// size) that the program scales it down, never up.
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
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: render-art OUT_DIR FILE.svg...\n");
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
        QImage image(own * scale, QImage::Format_ARGB32_Premultiplied);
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
    }
    return 0;
}
