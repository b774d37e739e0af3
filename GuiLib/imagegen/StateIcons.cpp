// The 15 x 15 state icons of remote-control items, and the message box's 32 x 32 status icons.
#include "ImageRow.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvel::Gui::ImageGen {

namespace {

void disc(QPainter &p, const QColor &c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QRectF(0.5, 0.5, 14, 14));
}

// A disc of the row's colour with white marks drawn from rectangles (no font involved).
void marked(QPainter &p, const QColor &c, std::initializer_list<QRect> marks)
{
    disc(p, c);
    for (const QRect &r : marks)
        p.fillRect(r, Qt::white);
}

void differentValues(QPainter &p, const QSize &, const QColor &c)
{
    p.fillRect(QRect(1, 1, 13, 13), c);
    p.fillRect(QRect(3, 4, 9, 2), Qt::white);
    p.fillRect(QRect(3, 9, 9, 2), Qt::white);
    p.fillRect(QRect(8, 2, 2, 11), Qt::white);
}

void waiting(QPainter &p, const QSize &, const QColor &c)
{
    disc(p, c);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(QPointF(7.5, 3.5), QPointF(7.5, 7.5));
    p.drawLine(QPointF(7.5, 7.5), QPointF(10.5, 9.5));
}

void timeOut(QPainter &p, const QSize &, const QColor &c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath path;
    path.moveTo(2, 1);
    path.lineTo(13, 1);
    path.lineTo(7.5, 7.5);
    path.lineTo(13, 14);
    path.lineTo(2, 14);
    path.lineTo(7.5, 7.5);
    path.closeSubpath();
    p.drawPath(path);
}

void conflicted(QPainter &p, const QSize &, const QColor &c)
{
    disc(p, c);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(4.5, 4.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 4.5), QPointF(4.5, 10.5));
}

void unassigned(QPainter &p, const QSize &, const QColor &c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1.5, 1.5, 12, 12));
}

void critical(QPainter &p, const QSize &, const QColor &c)
{
    marked(p, c, { QRect(7, 3, 2, 6), QRect(7, 10, 2, 2) });
}

void warning(QPainter &p, const QSize &, const QColor &c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({ QPointF(7.5, 0.5), QPointF(14.5, 14.5), QPointF(0.5, 14.5) }));
    p.fillRect(QRect(7, 5, 2, 5), Qt::black);
    p.fillRect(QRect(7, 11, 2, 2), Qt::black);
}

void question(QPainter &p, const QSize &, const QColor &c)
{
    marked(p, c, { QRect(5, 3, 5, 2), QRect(9, 4, 2, 3), QRect(7, 6, 2, 3), QRect(7, 10, 2, 2) });
}

void information(QPainter &p, const QSize &, const QColor &c)
{
    marked(p, c, { QRect(7, 3, 2, 2), QRect(7, 6, 2, 6) });
}

void activated(QPainter &p, const QSize &, const QColor &c)
{
    disc(p, c);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(4, 7.5), QPointF(6.5, 10.5));
    p.drawLine(QPointF(6.5, 10.5), QPointF(11, 4.5));
}

// The 15 x 15 drawing at another size (the message box's 32 x 32 status icons).
template<DrawFunction draw15> void scaled(QPainter &p, const QSize &size, const QColor &c)
{
    p.scale(size.width() / 15.0, size.height() / 15.0);
    draw15(p, QSize(15, 15), c);
}

constexpr QRgb rgb(int r, int g, int b)
{
    return 0xff000000u | (r << 16) | (g << 8) | b;
}

const ImageRow rows[] = {
    { "signalIcons/images/ic_status_differentValues_15x15.png",
      { 15, 15 },
      differentValues,
      rgb(230, 160, 40),
      rgb(200, 120, 0) },
    { "signalIcons/images/ic_status_waiting_15x15.png",
      { 15, 15 },
      waiting,
      rgb(150, 150, 150),
      rgb(110, 110, 110) },
    { "signalIcons/images/ic_status_timeOut_15x15.png",
      { 15, 15 },
      timeOut,
      rgb(210, 90, 60),
      rgb(180, 60, 30) },
    { "icons/images/ic_status_conflicted_15x15.png",
      { 15, 15 },
      conflicted,
      rgb(220, 50, 50),
      rgb(190, 20, 20) },
    { "icons/images/ic_status_unassigned_15x15.png",
      { 15, 15 },
      unassigned,
      rgb(170, 170, 170),
      rgb(100, 100, 100) },
    { "icons/images/ic_status_critical_15x15.png",
      { 15, 15 },
      critical,
      rgb(220, 40, 40),
      rgb(190, 10, 10) },
    { "icons/images/ic_status_warning_15x15.png",
      { 15, 15 },
      warning,
      rgb(250, 200, 40),
      rgb(230, 170, 0) },
    { "icons/images/ic_status_question_15x15.png",
      { 15, 15 },
      question,
      rgb(70, 140, 230),
      rgb(30, 100, 200) },
    { "icons/images/ic_status_activated_15x15.png",
      { 15, 15 },
      activated,
      rgb(70, 180, 80),
      rgb(30, 140, 40) },
    { "icons/images/ic_status_information_15x15.png",
      { 15, 15 },
      information,
      rgb(70, 140, 230),
      rgb(30, 100, 200) },
    // The message box's icons.
    { "icons/images/ic_status_critical_32x32.png", { 32, 32 }, scaled<critical>, rgb(220, 40, 40), rgb(190, 10, 10) },
    { "icons/images/ic_status_information_32x32.png",
      { 32, 32 },
      scaled<information>,
      rgb(70, 140, 230),
      rgb(30, 100, 200) },
    { "icons/images/ic_status_question_32x32.png", { 32, 32 }, scaled<question>, rgb(70, 140, 230), rgb(30, 100, 200) },
    { "icons/images/ic_status_warning_32x32.png", { 32, 32 }, scaled<warning>, rgb(250, 200, 40), rgb(230, 170, 0) },
    // The Ethernet-to-CAN box page's error flags.
    { "icons/images/ic_status_critical_20x20.png", { 20, 20 }, scaled<critical>, rgb(220, 40, 40), rgb(190, 10, 10) },
    { "icons/images/ic_status_activated_20x20.png", { 20, 20 }, scaled<activated>, rgb(70, 180, 80), rgb(30, 140, 40) },
};

} // namespace

ImageTable stateIcons()
{
    return { rows, int(sizeof(rows) / sizeof(rows[0])) };
}

} // namespace quorvel::Gui::ImageGen
