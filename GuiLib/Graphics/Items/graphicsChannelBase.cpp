#include "graphicsChannelBase.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"
#include "DrawHelpers.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "graphicsDigital.h"
#include "graphicsDisplay.h"
#include "graphicsItemList.h"
#include "graphicsLed.h"
#include "graphicsSimpleTextLayoutItem.h"
#include "graphicsSwitch.h"
#include "remoteControl/ARemoteControl.h"
#include "remoteControl/CBinarySection.h"
#include "remoteControl/CRemoteActionData.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMetaMethod>
#include <QPainter>

namespace quorvel::Gui::Graphics::Items {

using CoreLib::DataTypes::CDeviceChannelKey;
using CoreLib::DataTypes::CDevicePropertyKey;

const QString AGraphicsChannel::m_typeId = QStringLiteral("AGraphicsChannel");

namespace {

// The fallback font without the application style, sized in pixels like the style's fonts.
QFont arialPixels(int pixels, int weight)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// One position of the strip. The rectangle is (x, y, w + width * growW, h + height * growH)
// of the strip's size; the level's top comes from the variant, the slot label follows the level.
struct SubItemRow
{
    double x, y, w, h;
    double growW, growH;
    int colorIndex;
    const char *property;
    int channelOffset;
};

const SubItemRow subItemTable[AGraphicsChannel::SI_Count] = {
    { 2, 24, -5, 4, 1, 0, -1, "", 0 },
    { 6, 32, 126, 28, 0, 0, -1, "Config_PotiLevel", 0 },
    { 138, 32, 28, 28, 0, 0, 13, "Config_Mute", 0 },
    { 5, 4, 96, 25, 0, 0, -1, "", 0 },
    { 102, 4, 40, 25, 0, 0, -1, "", 0 },
    { 0, 0, 0, 0, 1, 1, -1, "", 0 },
    { 6, 64, 160, 28, 0, 0, -1, "ShowChannelDetails", 0 },
    { 137, 7, 8, 8, 0, 0, 21, "ChStatus_Isp", 0 },
    { 148, 7, 8, 8, 0, 0, 22, "ChStatus_RemHold_Gr", 0 },
    { 159, 7, 8, 8, 0, 0, 20, "ChStatus_RemHold_Ovl", 0 },
    { 148, 13, 8, 8, 0, 0, 22, "ChStatus_RemHold_Gr", 0 },
    { 159, 13, 8, 8, 0, 0, 20, "ChStatus_RemHold_Ovl", 0 },
    { 148, 3, 8, 8, 0, 0, 22, "ChStatus_RemHold_Gr", 1 },
    { 159, 3, 8, 8, 0, 0, 20, "ChStatus_RemHold_Ovl", 1 },
    { 5, 4, 90, 25, 0, 0, -1, "Tarvex_Enable", 0 },
};

// One row per StripClass: level top, extra LEDs, two-way texts, array processing, fallback
// point size of the slot label, slot label restyled.
constexpr quint16 ownLeds = (1u << 8) | (1u << 9);
constexpr quint16 pairLeds = (1u << 10) | (1u << 11) | (1u << 12) | (1u << 13);
const AGraphicsChannel::Variant variantTable[] = {
    { 32, ownLeds, false, false, 9, false },
    { 32, pairLeds, true, false, 10, false },
    { 34, ownLeds, false, true, 9, true },
    { 34, pairLeds, true, true, 10, false },
};

bool validId(int id)
{
    return id >= 0 && id < AGraphicsChannel::SI_Count;
}

const QString detailsIcon = QStringLiteral(":/quorvel/icons/images/ic_circle_detail_14x14.png");
const QString muteIcon = QStringLiteral(":/quorvel/icons/images/ic_device_mute_normal.png");
const QString slotEnable = QStringLiteral("Tarvex_Enable");
const QString slotSession = QStringLiteral("Tarvex_SessionId");
constexpr int slotCount = 10;

// Relays an item signal to the strip's signal of the same signature, where the item has it.
void relay(QObject *from, AGraphicsChannel *to, const char *signature,
           Qt::ConnectionType type = Qt::AutoConnection)
{
    const QByteArray normalized = QMetaObject::normalizedSignature(signature);
    const int source = from->metaObject()->indexOfSignal(normalized.constData());
    const int target = to->metaObject()->indexOfSignal(normalized.constData());
    if (source < 0 || target < 0)
        return;
    QObject::connect(from, from->metaObject()->method(source), to, to->metaObject()->method(target),
                     type);
}

} // namespace

AGraphicsChannel::AGraphicsChannel(StripClass stripClass, quint64 uniqueId, QGraphicsItem *parent)
    : CControlDataWidget(RCT_Channel, uniqueId, parent)
    , m_variant(&variantTable[stripClass])
{
    commonInit();
}

AGraphicsChannel::AGraphicsChannel(StripClass stripClass, const AGraphicsChannel &other)
    : CControlDataWidget()
    , m_variant(&variantTable[stripClass])
{
    QGraphicsWidget::setGeometry(QRectF(QPointF(0, 0), sizeHint(Qt::PreferredSize)));
    commonInit();
    operator=(other);
}

AGraphicsChannel::~AGraphicsChannel() = default;

void AGraphicsChannel::commonInit()
{
    m_status = 0;
    ensureSubItemList();
    setData(1, 3);
    setTargetType(TT_DirectAccess);
    setActionType(AT_Value);
    CControlData::setWorkMode(WM_Edit);
}

AGraphicsChannel &AGraphicsChannel::operator=(const AGraphicsChannel &other)
{
    if (this == &other)
        return *this;
    setFunctionKey(other.functionKey());
    CControlDataWidget::operator=(other);
    setData(1, 3);
    QGraphicsWidget::setGeometry(QRectF(QPointF(0, 0), other.size()));
    QGraphicsItem::setPos(other.pos());
    setZValue(other.zValue());
    m_channelName = other.m_channelName;
    m_speakerType = other.m_speakerType;
    repaint(SI_SpeakerType);
    setRemoteId(other.m_remoteId);
    m_status = other.m_status;
    repaint(SI_PowerBar);
    m_slotName.clear();
    setChannelName(other.m_channelName);
    setWorkMode(other.workMode());
    return *this;
}

void AGraphicsChannel::copySlotName(const AGraphicsChannel &other)
{
    m_slotName = other.m_slotName;
    updateTVLabel();
}

CControlData *AGraphicsChannel::subItem(SubItemId id) const
{
    const quint64 uid = m_subItemIds.value(id, 0);
    return uid && subItems() ? subItems()->item(uid) : nullptr;
}

void AGraphicsChannel::setChannelName(const QString &name)
{
    m_channelName = name;
    if (auto *details = dynamic_cast<CGraphicsSwitch *>(subItem(SI_Details)))
        details->setLabel(name, Qt::AlignCenter);
}

void AGraphicsChannel::setSpeakerType(const QString &text)
{
    m_speakerType = text;
    repaint(SI_SpeakerType);
}

void AGraphicsChannel::setRemoteId(const QString &id)
{
    m_remoteId = id;
    repaint(SI_RemoteId);
}

void AGraphicsChannel::setPower(bool on)
{
    setStatusBit(SB_Powered, on);
}

void AGraphicsChannel::setError(bool on)
{
    setStatusBit(SB_Error, on);
}

void AGraphicsChannel::setStatusBit(StatusBit bit, bool on)
{
    m_status = on ? quint8(m_status | bit) : quint8(m_status & ~bit);
    repaint(SI_PowerBar);
}

void AGraphicsChannel::setTvConflicted(bool on)
{
    m_status = on ? quint8(m_status | SB_TvConflicted) : quint8(m_status & ~SB_TvConflicted);
    updateTVLabel();
}

void AGraphicsChannel::setState(StateFlags state)
{
    setTvConflicted(state & SF_TvConflicted);
    CControlData::setState(state & ~StateFlags(SF_TvConflicted));
}

void AGraphicsChannel::repaint(SubItemId id)
{
    update(itemRect(id));
}

QRectF AGraphicsChannel::itemRect(SubItemId id) const
{
    if (!validId(id))
        return QRectF();
    if (id == SI_SlotLabel)
        return QRectF(itemRect(SI_Level).topLeft() + QPointF(5, 4), QSizeF(90, 25));
    const SubItemRow &row = subItemTable[id];
    const QSizeF s = size();
    const double y = id == SI_Level ? m_variant->levelY : row.y;
    return QRectF(row.x, y, row.w + s.width() * row.growW, row.h + s.height() * row.growH);
}

QString AGraphicsChannel::propertyName(SubItemId id)
{
    return validId(id) ? QString::fromLatin1(subItemTable[id].property) : QString();
}

int AGraphicsChannel::channelOffset(SubItemId id)
{
    return validId(id) ? subItemTable[id].channelOffset : 0;
}

QString AGraphicsChannel::createFunctionKey(const QString &property, const QString &channelKey,
                                            int offset)
{
    if (offset < 1)
        return channelKey.isEmpty() ? property
                                    : QStringLiteral("%1/%2/0").arg(channelKey, property);
    const CDeviceChannelKey key(channelKey);
    if (channelKey.isEmpty() || !key.isValid())
        return property + QString::number(offset);
    return CDevicePropertyKey(key.deviceId(), key.channelNumber() + offset, property, 0).toString();
}

QString AGraphicsChannel::createFunctionKey(SubItemId id) const
{
    // Sub-items follow a channel key only; any other key leaves them on bare names.
    const QString own = functionKey();
    const QString channelKey = CDeviceChannelKey(own).isValid() ? own : QString();
    return createFunctionKey(propertyName(id), channelKey, channelOffset(id));
}

void AGraphicsChannel::setDeviceStatusFnKeys(const QString &channelKey)
{
    if (channelKey.isEmpty()) {
        m_errorKey = QStringLiteral("Error_GnrlErr");
        m_powerKey = QStringLiteral("Status_PwrOk");
        m_channelNameKey = QStringLiteral("Config_ChannelName");
        m_speakerKey = QStringLiteral("Config_SpeakerId");
        return;
    }
    QString device = channelKey;
    const QStringList parts = channelKey.split(QLatin1Char('/'));
    if (parts.size() > 1)
        device = parts.first() + QStringLiteral("/0");
    m_powerKey = createFunctionKey(QStringLiteral("Status_PwrOk"), device, 0);
    m_errorKey = createFunctionKey(QStringLiteral("Error_GnrlErr"), device, 0);
    m_channelNameKey = createFunctionKey(QStringLiteral("Config_ChannelName"), channelKey, 0);
    m_speakerKey = createFunctionKey(QStringLiteral("Config_SpeakerId"), channelKey, 0);
}

void AGraphicsChannel::setFunctionKey(const QString &key)
{
    CControlData::setFunctionKey(key);
    // Each sub-item is rebound by its id: moving by old key could gather items of the
    // neighbouring channel's positions under one key.
    if (subItems()) {
        for (int id = 0; id < SI_Count; ++id) {
            const quint64 uid = m_subItemIds.value(id, 0);
            if (uid)
                subItems()->setFunctionKey(uid, createFunctionKey(SubItemId(id)));
        }
    }
    setDeviceStatusFnKeys(key);
    updateChannelNumber();
    if (subItems() && !subItems()->isEmpty())
        emit functionKeysChanged(uniqueId());
}

QStringList AGraphicsChannel::functionKeys() const
{
    const QString own = functionKey();
    if (own.isEmpty())
        return {};
    QStringList keys { m_powerKey, m_errorKey, m_channelNameKey, m_speakerKey };
    if (subItems())
        keys += subItems()->functionKeys();
    for (int i = 0; i < keys.size(); ++i) {
        if (keys.at(i).contains(QLatin1String("ShowChannelDetails"))) {
            keys.removeAt(i);
            break;
        }
    }
    if (m_variant->arrayProcessing) {
        for (int slot = 1; slot <= slotCount; ++slot) {
            keys << QStringLiteral("%1/%2/%3").arg(own, slotEnable).arg(slot)
                 << QStringLiteral("%1/%2/%3").arg(own, slotSession).arg(slot);
        }
    }
    return keys;
}

QVariant AGraphicsChannel::remoteValue(const QVariant &key) const
{
    if (key == QVariant(m_powerKey))
        return int(isPowered());
    if (key == QVariant(m_errorKey))
        return int(isError());
    if (key == QVariant(m_channelNameKey))
        return m_channelName;
    return CControlData::remoteValue(QVariant());
}

void AGraphicsChannel::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    CControlData::setRemoteValue(value, key, flag);
    setInternalFlag(IF_RemoteUpdate, flag);
    if (key == QVariant(m_powerKey))
        setPower(value.toBool());
    else if (key == QVariant(m_errorKey))
        setError(value.toBool());
    else if (key == QVariant(m_channelNameKey))
        setChannelName(value.toString());
    setInternalFlag(IF_RemoteUpdate, false);

