#include "graphicsSignalImage.h"

#include "controlData.h"

#include <QApplication>

namespace quorvel::Gui::Graphics::Items {

CGraphicsSignalImage::CGraphicsSignalImage(QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent)
{
    init();
}

CGraphicsSignalImage::CGraphicsSignalImage(const QPixmap &pixmap, QGraphicsItem *parent)
    : QGraphicsPixmapItem(pixmap, parent)
{
    init();
}

void CGraphicsSignalImage::init()
{
    setData(1, 2);
    positionImage();
    setFlag(ItemStacksBehindParent, false);
    if (QGraphicsItem *parent = parentItem())
        setZValue(parent->childItems().size() + 1);
}

void CGraphicsSignalImage::setPixmap(const QPixmap &pixmap)
{
    QGraphicsPixmapItem::setPixmap(pixmap);
    positionImage();
}

void CGraphicsSignalImage::positionImage()
{
    QGraphicsItem *parent = parentItem();
    if (!parent || parent->data(1).toInt() != 3)
        return;
    const QRectF b = boundingRect();
    if (const auto *data = dynamic_cast<const CControlData *>(parent)) {
        setPos(data->calculateSignalImagePosition(b.size()));
        return;
    }
    const QRectF p = parent->boundingRect();
    const double x = QApplication::layoutDirection() == Qt::RightToLeft
        ? qMin(p.x(), p.x() + p.width())
        : qMax(p.x(), p.x() + p.width() - b.width());
    setPos(int(x), int(p.y() - b.height() * 0.5));
}

} // namespace quorvel::Gui::Graphics::Items
