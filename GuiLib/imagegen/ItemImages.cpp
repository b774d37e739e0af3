// The images of remote-control items: the logo mark, the default picture and the channel
// strip's details and mute icons.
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

// The channel-details icon: a ring with an "i" stroke and dot inside.
void detailsIcon(QPainter &p, const QSize &size, const QColor &c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1, 1, size.width() - 2, size.height() - 2));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const qreal mx = size.width() / 2.0;
    p.drawEllipse(QPointF(mx, 4.0), 1.1, 1.1);
    p.drawRect(QRectF(mx - 1, 6, 2, size.height() - 9));
}

// The mute icon: a speaker cone with a cross beside it.
void muteIcon(QPainter &p, const QSize &size, const QColor &c)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = size.height();
    QPainterPath cone;
    cone.moveTo(1, h * 0.35);
    cone.lineTo(4, h * 0.35);
    cone.lineTo(8, h * 0.12);
    cone.lineTo(8, h * 0.88);
    cone.lineTo(4, h * 0.65);
    cone.lineTo(1, h * 0.65);
    cone.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(cone);
    p.setPen(QPen(c, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, h * 0.35), QPointF(14.5, h * 0.65));
    p.drawLine(QPointF(10, h * 0.65), QPointF(14.5, h * 0.35));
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
    { "icons/images/ic_circle_detail_14x14.png", { 14, 14 }, detailsIcon, rgb(220, 220, 225),
      rgb(50, 50, 60) },
    { "icons/images/ic_device_mute_normal.png", { 16, 16 }, muteIcon, rgb(220, 220, 225),
      rgb(50, 50, 60) },
};

} // namespace

ImageTable itemImages()
{
    return { rows, int(sizeof(rows) / sizeof(rows[0])) };
}

} // namespace quorvel::Gui::ImageGen