    if (!m_variant->arrayProcessing)
        return;
    bool isInt = false;
    if (value.toInt(&isInt) != 1 || !isInt)
        return;
    const QString text = key.toString();
    if (!text.startsWith(functionKey()) || !text.contains(slotEnable))
        return;
    bool ok = false;
    const int slot = text.split(QLatin1Char('/')).last().toInt(&ok);
    if (!ok)
        return;
    m_slotName = QStringLiteral("TV %1").arg(slot);
    updateTVLabel();
}

void AGraphicsChannel::setPos(const QPointF &pos)
{
    setRect(QRectF(pos, size()));
}

void AGraphicsChannel::setRect(const QRectF &rect)
{
    applyGeometry(rect, rect);
}

void AGraphicsChannel::setGeometry(const QRectF &rect)
{
    setRect(rect);
}

void AGraphicsChannel::setWorkMode(WorkMode mode)
{
    applyWidgetWorkMode(mode);
    setInternalFlag(IF_InWorkMode, true);
    updateTVLabel();
    setInternalFlag(IF_InWorkMode, false);
    update();
}

TrackerMovingDirections AGraphicsChannel::trackerMovingDirections(TrackerHandle handle) const
{
    Q_UNUSED(handle)
    return TrackerMovingDirections();
}

QSizeF AGraphicsChannel::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    Q_UNUSED(which)
    Q_UNUSED(constraint)
    return QSizeF(172, 98);
}

