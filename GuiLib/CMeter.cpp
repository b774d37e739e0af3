#include "CMeter.h"

#include "AssignIfChanged.h"
#include "CScale.h"
#include "dataTypes/CoreLibFunctions.h"

#include <QMouseEvent>
#include <QPainter>

namespace quorvel::Gui {

CMeter::CMeter(QWidget *parent)
    : QWidget(parent)
    , m_scale(new CScale(this))
{
    m_scale->setDigits(m_digits);
    setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding));
    setMouseTracking(true);
}

QRect CMeter::sliderRect() const
{
    const int h = qMax(fontMetrics().height() / 2, 10);
    const int bottom = height() - h - 2 - (m_showWayNames ? 10 : 0);
    return QRect(QPoint(width() - m_sliderWidth, h + 1), QPoint(width() - 2, bottom));
}

int CMeter::valueToPos(double value) const
{
    const double range = upper() - lower();
    if (range == 0)
        return 0;
    return int(m_barRect.bottom() -
               (m_barRect.bottom() - m_barRect.top()) * (value - lower()) / range);
}

double CMeter::posToValue(int y) const
{
    const double range = upper() - lower();
    return range * (m_barRect.bottom() - y) / (m_barRect.bottom() - m_barRect.top()) + lower();
}

QSize CMeter::sizeHint() const
{
    int w = m_sliderWidth;
    if (m_showScale) {
        const QFontMetrics fm = fontMetrics();
        w += 14 +
            qMax(fm.horizontalAdvance(QString::number(m_maximum, 'f', m_digits)),
                 fm.horizontalAdvance(QString::number(m_minimum, 'f', m_digits)));
    }
    return QSize(w, 300);
}

QSize CMeter::minimumSizeHint() const
{
    return QSize(sizeHint().width(), 40);
}

void CMeter::setValue(double value)
{
    if (value == m_value)
        return;
    const double clamped = qBound(m_minimum, value, m_maximum);
    if (clamped == m_value)
        return;
    m_value = clamped;
    update();
    emit valueChanged(m_value);
}

void CMeter::setValue(int value)
{
    setValue(double(value));
}

void CMeter::storeThreshold(double threshold)
{
    m_threshold =
        qBound(m_minimum, quorvel::CoreLib::roundOnStep(threshold, m_stepSize), m_maximum);
    update();
    emit thresholdChanged(m_threshold);
}

void CMeter::setThreshold(double threshold)
{
    if (threshold == m_threshold)
        return;
    storeThreshold(threshold);
}

void CMeter::setMinimum(double minimum)
{
    if (!assignIfChanged(m_minimum, minimum))
        return;
    updateGeometry();
    update();
}

void CMeter::setMaximum(double maximum)
{
    if (!assignIfChanged(m_maximum, maximum))
        return;
    updateGeometry();
    update();
}

void CMeter::setStepSize(double step)
{
    if (assignIfChanged(m_stepSize, step))
        updateGeometry();
}

void CMeter::setColor(const QColor &color)
{
    if (assignIfChanged(m_color, color))
        update();
}

void CMeter::setColorAboveThreshold(const QColor &color)
{
    if (assignIfChanged(m_colorAboveThreshold, color))
        update();
}

void CMeter::setDigits(int digits)
{
    if (!assignIfChanged(m_digits, digits))
        return;
    m_scale->setDigits(digits);
    updateGeometry();
    update();
}

void CMeter::setShowScale(bool show)
{
    if (!assignIfChanged(m_showScale, show))
        return;
    updateGeometry();
    update();
}

void CMeter::setShowWayNames(bool show)
{
    if (!assignIfChanged(m_showWayNames, show))
        return;
    updateGeometry();
    update();
}

void CMeter::setSliderWidth(int width)
{
    if (!assignIfChanged(m_sliderWidth, width))
        return;
    updateGeometry();
    update();
}

void CMeter::setShowThreshold(bool show)
{
    if (assignIfChanged(m_showThreshold, show))
        update();
}

void CMeter::setThresholdEnabled(bool enabled)
{
    if (assignIfChanged(m_thresholdEnabled, enabled))
        update();
}

void CMeter::setUserData(const QVariant &data)
{
    m_userData = data;
}

void CMeter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    const QRect bar = sliderRect();
    m_barRect = bar;

    p.setPen(pal.color(QPalette::AlternateBase));
    p.setBrush(pal.brush(QPalette::Button));
    p.drawRect(bar);

    const double lo = lower();
    const double hi = upper();
    const double range = hi - lo;
    if (range == 0) {
        m_handleRect = QRect(); // no bar, nothing to drag
    } else {
        const double ratio = (m_value - lo) / range;
        const int n = bar.bottom() - bar.top() + 1;
        auto fill = [&](int top, int bottom, const QColor &color) {
            if (bottom >= top)
                p.fillRect(QRect(QPoint(bar.left() + 1, top), QPoint(bar.right(), bottom)), color);
        };
        p.setPen(Qt::NoPen);
        if (!m_showThreshold) {
            fill(bar.bottom() - int(ratio * n) + 1, bar.bottom(), m_color);
            m_handleRect = QRect();
        } else {
            const int a = int((qMin(m_value, m_threshold) - lo) / range * n);
            fill(bar.bottom() - a + 1, bar.bottom(), m_color);
            const bool above = m_value > m_threshold && m_threshold > m_minimum;
            fill(bar.bottom() - int(ratio * n) + 1, bar.bottom() - a,
                 above ? m_colorAboveThreshold : m_color);
            const int line =
                int(bar.bottom() - (bar.bottom() - bar.top()) * (m_threshold - lo) / range);
            const bool inset = m_threshold > m_minimum;
            m_handleRect = QRect(QPoint(inset ? bar.left() + 3 : bar.left() + 1, line - 3),
                                 QPoint(inset ? bar.right() - 2 : bar.right(), line + 2));
            p.setPen(pal.color(QPalette::Text));
            p.drawLine(m_handleRect.left(), line, m_handleRect.right(), line);
            p.drawLine(m_handleRect.left(), line + 1, m_handleRect.right(), line + 1);
        }
    }

    if (m_showScale) {
        m_scale->setMinimum(lo);
        m_scale->setMaximum(hi);
        m_scale->setRect(
            QRect(QPoint(bar.left() - 18, bar.top()), QPoint(bar.left() - 2, bar.bottom())));
        m_scale->paint(&p);
    }
}

void CMeter::mousePressEvent(QMouseEvent *event)
{
    if (!m_thresholdEnabled || !m_handleRect.contains(event->pos())) {
        event->ignore();
        return;
    }
    m_dragging = true;
    event->accept();
}

void CMeter::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        const int y = qBound(m_barRect.top(), event->pos().y(), m_barRect.bottom());
        const double v = posToValue(y);
        if (v != m_threshold)
            storeThreshold(v);
    }
    const bool overHandle = m_thresholdEnabled && m_handleRect.contains(event->pos());
    setCursor(overHandle ? Qt::PointingHandCursor : Qt::ArrowCursor);
    event->accept();
}

void CMeter::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    event->accept();
}

} // namespace quorvel::Gui
