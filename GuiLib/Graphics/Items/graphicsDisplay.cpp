#include "graphicsDisplay.h"

#include "CFont.h"
#include "CQuorvelStyle.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "graphicsSimpleTextLayoutItem.h"
#include "itemRules.h"
#include "remoteControl/CBinarySection.h"
#include "valueConversion.h"

#include <QApplication>
#include <QBrush>
#include <QGraphicsGridLayout>
#include <QGraphicsSceneWheelEvent>
#include <QLabel>
#include <QLocale>

namespace quorvel::Gui::Graphics::Items {

using CoreLib::DataTypes::CDevicePropertyKey;
using CoreLib::DataTypes::CGroupPropertyKey;

const QString CGraphicsDisplay::m_typeId = QStringLiteral("CGraphicsDisplay");

namespace {

CQuorvelStyle *appStyle()
{
    return qobject_cast<CQuorvelStyle *>(QApplication::style());
}

// Takes a layout item out of the grid it sits in.
void takeOutOfLayout(QGraphicsLayoutItem *item)
{
    if (auto *grid = dynamic_cast<QGraphicsGridLayout *>(item ? item->parentLayoutItem() : nullptr))
        grid->removeItem(item);
}

} // namespace

// ---- way ----

CGraphicsDisplay::CWayData::CWayData(const CWayData &other)
{
    *this = other;
}

CGraphicsDisplay::CWayData &CGraphicsDisplay::CWayData::operator=(const CWayData &other)
{
    if (this == &other)
        return *this;
    functionKey = other.functionKey;
    name = other.name;
    remoteValue = other.remoteValue;
    shownValue = other.shownValue;
    if (other.nameItem && !nameItem && label)
        createNameItem(label->parentItem());
    else if (!other.nameItem && nameItem)
        deleteNameItem();
    if (nameItem)
        nameItem->setText(name);
    return *this;
}

CGraphicsDisplay::CWayData::~CWayData()
{
    deleteNameItem();
    if (label) {
        takeOutOfLayout(label);
        delete label;
    }
}

QLabel *CGraphicsDisplay::CWayData::labelWidget() const
{
    return label ? qobject_cast<QLabel *>(label->widget()) : nullptr;
}

void CGraphicsDisplay::CWayData::createLabel(QGraphicsItem *owner, Qt::Alignment alignment,
                                             const QFont &font)
{
    auto *text = new QLabel;
    text->setFrameShape(QFrame::Box);
    text->setAlignment(alignment);
    text->setFont(font);
    text->setAutoFillBackground(true);
    text->setBackgroundRole(QPalette::Dark);
    text->setForegroundRole(QPalette::WindowText);
    label = new QGraphicsProxyWidget(owner);
    label->setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, false);
    label->setWidget(text);
}

void CGraphicsDisplay::CWayData::createNameItem(QGraphicsItem *owner)
{
    if (nameItem)
        return;
    nameItem = new CGraphicsSimpleTextLayoutItem(name, owner);
    updateStyleSettings();
}

void CGraphicsDisplay::CWayData::deleteNameItem()
{
    if (!nameItem)
        return;
    takeOutOfLayout(nameItem);
    delete nameItem;
    nameItem = nullptr;
}

QString CGraphicsDisplay::CWayData::toString(int decimals, UnitConverter converter) const
{
    const QLabel *text = labelWidget();
    if (!text)
        return QString();
    if (shownValue.userType() != QMetaType::Double)
        return shownValue.toString();
    const double v = ValueConversion::convert(shownValue, converter, false).toDouble();
    return text->locale().toString(v, 'f', decimals);
}

void CGraphicsDisplay::CWayData::updateStyleSettings()
{
    const CQuorvelStyle *style = appStyle();
    if (!style)
        return;
    QLabel *text = labelWidget();
    if (text)
        text->setFont(style->font(7));
    if (nameItem) {
        if (text)
            nameItem->setBrush(text->palette().color(QPalette::Text));
        nameItem->setFont(style->font(11));
    }
}

// ---- display ----

