#include "app/UserGuideWindow.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

UserGuideWindow::UserGuideWindow(QWidget *parent)
    : QDialog(parent), Browser(new QTextBrowser(this))
{
    Q_INIT_RESOURCE(tarnwell);
    setWindowTitle(QStringLiteral("Tarnwell Help"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
    Browser->setOpenExternalLinks(true);
    QFile guide(QStringLiteral(":/tarnwell/user-guide.md"));
    if (guide.open(QIODevice::ReadOnly))
        Browser->setMarkdown(QString::fromUtf8(guide.readAll()));
    resize(640, 560);
}

QString UserGuideWindow::GuideText() const
{
    return Browser->toPlainText();
}
