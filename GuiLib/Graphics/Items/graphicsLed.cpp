// LED item: construction, values and thresholds, ways, geometry, input and its record.
#include "graphicsLed.h"

#include "dataTypes/CDevicePropertyKey.h"
#include "graphicsControlLabel.h"
#include "graphicsItemList.h"
#include "itemRules.h"
#include "plainItemRules.h"
#include "remoteControl/CBinarySection.h"


namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsLed::m_typeId = QStringLiteral("CGraphicsLed");

CGraphicsLed::CGraphicsLed(quint64 uniqueId, QGraphicsItem *parent)
    : CGraphicsLed(uniqueId, 0, 0, 20, 20, parent)
{
}

CGraphicsLed::CGraphicsLed(quint64 uniqueId, const QRectF &rect, QGraphicsItem *parent)
    : PlainGraphicsItem<QGraphicsEllipseItem>(rect, parent)
    , CControlData(RCT_Led, uniqueId)
{
    commonInit();
}

CGraphicsLed::CGraphicsLed(quint64 uniqueId, double x, double y, double w, double h,
                           QGraphicsItem *parent)
    : PlainGraphicsItem<QGraphicsEllipseItem>(x, y, w, h, parent)
    , CControlData(RCT_Led, uniqueId)
{
    commonInit();
}

CGraphicsLed::CGraphicsLed(const CGraphicsLed &other)
    : QObject()
    , PlainGraphicsItem<QGraphicsEllipseItem>()
    , QGraphicsLayoutItem()
    , CControlData()
{
    commonInit();
    *this = other;
}

CGraphicsLed &CGraphicsLed::operator=(const CGraphicsLed &other)
{
    if (this == &other)
        return *this;
    m_value = other.m_value;
    m_threshold = other.m_threshold;
    CControlData::operator=(other);
    setLabel(other.label(), other.labelAlignment());
    if (other.subItems()) {
        ensureSubItemList();
        *subItems() = *other.subItems();
    } else if (subItems()) {
        subItems()->clear();
    }
    setWorkMode(other.workMode());
    // The lamp's own size: rectangle() would add the outline to it.
    setRect(QRectF(other.pos(), other.rect().size()));
    return *this;
}

CGraphicsLed::~CGraphicsLed()
{
    setGraphicsItem(nullptr);
}

CGraphicsLed *CGraphicsLed::createItem(const CGraphicsLed *other)
{
    return other ? new CGraphicsLed(*other) : new CGraphicsLed(0);
}

void CGraphicsLed::commonInit()
{
    m_value = 0;
    m_threshold = 1.0;
    setUniqueId(uniqueId()); // the graphics side exists now
    setTargetType(TT_DirectAccess);
    setData(1, 3);
    setControlFlags(controlFlags() & ~ControlFlags(CF_ShowWayNames));
    setSpeakerWayCount(quint8(1));
    setGraphicsItem(this);
    setWorkMode(WM_Edit);
}

CGraphicsLed *CGraphicsLed::lamp(int way) const
{
    if (way <= 1)
        return const_cast<CGraphicsLed *>(this);
    if (!subItems())
        return nullptr;
    return dynamic_cast<CGraphicsLed *>(subItems()->items().value(way - 2));
}

void CGraphicsLed::setValue(double value, unsigned char way)
{
    CGraphicsLed *led = lamp(way);
    if (!led)
        return;
    led->m_value = value;
    led->updateDrawingParams();
    led->update();
    update();
}

double CGraphicsLed::value(unsigned char way) const
{
    const CGraphicsLed *led = lamp(way);
    return led ? led->m_value : 0;
}

void CGraphicsLed::setThreshold(double value, int way)
{
    if (way <= 1) {
        m_threshold = value;
        updateDrawingParams();
    } else if (CGraphicsLed *led = lamp(way)) {
        led->setThreshold(value, -1);
    }
    update();
}

double CGraphicsLed::threshold(int way) const
{
    if (way <= 1)
        return m_threshold;
    const CGraphicsLed *led = lamp(way);
    return led ? led->threshold(1) : 0;
}

void CGraphicsLed::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    if (subItems()) {
        const QList<CControlData *> ways = subItems()->itemsByKey(key.toString());
        if (!ways.isEmpty()) {
            for (CControlData *way : ways)
                way->setRemoteValue(value, key, flag);
            update();
            return;
        }
    }
    CControlData::setRemoteValue(value, QVariant(), false);
    const bool own = !key.isValid() || (!functionKey().isEmpty() && key.toString() == functionKey());
    if (workMode() == WM_Operate && own) {
        setInternalFlag(IF_RemoteUpdate, flag);
        m_value = value.toDouble();
        updateDrawingParams();
        update();
        setInternalFlag(IF_RemoteUpdate, false);
    }
    update();
}

