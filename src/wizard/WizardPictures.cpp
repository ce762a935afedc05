#include "wizard/WizardPictures.h"
#include "res/PaintPicture.h"

#include <QFile>
#include <QPainter>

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

    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!PaintPicture(painter, QStringLiteral(":/wizard/pictures/%1.svg").arg(id)))
        return {};
    return pixmap;
}
