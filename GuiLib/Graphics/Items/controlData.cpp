// Item data: construction, copying, the factory, classification, flags, values and identity.
#include "controlData.h"

#include "graphicsChannel.h"
#include "graphicsComboBox.h"
#include "graphicsDigital.h"
#include "graphicsDisplay.h"
#include "graphicsEdit.h"
#include "graphicsEq16Band.h"
#include "graphicsEq16BandCurveSelection.h"
#include "graphicsEq16BandCurveSelectionLarge.h"
#include "graphicsEq16BandLarge.h"
#include "graphicsEq4Band.h"
#include "graphicsEq4BandLarge.h"
#include "graphicsEqControl.h"
#include "graphicsFader.h"
#include "graphicsFrame.h"
#include "graphicsItemList.h"
#include "graphicsLed.h"
#include "graphicsLine.h"
#include "graphicsLogo.h"
#include "graphicsMultiSwitch.h"
#include "graphicsPicture.h"
#include "graphicsRadioButton.h"
#include "graphicsSimpleText.h"
#include "graphicsSwitch.h"
#include "graphicsSelectionTracker.h"
#include "graphicsSignalImage.h"
#include "graphicsMeter.h"
#include "graphicsSlider.h"
#include "remoteControl/ARemoteControl.h"

#include <QPixmap>

