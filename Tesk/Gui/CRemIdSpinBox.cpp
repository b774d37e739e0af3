// The remote-id spin box: range by mode, stepping through valid ids, texts.
#include "CRemIdSpinBox.h"

#include "CRemIdValidator.h"

#include <QLineEdit>
#include <QStringList>

namespace P7742::GUI {

CRemIdSpinBox::CRemIdSpinBox(QWidget *parent)
    : QSpinBox(parent)
    , m_lineEdit(new QLineEdit(this))
{
    setLineEdit(m_lineEdit);
    setRemIdRangeByMode(RemIdMode::Can);
    setValue(m_lowest.id());
}

void CRemIdSpinBox::setRemIdRangeByMode(RemIdMode mode)
{
    // The new mask rewrites the text, which the spin box would read back as a value: keep
    // the value from before.
    const int current = value();
    CRemId::Range subnets;
    CRemId::Range devices;
    CRemId::minMaxValues(mode, subnets, devices);
    m_lowest = CRemId(quint8(subnets.first), quint8(devices.first));
    m_highest = CRemId(quint8(subnets.second), quint8(devices.second));
    m_mode = mode;
    m_lineEdit->setInputMask(mode == RemIdMode::Can ? QStringLiteral("9.99") : QStringLiteral("99.99"));
    setRange(m_lowest.id(), m_highest.id());
    setValue(qBound(int(m_lowest.id()), current, int(m_highest.id())));
    // The mask and the mode change the text of an unchanged value too.
    m_lineEdit->setText(textFromValue(value()));
}

CRemIdSpinBox::CRemId CRemIdSpinBox::getCurrentRemId() const
{
    return CRemId(quint16(value()));
}

void CRemIdSpinBox::stepBy(int steps)
{
    if (steps == 0)
        return;
    const CRemId current = getCurrentRemId();
    const CRemId next = steps < 0 ? calcRemIdAfterStepDown(current, -steps) : calcRemIdAfterStepUp(current, steps);
    setValue(next.id());
}

CRemIdSpinBox::CRemId CRemIdSpinBox::calcRemIdAfterStepUp(const CRemId &id, int steps) const
{
    CRemId next = id;
    for (int i = 0; i < steps; ++i) {
        if (next >= m_highest || !next.increment(m_mode))
            return m_highest;
    }
    return next > m_highest ? m_highest : next;
}

CRemIdSpinBox::CRemId CRemIdSpinBox::calcRemIdAfterStepDown(const CRemId &id, int steps) const
{
    CRemId::Range subnets;
    CRemId::Range devices;
    CRemId::minMaxValues(m_mode, subnets, devices);
    CRemId next = id;
    for (int i = 0; i < steps; ++i) {
        if (next <= m_lowest)
            return m_lowest;
        if (next.device() < devices.first) {
            // A device below the range (device 0) steps to the last device of the subnet below.
            if (next.subnet() <= subnets.first)
                return m_lowest;
            next = CRemId(quint8(next.subnet() - 1), quint8(devices.second));
        } else if (!next.decrement(m_mode)) {
            return m_lowest;
        }
    }
    return next < m_lowest ? m_lowest : next;
}

QAbstractSpinBox::StepEnabled CRemIdSpinBox::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() != m_highest.id())
        enabled |= StepUpEnabled;
    if (value() != m_lowest.id())
        enabled |= StepDownEnabled;
    return enabled;
}

QString CRemIdSpinBox::displayText(const CRemId &id) const
{
    QString text = id.toString();
    if (m_mode == RemIdMode::RemId && text.length() <= 4)
        text.prepend(QLatin1Char('0'));
    return text;
}

QString CRemIdSpinBox::textFromValue(int value) const
{
    return displayText(CRemId(quint16(value)));
}

int CRemIdSpinBox::valueFromText(const QString &text) const
{
    return CRemId(text).id();
}

QValidator::State CRemIdSpinBox::validate(QString &text, int &pos) const
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 2 || parts.at(1).length() < 2 || parts.at(1).contains(QLatin1Char(' ')))
        return QValidator::Invalid;
    uint subnet = 0;
    uint device = 0;
    if (!CRemIdValidator::decimalNumber(parts.at(0), subnet) || !CRemIdValidator::decimalNumber(parts.at(1), device))
        return QValidator::Invalid;
    CRemId::Range subnets;
    CRemId::Range devices;
    CRemId::minMaxValues(m_mode, subnets, devices);
    subnet = qBound(uint(subnets.first), subnet, uint(subnets.second));
    device = qBound(uint(devices.first), device, uint(devices.second));
    text = displayText(CRemId(quint8(subnet), quint8(device)));
    pos = qBound(0, pos, int(text.length()));
    return QValidator::Acceptable;
}

} // namespace P7742::GUI
