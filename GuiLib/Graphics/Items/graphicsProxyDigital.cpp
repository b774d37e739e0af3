#include "graphicsProxyDigital.h"

#include "dataTypes/CoreLibFunctions.h"
#include "itemRules.h"
#include "keyboardState.h"
#include "remoteControl/CRemoteActionData.h"
#include "valueConversion.h"

#include <QDoubleValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>

namespace quorvel::Gui::Graphics::Items {

// ---- spin box ----

CDigitalSpinBox::CDigitalSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setAlignment(Qt::AlignRight);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::StrongFocus);
    lineEdit()->installEventFilter(this);
    connect(this, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [this] { ++m_valueEmissions; });
}

void CDigitalSpinBox::enableEdit(bool on)
{
    if (on) {
        lineEdit()->setReadOnly(false);
    } else {
        lineEdit()->deselect();
        lineEdit()->setReadOnly(true);
    }
    m_editEnabled = on;
}

void CDigitalSpinBox::deselectEdit()
{
    lineEdit()->deselect();
}

void CDigitalSpinBox::setReadOnly(bool readOnly)
{
    lineEdit()->setReadOnly(readOnly);
    QDoubleSpinBox::setReadOnly(readOnly);
}

bool CDigitalSpinBox::event(QEvent *event)
{
    return QAbstractSpinBox::event(event);
}

bool CDigitalSpinBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && !m_editEnabled) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QDoubleSpinBox::eventFilter(watched, event);
}

void CDigitalSpinBox::mousePressEvent(QMouseEvent *event)
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QStyle *s = style();
    if (s->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, this)
                .contains(event->pos()))
        m_buttonPressed = 2;
    else if (s->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this)
                     .contains(event->pos()))
        m_buttonPressed = 1;
    else
        m_buttonPressed = 0;
    QAbstractSpinBox::mousePressEvent(event);
    event->accept();
}

void CDigitalSpinBox::mouseReleaseEvent(QMouseEvent *event)
{
    m_buttonPressed = 0;
    QAbstractSpinBox::mouseReleaseEvent(event);
    emit released();
}

void CDigitalSpinBox::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QDoubleSpinBox::wheelEvent(event);
    else
        event->ignore();
}

void CDigitalSpinBox::keyPressEvent(QKeyEvent *event)
{
    const int emitted = m_valueEmissions;
    QDoubleSpinBox::keyPressEvent(event);
    // Enter commits typed text, and the spin box emits a changed value itself; when it emitted
    // nothing (the value did not change) the value is confirmed here, so every Enter gives
    // exactly one emission.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        m_valueEmissions == emitted)
        emit valueChanged(value());
}

QValidator::State CDigitalSpinBox::validate(QString &text, int &pos) const
{
    Q_UNUSED(pos)
    QString middle = text;
    const QString pre = prefix();
    const QString suf = suffix();
    if (!pre.isEmpty() && middle.startsWith(pre))
        middle = middle.mid(pre.size());
    if (!suf.isEmpty() && middle.endsWith(suf))
        middle.chop(suf.size());
    QString trimmed = middle.trimmed();
    const QString point = locale().decimalPoint();
    for (const QChar c : trimmed) {
        if (!c.isDigit() && c != QLatin1Char('+') && c != QLatin1Char('-') && point != c)
            return QValidator::Invalid;
    }
    QDoubleValidator validator;
    int position = middle.size();
    return validator.validate(trimmed, position);
}

double CDigitalSpinBox::valueFromText(const QString &text) const
{
    Q_UNUSED(text)
    return QLocale().toDouble(cleanText());
}

// ---- entry field ----

CGraphicsProxyDigital::CGraphicsProxyDigital(RemoteControlType type, quint64 uniqueId,
                                             QGraphicsItem *parent, Qt::WindowFlags flags)
    : CProxyWidgetData(type, uniqueId, parent, flags)
{
    commonInit(uniqueId);
}

CGraphicsProxyDigital::CGraphicsProxyDigital(quint64 uniqueId, QGraphicsItem *parent,
                                             Qt::WindowFlags flags)
    : CProxyWidgetData(RCT_Digital, uniqueId, parent, flags)
{
    commonInit(uniqueId);
}

