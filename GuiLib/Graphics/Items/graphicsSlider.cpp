#include "graphicsSlider.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"
#include "CSlider.h"
#include "keyboardState.h"
#include "remoteControl/CBinarySection.h"
#include "remoteControl/CRemoteActionData.h"
#include "valueConversion.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsSlider::m_typeId = QStringLiteral("CGraphicsSlider");

CGraphicsSlider::CGraphicsSlider(quint64 uniqueId, QGraphicsItem *parent, Qt::WindowFlags flags)
    : CProxyWidgetData(RCT_Slider, uniqueId, parent, flags)
{
    setData(1, 3);
    setTargetType(TT_DirectAccess);
    makeSlider();
    setUniqueId(uniqueId);
    // Hosting the slider resizes the proxy to it, so it comes before the geometry.
    setWidget(m_slider);
    setRect(QRectF(QPointF(), sizeHint(Qt::PreferredSize)));
    setFocusPolicy(Qt::StrongFocus);
    setWorkMode(WM_Edit);
}

CGraphicsSlider::CGraphicsSlider(const CGraphicsSlider &other)
    : CProxyWidgetData(RCT_Slider, other.uniqueId())
{
    setTargetType(TT_DirectAccess);
    setData(1, 3);
    makeSlider();
    setWidget(m_slider);
    *this = other;
}

void CGraphicsSlider::makeSlider()
{
    m_slider = new CSlider;
    connect(m_slider, &CSlider::valueChanged, this, &CGraphicsSlider::onValueChanged);
    connect(m_slider, &CSlider::sliderMoved, this, &CGraphicsSlider::sliderMoved);
    connect(m_slider, &CSlider::sliderPressed, this, &CGraphicsSlider::sliderPressed);
    connect(m_slider, &CSlider::sliderReleased, this, &CGraphicsSlider::sliderReleased);
}

CGraphicsSlider &CGraphicsSlider::operator=(const CGraphicsSlider &other)
{
    if (this == &other)
        return *this;
    CProxyWidgetData::operator=(other);
    m_limitMaximum = other.m_limitMaximum;
    m_limitMinimum = other.m_limitMinimum;
    const CSlider *source = other.m_slider;
    setInternalFlag(IF_RemoteUpdate, true);
    m_slider->setMinimum(source->minimum());
    m_slider->setMaximum(source->maximum());
    m_slider->setStepSize(source->stepSize());
    m_slider->setValue(source->value());
    m_slider->setColor(source->color());
    m_slider->setDigits(source->digits());
    m_slider->setShowScale(source->showScale());
    setInternalFlag(IF_RemoteUpdate, false);
    setWorkMode(other.workMode());
    return *this;
}

CGraphicsSlider::~CGraphicsSlider() = default;

CGraphicsSlider *CGraphicsSlider::createItem(const CGraphicsSlider *other)
{
    return other ? new CGraphicsSlider(*other) : new CGraphicsSlider(0);
}

double CGraphicsSlider::value() const
{
    return ValueConversion::convert(m_slider->value(), propertyUnitConverter(), true);
}

void CGraphicsSlider::setValue(double value)
{
    m_slider->setValue(ValueConversion::convert(value, propertyUnitConverter(), false));
}

void CGraphicsSlider::updateLimits(double value)
{
    const double hi = std::max(value, m_limitMaximum);
    const double lo = std::min(value, m_limitMinimum);
    const bool was = hasInternalFlag(IF_RemoteUpdate);
    setInternalFlag(IF_RemoteUpdate, true);
    const UnitConverter converter = propertyUnitConverter();
    m_slider->setMinimum(ValueConversion::convert(lo, converter, false));
    m_slider->setMaximum(ValueConversion::convert(hi, converter, false));
    setInternalFlag(IF_RemoteUpdate, was);
}

