#include "graphicsMeter.h"

#include "CColorPalette.h"
#include "CMeter.h"
#include "CMultiWayMeter.h"
#include "CQuorvelStyle.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "itemRules.h"
#include "remoteControl/CBinarySection.h"
#include "valueConversion.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLayout>

#include <algorithm>

namespace quorvel::Gui::Graphics::Items {

using CoreLib::DataTypes::CDevicePropertyKey;

const QString CGraphicsMeter::m_typeId = QStringLiteral("CGraphicsMeter");

namespace {

const QString keyFunction = QStringLiteral("functionKey");
const QString keyValue = QStringLiteral("value");
const QString keyLabel = QStringLiteral("label");

const CQuorvelStyle *appStyle()
{
    return qobject_cast<const CQuorvelStyle *>(QApplication::style());
}

} // namespace

CGraphicsMeter::CGraphicsMeter(quint64 uniqueId, const QString &, QGraphicsItem *parent)
    : CProxyWidgetData(RCT_Meter, uniqueId, parent)
{
    makeMeter(1);
    m_minimum = m_meter->meter(0)->minimum();
    m_maximum = m_meter->meter(0)->maximum();
    m_thresholds = { m_meter->meter(0)->threshold() };
    setWidget(m_meter);
    setData(1, 3);
    setUniqueId(uniqueId);
    setTargetType(TT_DirectAccess);
    setMeterFlag(markersHidden, false);
    setMeterFlag(markersDraggable, true);
    setMeterFlag(CF_ShowWayNames, false);
    updateMeterLabels();
    setSpeakerWayCount(quint8(1));
    setWorkMode(WM_Edit);
    setRect(QRectF(QPointF(), sizeHint(Qt::PreferredSize)));
}

CGraphicsMeter::CGraphicsMeter(const CGraphicsMeter &other)
    : CProxyWidgetData(RCT_Meter, other.uniqueId())
{
    setData(1, 3);
    setTargetType(TT_DirectAccess);
    makeMeter(std::max(1, int(other.speakerWayCount())));
    m_minimum = m_meter->meter(0)->minimum();
    m_maximum = m_meter->meter(0)->maximum();
    for (int i = 0; i < m_meter->meterCount(); ++i)
        m_thresholds.append(m_meter->threshold(i));
    setWidget(m_meter);
    *this = other;
}

void CGraphicsMeter::makeMeter(int count)
{
    m_meter = new CMultiWayMeter(count);
    QSizePolicy policy = m_meter->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Maximum);
    m_meter->setSizePolicy(policy);
    connect(m_meter, &CMultiWayMeter::meterResized, this, &CGraphicsMeter::onMeterResized,
            Qt::QueuedConnection);
    connect(m_meter, &CMultiWayMeter::cursorChanged, this, &CGraphicsMeter::onCursorChanged,
            Qt::QueuedConnection);
    connect(m_meter, &CMultiWayMeter::thresholdChanged, this, &CGraphicsMeter::onThresholdChanged,
            Qt::DirectConnection);
}

CGraphicsMeter &CGraphicsMeter::operator=(const CGraphicsMeter &other)
{
    if (this == &other)
        return *this;
    CProxyWidgetData::operator=(other);
    setSpeakerWayCount(other.speakerWayCount());
    setDecimals(other.decimals());
    setLimitMinimum(other.limitMinimum(QString()), QString());
    setLimitMaximum(other.limitMaximum(QString()), QString());
    setMeterFlag(scaleHidden, other.hasMeterFlag(scaleHidden));
    setMeterFlag(CF_ShowWayNames, other.hasMeterFlag(CF_ShowWayNames));
    updateMeterLabels();
    setMeterFlag(markersDraggable, other.hasMeterFlag(markersDraggable));
    setMeterFlag(markersHidden, other.hasMeterFlag(markersHidden));
    setThreshold(other.threshold(1), 1);
    setThreshold(other.threshold(1), -1);
    for (int way = 1; way <= speakerWayCount(); ++way)
        m_meter->setUserData(other.m_meter->userData(way - 1), way - 1);
    setControlFlags(other.controlFlags());
    setWorkMode(other.workMode());
    return *this;
}