QVariant AGraphicsChannel::itemChange(GraphicsItemChange change, const QVariant &value)
{
    return CControlDataWidget::itemChange(change, value);
}

bool AGraphicsChannel::event(QEvent *event)
{
    // A strip shown again (another scene) keeps the sub-items it made the first time.
    if (event->type() == QEvent::Polish && m_subItemIds.isEmpty())
        createSubItems();
    return CControlDataWidget::event(event);
}

CControlData *AGraphicsChannel::createControl(SubItemId id)
{
    // Only a made item takes an id from the process-wide counter.
    const auto uid = [] {
        return ARemoteControl::nextUniqueId(true);
    };
    CControlData *item = nullptr;
    switch (id) {
    case SI_Level:
        if (m_variant->arrayProcessing) {
            auto *display = new CGraphicsDisplay(uid(), this);
            display->setLabel(QString(), Qt::AlignBottom);
            display->setDecimals(1);
            display->setSuffix(QStringLiteral("dB"));
            display->setActionType(AT_None);
            return display;
        } else {
            auto *digital = new CGraphicsDigital(uid(), this);
            // Each limit by its own setter: the value item keeps its limits there, and the
            // item data's setLimits only hands limits on to sub-items.
            digital->setLimitMinimum(-57.5, QString());
            digital->setLimitMaximum(6.0, QString());
            digital->setStep(0.5, QString());
            digital->setDecimals(1);
            digital->setSuffix(QStringLiteral("dB"));
            digital->setActionType(AT_Value);
            item = digital;
        }
        break;
    case SI_Mute: {
        auto *mute = new CGraphicsSwitch(uid(), QString(), this);
        mute->setActionType(AT_Value);
        item = mute;
        break;
    }
    case SI_Details: {
        auto *details = new CGraphicsSwitch(uid(), m_channelName, this);
        details->setLabel(m_channelName, Qt::AlignCenter);
        details->SetCheckable(false);
        details->setActionType(AT_AppCommand);
        item = details;
        break;
    }
    case SI_StatusLed:
    case SI_LedGreen:
    case SI_LedOverload:
    case SI_PairLedGreen:
    case SI_PairLedOverload:
    case SI_NextLedGreen:
    case SI_NextLedOverload:
        if (id != SI_StatusLed && !(m_variant->leds & (1u << id)))
            return nullptr;
        {
            auto *led = new CGraphicsLed(uid(), this);
            led->setActionType(AT_None);
            return led;
        }
    case SI_SlotLabel:
        if (m_variant->arrayProcessing)
            createSlotLabel();
        return nullptr;
    default:
        return nullptr;
    }
    if (auto *object = dynamic_cast<QObject *>(item)) {
        relay(object, this, "tryAction(quorvel::Gui::CRemoteActionData&)");
        relay(object, this, "action(quorvel::Gui::CRemoteActionData&)");
    }
    if (id != SI_Level)
        updateStyleSettings();
    return item;
}