CGraphicsProxyDigital::CGraphicsProxyDigital(const CGraphicsProxyDigital &other)
    : CProxyWidgetData(other.controlType(), other.uniqueId())
{
    commonInit(other.uniqueId());
    *this = other;
}

void CGraphicsProxyDigital::commonInit(quint64 uniqueId)
{
    setTargetType(TT_DirectAccess);
    makeSpinBox();
    setUniqueId(uniqueId);
    const QSize preferred = sizeHint(Qt::PreferredSize).toSize();
    m_spinBox->setGeometry(QRect(QPoint(), preferred));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setWorkMode(WM_Edit);
    setFocusPolicy(Qt::StrongFocus);
    setWidget(m_spinBox);
    connect(m_spinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &CGraphicsProxyDigital::onValueChanged);
    connect(m_spinBox, &CDigitalSpinBox::released, this, &CGraphicsProxyDigital::onButtonReleased);
}

void CGraphicsProxyDigital::makeSpinBox()
{
    m_spinBox = new CSpinBox;
    m_spinBox->setKeyboardTracking(false);
}

CGraphicsProxyDigital &CGraphicsProxyDigital::operator=(const CGraphicsProxyDigital &other)
{
    if (this == &other)
        return *this;
    CProxyWidgetData::operator=(other);
    m_limitMaximum = other.m_limitMaximum;
    m_limitMinimum = other.m_limitMinimum;
    m_suffix = other.m_suffix;
    m_alignment = other.m_alignment;
    const CSpinBox *box = other.m_spinBox;
    setInternalFlag(IF_RemoteUpdate, true);
    m_spinBox->setAlignment(box->alignment());
    m_spinBox->setMinimum(box->minimum());
    m_spinBox->setMaximum(box->maximum());
    m_spinBox->setSingleStep(box->singleStep());
    m_spinBox->setValue(box->value());
    m_spinBox->setDecimals(box->decimals());
    m_spinBox->setPrefix(box->prefix());
    m_spinBox->setSuffix(box->suffix());
    setInternalFlag(IF_RemoteUpdate, false);
    setWorkMode(other.workMode());
    return *this;
}

CGraphicsProxyDigital::~CGraphicsProxyDigital() = default;

CGraphicsProxyDigital *CGraphicsProxyDigital::createItem(const CGraphicsProxyDigital *other)
{
    return other ? new CGraphicsProxyDigital(*other) : new CGraphicsProxyDigital(quint64(0));
}

double CGraphicsProxyDigital::value() const
{
    return ValueConversion::convert(m_spinBox->value(), propertyUnitConverter(), true);
}

void CGraphicsProxyDigital::setValue(double value)
{
    if (hasInternalFlag(IF_RemoteUpdate) || m_inAction)
        return;
    setValueEx(value);
    setInternalFlag(IF_RemoteUpdate, false);
}

void CGraphicsProxyDigital::setValueEx(double value)
{
    updateLimits(value);
    m_spinBox->setValue(ValueConversion::convert(value, propertyUnitConverter(), false));
}

Qt::Alignment CGraphicsProxyDigital::alignment() const
{
    return m_alignment;
}

int CGraphicsProxyDigital::decimals() const
{
    return m_spinBox->decimals();
}

QVariant CGraphicsProxyDigital::limitMaximum(const QString &) const
{
    return m_limitMaximum;
}

QVariant CGraphicsProxyDigital::limitMinimum(const QString &) const
{
    return m_limitMinimum;
}

QString CGraphicsProxyDigital::prefix() const
{
    return m_spinBox->prefix();
}

QVariant CGraphicsProxyDigital::step(const QString &) const
{
    return m_spinBox->singleStep();
}

QString CGraphicsProxyDigital::suffix() const
{
    return m_suffix;
}

void CGraphicsProxyDigital::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    m_spinBox->setAlignment(alignment & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter));
}

void CGraphicsProxyDigital::setDecimals(int decimals)
{
    m_spinBox->setDecimals(decimals);
}

void CGraphicsProxyDigital::setPrefix(const QString &prefix)
{
    m_spinBox->setPrefix(prefix);
}