CGraphicsMeter::~CGraphicsMeter() = default;

CGraphicsMeter *CGraphicsMeter::createItem(const CGraphicsMeter *other)
{
    return other ? new CGraphicsMeter(*other) : new CGraphicsMeter(0, QString(), nullptr);
}

bool CGraphicsMeter::hasMeterFlag(int flag) const
{
    return (int(controlFlags()) & flag) != 0;
}

void CGraphicsMeter::setMeterFlag(int flag, bool on)
{
    int flags = int(controlFlags());
    flags = on ? (flags | flag) : (flags & ~flag);
    setControlFlags(ControlFlags(flags));
}

void CGraphicsMeter::setScaleVisible(bool visible)
{
    setMeterFlag(scaleHidden, !visible);
}

bool CGraphicsMeter::scaleVisible() const
{
    return !hasMeterFlag(scaleHidden);
}

void CGraphicsMeter::setThresholdMarkerVisible(bool visible)
{
    setMeterFlag(markersHidden, !visible);
}

bool CGraphicsMeter::thresholdMarkerVisible() const
{
    return !hasMeterFlag(markersHidden);
}

void CGraphicsMeter::setThresholdMarkerEnabled(bool enabled)
{
    setMeterFlag(markersDraggable, enabled);
}

bool CGraphicsMeter::thresholdMarkerEnabled() const
{
    return hasMeterFlag(markersDraggable);
}

void CGraphicsMeter::setWayNamesVisible(bool visible)
{
    setMeterFlag(CF_ShowWayNames, visible);
    updateMeterLabels();
}

bool CGraphicsMeter::wayNamesVisible() const
{
    return hasMeterFlag(CF_ShowWayNames);
}

void CGraphicsMeter::setSpacing(int spacing)
{
    m_meter->setSpacing(spacing);
    m_meter->updateGeometry();
}

int CGraphicsMeter::spacing() const
{
    return m_meter->layout() ? m_meter->layout()->spacing() : 0;
}

int CGraphicsMeter::decimals() const
{
    return m_meter->meter(0)->digits();
}

void CGraphicsMeter::setDecimals(int decimals)
{
    m_meter->setDigitCount(decimals);
    m_meter->updateGeometry();
}

QVariant CGraphicsMeter::step(const QString &) const
{
    return m_meter->meter(0)->stepSize();
}

void CGraphicsMeter::setStep(const QVariant &, const QString &) { }

QVariant CGraphicsMeter::limitMinimum(const QString &) const
{
    return m_minimum;
}

QVariant CGraphicsMeter::limitMaximum(const QString &) const
{
    return m_maximum;
}

void CGraphicsMeter::applyLimit(bool maximum)
{
    const UnitConverter converter = propertyUnitConverter();
    if (maximum)
        m_meter->setMaximum(ValueConversion::convert(m_maximum, converter, false));
    else
        m_meter->setMinimum(ValueConversion::convert(m_minimum, converter, false));
    m_meter->updateGeometry();
}

void CGraphicsMeter::setLimitMinimum(const QVariant &value, const QString &)
{
    m_minimum = value.toDouble();
    applyLimit(false);
    updateEditmodeValue();
}

void CGraphicsMeter::setLimitMaximum(const QVariant &value, const QString &)
{
    m_maximum = value.toDouble();
    applyLimit(true);
    updateEditmodeValue();
}

void CGraphicsMeter::setLimits(const QVariant &minimum, const QVariant &maximum,
                               const QVariant &step, const QString &)
{
    m_maximum = maximum.toDouble();
    applyLimit(true);
    m_minimum = minimum.toDouble();
    applyLimit(false);
    if (step.isValid()) {
        m_meter->setStep(step.toDouble());
        m_meter->updateGeometry();
    }
    updateEditmodeValue();
}

QVariantMap CGraphicsMeter::wayMap(int bar) const
{
    return m_meter->userData(bar).toMap();
}