void CGraphicsSlider::updateEditmodeValue()
{
    if (workMode() != WM_Edit)
        return;
    // The value the item holds, as the read-out beside it shows it, or for an item that holds
    // none what such a read-out shows (editModeValue).
    const QVariant held = CControlData::remoteValue(QVariant());
    const double maximum = limitMaximum(QString()).toDouble();
    const double minimum = limitMinimum(QString()).toDouble();
    const double shown = held.isValid() ? held.toDouble() : editModeValue(minimum, maximum);
    const double current = value();
    const bool was = hasInternalFlag(IF_RemoteUpdate);
    setInternalFlag(IF_RemoteUpdate, true);
    // The scale follows changed limits even when the value stays.
    updateLimits(shown);
    if (current != shown || std::isnan(current) || std::isnan(shown))
        setValue(shown);
    setInternalFlag(IF_RemoteUpdate, was);
}

QSizeF CGraphicsSlider::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    switch (which) {
    case Qt::MinimumSize:
    case Qt::MinimumDescent:
        return QSizeF(5, 5);
    case Qt::PreferredSize:
        return QSizeF(100, 250);
    case Qt::MaximumSize:
        return QSizeF(16777215, 16777215);
    default:
        return constraint;
    }
}

void CGraphicsSlider::onColorIndexChanged(ColorType type, int previousIndex)
{
    CProxyWidgetData::onColorIndexChanged(type, previousIndex);
    if (type == CT_MainColor)
        updateStyleSettings();
}

void CGraphicsSlider::updateStyleSettings()
{
    CProxyWidgetData::updateStyleSettings();
    if (const auto *style = qobject_cast<const CQuorvelStyle *>(QApplication::style()))
        m_slider->setColor(style->colorPalette()->colorPair(colorIndex(CT_MainColor)).fillColor());
}

QVariant CGraphicsSlider::limitMaximum(const QString &) const
{
    return m_limitMaximum;
}

QVariant CGraphicsSlider::limitMinimum(const QString &) const
{
    return m_limitMinimum;
}

QVariant CGraphicsSlider::step(const QString &) const
{
    return m_slider->stepSize();
}

void CGraphicsSlider::setLimitMaximum(const QVariant &value, const QString &)
{
    m_limitMaximum = value.toDouble();
    if (workMode() == WM_Operate)
        updateLimits(this->value());
    else
        updateEditmodeValue();
}

void CGraphicsSlider::setLimitMinimum(const QVariant &value, const QString &)
{
    m_limitMinimum = value.toDouble();
    if (workMode() == WM_Operate)
        updateLimits(this->value());
    else
        updateEditmodeValue();
}

void CGraphicsSlider::setLimits(const QVariant &minimum, const QVariant &maximum,
                                const QVariant &step, const QString &)
{
    const UnitConverter converter = propertyUnitConverter();
    m_limitMinimum = minimum.toDouble();
    m_slider->setMinimum(ValueConversion::convert(m_limitMinimum, converter, false));
    m_limitMaximum = maximum.toDouble();
    m_slider->setMaximum(ValueConversion::convert(m_limitMaximum, converter, false));
    updateEditmodeValue();
    if (step.isValid())
        m_slider->setStepSize(step.toDouble());
}

void CGraphicsSlider::setStep(const QVariant &value, const QString &)
{
    m_slider->setStepSize(value.toDouble());
}

void CGraphicsSlider::setPropertyUnitConverter(UnitConverter converter)
{
    const double x = value();
    CControlData::setPropertyUnitConverter(converter);
    updateLimits(x);
    const bool was = hasInternalFlag(IF_RemoteUpdate);
    setInternalFlag(IF_RemoteUpdate, true);
    setValue(x);
    setInternalFlag(IF_RemoteUpdate, was);
}

void CGraphicsSlider::setFunctionKey(const QString &key)
{
    CControlData::setFunctionKey(key);
    emit functionKeysChanged(uniqueId());
}

void CGraphicsSlider::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    CControlData::setRemoteValue(value, key, flag);
    if (workMode() != WM_Operate) {
        updateEditmodeValue();
        return;
    }
    setInternalFlag(IF_RemoteUpdate, flag);
    updateLimits(value.toDouble());
    setValue(value.toDouble());
    setInternalFlag(IF_RemoteUpdate, false);
}

