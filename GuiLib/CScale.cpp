#include "CScale.h"

#include <QLocale>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace quorvel::Gui {

CScale::CScale(QObject *parent)
    : QObject(parent)
{ }

void CScale::calcTickSteps(int count, double min, double max, double &major, double &minor)
{
    if (count == 0) {
        major = minor = 0;
        return;
    }
    double x = (max - min) * 10 / count;
    // An endless or undefined range has no steps (dividing infinity by 10 never ends).
    if (!std::isfinite(x)) {
        major = minor = 0;
        return;
    }
    const bool negative = x < 0;
    if (negative)
        x = -x;
    int e = 0;
    while (x >= 10) {
        x /= 10;
        ++e;
    }
    if (x >= 5) {
        major = 20;
        minor = 5;
    } else if (x >= 2) {
        major = 10;
        minor = 2;
    } else {
        major = 5;
        minor = 1;
    }
    for (int i = 0; i < e; ++i) {
        major *= 10;
        minor *= 10;
    }
    if (negative) {
        major = -major;
        minor = -minor;
    }
}

QString CScale::tickText(double value) const
{
    const QLocale locale = QLocale::system();
    if (std::fabs(value) >= 1000)
        return locale.toString(value / 1000, 'f', 1) + QStringLiteral(" k");
    return locale.toString(value, 'f', m_digits);
}

bool CScale::checkOverlap(const QList<QRect> &used, const QRect &rect)
{
    for (const QRect &r : used) {
        if (r.intersects(rect))
            return true;
    }
    return false;
}

int CScale::valueToPos(double value) const
{
    if (m_maximum == m_minimum)
        return 0;
    return int(m_rect.bottom() -
               (m_rect.bottom() - m_rect.top()) * (value - m_minimum) / (m_maximum - m_minimum));
}

void CScale::paint(QPainter *painter)
{
    const auto *owner = qobject_cast<const QWidget *>(parent());
    painter->setPen(owner ? owner->palette().color(QPalette::Text) : QColor(164, 164, 164));

    const int top = m_rect.top();
    const int right = m_rect.right();
    const int bottom = m_rect.bottom();
    const int h = painter->fontMetrics().height();
    double major = 0;
    double minor = 0;
    calcTickSteps(bottom - top + 1, m_minimum, m_maximum, major, minor);

    painter->drawLine(right - 8, top, right, top);
    painter->drawLine(right - 8, bottom, right, bottom);

    QList<QRect> used;
    auto labelRect = [&](int y) {
        return QRect(right - 50, y - h / 2, right - 11 - (right - 50) + 1, h);
    };
    auto drawLabel = [&](int y, double value) {
        QRect drawn;
        painter->drawText(labelRect(y), Qt::AlignRight, tickText(value), &drawn);
        used.append(drawn);
    };

    drawLabel(top, m_maximum);
    if (!checkOverlap(used, labelRect(bottom)))
        drawLabel(bottom, m_minimum);

    // The loop needs a step that moves towards the maximum.
    if (!(minor > 0) || !std::isfinite(minor) || !std::isfinite(major))
        return;
    // Each value from the first one, so that decimal steps do not add up rounding errors.
    const double first = std::trunc(m_minimum / minor) * minor;
    for (long i = 0;; ++i) {
        const double v = first + i * minor;
        if (!(v < m_maximum))
            break;
        const int y = valueToPos(v);
        const double steps = v / major;
        if (std::fabs(steps - std::round(steps)) < 1e-9) {
            painter->drawLine(right - 8, y, right, y);
            if (!checkOverlap(used, labelRect(y)))
                drawLabel(y, v);
        } else {
            painter->drawLine(right - 4, y, right, y);
        }
    }
}

} // namespace quorvel::Gui
