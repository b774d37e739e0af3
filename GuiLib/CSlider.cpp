#include "CSlider.h"

#include "AssignIfChanged.h"
#include "CScale.h"
#include "dataTypes/CoreLibFunctions.h"

#include <QCursor>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace quorvel::Gui {

CSlider::CSlider(QWidget *parent)
    : QWidget(parent)
    , m_scale(new CScale(this))
{
    m_scale->setDigits(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void CSlider::setMinimum(double minimum)
{
    if (!assignIfChanged(m_minimum, minimum))
        return;
    updateGeometry();
    update();
}

void CSlider::setMaximum(double maximum)
{
    if (!assignIfChanged(m_maximum, maximum))
        return;
    updateGeometry();
    update();
}

void CSlider::setValue(double value)
{
    changeValue(value);
}

void CSlider::setValue(int value)
{
    changeValue(value);
}

bool CSlider::changeValue(double value)
{
    if (value == m_value)
        return false;
    m_value = value;
    update();
    if (!signalsBlocked())
        emit valueChanged(value);
    return true;
}

void CSlider::setStepSize(double step)
{
    assignIfChanged(m_stepSize, step);
}

void CSlider::setColor(const QColor &color)
{
    if (assignIfChanged(m_color, color))
        update();
}

void CSlider::setDigits(int digits)
{
    if (!assignIfChanged(m_digits, digits))
        return;
    m_scale->setDigits(digits);
    updateGeometry();
    update();
}

void CSlider::setShowScale(bool show)
{
    if (!assignIfChanged(m_showScale, show))
        return;
    updateGeometry();
    update();
}

void CSlider::setReadOnly(bool readOnly)
{
    if (!assignIfChanged(m_readOnly, readOnly))
        return;
    // A read-only slider takes no keys or wheel, so it is no Tab stop either.
    setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    if (readOnly && hasFocus())
        clearFocus();
}

QSize CSlider::sizeHint() const
{
    if (!m_showScale)
        return QSize(40, 300);
    return QSize(fontMetrics().horizontalAdvance(QString::number(-1024.0, 'f', 0)) + 55, 300);
}

QSize CSlider::minimumSizeHint() const
{
    return QSize(60, 40);
}

int CSlider::valueToPos(double value) const
{
    const double lo = qMin(m_minimum, value);
    const double hi = qMax(m_maximum, value);
    if (hi == lo)
        return 0;
    return int(m_grooveRect.bottom() -
               (m_grooveRect.bottom() - m_grooveRect.top()) * (value - lo) / (hi - lo));
}

double CSlider::posToValue(int y) const
{
    const double lo = lower();
    const double hi = upper();
    return lo +
        (hi - lo) * (m_grooveRect.bottom() - y) / (m_grooveRect.bottom() - m_grooveRect.top());
}

void CSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    const int hh = qMax(fontMetrics().height() / 2, 10);
    const int c = (sizeHint().width() + width()) / 2;
    m_grooveRect = QRect(QPoint(c - 20, hh + 1), QPoint(c - 11, height() - hh - 2));
    const int left = m_grooveRect.left();
    const int right = m_grooveRect.right();
    const int top = m_grooveRect.top();
    const int bottom = m_grooveRect.bottom();

    p.setPen(pal.color(QPalette::AlternateBase));
    p.setBrush(pal.brush(QPalette::Button));
    p.drawRect(QRect(QPoint(left - 1, top - 1), QPoint(right, bottom)));

    const double lo = lower();
    const double hi = upper();
    if (hi == lo) {
        m_handlePath = QPainterPath();
        m_handleY = 0;
    } else {
        const double f = (m_value - lo) / (hi - lo);
        const int y = int(bottom - (bottom - top) * f);
        m_handleY = y;

        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? m_color : pal.color(QPalette::Shadow));
        p.drawRect(
            QRect(QPoint(left, bottom - int(f * (bottom - top + 1)) + 1), QPoint(right, bottom)));

        const int m = left;
        QPainterPath path;
        path.moveTo(m - 15, y);
        path.lineTo(m - 6, y + 9);
        path.lineTo(m + 18, y + 9);
        path.lineTo(m + 19, y + 8);
        path.lineTo(m + 19, y - 8);
        path.lineTo(m + 18, y - 9);
        path.lineTo(m - 6, y - 9);
        path.closeSubpath();
        m_handlePath = path;
        const QColor button = pal.color(QPalette::Button);
        QLinearGradient gradient(0, y - 9, 0, y + 9);
        gradient.setColorAt(0, button.lighter(109));
        gradient.setColorAt(1, button.darker(109));
        p.setBrush(gradient);
        p.setPen(pal.color(QPalette::AlternateBase));
        p.drawPath(path);

        const QColor grip = pal.color(QPalette::ButtonText);
        p.setPen(grip);
        p.setBrush(grip);
        const QPoint up[3] = { { m + 5, y - 5 }, { m + 8, y - 2 }, { m + 2, y - 2 } };
        const QPoint down[3] = { { m + 5, y + 5 }, { m + 8, y + 2 }, { m + 2, y + 2 } };
        p.drawPolygon(up, 3);
        p.drawPolygon(down, 3);
    }

    if (m_showScale) {
        m_scale->setMinimum(lo);
        m_scale->setMaximum(hi);
        m_scale->setRect(QRect(QPoint(left - 50, top), QPoint(left - 16, bottom)));
        m_scale->paint(&p);
    }
}

void CSlider::mousePressEvent(QMouseEvent *event)
{
    if (!m_handlePath.contains(QPointF(event->pos()))) {
        event->ignore();
        return;
    }
    m_pressPos = event->pos();
    m_pressHandleY = m_handleY;
    m_pressed = true;
    emit sliderPressed();
    event->accept();
}

void CSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed) {
        const int bottom = m_grooveRect.bottom();
        const int top = m_grooveRect.top();
        const int handle = qBound(top, event->pos().y() - m_pressPos.y() + m_pressHandleY, bottom);
        // Outside the range the handle stays at its end; the mouse goes back to the press point.
        if (m_value < m_minimum)
            QCursor::setPos(mapToGlobal(m_pressPos));
        if (m_value > m_maximum)
            QCursor::setPos(mapToGlobal(m_pressPos));
        const double lo = lower();
        const double hi = upper();
        const double v = bottom == top
            ? lo
            : quorvel::CoreLib::roundOnStep(lo + (hi - lo) * (bottom - handle) / (bottom - top),
                                            m_stepSize);
        if (!signalsBlocked())
            emit sliderMoved(handle);
        changeValue(v);
    }
    const bool overHandle = !m_readOnly && m_handlePath.contains(QPointF(event->pos()));
    setCursor(overHandle ? Qt::PointingHandCursor : Qt::ArrowCursor);
    event->accept();
}

void CSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed)
        emit sliderReleased();
    m_pressed = false;
    event->accept();
}

void CSlider::stepBy(int steps)
{
    const double v = qBound(lower(), m_value + steps * m_stepSize, upper());
    changeValue(v);
}

void CSlider::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus() || m_readOnly) {
        event->ignore();
        return;
    }
    stepBy(event->angleDelta().y() / 120);
    event->accept();
}

void CSlider::keyPressEvent(QKeyEvent *event)
{
    if (m_readOnly) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        stepBy(1);
        break;
    case Qt::Key_Down:
        stepBy(-1);
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace quorvel::Gui
