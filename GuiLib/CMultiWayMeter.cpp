#include "CMultiWayMeter.h"

#include "CMeter.h"

#include <QEvent>
#include <QHBoxLayout>

namespace quorvel::Gui {

CMultiWayMeter::CMultiWayMeter(int count, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setSizePolicy(QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
    setMeterCount(qMax(count, 1));
}

CMultiWayMeter::~CMultiWayMeter()
{
    qDeleteAll(m_meters);
    m_meters.clear();
    delete m_layout;
}

template<typename F> void CMultiWayMeter::forMeters(int index, F apply)
{
    if (index == -1) {
        for (CMeter *meter : qAsConst(m_meters))
            apply(meter);
    } else if (CMeter *meter = m_meters.value(index)) {
        apply(meter);
    }
}

CMeter *CMultiWayMeter::createMeter()
{
    auto *meter = new CMeter(this);
    connect(meter, &CMeter::thresholdChanged, this, &CMultiWayMeter::onThresholdChanged);
    meter->installEventFilter(this);
    return meter;
}

void CMultiWayMeter::setMeterCount(int count)
{
    count = qMax(count, 0);
    if (count == m_meters.size())
        return;
    updateGeometry();
    while (m_meters.size() > count) {
        CMeter *meter = m_meters.takeAt(count);
        m_layout->removeWidget(meter);
        delete meter;
    }
    if (count == 1 && m_meters.isEmpty()) {
        CMeter *meter = createMeter();
        m_meters.append(meter);
        m_layout->addWidget(meter);
        return;
    }
    if (count > m_meters.size()) {
        if (m_meters.isEmpty())
            setMeterCount(1);
        const CMeter *first = m_meters.first();
        while (m_meters.size() < count) {
            CMeter *meter = createMeter();
            meter->setShowScale(false);
            meter->setShowWayNames(first->showWayNames());
            meter->setMinimum(first->minimum());
            meter->setMaximum(first->maximum());
            meter->setColor(first->color());
            meter->setColorAboveThreshold(first->colorAboveThreshold());
            meter->setShowThreshold(first->showThreshold());
            meter->setThresholdEnabled(first->thresholdEnabled());
            meter->setThreshold(first->threshold());
            meter->setValue(first->value());
            m_meters.append(meter);
            m_layout->addWidget(meter);
        }
    }
    if (sizePolicy().horizontalPolicy() == QSizePolicy::Maximum)
        updateWidth();
}

void CMultiWayMeter::updateWidth()
{
    if (sizePolicy().horizontalPolicy() != QSizePolicy::Maximum)
        return;
    const int w = sizeHint().width();
    setMinimumWidth(w);
    setGeometry(QRect(pos(), QSize(w, height())));
}

double CMultiWayMeter::threshold(int index) const
{
    const CMeter *meter = m_meters.value(index);
    return meter ? meter->threshold() : 0.0;
}

double CMultiWayMeter::value(int index) const
{
    const CMeter *meter = m_meters.value(index);
    return meter ? meter->value() : 0.0;
}

QVariant CMultiWayMeter::userData(int index) const
{
    if (index == -1)
        return m_userData;
    const CMeter *meter = m_meters.value(index);
    return meter ? meter->userData() : QVariant();
}

QRect CMultiWayMeter::sliderRect(int index) const
{
    const CMeter *meter = m_meters.value(index);
    return meter ? meter->sliderRect().translated(meter->pos()) : QRect();
}

bool CMultiWayMeter::wayNamesVisible() const
{
    return !m_meters.isEmpty() && m_meters.first()->showWayNames();
}

QSize CMultiWayMeter::sizeHint() const
{
    if (m_meters.isEmpty())
        return QSize(0, 0);
    int w = 0;
    for (const CMeter *meter : m_meters)
        w += meter->sizeHint().width();
    return QSize(w, m_meters.first()->sizeHint().height());
}

QSize CMultiWayMeter::minimumSizeHint() const
{
    return m_layout->minimumSize();
}

void CMultiWayMeter::setSliderWidth(int width)
{
    forMeters(-1, [&](CMeter *m) { m->setSliderWidth(width); });
    updateGeometry();
}

void CMultiWayMeter::setColor(const QColor &color)
{
    forMeters(-1, [&](CMeter *m) { m->setColor(color); });
}

void CMultiWayMeter::setColorAboveThreshold(const QColor &color)
{
    forMeters(-1, [&](CMeter *m) { m->setColorAboveThreshold(color); });
}

void CMultiWayMeter::setMaximum(double maximum)
{
    forMeters(-1, [&](CMeter *m) { m->setMaximum(maximum); });
    updateGeometry();
}

void CMultiWayMeter::setMinimum(double minimum)
{
    forMeters(-1, [&](CMeter *m) { m->setMinimum(minimum); });
    updateGeometry();
}

void CMultiWayMeter::setStep(double step)
{
    forMeters(-1, [&](CMeter *m) { m->setStepSize(step); });
    updateGeometry();
}

void CMultiWayMeter::setThresholdVisible(bool visible)
{
    forMeters(-1, [&](CMeter *m) { m->setShowThreshold(visible); });
}

void CMultiWayMeter::setThresholdEnabled(bool enabled)
{
    forMeters(-1, [&](CMeter *m) { m->setThresholdEnabled(enabled); });
}

void CMultiWayMeter::setWayNamesVisible(bool visible)
{
    forMeters(-1, [&](CMeter *m) { m->setShowWayNames(visible); });
    updateGeometry();
}

void CMultiWayMeter::setDigitCount(int digits)
{
    forMeters(0, [&](CMeter *m) { m->setDigits(digits); });
    updateGeometry();
}

void CMultiWayMeter::setScaleVisible(bool visible)
{
    forMeters(0, [&](CMeter *m) { m->setShowScale(visible); });
    updateGeometry();
}

void CMultiWayMeter::setSpacing(int spacing)
{
    m_layout->setSpacing(spacing);
    updateGeometry();
}

void CMultiWayMeter::setThreshold(double threshold, int index)
{
    forMeters(index, [&](CMeter *m) { m->setThreshold(threshold); });
}

void CMultiWayMeter::setValue(double value, int index)
{
    forMeters(index, [&](CMeter *m) { m->setValue(value); });
}

void CMultiWayMeter::setValue(int value, int index)
{
    setValue(double(value), index);
}

void CMultiWayMeter::setUserData(const QVariant &data, int index)
{
    if (index == -1)
        m_userData = data;
    else
        forMeters(index, [&](CMeter *m) { m->setUserData(data); });
}

void CMultiWayMeter::onThresholdChanged(double value)
{
    QObject *source = sender();
    const int index = source ? m_meters.indexOf(static_cast<CMeter *>(source)) : 0;
    emit thresholdChanged(value, index);
}

bool CMultiWayMeter::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *meter = qobject_cast<CMeter *>(watched)) {
        if (event->type() == QEvent::CursorChange)
            emit cursorChanged(meter->cursor().shape());
        else if (event->type() == QEvent::Resize)
            emit meterResized(m_meters.indexOf(meter));
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorvel::Gui