namespace quorvel::Gui::Graphics::Items {

const QString CControlData::m_typeId = QStringLiteral("CControlData");
CControlData::CreateHandler CControlData::m_createItemHandler = nullptr;

namespace {

using KindFactory = CControlData *(*)(const CControlData *source);

// A kind's createItem: a copy of a source of that kind, else a new item.
template<typename Kind> CControlData *createKind(const CControlData *source)
{
    return Kind::createItem(dynamic_cast<const Kind *>(source));
}

// A kind whose createItem copies any source of a wider class.
template<typename Kind, typename Source> CControlData *createKindFrom(const CControlData *source)
{
    return Kind::createItem(dynamic_cast<const Source *>(source));
}

// The built-in factory, one row per RemoteControlType. A kind's row names its own createItem
// (through createKind<Kind>); a null row makes no item. Types 0, 21 and 24 have no item kind.
constexpr KindFactory builtInFactory[] = {
    nullptr, // 0 RCT_Unknown
    createKindFrom<CGraphicsChannel, AGraphicsChannel>, // 1 RCT_Channel: any strip
    createKind<CGraphicsFader>, // 2 RCT_Fader
    createKind<CGraphicsDigital>, // 3 RCT_Digital
    createKind<CGraphicsSwitch>, // 4 RCT_Switch
    createKind<CGraphicsComboBox>, // 5 RCT_List
    createKind<CGraphicsEqControl>, // 6 RCT_Eq
    createKind<CGraphicsMeter>, // 7 RCT_Meter
    createKind<CGraphicsLed>, // 8 RCT_Led
    createKind<CGraphicsDisplay>, // 9 RCT_Display
    createKind<CGraphicsEdit>, // 10 RCT_Edit
    createKind<CGraphicsSimpleText>, // 11 RCT_Text
    createKind<CGraphicsFrame>, // 12 RCT_Frame
    createKind<CGraphicsLine>, // 13 RCT_Line
    createKind<CGraphicsPicture>, // 14 RCT_Picture
    createKind<CGraphicsLogo>, // 15 RCT_Logo
    createKind<CGraphicsMultiSwitch>, // 16 RCT_SwitchMultiple
    createKind<CGraphicsRadioButton>, // 17 RCT_SwitchRadio
    createKind<CGraphicsSlider>, // 18 RCT_Slider
    createKind<CGraphicsEq16Band>, // 19 RCT_Eq16Band
    createKind<CGraphicsEq4Band>, // 20 RCT_Eq4Band
    nullptr, // 21 RCT_Eq64BandOverview: made directly by its users
    createKind<CGraphicsEq16BandLarge>, // 22 RCT_Eq16BandLarge
    createKind<CGraphicsEq4BandLarge>, // 23 RCT_Eq4BandLarge
    nullptr, // 24 RCT_SwitchEqFilter: made directly by its users
    createKind<CGraphicsEq16BandCurveSelection>, // 25 RCT_Eq16BandCurveSel
    createKind<CGraphicsEq16BandCurveSelectionLarge>, // 26 RCT_Eq16BandCurveSelLarge
};
constexpr int builtInFactoryRows = int(sizeof(builtInFactory) / sizeof(builtInFactory[0]));

bool createHandlerBusy = false;

// Control items are types 1 to 10, 16 and 17; decorations 0 and 11 to 15; only below 18.
constexpr quint32 controlItemMask = 0x307FE;
constexpr quint32 decorationItemMask = 0xF801;
constexpr int classifiedTypes = 18;

const QVector<int> initialColorIndexes = { 1, 1, 1, 6 };

} // namespace

CControlData::CControlData()
{
    commonInit(RCT_Unknown, 0);
}

CControlData::CControlData(quint64 uniqueId)
{
    commonInit(RCT_Unknown, uniqueId);
}

CControlData::CControlData(RemoteControlType type, quint64 uniqueId)
{
    commonInit(type, uniqueId);
}

void CControlData::commonInit(RemoteControlType type, quint64 uniqueId)
{
    m_internalFlags = 0;
    m_type = type;
    setUniqueId(uniqueId);
    m_colorIndexes = initialColorIndexes;
    m_defaultColorIndexes = initialColorIndexes;
    m_controlFlags = ControlFlags(CF_Visible | CF_Enabled);
    m_maximumSize = QSizeF(2147483647, 2147483647);
    m_minimumSize = QSizeF(8, 8);
    const int defaults[colorTypeCount] = { 1, 1, 1, 6 };
    for (int t = 0; t < colorTypeCount; ++t) {
        setDefaultColorIndex(ColorType(t), defaults[t]);
        setColorIndex(ColorType(t), defaults[t]);
    }
}

CControlData::~CControlData()
{
    deleteSignalImage();
    clearSelection();
    m_subItems.reset();
}

CControlData &CControlData::operator=(const CControlData &other)
{
    if (this == &other)
        return *this;
    m_type = other.m_type;
    setUniqueId(other.m_uniqueId);
    m_targetType = other.m_targetType;
    m_actionType = other.m_actionType;
    m_defaultColorIndexes = other.m_defaultColorIndexes;
    setExternalDragEnabled(other.externalDragEnabled());
    setMinimumSize(other.m_minimumSize);
    setMaximumSize(other.m_maximumSize);
    m_functionKey = other.m_functionKey;
    m_joinedId = other.m_joinedId;
    m_propertyUnitConverter = other.m_propertyUnitConverter;
    setSpeakerWayCount(other.m_speakerWayCount);
    for (int t = 0; t < colorTypeCount; ++t)
        setColorIndex(ColorType(t), other.m_colorIndexes.value(t, -1));
    if (other.m_signalImage)
        setSignalImage(other.m_signalImage->pixmap());
    else
        deleteSignalImage();
    setControlFlags(other.m_controlFlags);
    m_currentFlags = other.m_currentFlags;
    setState(other.m_state);
    setOrientation(other.orientation());
    return *this;
}

CControlData *CControlData::createItem(RemoteControlType type, const CControlData *source)
{
    CreateHandler handler = m_createItemHandler;
    if (handler && handler != &CControlData::createItem && !createHandlerBusy) {
        createHandlerBusy = true;
        CControlData *item = handler(type, source);
        createHandlerBusy = false;
        return item;
    }
    const KindFactory factory =
        type >= 0 && type < builtInFactoryRows ? builtInFactory[type] : nullptr;
    if (!factory) {
        qWarning("Unknown remote control type %d! (%s, %d)", int(type), __FILE__, __LINE__);
        return nullptr;
    }
    return factory(source);
}

void CControlData::setCreateHandler(CreateHandler handler)
{
    m_createItemHandler = handler;
}

CControlData::CreateHandler CControlData::createHandler()
{
    return m_createItemHandler;
}

bool CControlData::isControlItem(RemoteControlType type)
{
    if (type < 0 || type >= classifiedTypes) {
        qCritical("Unknown remote control type %d in %s line %d", int(type), __FILE__, __LINE__);
        return false;
    }
    return controlItemMask & (1u << type);
}

bool CControlData::isDecorationItem(RemoteControlType type)
{
    if (type < 0 || type >= classifiedTypes) {
        qCritical("Unknown remote control type %d in %s line %d", int(type), __FILE__, __LINE__);
        return false;
    }
    return decorationItemMask & (1u << type);
}

CControlData *CControlData::topLevelControl(QGraphicsItem *item)
{
    CControlData *outermost = nullptr;
    for (QGraphicsItem *i = item; i; i = i->parentItem())
        if (auto *data = dynamic_cast<CControlData *>(i))
            outermost = data;
    return outermost;
}

void CControlData::setInternalFlag(InternalFlag flag, bool on)
{
    if (on)
        m_internalFlags |= flag;
    else
        m_internalFlags &= quint8(~flag);
}

int CControlData::colorIndex(ColorType type) const
{
    return m_colorIndexes.value(type, -1);
}

int CControlData::defaultColorIndex(ColorType type) const
{
    return m_defaultColorIndexes.value(type, -1);
}

void CControlData::ensureSubItemList()
{
    if (!m_subItems)
        m_subItems = std::make_unique<CGraphicsItemList>();
}

bool CControlData::appendSubItem(CControlData *item)
{
    if (!item)
        return false;
    ensureSubItemList();
    if (!m_subItems->append(item))
        return false;
    onSubItemAdded(item);
    return true;
}

void CControlData::removeSubItem(CControlData *item)
{
    if (m_subItems && m_subItems->contains(item))
        m_subItems->removeItem(item);
}

void CControlData::removeSubItem(quint64 uniqueId)
{
    if (m_subItems && m_subItems->item(uniqueId))
        m_subItems->removeItem(uniqueId);
}

QList<CControlData *> CControlData::subItemsUnder(const QString &key) const
{
    return m_subItems ? m_subItems->itemsByKey(key) : QList<CControlData *>();
}

void CControlData::dump(int indent) const
{
    CDumpObject::dump(indent);
    const QGraphicsItem *item = graphicsItem();
    const QPointF pos = item ? item->pos() : QPointF();
    const QRectF bounds = item ? item->boundingRect() : QRectF();
    const QRectF rect = rectangle();
    qWarning("QGraphicsItem::pos:                QPointF(%d, %d)", int(pos.x()), int(pos.y()));
    qWarning("QGraphicsItem::boundingRect:       QRectF(%d, %d %dx%d)", int(bounds.x()),
             int(bounds.y()), int(bounds.width()), int(bounds.height()));
    qWarning("rectangle:                         QRectF(%d, %d %dx%d)", int(rect.x()),
             int(rect.y()), int(rect.width()), int(rect.height()));
}

Qt::Alignment CControlData::alignment() const
{
    return Qt::AlignCenter;
}

void CControlData::appendValue(const QString &, const QVariant &, const QString &) { }

void CControlData::clearValues(const QString &) { }

QString CControlData::confirmationMessage(ConfirmationMessageType) const
{
    return QString();
}

int CControlData::count() const
{
    return m_subItems ? m_subItems->size() : 0;
}

int CControlData::decimals() const
{
    return 0;
}

QStringList CControlData::functionKeys() const
{
    QStringList keys;
    if (!m_functionKey.isEmpty())
        keys.append(m_functionKey);
    if (m_subItems)
        keys += m_subItems->functionKeys();
    return keys;
}

bool CControlData::isListControl() const
{
    return false;
}

QString CControlData::label() const
{
    return QString();
}

Qt::AlignmentFlag CControlData::labelAlignment() const
{
    return Qt::AlignBottom;
}

QVariant CControlData::limitMaximum(const QString &) const
{
    return QVariant();
}

QVariant CControlData::limitMinimum(const QString &) const
{
    return QVariant();
}

void CControlData::OnViewChange(ViewChange, const QVariant &) { }

Qt::Orientation CControlData::orientation() const
{
    return m_controlFlags.testFlag(CF_Horizontal) ? Qt::Horizontal : Qt::Vertical;
}

QPen CControlData::pen() const
{
    return QPen();
}

QPointF CControlData::position() const
{
    const QGraphicsItem *item = graphicsItem();
    return item ? item->pos() : QPointF();
}

QString CControlData::prefix() const
{
    return QString();
}

CControlData::UnitConverter CControlData::propertyUnitConverter() const
{
    return m_propertyUnitConverter;
}

QRectF CControlData::rectangle() const
{
    const QGraphicsItem *item = graphicsItem();
    return item ? QRectF(item->pos(), item->boundingRect().size()) : QRectF();
}

QVariant CControlData::remoteValue(const QVariant &key) const
{
    const QList<CControlData *> subs = subItemsUnder(key.toString());
    if (!subs.isEmpty())
        return subs.first()->remoteValue(key);
    return m_remoteValue;
}

void CControlData::setControlFlag(ControlFlag flag)
{
    switch (flag) {
    case CF_Visible:
        if (!m_controlFlags.testFlag(flag))
            setVisible(true);
        break;
    case CF_Enabled:
        if (!m_controlFlags.testFlag(flag))
            setItemEnabled(true);
        break;
    case CF_Conflicted:
        if (!m_controlFlags.testFlag(flag))
            setItemConflicted(true);
        break;
    case CF_Locked:
        if (!m_controlFlags.testFlag(flag))
            setItemLocked(true);
        break;
    case CF_Horizontal:
        setOrientation(Qt::Horizontal);
        break;
    default:
        m_controlFlags |= flag;
        break;
    }
}

void CControlData::removeControlFlag(ControlFlag flag)
{
    if (!m_controlFlags.testFlag(flag))
        return;
    switch (flag) {
    case CF_Visible:
        setVisible(false);
        break;
    case CF_Enabled:
        setItemEnabled(false);
        break;
    case CF_Conflicted:
        setItemConflicted(false);
        break;
    case CF_Locked:
        setItemLocked(false);
        break;
    case CF_Horizontal:
        setOrientation(Qt::Vertical);
        break;
    default:
        m_controlFlags &= ~ControlFlags(flag);
        break;
    }
}

void CControlData::setControlFlags(ControlFlags flags)
{
    const auto changed = [&](ControlFlag f) {
        return flags.testFlag(f) != m_controlFlags.testFlag(f);
    };
    const auto apply = [&](ControlFlag f) {
        if (flags.testFlag(f))
            setControlFlag(f);
        else
            removeControlFlag(f);
    };
    if (changed(CF_Visible))
        apply(CF_Visible);
    for (ControlFlag f : { CF_Enabled, CF_Conflicted, CF_Locked }) {
        if (!changed(f))
            continue;
        apply(f);
        const bool on = flags.testFlag(f);
        forEachSubItem([f, on](CControlData *sub) {
            ControlFlags subFlags = sub->controlFlags();
            subFlags.setFlag(f, on);
            sub->setControlFlags(subFlags);
        });
    }
    if (changed(CF_Horizontal))
        apply(CF_Horizontal);
    m_controlFlags = flags;
}

void CControlData::removeValue(const QString &, const QString &) { }

void CControlData::removeValue(int, const QString &) { }

void CControlData::setActionType(ActionType type)
{
    m_actionType = type;
}

void CControlData::setAlignment(Qt::Alignment) { }

void CControlData::setColorIndex(ColorType type, int index)
{
    if (type < 0 || type >= colorTypeCount) {
        qWarning("Invalid ColorType %d in %s", int(type), "setColorIndex");
        return;
    }
    const int previous = m_colorIndexes[type];
    m_colorIndexes[type] = index;
    onColorIndexChanged(type, previous); // also when unchanged
}

void CControlData::setConfirmationMessage(ConfirmationMessageType, const QString &) { }

void CControlData::setDecimals(int) { }

void CControlData::setDefaultColorIndex(ColorType type, int index)
{
    if (type < 0 || type >= colorTypeCount) {
        qWarning("Invalid ColorType %d in %s", int(type), "setDefaultColorIndex");
        return;
    }
    if (m_defaultColorIndexes[type] != index)
        m_defaultColorIndexes[type] = index;
}

void CControlData::setExternalDragEnabled(bool on)
{
    setInternalFlag(IF_ExternalDrag, on);
    forEachSubItem([on](CControlData *sub) { sub->setExternalDragEnabled(on); });
}

void CControlData::setFunctionKey(const QString &key)
{
    m_functionKey = key;
}

void CControlData::setJoinedId(quint16 id)
{
    m_joinedId = id;
}

void CControlData::setLabel(const QString &, Qt::AlignmentFlag) { }

void CControlData::setLimitMaximum(const QVariant &value, const QString &key)
{
    for (CControlData *sub : subItemsUnder(key))
        sub->setLimitMaximum(value, key);
}

void CControlData::setLimitMinimum(const QVariant &value, const QString &key)
{
    for (CControlData *sub : subItemsUnder(key))
        sub->setLimitMinimum(value, key);
}

void CControlData::setNextUniqueId(bool advance)
{
    setUniqueId(ARemoteControl::nextUniqueId(advance));
}

void CControlData::setOrientation(Qt::Orientation orientation)
{
    m_controlFlags.setFlag(CF_Horizontal, orientation == Qt::Horizontal);
}

void CControlData::setPen(const QPen &) { }

void CControlData::setPrefix(const QString &) { }

void CControlData::setPropertyUnitConverter(UnitConverter converter)
{
    m_propertyUnitConverter = converter;
}

void CControlData::setLimits(const QVariant &minimum, const QVariant &maximum, const QString &key)
{
    setLimits(minimum, maximum, QVariant(), key);
}

void CControlData::setLimits(const QVariant &minimum, const QVariant &maximum, const QVariant &step,
                             const QString &key)
{
    for (CControlData *sub : subItemsUnder(key))
        sub->setLimits(minimum, maximum, step, key);
}

void CControlData::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    for (CControlData *sub : subItemsUnder(key.toString()))
        sub->setRemoteValue(value, key, flag);
    if (key.isValid() && (m_functionKey.isEmpty() || key.toString() != m_functionKey))
        return;
    m_remoteValue = value;
}

