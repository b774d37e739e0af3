#include "graphicsFader.h"

#include "CSlider.h"
#include "graphicsDigital.h"
#include "graphicsSlider.h"
#include "itemRules.h"
#include "remoteControl/CBinarySection.h"
#include "remoteControl/CRemoteActionData.h"

#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <memory>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsFader::m_typeId = QStringLiteral("CGraphicsFader");

namespace {

constexpr double childGap = 10;

// A child item of the kind, made by the item factory (so that a create handler may supply it).
template<typename Kind> Kind *makeChild(RemoteControlType type, QGraphicsItem *parent)
{
    std::unique_ptr<CControlData> made(CControlData::createItem(type));
    Kind *child = dynamic_cast<Kind *>(made.get());
    if (child)
        made.release();
    else
        child = new Kind(quint64(0));
    child->setParentItem(parent);
    return child;
}

} // namespace

CGraphicsFader::CGraphicsFader(quint64 uniqueId, QGraphicsItem *parent)
    : CControlDataWidget(RCT_Fader, uniqueId, parent)
{
    setData(1, 3);
    makeChildren();
    setUniqueId(uniqueId);
    setTargetType(TT_DirectAccess);
    m_sliderItem->setActionType(AT_Value);
    m_digitalItem->setActionType(AT_Value);
    setFocusPolicy(Qt::StrongFocus);
    setWorkMode(WM_Edit);
    setRect(QRectF(QPointF(), effectiveSizeHint(Qt::PreferredSize)));
}

CGraphicsFader::CGraphicsFader(const CGraphicsFader &other)
    : CControlDataWidget(RCT_Fader, other.uniqueId())
{
    setData(1, 3);
    makeChildren();
    setUniqueId(other.uniqueId());
    setTargetType(TT_DirectAccess);
    setFocusPolicy(Qt::StrongFocus);
    // The children keep their own key, action type and converter until the setters run.
    *this = other;
}

void CGraphicsFader::makeChildren()
{
    m_sliderItem = makeChild<CGraphicsSlider>(RCT_Slider, this);
    m_digitalItem = makeChild<CGraphicsDigital>(RCT_Digital, this);
    connect(m_sliderItem, &CProxyWidgetData::tryAction, this, &CGraphicsFader::onTryAction);
    connect(m_sliderItem, &CProxyWidgetData::action, this, &CGraphicsFader::onAction);
    connect(m_sliderItem, qOverload<const QPointF &, Qt::DropAction *>(&CProxyWidgetData::dragRequest),
            this, &CControlDataWidget::dragRequest);
    connect(m_digitalItem, &CControlDataWidget::tryAction, this, &CGraphicsFader::onTryAction);
    connect(m_digitalItem, &CControlDataWidget::action, this, &CGraphicsFader::onAction);
    connect(m_digitalItem, &CControlDataWidget::dragRequest, this,
            &CControlDataWidget::dragRequest);
}

CGraphicsFader &CGraphicsFader::operator=(const CGraphicsFader &other)
{
    if (this == &other)
        return *this;
    CControlDataWidget::operator=(other);
    setData(1, 3);
    setRect(other.rectangle());
    setLimitMinimum(other.limitMinimum(QString()), QString());
    setLimitMaximum(other.limitMaximum(QString()), QString());
    setStep(other.step(QString()), QString());
    setDecimals(other.decimals());
    setPrefix(other.prefix());
    setSuffix(other.suffix());
    setWorkMode(other.workMode());
    return *this;
}

CGraphicsFader::~CGraphicsFader() = default;

CGraphicsFader *CGraphicsFader::createItem(const CGraphicsFader *other)
{
    return other ? new CGraphicsFader(*other) : new CGraphicsFader(0);
}

QSizeF CGraphicsFader::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    switch (which) {
    case Qt::MinimumSize:
        return QSizeF(80, 100);
    case Qt::PreferredSize:
        return QSizeF(100, 300);
    case Qt::MaximumSize:
        return QSizeF(16777215, 16777215);
    default:
        return constraint;
    }
}

void CGraphicsFader::setGeometry(const QRectF &rect)
{
    setRect(rect);
}

void CGraphicsFader::setPos(const QPointF &pos)
{
    setRect(QRectF(pos, size()));
}

void CGraphicsFader::setRect(const QRectF &rect)
{
    if (hasInternalFlag(IF_InGeometry) || ItemRules::fuzzyEqual(rect, geometry()))
        return;
    const QSizeF lo = effectiveSizeHint(Qt::MinimumSize);
    const QSizeF hi = effectiveSizeHint(Qt::MaximumSize);
    const double width = std::min(std::max(rect.width(), lo.width()), hi.width());
    const double height = std::min(std::max(rect.height(), lo.height()), hi.height());
    setInternalFlag(IF_InGeometry, true);
    const double dh = m_digitalItem->effectiveSizeHint(Qt::PreferredSize, QSizeF(width, -1)).height();
    m_digitalItem->setGeometry(QRectF(0, height - dh, width, dh));
    const double sw = m_sliderItem->geometry().width();
    m_sliderItem->setGeometry(QRectF(width - sw, 0, sw, height - dh - childGap));
    const QRectF applied(rect.x(), rect.y(), width, height);
    QGraphicsWidget::setGeometry(applied);
    if (flags() & ItemSendsGeometryChanges)
        emit rectChanged(uniqueId(), geometry());
    onRectChanged();
    setInternalFlag(IF_InGeometry, false);
    update();
}