void AGraphicsChannel::createSlotLabel()
{
    if (m_slotLabel)
        return;
    CQuorvelStyle *style = quorvelStyle();
    const QFont font = style
        ? QFont(style->font(5))
        : arialPixels(m_variant->slotFontPixelSize, QFont::Normal);
    m_slotLabel = new CGraphicsSimpleTextLayoutItem(this);
    m_slotLabel->setFont(font);
    m_slotLabel->setBrush(paletteFill(21, Qt::green));
    m_slotLabel->setPos(itemRect(SI_SlotLabel).topLeft());
    updateTVLabel();
}

void AGraphicsChannel::createSubItems()
{
    for (int i = 0; i < SI_Count; ++i) {
        const SubItemId id = SubItemId(i);
        CControlData *item = createControl(id);
        if (!item)
            continue;
        item->setFunctionKey(createFunctionKey(id));
        item->setRect(itemRect(id));
        item->setColorIndex(CT_MainColor, subItemTable[id].colorIndex);
        item->setColorIndex(CT_SubColor, -1);
        item->setTargetType(TT_DirectAccess);
        item->setExternalDragEnabled(externalDragEnabled());
        item->setWorkMode(workMode());
        if (auto *object = dynamic_cast<QObject *>(item))
            relay(object, this, "dragRequest(QPointF,Qt::DropAction*)", Qt::DirectConnection);
        if (appendSubItem(item))
            m_subItemIds.insert(id, item->uniqueId());
        else
            delete item->graphicsItem();
    }
    updateStyleSettings();
    setDeviceStatusFnKeys(functionKey());
    emit functionKeysChanged(uniqueId());
}