CGraphicsDisplay::CGraphicsDisplay(quint64 uniqueId, QGraphicsItem *parent)
    : CProxyWidgetData(RCT_Display, uniqueId, parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setRect(QRectF(QPointF(), sizeHint(Qt::PreferredSize)));
    if (const CQuorvelStyle *style = appStyle())
        setFont(style->font(7));
    createLayout();
    setTargetType(TT_DirectAccess);
    setSpeakerWayCount(quint8(1));
    setControlFlags(controlFlags() & ~ControlFlags(CF_ShowWayNames));
}

CGraphicsDisplay::CGraphicsDisplay(const CGraphicsDisplay &other)
    : CProxyWidgetData(RCT_Display, other.uniqueId())
{
    createLayout();
    *this = other;
}

void CGraphicsDisplay::createLayout()
{
    m_layout = new QGraphicsGridLayout;
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    setLayout(m_layout);
}

CGraphicsDisplay &CGraphicsDisplay::operator=(const CGraphicsDisplay &other)
{
    if (this == &other)
        return *this;
    CProxyWidgetData::operator=(other);
    m_decimals = other.m_decimals;
    m_prefix = other.m_prefix;
    m_suffix = other.m_suffix;
    m_range = other.m_range;
    setAlignment(other.m_alignment);
    setDecimals(other.m_decimals);
    setSpeakerWayCount(quint8(other.m_ways.size()));
    clearLayout();
    for (int i = 0; i < m_ways.size() && i < other.m_ways.size(); ++i)
        *m_ways[i] = *other.m_ways[i];
    updateLayout();
    setOrientation(other.orientation());
    setWorkMode(other.workMode());
    updateStrings();
    return *this;
}

CGraphicsDisplay::~CGraphicsDisplay()
{
    clearLayout();
    while (!m_ways.isEmpty())
        delete m_ways.takeLast();
}

CGraphicsDisplay *CGraphicsDisplay::createItem(const CGraphicsDisplay *other)
{
    return other ? new CGraphicsDisplay(*other) : new CGraphicsDisplay(quint64(0));
}

QVariant CGraphicsDisplay::maximumValue(const QString &) const
{
    return m_range.m_maximum;
}

QVariant CGraphicsDisplay::minimumValue(const QString &) const
{
    return m_range.m_minimum;
}

QVariant CGraphicsDisplay::step(const QString &) const
{
    return m_range.m_step;
}

void CGraphicsDisplay::setMaximumValue(const QVariant &value, const QString &key)
{
    setRange(m_range.m_minimum, value, QVariant(), key);
}

void CGraphicsDisplay::setMinimumValue(const QVariant &value, const QString &key)
{
    setRange(value, m_range.m_maximum, QVariant(), key);
}

void CGraphicsDisplay::setRange(const QVariant &minimum, const QVariant &maximum,
                                const QVariant &step, const QString &)
{
    const bool was = hasInternalFlag(IF_RemoteUpdate);
    setInternalFlag(IF_RemoteUpdate, true);
    m_range.m_minimum = minimum;
    m_range.m_maximum = maximum;
    if (step.isValid())
        m_range.m_step = step;
    setInternalFlag(IF_RemoteUpdate, was);
    updateStrings();
}

void CGraphicsDisplay::setStep(const QVariant &, const QString &) { }

void CGraphicsDisplay::updateFunctionKeys()
{
    const QString key = functionKey();
    if (targetType() == TT_Group) {
        if (m_ways.isEmpty())
            return;
        const CGroupPropertyKey group = key.isEmpty() ? CGroupPropertyKey() : CGroupPropertyKey(key);
        m_ways.first()->functionKey = group.isValid() ? group.toString() : key;
    } else if (targetType() == TT_DirectAccess) {
        CDevicePropertyKey device = key.isEmpty() ? CDevicePropertyKey() : CDevicePropertyKey(key);
        for (CWayData *way : qAsConst(m_ways)) {
            way->functionKey = device.isValid() ? device.toString() : key;
            device.setChannelNumber(device.channelNumber() + 1);
        }
    }
}

Qt::Alignment CGraphicsDisplay::alignment() const
{
    return m_alignment;
}

int CGraphicsDisplay::decimals() const
{
    return m_decimals;
}

QString CGraphicsDisplay::prefix() const
{
    return m_prefix;
}

QString CGraphicsDisplay::suffix() const
{
    return m_suffix;
}