int CGraphicsMeter::meterIndexOnFunctionKey(const QVariant &key) const
{
    if (!key.isValid() || key.toString().isEmpty())
        return m_meter->meterCount() > 0 ? 0 : -1;
    for (int i = 0; i < m_meter->meterCount(); ++i) {
        if (wayMap(i).value(keyFunction) == key)
            return i;
    }
    return -1;
}

void CGraphicsMeter::setValue(double value, int way)
{
    const double shown = ValueConversion::convert(value, propertyUnitConverter(), false);
    if (way == -1 || way == 0)
        m_meter->setValue(shown, -1);
    else if (way >= 1 && way <= m_meter->meterCount())
        m_meter->setValue(shown, way - 1);
}

double CGraphicsMeter::value(unsigned char way) const
{
    if (way < 1 || way > m_meter->meterCount())
        return 0.0;
    return ValueConversion::convert(m_meter->value(way - 1), propertyUnitConverter(), true);
}

QVariant CGraphicsMeter::remoteValue(const QVariant &key) const
{
    const int bar = key.isValid() ? meterIndexOnFunctionKey(key) : 0;
    if (bar < 0)
        return QVariant();
    return wayMap(bar).value(keyValue);
}

void CGraphicsMeter::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    CControlData::setRemoteValue(value, key, flag);
    const int index = meterIndexOnFunctionKey(key);
    if (index >= 0 && m_meter->userData(index).canConvert<QVariantMap>()) {
        QVariantMap map = wayMap(index);
        map.insert(keyValue, value);
        m_meter->setUserData(map, index);
    }
    if (workMode() == WM_Operate) {
        setInternalFlag(IF_RemoteUpdate, flag);
        setValue(value.toDouble(), index + 1);
        setInternalFlag(IF_RemoteUpdate, false);
    }
}

double CGraphicsMeter::threshold(int way) const
{
    if (way < 1 || way > m_thresholds.size())
        return 0.0;
    return m_thresholds[way - 1];
}

void CGraphicsMeter::setThreshold(double value, int way)
{
    if (way == 0 || way < -1 || way > m_thresholds.size())
        return;
    if (way == -1)
        std::fill(m_thresholds.begin(), m_thresholds.end(), value);
    else
        m_thresholds[way - 1] = value;
    const double shown = ValueConversion::convert(value, propertyUnitConverter(), false);
    m_meter->setThreshold(shown, way == -1 ? -1 : way - 1);
    updateEditmodeValue();
}

void CGraphicsMeter::onThresholdChanged(double value, int index)
{
    const double v = ValueConversion::convert(value, propertyUnitConverter(), true);
    if (speakerWayCount() > 1)
        setThreshold(v, -1);
    emit thresholdChanged(uniqueId(), v, index);
}

void CGraphicsMeter::setSpeakerWayCount(const QVector<QString> &wayNames)
{
    const int count = std::min(255, std::max(1, int(wayNames.size())));
    if (count != m_meter->meterCount())
        setSpeakerWayCount(quint8(count));
    for (int i = 1; i <= wayNames.size(); ++i)
        setSpeakerWayName(wayNames[i - 1], i);
}

void CGraphicsMeter::setSpeakerWayCount(quint8 count)
{
    // While a record is read, the bars wait until the record shows it holds their names.
    if (m_deferredWays.hold(count))
        return;
    const int n = std::max(1, int(count));
    if (speakerWayCount() == n && m_meter->meterCount() == n && m_thresholds.size() == n)
        return;
    m_meter->setMeterCount(n);
    CControlData::setSpeakerWayCount(quint8(n));
    while (m_thresholds.size() < n)
        m_thresholds.append(m_meter->threshold(m_thresholds.size()));
    while (m_thresholds.size() > n)
        m_thresholds.removeLast();
    m_meter->setWayNamesVisible(hasMeterFlag(CF_ShowWayNames) && n >= 2);
    updateMeterLabels();
    updateGeometry();
    updateFunctionKeys();
    emit functionKeysChanged(uniqueId());
}

bool CGraphicsMeter::setSpeakerWayName(const QString &name, int way)
{
    if (way < 1 || way > speakerWayCount() || way > m_meter->meterCount())
        return false;
    QVariantMap map = wayMap(way - 1);
    map.insert(keyLabel, name);
    m_meter->setUserData(map, way - 1);
    updateMeterLabels();
    return true;
}

