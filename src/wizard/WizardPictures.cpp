#include "wizard/WizardPictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

static void InitWizardResources()
{
    // The pictures live in this static library's resource file, which must
    // be registered by hand.
    Q_INIT_RESOURCE(wizard);
}

QPixmap WizardPicture(int id, QSize size)
{
    static const bool initialised = (InitWizardResources(), true);
    Q_UNUSED(initialised);

    QSvgRenderer renderer(QStringLiteral(":/wizard/pictures/%1.svg").arg(id));
    if (!renderer.isValid())
        return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}