void CControlData::setSpeakerWayCount(const QVector<QString> &wayNames)
{
    setSpeakerWayCount(quint8(wayNames.size()));
}

void CControlData::setSpeakerWayCount(quint8 count)
{
    m_speakerWayCount = count;
}

void CControlData::setStep(const QVariant &value, const QString &key)
{
    for (CControlData *sub : subItemsUnder(key))
        sub->setStep(value, key);
}

void CControlData::setSuffix(const QString &) { }

void CControlData::setTargetType(TargetType type)
{
    m_targetType = type;
}

void CControlData::setThreshold(double, int) { }

void CControlData::setUniqueId(quint64 id)
{
    m_uniqueId = id;
    if (QGraphicsItem *item = graphicsItem())
        item->setData(2, QVariant::fromValue(id));
}

void CControlData::setUniqueUserName(const QString &name)
{
    m_uniqueUserName = name;
    if (QGraphicsItem *item = graphicsItem())
        item->setData(3, name);
}

QVariant CControlData::step(const QString &) const
{
    return QVariant();
}

QString CControlData::suffix() const
{
    return QString();
}

double CControlData::threshold(int) const
{
    return 0.0;
}

TrackerHandles CControlData::trackerHandles() const
{
    return TH_All;
}

TrackerMovingDirections CControlData::trackerMovingDirections(TrackerHandle) const
{
    return TMD_All;
}

bool CControlData::valueAt(int, QString &, QVariant &, const QString &) const
{
    return false;
}

void CControlData::onColorIndexChanged(ColorType, int) { }

void CControlData::onSizeMinMaxChanged() { }

void CControlData::onSubItemAdded(CControlData *) { }

} // namespace quorvel::Gui::Graphics::Items