void CGraphicsProxyDigital::setStep(const QVariant &value, const QString &)
{
    bool ok = false;
    const double step = value.toDouble(&ok);
    if (ok)
        m_spinBox->setSingleStep(step);
}

void CGraphicsProxyDigital::setLimitMaximum(const QVariant &value, const QString &)
{
    m_limitMaximum = value.toDouble();
    updateLimits(this->value());
}

void CGraphicsProxyDigital::setLimitMinimum(const QVariant &value, const QString &)
{
    m_limitMinimum = value.toDouble();
    updateLimits(this->value());
}

void CGraphicsProxyDigital::setFunctionKey(const QString &key)
{
    CControlData::setFunctionKey(key);
    setData(0, key);
    emit functionKeysChanged(uniqueId());
}

QString CGraphicsProxyDigital::normalisedSuffix(const QString &suffix)
{
    QString s = suffix;
    while (s.size() > 1 && s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    if (!s.isEmpty() && !s.startsWith(QLatin1Char(' ')))
        s.prepend(QLatin1Char(' '));
    return s;
}

void CGraphicsProxyDigital::setSuffix(const QString &suffix)
{
    if (!m_spinBox)
        return;
    m_suffix = normalisedSuffix(suffix);
    const UnitConverter converter = propertyUnitConverter();
    m_spinBox->setSuffix(converter ? ValueConversion::unitText(converter) : suffix);
}

void CGraphicsProxyDigital::setPropertyUnitConverter(UnitConverter converter)
{
    CControlData::setPropertyUnitConverter(converter);
    const double x = workMode() == WM_Operate ? remoteValue(QVariant()).toDouble() : 0.0;
    updateLimits(x);
    setSuffix(m_suffix);
    const bool was = hasInternalFlag(IF_RemoteUpdate);
    setInternalFlag(IF_RemoteUpdate, true);
    setValueEx(x);
    setInternalFlag(IF_RemoteUpdate, was);
}

void CGraphicsProxyDigital::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    CControlData::setRemoteValue(value, key, flag);
    if (workMode() != WM_Operate || !m_spinBox || m_inAction)
        return;
    setInternalFlag(IF_RemoteUpdate, flag);
    if (buttonHeld())
        m_remoteWhileHeld = true;
    else
        setValueEx(value.toDouble());
    setInternalFlag(IF_RemoteUpdate, false);
}

void CGraphicsProxyDigital::onButtonReleased()
{
    if (!m_remoteWhileHeld)
        return;
    m_remoteWhileHeld = false;
    if (workMode() != WM_Operate || m_inAction)
        return;
    setInternalFlag(IF_RemoteUpdate, true);
    setValueEx(remoteValue(QVariant()).toDouble());
    setInternalFlag(IF_RemoteUpdate, false);
}

void CGraphicsProxyDigital::setWorkMode(WorkMode mode)
{
    // The hosted spin box takes the focus in every mode (its policy decides).
    beginHostedWorkMode(mode, true);
    if (m_spinBox) {
        if (mode == WM_Operate) {
            setInternalFlag(IF_RemoteUpdate, true);
            setValueEx(remoteValue(QVariant()).toDouble());
            m_spinBox->edit()->setReadOnly(false);
            m_spinBox->enableEdit(true);
            setInternalFlag(IF_RemoteUpdate, false);
        } else {
            setValueEx(0.0);
            m_spinBox->deselectEdit();
            m_spinBox->enableEdit(false);
        }
    }
    endHostedWorkMode(mode);
}

QSizeF CGraphicsProxyDigital::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    return ItemRules::lineSizeHint(which, constraint, 24, "CGraphicsDigital");
}

TrackerMovingDirections CGraphicsProxyDigital::trackerMovingDirections(TrackerHandle handle) const
{
    return ItemRules::widthOnlyDirections(handle);
}