QString CGraphicsMeter::speakerWayName(unsigned char way) const
{
    if (way < 1)
        return QString();
    return wayMap(way - 1).value(keyLabel).toString();
}

QStringList CGraphicsMeter::functionKeys() const
{
    QStringList keys;
    bool any = false;
    for (int i = 0; i < m_meter->meterCount(); ++i) {
        keys.append(wayMap(i).value(keyFunction).toString());
        any = any || !keys.last().isEmpty();
    }
    return any ? keys : QStringList();
}

void CGraphicsMeter::setFunctionKey(const QString &key)
{
    CControlData::setFunctionKey(key);
    updateFunctionKeys();
    emit functionKeysChanged(uniqueId());
    if (uniqueId() != 0)
        m_meter->updateWidth();
}

void CGraphicsMeter::updateFunctionKeys()
{
    if (targetType() != TT_DirectAccess)
        return;
    const QString text = functionKey();
    CDevicePropertyKey key = text.isEmpty() ? CDevicePropertyKey() : CDevicePropertyKey(text);
    for (int i = 0; i < m_meter->meterCount(); ++i) {
        QVariantMap map = wayMap(i);
        map.insert(keyFunction, key.toString());
        m_meter->setUserData(map, i);
        key.setChannelNumber(key.channelNumber() + 1);
    }
    updateMeterLabels();
}

void CGraphicsMeter::onMeterResized(int)
{
    updateMeterLabels();
}

void CGraphicsMeter::updateMeterLabels()
{
    QGraphicsScene *owner = scene();
    if (!owner)
        return;
    const int bars = m_meter->meterCount();
    const int wanted = bars >= 2 && hasMeterFlag(CF_ShowWayNames) ? bars : 0;
    while (m_wayLabels.size() < wanted) {
        auto *label = new QGraphicsTextItem(this);
        if (const CQuorvelStyle *style = appStyle())
            label->setFont(style->font(11));
        m_wayLabels.append(label);
    }
    while (m_wayLabels.size() > wanted) {
        QGraphicsTextItem *label = m_wayLabels.takeLast();
        owner->removeItem(label);
        delete label;
    }
    const QFontMetrics metrics(font());
    for (int i = 0; i < m_wayLabels.size(); ++i) {
        const QString name = speakerWayName(quint8(i + 1));
        if (name.isEmpty())
            continue;
        const QRect r = m_meter->sliderRect(i);
        const int w = metrics.horizontalAdvance(name);
        m_wayLabels[i]->setPlainText(name);
        m_wayLabels[i]->setPos(r.left() + 0.5 * r.width() - w / 2, r.top() + r.height());
    }
}

void CGraphicsMeter::updateEditmodeValue()
{
    if (workMode() != WM_Edit)
        return;
    const double minimum = limitMinimum(QString()).toDouble();
    const double maximum = limitMaximum(QString()).toDouble();
    const double mid = minimum + 0.5 * (maximum - minimum);
    double level = mid;
    const double first = threshold(1);
    if (!hasMeterFlag(markersHidden) && first > minimum)
        level = std::max(mid, std::min(first + (maximum - minimum) / 10, maximum));
    setValue(level, -1);
}

void CGraphicsMeter::setControlFlags(ControlFlags flags)
{
    const int old = int(controlFlags());
    CControlData::setControlFlags(flags);
    if (!m_meter)
        return;
    const int now = int(flags);
    // A record sets the flag word without this call; the first bar tells what is shown.
    const bool scaleChanged = ((old ^ now) & scaleHidden)
            || m_meter->meter(0)->showScale() != !(now & scaleHidden);
    m_meter->setScaleVisible(!(now & scaleHidden));
    m_meter->updateGeometry();
    if (workMode() == WM_Operate)
        m_meter->setThresholdEnabled(now & markersDraggable);
    m_meter->setThresholdVisible(!(now & markersHidden));
    m_meter->setWayNamesVisible((now & CF_ShowWayNames) && m_meter->meterCount() >= 2);
    updateMeterLabels();
    if (scaleChanged) {
        updateGeometry();
        m_meter->updateWidth();
    }
}