void AGraphicsChannel::updateTVLabel()
{
    if (!m_slotLabel)
        return;
    QString text;
    if (workMode() == WM_Operate && !m_slotName.isEmpty()) {
        if (isTvConflicted()) {
            text = m_slotName + QLatin1Char('!');
            m_slotLabel->setBrush(paletteFill(20, Qt::red));
        } else {
            text = m_slotName;
            m_slotLabel->setBrush(paletteFill(21, Qt::green));
        }
    }
    m_slotLabel->setText(text);
}

void AGraphicsChannel::updateChannelNumber()
{
    static const QStringList oneWay { QStringLiteral("(A)"), QStringLiteral("(B)"),
                                      QStringLiteral("(C)"), QStringLiteral("(D)") };
    static const QStringList twoWay { QStringLiteral("(A/B)"), QString(), QStringLiteral("(C/D)"),
                                      QString() };
    m_channelNumber.clear();
    const CDeviceChannelKey key(functionKey());
    if (!key.isValid())
        return;
    m_channelNumber = (m_variant->twoWay ? twoWay : oneWay).value(key.channelNumber() - 1);
    repaint(SI_SpeakerType);
}

void AGraphicsChannel::updateStyleSettings()
{
    CControlDataWidget::updateStyleSettings();
    if (!subItems())
        return;
    const QIcon details(CQuorvelStyle::resourcePath(detailsIcon));
    const QIcon mute(CQuorvelStyle::resourcePath(muteIcon));
    if (quorvelStyle()) {
        if (auto *sw = dynamic_cast<CGraphicsSwitch *>(subItem(SI_Details)))
            sw->SetIcon(details);
        if (auto *sw = dynamic_cast<CGraphicsSwitch *>(subItem(SI_Mute)))
            sw->SetIcon(mute);
    }
    if (!m_variant->restylesSlotLabel || !m_slotLabel)
        return;
    if (workMode() == WM_Operate) {
        if (!m_slotName.isEmpty())
            m_slotLabel->setBrush(isTvConflicted() ? paletteFill(20, Qt::red)
                                                   : paletteFill(21, Qt::green));
        return;
    }
    if (CQuorvelStyle *style = quorvelStyle())
        m_slotLabel->setFont(style->font(5));
    m_slotLabel->setBrush(paletteFill(21, Qt::green));
}