QRectF CGraphicsFader::subItemRect(SubItemRect which) const
{
    switch (which) {
    case SUR_Slider:
        return QRectF(m_sliderItem->pos(), m_sliderItem->boundingRect().size());
    case SUR_ValueDisplay:
        return QRectF(m_digitalItem->pos(), m_digitalItem->boundingRect().size());
    case SUR_Button:
        qWarning("CGraphicsFader::subItemRect for SUR_Button not implemented!");
        return QRectF();
    default:
        return CControlDataWidget::subItemRect(which);
    }
}

void CGraphicsFader::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                           QWidget *widget)
{
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~QStyle::State_Selected;
    QGraphicsWidget::paint(painter, &plain, widget);
}

void CGraphicsFader::onColorIndexChanged(ColorType type, int previousIndex)
{
    if (m_sliderItem && m_digitalItem) {
        m_sliderItem->setColorIndex(type, colorIndex(type));
        m_digitalItem->setColorIndex(type, colorIndex(type));
    }
    CControlDataWidget::onColorIndexChanged(type, previousIndex);
}

double CGraphicsFader::value() const
{
    return m_digitalItem->GetValue();
}

int CGraphicsFader::decimals() const
{
    return m_sliderItem->slider()->digits();
}

QVariant CGraphicsFader::limitMaximum(const QString &) const
{
    return m_sliderItem->limitMaximum(QString());
}

QVariant CGraphicsFader::limitMinimum(const QString &) const
{
    return m_sliderItem->limitMinimum(QString());
}

QVariant CGraphicsFader::step(const QString &) const
{
    return m_sliderItem->step(QString());
}

QString CGraphicsFader::prefix() const
{
    return m_digitalItem->prefix();
}

QString CGraphicsFader::suffix() const
{
    return m_digitalItem->suffix();
}

void CGraphicsFader::setLimitMinimum(const QVariant &value, const QString &)
{
    m_sliderItem->setLimitMinimum(value, QString());
    m_digitalItem->setLimitMinimum(value, QString());
}

void CGraphicsFader::setLimitMaximum(const QVariant &value, const QString &)
{
    m_sliderItem->setLimitMaximum(value, QString());
    m_digitalItem->setLimitMaximum(value, QString());
}

void CGraphicsFader::setStep(const QVariant &value, const QString &)
{
    const double step = value.toDouble();
    m_sliderItem->setStep(step, QString());
    m_digitalItem->setStep(step, QString());
}

void CGraphicsFader::setLimits(const QVariant &minimum, const QVariant &maximum,
                               const QVariant &step, const QString &)
{
    m_sliderItem->setLimitMinimum(minimum, QString());
    m_digitalItem->setLimitMinimum(minimum, QString());
    m_sliderItem->setLimitMaximum(maximum, QString());
    m_digitalItem->setLimitMaximum(maximum, QString());
    if (step.isValid()) {
        m_sliderItem->setStep(step, QString());
        m_digitalItem->setStep(step, QString());
    }
}

void CGraphicsFader::setDecimals(int decimals)
{
    m_sliderItem->slider()->setDigits(decimals);
    m_digitalItem->setDecimals(decimals);
}

void CGraphicsFader::setPrefix(const QString &prefix)
{
    m_digitalItem->setPrefix(prefix);
}

void CGraphicsFader::setSuffix(const QString &suffix)
{
    m_digitalItem->setSuffix(suffix);
}

void CGraphicsFader::setPropertyUnitConverter(UnitConverter converter)
{
    CControlData::setPropertyUnitConverter(converter);
    m_sliderItem->setPropertyUnitConverter(converter);
    m_digitalItem->setPropertyUnitConverter(converter);
}

void CGraphicsFader::setFunctionKey(const QString &key)
{
    CControlData::setFunctionKey(key);
    m_sliderItem->setFunctionKey(key);
    m_digitalItem->setFunctionKey(key);
    emit functionKeysChanged(uniqueId());
}

void CGraphicsFader::setActionType(ActionType type)
{
    CControlData::setActionType(type);
    m_sliderItem->setActionType(type);
    m_digitalItem->setActionType(type);
}

void CGraphicsFader::setControlFlags(ControlFlags flags)
{
    CControlData::setControlFlags(flags);
    if (!m_sliderItem || !m_digitalItem)
        return;
    const ControlFlags childFlags(int(quint32(flags) & childFlagMask));
    m_sliderItem->setControlFlags(childFlags);
    m_digitalItem->setControlFlags(childFlags);
}