void CGraphicsMeter::setWorkMode(WorkMode mode)
{
    setInternalFlag(IF_InWorkMode, true);
    const CControlData *top = topLevelControl(this);
    QGraphicsProxyWidget::setData(4, int(mode));
    const bool editable = mode == WM_Edit && top == this;
    QGraphicsItem::setFlag(ItemIsFocusable, editable);
    QGraphicsItem::setFlag(ItemIsSelectable, editable);
    QGraphicsItem::setFlag(ItemIsMovable, editable && !externalDragEnabled());
    QGraphicsItem::setFlag(ItemSendsGeometryChanges, true);
    QGraphicsItem::setFlag(ItemSendsScenePositionChanges, true);
    CControlData::setWorkMode(mode);
    if (mode == WM_Operate) {
        for (int way = 1; way <= speakerWayCount() && way <= m_meter->meterCount(); ++way) {
            const QVariant datum = m_meter->userData(way - 1);
            if (datum.canConvert<QVariantMap>())
                setValue(datum.toMap().value(keyValue).toDouble(), way);
        }
        m_meter->setThresholdEnabled(hasMeterFlag(markersDraggable));
    } else {
        m_meter->setThresholdEnabled(false);
        updateEditmodeValue();
        if (isItemSelected()) {
            setSelectionVisible(true);
            setSelected(true);
        }
    }
    setInternalFlag(IF_InWorkMode, false);
}

void CGraphicsMeter::setPropertyUnitConverter(UnitConverter converter)
{
    CControlData::setPropertyUnitConverter(converter);
    setLimitMinimum(limitMinimum(QString()), QString());
    setLimitMaximum(limitMaximum(QString()), QString());
    for (int way = 1; way <= speakerWayCount(); ++way)
        setThreshold(threshold(way), way);
    const bool was = hasInternalFlag(IF_RemoteUpdate);
    setInternalFlag(IF_RemoteUpdate, true);
    if (workMode() == WM_Operate) {
        for (int way = 1; way <= speakerWayCount() && way <= m_meter->meterCount(); ++way) {
            const QVariant datum = m_meter->userData(way - 1);
            if (datum.canConvert<QVariantMap>())
                setValue(datum.toMap().value(keyValue).toDouble(), way);
        }
    } else {
        updateEditmodeValue();
    }
    setInternalFlag(IF_RemoteUpdate, was);
}

QSizeF CGraphicsMeter::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    switch (which) {
    case Qt::MinimumSize:
        return QSizeF(10, 10);
    case Qt::PreferredSize:
        return QSizeF(hasMeterFlag(scaleHidden) ? 24 : 60, 200);
    case Qt::MaximumSize:
        return QSizeF(60, 16777215);
    default:
        return constraint;
    }
}

void CGraphicsMeter::setPos(const QPointF &pos)
{
    setRect(QRectF(pos, size()));
}

QRectF CGraphicsMeter::subItemRect(SubItemRect which) const
{
    switch (which) {
    case SUR_Control:
        return boundingRect();
    case SUR_All:
    case SUR_Label: {
        QRectF r = CProxyWidgetData::subItemRect(which);
        for (const QGraphicsTextItem *label : m_wayLabels)
            r |= QRectF(label->pos(), label->boundingRect().size());
        return r;
    }
    default:
        return QRectF();
    }
}

TrackerMovingDirections CGraphicsMeter::trackerMovingDirections(TrackerHandle) const
{
    return TMD_Vertical;
}

void CGraphicsMeter::updateStyleSettings()
{
    CProxyWidgetData::updateStyleSettings();
    const CQuorvelStyle *style = appStyle();
    if (!style || !m_meter)
        return;
    const CColorPalette *palette = style->colorPalette();
    m_meter->setColor(palette->colorPair(colorIndex(CT_MainColor)).fillColor());
    m_meter->setColorAboveThreshold(palette->colorPair(colorIndex(CT_SubColor)).fillColor());
}