void CGraphicsSlider::setWorkMode(WorkMode mode)
{
    CControlData::setWorkMode(mode);
    setInternalFlag(IF_InWorkMode, true);
    setData(4, int(mode));
    const bool editTopLevel = mode == WM_Edit && !parentItem();
    setFlag(ItemIsSelectable, editTopLevel);
    setFlag(ItemSendsGeometryChanges, true);
    setFlag(ItemSendsScenePositionChanges, true);
    setFlag(ItemIsMovable, editTopLevel && !externalDragEnabled());
    if (mode == WM_Operate) {
        setInternalFlag(IF_RemoteUpdate, true);
        const double r = CControlData::remoteValue(QVariant()).toDouble();
        updateLimits(r);
        setValue(r);
        setInternalFlag(IF_RemoteUpdate, false);
        m_slider->setReadOnly(false);
    } else {
        updateEditmodeValue();
        m_slider->setReadOnly(true);
    }
    if (mode == WM_Edit && isItemSelected()) {
        setSelectionVisible(true);
        setSelected(true);
    }
    setInternalFlag(IF_InWorkMode, false);
}

void CGraphicsSlider::onValueChanged(double x)
{
    static bool busy = false;
    if (busy)
        return;
    busy = true;
    if (data(4).toInt() == int(WM_Operate) && actionType() != AT_None
        && !hasInternalFlag(IF_RemoteUpdate) && !controlFlags().testFlag(CF_Conflicted)) {
        CRemoteActionData p;
        p.functionKey = functionKey();
        p.actionType = actionType();
        p.index = targetType();
        if (controlFlags().testFlag(CF_Relative))
            p.flags = KeyboardState::controlHeld() ? 3 : 1;
        p.senderId = QVariant(qulonglong(uniqueId()));
        p.previousValue = CControlData::remoteValue(QVariant());
        const double v = ValueConversion::convert(x, propertyUnitConverter(), true);
        updateLimits(v);
        p.value = QVariant(v);
        emit tryAction(p);
        const auto show = [this](double shown) {
            const bool blocked = m_slider->blockSignals(true);
            updateLimits(shown);
            setValue(shown);
            m_slider->blockSignals(blocked);
        };
        if (p.result == CRemoteActionData::ResultRefused) {
            show(CControlData::remoteValue(QVariant()).toDouble());
        } else {
            if (p.result != CRemoteActionData::ResultAccepted) {
                show(p.value.toDouble());
                emit action(p);
            }
            CControlData::setRemoteValue(p.value, QVariant(), true);
        }
    }
    setInternalFlag(IF_RemoteUpdate, false);
    busy = false;
}

void CGraphicsSlider::serializeBinary(QDataStream &stream, bool load)
{
    CControlData::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    double minimum = m_slider->minimum();
    double maximum = m_slider->maximum();
    double stepSize = m_slider->stepSize();
    double shown = m_slider->value();
    qint32 digits = m_slider->digits();
    bool showScale = m_slider->showScale();
    QColor color = m_slider->color();
    QString labelText = label();
    double limitMax = m_limitMaximum;
    double limitMin = m_limitMinimum;
    if (!load) {
        section.field(minimum).field(maximum).field(stepSize).field(shown).field(digits)
                .field(showScale).color(color).field(labelText).field(limitMax).field(limitMin);
        return;
    }
    if (!section.ok() || section.version() <= 0)
        return;
    constexpr double limit = CBinarySection::maxLimitSize;
    section.real(minimum, -limit, limit).real(maximum, -limit, limit).real(stepSize, 0, limit)
            .real(shown, -limit, limit);
    section.ranged<qint32>(digits, 0, CBinarySection::maxDecimals);
    section.field(showScale).color(color).field(labelText);
    // The limits become the slider's range in operation: they are checked as the range is.
    if (section.version() > 1)
        section.real(limitMax, -limit, limit).real(limitMin, -limit, limit);
    if (!section.ok())
        return;
    setInternalFlag(IF_RemoteUpdate, true);
    m_slider->setMinimum(minimum);
    m_slider->setMaximum(maximum);
    m_slider->setStepSize(stepSize);
    m_slider->setValue(shown);
    setInternalFlag(IF_RemoteUpdate, false);
    m_slider->setDigits(digits);
    m_slider->setShowScale(showScale);
    m_slider->setColor(color);
    setLabel(labelText, Qt::AlignBottom);
    if (section.version() > 1) {
        setLimitMaximum(limitMax, QString());
        setLimitMinimum(limitMin, QString());
    }
}

} // namespace quorvel::Gui::Graphics::Items
