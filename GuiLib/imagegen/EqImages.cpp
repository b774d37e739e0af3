// The EQ items' icons: the large-view buttons and the filter-shape lines of the type buttons.
#include "ImageRow.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace quorvel::Gui::ImageGen {

namespace {

// A shape line through the points given in 0..1 of the canvas (y down), antialiased.
void shape(QPainter &p, const QSize &s, const QColor &c, std::initializer_list<QPointF> points)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    bool first = true;
    for (const QPointF &pt : points) {
        const QPointF at(1 + pt.x() * (s.width() - 2), 1 + pt.y() * (s.height() - 2));
        if (first)
            path.moveTo(at);
        else
            path.lineTo(at);
        first = false;
    }
    p.drawPath(path);
}

// A bell: flat, a smooth peak (depth < 0 a dip) in the middle, flat.
void bell(QPainter &p, const QSize &s, const QColor &c, double height, double width)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, 1.2));
    QPainterPath path;
    const int n = s.width() - 2;
    for (int i = 0; i <= n; ++i) {
        const double x = double(i) / n - 0.5;
        const double y = 0.5 - height * std::exp(-(x * x) / (width * width));
        const QPointF at(1 + i, 1 + y * (s.height() - 2));
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    p.drawPath(path);
}

void peq(QPainter &p, const QSize &s, const QColor &c)
{
    bell(p, s, c, 0.45, 0.12);
}

void notch(QPainter &p, const QSize &s, const QColor &c)
{
    shape(p, s, c, { { 0, 0.2 }, { 0.42, 0.2 }, { 0.5, 1 }, { 0.58, 0.2 }, { 1, 0.2 } });
}

void asymmetric(QPainter &p, const QSize &s, const QColor &c)
{
    shape(p, s, c, { { 0, 0.9 }, { 0.25, 0.9 }, { 0.35, 0.1 }, { 0.6, 0.1 }, { 0.8, 0.9 }, { 1, 0.9 } });
}

void loShelf(QPainter &p, const QSize &s, const QColor &c)
{
    shape(p, s, c, { { 0, 0.1 }, { 0.35, 0.1 }, { 0.65, 0.9 }, { 1, 0.9 } });
}

void hiShelf(QPainter &p, const QSize &s, const QColor &c)
{
    shape(p, s, c, { { 0, 0.9 }, { 0.35, 0.9 }, { 0.65, 0.1 }, { 1, 0.1 } });
}

// Four arrows pointing out (scale) or in (reduce).
void arrows(QPainter &p, const QSize &s, const QColor &c, bool out)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, 1.5, Qt::SolidLine, Qt::SquareCap));
    const double w = s.width() - 1, h = s.height() - 1;
    const double a = out ? 1 : 6, b = out ? 6 : 1;
    const QPointF corners[4][2] = { { { a, a }, { b, b } }, { { w - a, a }, { w - b, b } },
                                    { { a, h - a }, { b, h - b } }, { { w - a, h - a }, { w - b, h - b } } };
    for (const auto &corner : corners) {
        const QPointF tip = corner[0];
        const QPointF tail = corner[1];
        p.drawLine(tip, tail);
        const double dx = tip.x() < tail.x() ? 3 : -3;
        const double dy = tip.y() < tail.y() ? 3 : -3;
        p.drawLine(tip, tip + QPointF(dx, 0));
        p.drawLine(tip, tip + QPointF(0, dy));
    }
}

void scale(QPainter &p, const QSize &s, const QColor &c)
{
    arrows(p, s, c, true);
}

void reduce(QPainter &p, const QSize &s, const QColor &c)
{
    arrows(p, s, c, false);
}

constexpr QRgb night = 0xffe0e0e0u;
constexpr QRgb day = 0xff303030u;

const ImageRow rows[] = {
    { "icons/images/ic_EQ_reduce_16x16.png", { 16, 16 }, reduce, night, day },
    { "icons/images/ic_EQ_scale_16x16.png", { 16, 16 }, scale, night, day },
    { "icons/images/ic_PEQ_47x12.png", { 47, 12 }, peq, night, day },
    { "icons/images/ic_Notch_47x12.png", { 47, 12 }, notch, night, day },
    { "icons/images/ic_Asymmetric_47x12.png", { 47, 12 }, asymmetric, night, day },
    { "icons/images/ic_filter_loShelf_47x12.png", { 47, 12 }, loShelf, night, day },
    { "icons/images/ic_filter_loShelf_51x25.png", { 51, 25 }, loShelf, night, day },
    { "icons/images/ic_filter_PEQ_51x25.png", { 51, 25 }, peq, night, day },
    { "icons/images/ic_filter_notch_51x25.png", { 51, 25 }, notch, night, day },
    { "icons/images/ic_filter_asymm_51x25.png", { 51, 25 }, asymmetric, night, day },
    { "icons/images/ic_filter_hiShelf_51x25.png", { 51, 25 }, hiShelf, night, day },
};

} // namespace

ImageTable eqImages()
{
    return { rows, int(sizeof(rows) / sizeof(rows[0])) };
}

} // namespace quorvel::Gui::ImageGen
