// The decoration images of remote-control items: the logo mark and the default picture.
#include "ImageRow.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvel::Gui::ImageGen {

namespace {

// A neutral geometric mark: a ring around a square standing on its corner.
void logoMark(QPainter &p, const QSize &size, const QColor &c)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, size.width(), size.height());
    p.setPen(QPen(c, 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(area.adjusted(4, 4, -4, -4));
    const QPointF m = area.center();
    const qreal r = size.width() * 0.26;
    QPainterPath diamond;
    diamond.moveTo(m.x(), m.y() - r);
    diamond.lineTo(m.x() + r, m.y());
    diamond.lineTo(m.x(), m.y() + r);
    diamond.lineTo(m.x() - r, m.y());
    diamond.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(diamond);
}

// A framed landscape: a sun over two hills.
void defaultPicture(QPainter &p, const QSize &size, const QColor &c)
{
    p.setPen(c);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    p.fillRect(QRect(3, 3, 3, 3), c);
    QPainterPath hills;
    hills.moveTo(2, 12);
    hills.lineTo(6, 7);
    hills.lineTo(9, 10);
    hills.lineTo(11, 8);
    hills.lineTo(14, 12);
    hills.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(hills);
}

constexpr QRgb rgb(int r, int g, int b)
{
    return 0xff000000u | (r << 16) | (g << 8) | b;
}

const ImageRow rows[] = {
    { "graphics/images/Graphics/Items/qvlogo.png", { 94, 94 }, logoMark, rgb(200, 200, 205),
      rgb(60, 60, 70) },
    { "graphics/images/Graphics/Items/pictureDefault_16x14.png", { 16, 14 }, defaultPicture,
      rgb(170, 170, 175), rgb(90, 90, 100) },
};

} // namespace

ImageTable itemImages()
{
    return { rows, int(sizeof(rows) / sizeof(rows[0])) };
}

} // namespace quorvel::Gui::ImageGen