void CGraphicsMeter::onColorIndexChanged(ColorType type, int previousIndex)
{
    CProxyWidgetData::onColorIndexChanged(type, previousIndex);
    updateStyleSettings();
}

void CGraphicsMeter::serializeBinary(QDataStream &stream, bool load)
{
    if (!load) {
        CControlData::serializeBinary(stream, false);
        writeTail(stream);
        return;
    }
    const int pending = m_deferredWays.readItemData(this, stream);
    if (stream.status() != QDataStream::Ok)
        return;
    const int ways = pending >= 0 ? std::max(1, pending) : int(speakerWayCount());
    CBinarySection section(stream, true, m_typeId, streamVersion, CBinarySection::AnyVersion);
    if (!section.matched()) {
        if (stream.status() == QDataStream::Ok && pending >= 0)
            setSpeakerWayCount(quint8(pending));
        return;
    }
    const int version = section.version();
    QPointF position;
    QRectF rect;
    double minimum = 0;
    double maximum = 0;
    double level = 0;
    bool scale = true;
    qint32 digits = 0;
    bool markersShown = true;
    bool draggable = true;
    double thresholdValue = 0;
    qint32 barSpacing = 0;
    QString labelText;
    qint16 labelAlign = Qt::AlignBottom;
    QVector<QString> names;
    if (version > 0) {
        constexpr double limit = CBinarySection::maxLimitSize;
        section.point(position).rect(rect);
        section.real(minimum, -limit, limit).real(maximum, -limit, limit).real(level, -limit, limit);
        section.field(scale);
        section.ranged<qint32>(digits, 0, CBinarySection::maxDecimals);
        section.field(markersShown).field(draggable).real(thresholdValue, -limit, limit);
        section.ranged<qint32>(barSpacing, 0, qint64(CBinarySection::maxSpacing));
        section.field(labelText);
        // A name takes at least four bytes.
        if (!section.ok() || !CBinarySection::checkCount(stream, quint64(ways), 4))
            return;
        names.resize(ways);
        for (QString &name : names)
            section.field(name);
        if (version > 1)
            section.field(labelAlign);
    }
    if (!section.ok())
        return;
    if (pending >= 0)
        setSpeakerWayCount(quint8(pending));
    if (version > 0) {
        setLimitMinimum(minimum, QString());
        setLimitMaximum(maximum, QString());
        setRemoteValue(level, QVariant(), false);
        setMeterFlag(scaleHidden, !scale);
        setDecimals(digits);
        setMeterFlag(markersHidden, !markersShown);
        setMeterFlag(markersDraggable, draggable);
        setThreshold(thresholdValue, -1);
        setSpacing(barSpacing);
        setLabel(labelText, Qt::AlignBottom);
        for (int i = 0; i < names.size(); ++i)
            setSpeakerWayName(names[i], i + 1);
        if (version > 1)
            setLabel(labelText, ItemRules::storedAlignment(labelAlign));
    }
    setRect(rect);
    setPos(position);
    setControlFlags(controlFlags());
}

void CGraphicsMeter::writeTail(QDataStream &stream)
{
    CBinarySection section(stream, false, m_typeId, streamVersion);
    const CMeter *first = m_meter->meter(0);
    QPointF position = pos();
    QRectF rect(QPointF(), size());
    double minimum = first->minimum();
    double maximum = first->maximum();
    double level = first->value();
    bool scale = first->showScale();
    qint32 digits = first->digits();
    bool markersShown = !hasMeterFlag(markersHidden);
    bool draggable = hasMeterFlag(markersDraggable);
    double thresholdValue = threshold(1);
    qint32 barSpacing = spacing();
    QString labelText = label();
    qint16 labelAlign = qint16(labelAlignment());
    section.field(position).field(rect).field(minimum).field(maximum).field(level).field(scale)
            .field(digits).field(markersShown).field(draggable).field(thresholdValue)
            .field(barSpacing).field(labelText);
    for (int way = 1; way <= speakerWayCount(); ++way) {
        QString name = speakerWayName(quint8(way));
        section.field(name);
    }
    section.field(labelAlign);
}

} // namespace quorvel::Gui::Graphics::Items