QStringList CGraphicsDisplay::functionKeys() const
{
    QStringList keys;
    for (const CWayData *way : m_ways) {
        if (!way->functionKey.isEmpty())
            keys.append(way->functionKey);
    }
    return keys;
}

void CGraphicsDisplay::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    for (CWayData *way : qAsConst(m_ways)) {
        if (QLabel *text = way->labelWidget())
            text->setAlignment(alignment);
    }
}

void CGraphicsDisplay::setDecimals(int decimals)
{
    if (decimals == m_decimals)
        return;
    m_decimals = decimals;
    updateStrings();
}

void CGraphicsDisplay::setPrefix(const QString &prefix)
{
    if (prefix == m_prefix)
        return;
    m_prefix = prefix;
    updateStrings();
}

void CGraphicsDisplay::setSuffix(const QString &suffix)
{
    if (suffix == m_suffix)
        return;
    m_suffix = suffix;
    updateStrings();
}

void CGraphicsDisplay::setPropertyUnitConverter(UnitConverter converter)
{
    CControlData::setPropertyUnitConverter(converter);
    updateStrings();
}

void CGraphicsDisplay::setControlFlags(ControlFlags flags)
{
    CControlData::setControlFlags(flags);
    updateStrings();
    updateLayout();
}

void CGraphicsDisplay::setWayNamesVisible(bool visible)
{
    ControlFlags flags = controlFlags();
    flags.setFlag(CF_ShowWayNames, visible);
    setControlFlags(flags);
}

bool CGraphicsDisplay::wayNamesVisible() const
{
    return controlFlags().testFlag(CF_ShowWayNames);
}

void CGraphicsDisplay::setOrientation(Qt::Orientation orientation)
{
    const bool changed = orientation != this->orientation();
    CControlData::setOrientation(orientation);
    if (changed)
        updateLayout();
}

void CGraphicsDisplay::setFunctionKey(const QString &key)
{
    CControlData::setFunctionKey(key);
    setData(0, key);
    updateFunctionKeys();
    emit functionKeysChanged(uniqueId());
}

int CGraphicsDisplay::waydataIndexOnFunctionKey(const QString &key) const
{
    if (key.isEmpty())
        return m_ways.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_ways.size(); ++i) {
        if (m_ways[i]->functionKey == key)
            return i;
    }
    return -1;
}

QLabel *CGraphicsDisplay::getLabel(int index) const
{
    const CWayData *way = m_ways.value(index);
    return way ? way->labelWidget() : nullptr;
}

void CGraphicsDisplay::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    if (!value.isValid())
        return;
    QVariant v = value;
    if (v.userType() == QMetaType::QString)
        v = v.toString().simplified();
    CControlData::setRemoteValue(v, key, flag);
    const int index = waydataIndexOnFunctionKey(key.toString());
    if (index >= 0) {
        CWayData *way = m_ways[index];
        way->remoteValue = v;
        if (workMode() == WM_Operate)
            way->shownValue = v;
    }
    updateStrings();
}

void CGraphicsDisplay::setSpeakerWayCount(const QVector<QString> &wayNames)
{
    const int count = std::max(1, int(wayNames.size()));
    if (count != m_ways.size())
        setSpeakerWayCount(quint8(std::min(count, 255)));
    for (int i = 0; i < wayNames.size(); ++i)
        setSpeakerWayName(wayNames[i], i + 1);
}

void CGraphicsDisplay::setSpeakerWayCount(quint8 count)
{
    // While a record is read, the ways wait until the record shows it holds their entries.
    if (m_deferredWays.hold(count))
        return;
    // A display always has a way.
    const int n = std::max(1, int(count));
    if (m_ways.size() == n)
        return;
    clearLayout();
    while (m_ways.size() < n) {
        auto *way = new CWayData;
        way->createLabel(this, m_alignment, font());
        m_ways.append(way);
    }
    while (m_ways.size() > n)
        delete m_ways.takeLast();
    CControlData::setSpeakerWayCount(quint8(n));
    updateGeometry();
    setRect(QRectF(pos(), QSizeF(boundingRect().width(), sizeHint(Qt::MinimumSize).height())));
    updateLayout();
    updateFunctionKeys();
    emit functionKeysChanged(uniqueId());
}