void CGraphicsFader::setExternalDragEnabled(bool on)
{
    CControlData::setExternalDragEnabled(on);
    if (!m_sliderItem || !m_digitalItem)
        return;
    m_sliderItem->setExternalDragEnabled(on);
    m_digitalItem->setExternalDragEnabled(on);
}

void CGraphicsFader::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    CControlData::setRemoteValue(value, key, flag);
    m_sliderItem->setRemoteValue(value, key, flag);
    m_digitalItem->setRemoteValue(value, key, flag);
}

void CGraphicsFader::setWorkMode(WorkMode mode)
{
    CControlData::setWorkMode(mode);
    setInternalFlag(IF_InWorkMode, true);
    setData(4, int(mode));
    setFlag(ItemIsSelectable, mode == WM_Edit);
    setFlag(ItemSendsGeometryChanges, true);
    setFlag(ItemSendsScenePositionChanges, true);
    setFlag(ItemIsMovable, mode == WM_Edit && !externalDragEnabled());
    if (m_sliderItem && m_digitalItem) {
        m_sliderItem->setWorkMode(mode);
        m_digitalItem->setWorkMode(mode);
    }
    if (mode == WM_Edit && isItemSelected()) {
        setSelectionVisible(true);
        setSelected(true);
    }
    setInternalFlag(IF_InWorkMode, false);
}

void CGraphicsFader::fillIdentity(CRemoteActionData &data) const
{
    data.actionType = actionType();
    data.index = targetType();
    data.functionKey = functionKey();
    if (controlFlags().testFlag(CF_Relative))
        data.flags |= 1;
    else
        data.flags &= ~1;
}

void CGraphicsFader::showOnChildren(const QVariant &value, bool blocked)
{
    for (QObject *child : { static_cast<QObject *>(m_sliderItem),
                            static_cast<QObject *>(m_digitalItem) }) {
        const bool was = blocked ? child->blockSignals(true) : child->signalsBlocked();
        dynamic_cast<CControlData *>(child)->setRemoteValue(value, QVariant(), true);
        if (blocked)
            child->blockSignals(was);
    }
}

void CGraphicsFader::onTryAction(CRemoteActionData &data)
{
    fillIdentity(data);
    data.senderId = QVariant(qulonglong(uniqueId()));
    showOnChildren(data.value, true);
    emit tryAction(data);
    if (data.result == CRemoteActionData::ResultRefused)
        showOnChildren(CControlData::remoteValue(QVariant()), true);
    else if (data.result != CRemoteActionData::ResultAccepted)
        showOnChildren(data.value, true);
}

void CGraphicsFader::onAction(CRemoteActionData &data)
{
    fillIdentity(data);
    showOnChildren(data.value, false);
    emit action(data);
}

void CGraphicsFader::serializeBinary(QDataStream &stream, bool load)
{
    CControlDataWidget::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    QPointF position = pos();
    QRectF rect(QPointF(), size());
    double minimum = m_sliderItem->limitMinimum(QString()).toDouble();
    double maximum = m_sliderItem->limitMaximum(QString()).toDouble();
    double stepSize = m_sliderItem->step(QString()).toDouble();
    double shown = m_sliderItem->value();
    qint32 digits = decimals();
    QString suffixText = suffix();
    QString prefixText = prefix();
    if (!load) {
        section.field(position).field(rect).field(minimum).field(maximum).field(stepSize)
                .field(shown).field(digits).field(suffixText).field(prefixText);
        return;
    }
    if (!section.matched() || section.stream().status() != QDataStream::Ok)
        return;
    const int version = section.version();
    QString labelText;
    qint16 labelAlign = Qt::AlignBottom;
    if (version > 0) {
        constexpr double limit = CBinarySection::maxLimitSize;
        section.point(position).rect(rect);
        section.real(minimum, -limit, limit).real(maximum, -limit, limit)
                .real(stepSize, 0, limit).real(shown, -limit, limit);
        section.ranged<qint32>(digits, 0, CBinarySection::maxDecimals);
        section.field(suffixText).field(prefixText);
        if (version == 1 || version == 2)
            section.field(labelText);
        if (version == 2)
            section.field(labelAlign);
        if (!section.ok())
            return;
        setLimitMinimum(minimum, QString());
        setLimitMaximum(maximum, QString());
        setStep(stepSize, QString());
        setRemoteValue(shown, QVariant(), false);
        setDecimals(digits);
        setSuffix(suffixText);
        setPrefix(prefixText);
        if (version == 1 || version == 2)
            setLabel(labelText, Qt::AlignBottom);
        if (version == 2)
            setLabel(labelText, ItemRules::storedAlignment(labelAlign));
    } else {
        position = QPointF();
        rect = QRectF();
    }
    setRect(rect);
    setPos(position);
    setControlFlags(controlFlags());
}

} // namespace quorvel::Gui::Graphics::Items