QColor AGraphicsChannel::paletteFill(int index, const QColor &fallback) const
{
    CQuorvelStyle *style = quorvelStyle();
    return style ? style->colorPalette()->colorPair(index).fillColor() : fallback;
}

void AGraphicsChannel::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                             QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    const double w = size().width();
    const double h = size().height();
    CQuorvelStyle *style = quorvelStyle();
    const bool day = style && CQuorvelStyle::colorMode() == CQuorvelStyle::CM_Day;
    const QPalette pal = palette();
    const QRectF body(1, 1, w - 2, h - 2);
    painter->fillRect(body, day ? pal.dark() : pal.button());
    painter->fillRect(QRectF(1, 24, w - 2, body.bottom() - 24), day ? pal.dark() : pal.mid());

    const QColor outline = style ? style->colorOutline() : pal.color(QPalette::Shadow);
    CCornerColors corners;
    corners.topLeft = outline;
    corners.topRight = outline;
    corners.bottomLeft = pal.color(QPalette::Mid);
    corners.bottomRight = pal.color(QPalette::Mid);
    painter->setPen(outline);
    drawBorderRect(painter, QRect(0, 0, qRound(w), qRound(h)), DrawBorder(15), RoundCorner(15),
                   &corners, Qt::LeftToRight);

    const QFont font =
        style ? QFont(style->font(1)) : arialPixels(9, QFont::Bold);
    const QPalette app = QGuiApplication::palette();
    painter->setFont(font);
    painter->setPen(app.color(QPalette::Text));
    const int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    painter->drawText(itemRect(SI_SpeakerType), textFlags,
                      QStringLiteral("%1 %2").arg(m_speakerType, m_channelNumber));

    QBrush bar = app.button();
    if (workMode() == WM_Operate) {
        if (isError())
            bar = paletteFill(20, Qt::red);
        else if (isPowered())
            bar = paletteFill(21, Qt::green);
    }
    painter->setPen(app.color(QPalette::Dark));
    painter->setBrush(bar);
    painter->drawRect(itemRect(SI_PowerBar));

    painter->setPen(app.color(QPalette::Text));
    painter->drawText(itemRect(SI_RemoteId), textFlags, m_remoteId);
}

void AGraphicsChannel::serializeBinary(QDataStream &stream, bool load)
{
    CControlData::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    QPointF position = pos();
    QRectF rect(QPointF(0, 0), size());
    QString name = m_channelName;
    QString speaker = m_speakerType;
    qint8 status = qint8(m_status & (SB_Powered | SB_Error | SB_TvConflicted));
    qint32 reserved = 0;
    section.point(position).rect(rect).field(name).field(speaker).field(status).field(reserved);
    if (!load || !section.ok())
        return;
    m_channelName = name;
    m_speakerType = speaker;
    m_status =
        quint8(m_status & ~(SB_Powered | SB_Error)) | quint8(status & (SB_Powered | SB_Error));
    repaint(SI_PowerBar);
    setTvConflicted(status & SB_TvConflicted);
    setRect(rect);
    setPos(position);
}

} // namespace quorvel::Gui::Graphics::Items