void CGraphicsLed::setWayNamesVisible(bool visible)
{
    ControlFlags flags = controlFlags();
    flags.setFlag(CF_ShowWayNames, visible);
    setControlFlags(flags);
}

void CGraphicsLed::setSpeakerWayCount(quint8 count)
{
    if (count == speakerWayCount())
        return;
    const int old = speakerWayCount();
    if (count < old) {
        while (subItems() && !subItems()->isEmpty() && subItems()->size() + 1 > count)
            subItems()->deleteItem(subItems()->last());
    } else {
        for (int k = old + 1; k <= count; ++k) {
            auto *led = new CGraphicsLed(quint64(k), nullptr);
            led->setRemoteValue(0, QVariant(), true);
            led->setWorkMode(workMode());
            led->setColorIndex(CT_MainColor, colorIndex(CT_MainColor));
            led->setColorIndex(CT_SubColor, colorIndex(CT_SubColor));
            if (!appendSubItem(led))
                delete led;
        }
    }
    CControlData::setSpeakerWayCount(count);
    updateFunctionKeys();
    emit functionKeysChanged(uniqueId());
}

void CGraphicsLed::setSpeakerWayCount(const QVector<QString> &wayNames)
{
    setSpeakerWayCount(quint8(wayNames.isEmpty() ? 1 : qMin(wayNames.size(), 255)));
    m_wayName = wayNames.value(0);
    if (subItems())
        for (int i = 1; i < wayNames.size(); ++i)
            if (CGraphicsLed *led = lamp(i + 1))
                led->setSpeakerWayCount(QVector<QString> { wayNames[i] });
    update();
}

void CGraphicsLed::setFunctionKey(const QString &key)
{
    CControlData::setFunctionKey(key);
    updateFunctionKeys();
    emit functionKeysChanged(uniqueId());
}

void CGraphicsLed::updateFunctionKeys()
{
    if (targetType() != TT_DirectAccess || !subItems())
        return;
    using CoreLib::DataTypes::CDevicePropertyKey;
    CDevicePropertyKey key;
    if (!functionKey().isEmpty())
        key = functionKey();
    const QList<CControlData *> ways = subItems()->items();
    for (CControlData *way : ways) {
        key.setChannelNumber(key.channelNumber() + 1);
        subItems()->setFunctionKey(way, key.toString());
    }
}

void CGraphicsLed::setLabel(const QString &text, Qt::AlignmentFlag alignment)
{
    if (!labelItem() && text.isEmpty())
        return;
    if (ItemRules::applyLabel(this, text, alignment))
        updateStyleSettings();
}

QString CGraphicsLed::label() const
{
    return ItemRules::labelText(this);
}

Qt::AlignmentFlag CGraphicsLed::labelAlignment() const
{
    return ItemRules::labelAlignment(this);
}

void CGraphicsLed::setOrientation(Qt::Orientation orientation)
{
    if (orientation == CControlData::orientation())
        return;
    CControlData::setOrientation(orientation);
    update();
}

void CGraphicsLed::setControlFlags(ControlFlags flags)
{
    CControlData::setControlFlags(flags);
    update();
}

void CGraphicsLed::setState(StateFlags flags)
{
    const StateFlags before = state();
    CControlData::setState(flags);
    if (before != state())
        update();
}

void CGraphicsLed::setColorIndex(ColorType type, int index)
{
    if (colorIndex(type) == index)
        return;
    CControlData::setColorIndex(type, index);
    forEachSubItem([type, index](CControlData *way) { way->setColorIndex(type, index); });
}

void CGraphicsLed::onColorIndexChanged(ColorType type, int)
{
    if (type != CT_MainColor && type != CT_SubColor)
        return;
    updateDrawingParams();
    update();
}

void CGraphicsLed::updateStyleSettings()
{
    CControlData::updateStyleSettings();
    updateDrawingParams();
}

QPointF CGraphicsLed::calculateSignalImagePosition(const QSizeF &) const
{
    const QRectF body = subItemRect(SUR_Control);
    return QPointF(body.x() + body.width() / 2, body.y());
}