void CGraphicsProxyDigital::updateLimits(double x)
{
    const double lo = std::min(m_limitMinimum, x);
    const double hi = std::max(m_limitMaximum, x);
    const bool was = hasInternalFlag(IF_RemoteUpdate);
    setInternalFlag(IF_RemoteUpdate, true);
    const UnitConverter converter = propertyUnitConverter();
    if (converter) {
        const double currentLo = ValueConversion::convert(m_spinBox->minimum(), converter, true);
        const double currentHi = ValueConversion::convert(m_spinBox->maximum(), converter, true);
        if ((currentLo != lo || currentHi != hi) && !buttonHeld())
            m_spinBox->setRange(ValueConversion::convert(lo, converter, false),
                                ValueConversion::convert(hi, converter, false));
    } else if ((m_spinBox->minimum() != lo || m_spinBox->maximum() != hi) && !buttonHeld()) {
        m_spinBox->setRange(lo, hi);
    }
    setInternalFlag(IF_RemoteUpdate, was);
}

void CGraphicsProxyDigital::updateLimitsDelayed(double value, double previous)
{
    if (m_rangeTimerId != -1) {
        const bool up = value > previous;
        if (up != m_lastDirectionUp) {
            updateLimits(m_pendingValue);
            m_lastDirectionUp = up;
        }
        m_changePending = true;
        m_pendingValue = value;
    } else if (value < m_limitMinimum || value > m_limitMaximum) {
        m_rangeTimerId = startTimer(rangeTimerPeriod, Qt::CoarseTimer);
        m_changePending = false;
        m_pendingValue = value;
        m_lastDirectionUp = value > previous;
    }
}

void CGraphicsProxyDigital::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_rangeTimerId && m_rangeTimerId != -1) {
        if (m_changePending) {
            m_changePending = false;
        } else {
            killTimer(m_rangeTimerId);
            m_rangeTimerId = -1;
            updateLimits(m_pendingValue);
        }
    }
    QObject::timerEvent(event);
}

void CGraphicsProxyDigital::onValueChanged(double x)
{
    static bool busy = false;
    if (busy)
        return;
    if (hasInternalFlag(IF_RemoteUpdate)) {
        setInternalFlag(IF_RemoteUpdate, false);
        return;
    }
    busy = true;
    if (data(4).toInt() == int(WM_Operate) && actionType() != AT_None
        && !controlFlags().testFlag(CF_Conflicted)) {
        const double rounded = CoreLib::roundOnStep(x, m_spinBox->singleStep());
        if (rounded != x) {
            x = rounded;
            if (!buttonHeld())
                m_spinBox->setValue(rounded);
        }
        CRemoteActionData data;
        data.functionKey = functionKey();
        data.actionType = actionType();
        data.index = targetType();
        if (controlFlags().testFlag(CF_Relative))
            data.flags = KeyboardState::controlHeld() ? 3 : 1;
        data.senderId = QVariant(qulonglong(uniqueId()));
        const QVariant stored = remoteValue(QVariant());
        data.previousValue = stored;
        data.value = ValueConversion::convert(x, propertyUnitConverter(), true);
        m_inAction = true;
        emit tryAction(data);
        m_inAction = false;
        const double previous = data.previousValue.toDouble();
        const auto acceptValue = [&] {
            updateLimitsDelayed(data.value.toDouble(), previous);
            if (!buttonHeld())
                CControlData::setRemoteValue(data.value, QVariant(), false);
        };
        if (data.result == CRemoteActionData::ResultAccepted) {
            acceptValue();
        } else if (data.result == CRemoteActionData::ResultRefused) {
            const double kept = remoteValue(QVariant()).toDouble();
            updateLimitsDelayed(kept, previous);
            if (!buttonHeld())
                setValueEx(kept);
        } else {
            updateLimitsDelayed(data.value.toDouble(), previous);
            if (!buttonHeld() || data.result == 1 || data.result == 2)
                setValueEx(data.value.toDouble());
            emit action(data);
            acceptValue();
        }
    }
    busy = false;
}

void CGraphicsProxyDigital::focusOutEvent(QFocusEvent *event)
{
    QGraphicsProxyWidget::focusOutEvent(event);
    // The proxy passes the focus loss on only while its window is active; typed text counts
    // either way.
    m_spinBox->interpretText();
    if (workMode() == WM_Operate && remoteValue(QVariant()) != QVariant(value()))
        onValueChanged(m_spinBox->value());
    deleteLater();
}

} // namespace quorvel::Gui::Graphics::Items