bool CGraphicsDisplay::setSpeakerWayName(const QString &name, int index)
{
    if (index < 1 || index > m_ways.size())
        return false;
    CWayData *way = m_ways[index - 1];
    if (way->name == name)
        return true;
    way->name = name;
    clearLayout();
    if (name.isEmpty())
        way->deleteNameItem();
    else
        way->createNameItem(this);
    updateStrings();
    updateLayout();
    return true;
}

void CGraphicsDisplay::setWorkMode(WorkMode mode)
{
    beginHostedWorkMode(mode, false);
    endHostedWorkMode(mode);
    for (CWayData *way : qAsConst(m_ways)) {
        if (mode == WM_Operate)
            way->shownValue = way->remoteValue;
        else
            way->shownValue = way->shownValue.userType() == QMetaType::Double ? QVariant(0.0)
                                                                          : QVariant(QString());
    }
    updateStrings();
}

void CGraphicsDisplay::updateStrings()
{
    const UnitConverter converter = propertyUnitConverter();
    const QString unit = converter ? ValueConversion::unitText(converter) : m_suffix;
    const bool names = wayNamesVisible();
    for (CWayData *way : qAsConst(m_ways)) {
        QString text;
        if (!m_prefix.isEmpty())
            text = m_prefix + QLatin1Char(' ');
        text += way->toString(m_decimals, converter);
        if (!m_suffix.isEmpty())
            text += QLatin1Char(' ') + unit;
        if (QLabel *label = way->labelWidget()) {
            const bool was = hasInternalFlag(IF_RemoteUpdate);
            setInternalFlag(IF_RemoteUpdate, true);
            label->setText(text);
            setInternalFlag(IF_RemoteUpdate, was);
        }
        if (names && !way->name.isEmpty()) {
            way->createNameItem(this);
            way->nameItem->setText(way->name);
        } else if (!names) {
            way->deleteNameItem();
        }
    }
}

void CGraphicsDisplay::clearLayout()
{
    if (!m_layout)
        return;
    while (m_layout->count() > 0)
        m_layout->removeAt(0);
}

void CGraphicsDisplay::updateLayout()
{
    if (!m_layout)
        return;
    clearLayout();
    const int n = m_ways.size();
    const bool horizontal = orientation() == Qt::Horizontal;
    for (int i = 0; i < n; ++i) {
        if (horizontal) {
            CWayData *way = m_ways[i];
            m_layout->addItem(way->label, 0, i);
            if (way->nameItem)
                m_layout->addItem(way->nameItem, 1, i);
        } else {
            CWayData *way = m_ways[n - 1 - i];
            m_layout->addItem(way->label, i, 1, Qt::AlignVCenter);
            if (way->nameItem) {
                way->nameItem->setParentItem(this);
                m_layout->addItem(way->nameItem, i, 0, Qt::AlignVCenter);
            }
        }
    }
}

QSizeF CGraphicsDisplay::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    const int n = std::max(1, int(speakerWayCount()));
    const double h = n * (n == 1 ? 24 : 20);
    switch (which) {
    case Qt::MinimumSize:
        return QSizeF(24, h);
    case Qt::PreferredSize:
        return QSizeF(100, h);
    case Qt::MaximumSize:
        return QSizeF(16777215, h);
    case Qt::MinimumDescent:
        return QSizeF(5, 5);
    default:
        return constraint;
    }
}

TrackerMovingDirections CGraphicsDisplay::trackerMovingDirections(TrackerHandle handle) const
{
    return ItemRules::widthOnlyDirections(handle);
}

void CGraphicsDisplay::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    event->ignore();
}

void CGraphicsDisplay::updateStyleSettings()
{
    CProxyWidgetData::updateStyleSettings();
    if (const CQuorvelStyle *style = appStyle())
        setFont(style->font(7));
    for (CWayData *way : qAsConst(m_ways))
        way->updateStyleSettings();
    applyLabelFont();
}

void CGraphicsDisplay::onColorIndexChanged(ColorType type, int previousIndex)
{
    CProxyWidgetData::onColorIndexChanged(type, previousIndex);
    if (type == CT_LabelFont)
        applyLabelFont();
}