void CGraphicsLed::dump(int indent) const
{
    CControlData::dump(indent);
    const QRectF r = rect();
    qWarning("QGraphicsEllipseItem::rect:        QRectF(%d, %d %dx%d)", int(r.x()), int(r.y()),
             int(r.width()), int(r.height()));
}

// Geometry.

void CGraphicsLed::setRect(const QRectF &r)
{
    if (hasInternalFlag(IF_InGeometry) || ItemRules::fuzzyEqual(r, QRectF(pos(), rect().size())))
        return;
    const QSizeF size(qMin(qMax(r.width(), CControlData::minimumSize().width()), CControlData::maximumSize().width()),
                      qMin(qMax(r.height(), CControlData::minimumSize().height()), CControlData::maximumSize().height()));
    setInternalFlag(IF_InGeometry, true);
    QGraphicsEllipseItem::setRect(QRectF(QPointF(), size));
    QGraphicsEllipseItem::setPos(r.topLeft());
    if (labelItem())
        labelItem()->repositionLabel();
    if (flags() & ItemSendsGeometryChanges)
        emit rectChanged(uniqueId(), QRectF(r.topLeft(), size));
    onRectChanged();
    setInternalFlag(IF_InGeometry, false);
    update();
}

void CGraphicsLed::setPos(const QPointF &p)
{
    setRect(QRectF(p, rect().size()));
}

void CGraphicsLed::setGeometry(const QRectF &r)
{
    setRect(r);
}

void CGraphicsLed::onPositionChange(const QPointF &p)
{
    if (hasInternalFlag(IF_InPositionChange))
        return;
    setInternalFlag(IF_InPositionChange, true);
    setRect(QRectF(p, rect().size()));
    setInternalFlag(IF_InPositionChange, false);
}

QPainterPath CGraphicsLed::shape() const
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(), rect().size()));
    return path;
}

QSizeF CGraphicsLed::sizeHint(Qt::SizeHint which, const QSizeF &) const
{
    switch (which) {
    case Qt::PreferredSize:
        return QSizeF(20, 20);
    case Qt::MaximumSize:
        return QSizeF(16777215, 16777215);
    default:
        return QSizeF(3, 3);
    }
}

QRectF CGraphicsLed::subItemRect(SubItemRect which) const
{
    const QRectF body = boundingRect();
    const CGraphicsControlLabel *label = labelItem();
    const QRectF labelRect = label ? QRectF(label->pos(), label->boundingRect().size()) : QRectF();
    switch (which) {
    case SUR_Control:
        return body;
    case SUR_Label:
        return labelRect;
    case SUR_All:
        return label ? body | labelRect : body;
    default:
        return QRectF();
    }
}

TrackerHandles CGraphicsLed::trackerHandles() const
{
    return ItemRules::plainTracker(RCT_Led).handles;
}

TrackerMovingDirections CGraphicsLed::trackerMovingDirections(TrackerHandle) const
{
    return ItemRules::plainTracker(RCT_Led).directions;
}

// Input and modes.

void CGraphicsLed::requestDrag(const QPointF &scenePos, Qt::DropAction *action)
{
    emit dragRequest(scenePos, action);
}

AGraphicsSelectionTracker *CGraphicsLed::createSelectionTracker()
{
    return ItemRules::wireTracker(ItemRules::newPlainTracker(this, this), this);
}

void CGraphicsLed::setWorkMode(WorkMode mode)
{
    setInternalFlag(IF_InWorkMode, true);
    ItemRules::applyPlainWorkFlags(this, this, mode);
    m_value = mode == WM_Operate ? remoteValue(QVariant()).toDouble() : 1.0;
    updateDrawingParams();
    update();
    CControlData::setWorkMode(mode); // passes the mode to the ways and clears the mark
    ItemRules::reselectInEditMode(this, this, mode);
}

// Record.

void CGraphicsLed::serializeBinary(QDataStream &stream, bool load)
{
    CControlData::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    QRectF r = rect();
    QString text = label();
    qint16 alignment = qint16(labelAlignment());
    double threshold = m_threshold;
    if (!load) {
        section.rect(r).field(text).field(alignment).field(threshold);
        return;
    }
    if (!section.ok())
        return;
    const int version = section.version();
    if (version >= 2 && section.rect(r).ok())
        setRect(r);
    if (version >= 3 && section.field(text).field(alignment).ok())
        setLabel(text, ItemRules::storedAlignment(alignment));
    if (version >= 4 && section.real(threshold, -1e12, 1e12).ok())
        setThreshold(threshold, -1);
}

} // namespace quorvel::Gui::Graphics::Items