void CGraphicsDisplay::applyLabelFont()
{
    const CQuorvelStyle *style = appStyle();
    if (!style)
        return;
    const CFont labelFont = style->font(colorIndex(CT_LabelFont));
    setFont(labelFont);
    QPalette p = palette();
    p.setBrush(QPalette::Text, QBrush(labelFont.color()));
    setPalette(p);
    for (CWayData *way : qAsConst(m_ways)) {
        if (QLabel *text = way->labelWidget()) {
            text->setFont(labelFont);
            text->setPalette(p);
        }
    }
}

void CGraphicsDisplay::serializeBinary(QDataStream &stream, bool load)
{
    if (!load) {
        CControlData::serializeBinary(stream, false);
        writeTail(stream);
        return;
    }
    const int pending = m_deferredWays.readItemData(this, stream);
    const bool complete = readTail(stream, pending >= 0 ? std::max(1, pending) : m_ways.size());
    if (pending >= 0 && complete)
        setSpeakerWayCount(quint8(pending));
    if (complete)
        applyTail();
}

void CGraphicsDisplay::writeTail(QDataStream &stream)
{
    CBinarySection section(stream, false, m_typeId, streamVersion);
    double minimum = m_range.m_minimum.toDouble();
    double maximum = m_range.m_maximum.toDouble();
    double stepValue = m_range.m_step.toDouble();
    qint32 decimalCount = m_decimals;
    QString prefixText = m_prefix;
    QString suffixText = m_suffix;
    QString labelText = label();
    QRectF rect = geometry();
    qint16 labelAlign = qint16(labelAlignment());
    qint16 align = qint16(m_alignment);
    section.field(minimum).field(maximum).field(stepValue).field(decimalCount)
            .field(prefixText).field(suffixText).field(labelText);
    for (CWayData *way : qAsConst(m_ways))
        section.variant(way->remoteValue).field(way->functionKey).field(way->name);
    section.field(rect).field(labelAlign).field(align);
}

bool CGraphicsDisplay::readTail(QDataStream &stream, int ways)
{
    m_read = ReadTail();
    if (stream.status() != QDataStream::Ok)
        return false;
    CBinarySection section(stream, true, m_typeId, streamVersion, CBinarySection::AnyVersion);
    if (!section.matched() || section.version() <= 0)
        return stream.status() == QDataStream::Ok;
    ReadTail &r = m_read;
    r.version = section.version();
    section.field(r.minimum).field(r.maximum).field(r.step);
    section.ranged<qint32>(r.decimals, 0, CBinarySection::maxDecimals);
    section.field(r.prefix).field(r.suffix).field(r.label);
    // A variant and two strings take at least 13 bytes a way.
    if (!section.ok() || !CBinarySection::checkCount(stream, quint64(ways), 13))
        return false;
    r.ways.resize(ways);
    for (ReadTail::Way &way : r.ways) {
        if (r.version >= 2) {
            section.variant(way.value);
        } else {
            double v = 0;
            section.field(v);
            way.value = v;
        }
        section.field(way.key).field(way.name);
    }
    if (r.version >= 3)
        section.rect(r.rect);
    if (r.version >= 4)
        section.field(r.labelAlignment);
    if (r.version >= 5)
        section.field(r.alignment);
    return section.ok();
}

void CGraphicsDisplay::applyTail()
{
    const ReadTail r = m_read;
    m_read = ReadTail();
    if (r.version <= 0)
        return;
    setMinimumValue(r.minimum, QString());
    setMaximumValue(r.maximum, QString());
    setDecimals(r.decimals);
    setPrefix(r.prefix);
    setSuffix(r.suffix);
    setLabel(r.label, Qt::AlignBottom);
    for (int i = 0; i < r.ways.size() && i < m_ways.size(); ++i) {
        m_ways[i]->remoteValue = r.ways[i].value;
        m_ways[i]->functionKey = r.ways[i].key;
        setSpeakerWayName(r.ways[i].name, i + 1);
    }
    updateStrings();
    if (r.version >= 3)
        setGeometry(r.rect);
    if (r.version >= 4)
        setLabel(r.label, ItemRules::storedAlignment(r.labelAlignment));
    if (r.version >= 5)
        setAlignment(Qt::Alignment(r.alignment));
}

} // namespace quorvel::Gui::Graphics::Items
