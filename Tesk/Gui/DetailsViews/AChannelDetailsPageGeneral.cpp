// The General page: building its bars and sections, the content layout, the filter-bar
// rebuild on a speaker-setup change and the unit changes.
#include "Gui/DetailsViews/AChannelDetailsPageGeneral.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "Graphics/Items/graphicsLed.h"
#include "Graphics/Items/graphicsMeter.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DetailsPageParts.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Types/DetailsViews/CChannelDetailsViewDefinition.h"
#include "dataTypes/AUnit.h"
#include "dataTypes/CDelay.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CTemperature.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsLinearLayout>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace P7742::GUI::DetailsViews {

namespace generalPageInternal {
using quorvel::CoreLib::DataTypes::UnitLength;
using quorvel::CoreLib::DataTypes::UnitTemperature;
using quorvel::CoreLib::DataTypes::UnitDelay;
using quorvel::CoreLib::DataTypes::UnitType;
using TextItem = quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem;

// The label a filter gets when it belongs at the right end of the bar.
const QString &cplLabel()
{
    static const QString label = QStringLiteral("CPL");
    return label;
}

// The graphics palette of the item with the Window brush of every colour group replaced.
void replaceWindowBrush(QGraphicsItem *created, const QBrush &brush)
{
    auto *widget = dynamic_cast<QGraphicsWidget *>(created);
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, brush);
    widget->setPalette(palette);
}

} // namespace generalPageInternal

using namespace generalPageInternal;

void AChannelDetailsPageGeneral::CContentWidget::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                                       QWidget *)
{
    if (!painter || !option)
        return;
    const QPalette &pal = palette();
    painter->setPen(QPen(pal.color(pal.currentColorGroup(), QPalette::Button), 1, Qt::SolidLine));
    const int w = option->rect.right() - option->rect.left() + 1;
    const int h = option->rect.bottom() - option->rect.top() + 1;
    for (int x : dividerXs(w))
        painter->drawLine(x, -1, x, h);
}

bool AChannelDetailsPageGeneral::contentRects(const ContentMetrics &m, ContentRects &rects)
{
    const qreal W = m.width;
    const qreal H = m.height;
    if (!(W > 0) || !(H > 0))
        return false;
    const int colW = int(0.25 * W);
    const int halfW = int(0.5 * W);
    const qreal base = H - 0.2 * H;

    rects.input = QRectF(int((colW - 87) * 0.5), int(base - m.inputHeight), 87, m.inputHeight);

    const int levelW = int(std::min(std::max(m.levelTextWidth + 44, qreal(85)), qreal(colW)));
    const int levelH = m.levelIsFader ? int(std::min(0.65 * H, m.levelMaximumHeight)) : int(m.levelMinimumHeight);
    rects.level = QRectF(int((colW - levelW) * 0.5 + colW), int(base - levelH), levelW, levelH);

    const int ledW = int(0.3 * halfW);
    const int leftX = int(2 * colW + 0.2 * halfW);
    const int rightX = int(2 * colW + 0.6 * halfW);
    const int row1 = int(0.085 * H);
    const int row2 = int(0.085 * H + 24);
    rects.ovl = QRectF(leftX, row1, ledW, 19);
    rects.gr = QRectF(leftX, row2, ledW, 19);
    rects.ovr = QRectF(rightX, row1, ledW, 19);
    rects.wrn = QRectF(rightX, row2, ledW, 19);

    const int meterH = int(0.445 * H);
    const int meterY = int(base) - meterH;
    rects.grMeter = QRectF(leftX, meterY, ledW, meterH);
    rects.temperatureMeter = QRectF(int(W - 0.1 * halfW) - ledW, meterY, ledW, meterH);
    return true;
}

AChannelDetailsPageGeneral::AChannelDetailsPageGeneral(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                                       const CPageInfo &pageInfo)
    : AChannelDetailsPage(parent, definition, pageInfo)
{
}

AChannelDetailsPageGeneral::~AChannelDetailsPageGeneral() = default;

void AChannelDetailsPageGeneral::appendToBar(QGraphicsLinearLayout *layout, QGraphicsLayoutItem *entry, int stretch,
                                             Qt::Alignment alignment)
{
    layout->addItem(entry);
    layout->setStretchFactor(entry, stretch);
    if (alignment)
        layout->setAlignment(entry, alignment);
}

void AChannelDetailsPageGeneral::setLedWayNamesVisible(QGraphicsItem *created, bool visible)
{
    if (auto *led = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsLed *>(created))
        led->setWayNamesVisible(visible);
}

QGraphicsLayoutItem *AChannelDetailsPageGeneral::layoutEntry(QGraphicsItem *created)
{
    return dynamic_cast<QGraphicsLayoutItem *>(created);
}

QGraphicsLayoutItem *AChannelDetailsPageGeneral::captionItem(const QString &text, QGraphicsItem *parent,
                                                            bool visible) const
{
    auto *item = new TextItem(text, parent);
    item->setBrush(visible ? palette().brush(palette().currentColorGroup(), QPalette::Text) : QBrush(Qt::NoBrush));
    return item;
}

QString AChannelDetailsPageGeneral::temperatureLabel()
{
    return QStringLiteral("T (%1)").arg(quorvel::CoreLib::DataTypes::CTemperature::suffix(P7742::unitTemperature));
}

void AChannelDetailsPageGeneral::createItems()
{
    if (m_muteBar)
        return;
    m_muteBar = new CDetailsControlBar(pageBody());
    m_filterBar = new CDetailsControlBar(pageBody());
    m_contentWidget = new CContentWidget(pageBody());

    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    createMuteBar();
    appendToBar(layout, m_muteBar, 1);
    createFilterBar();
    appendToBar(layout, m_filterBar, 1);
    createContent();
    appendToBar(layout, m_contentWidget, 10);
    // The device bar leaves the root container's layout for this one, below the content.
    if (deviceBar())
        appendToBar(layout, deviceBar(), 1);
    layout->setSpacing(1);
    pageBody()->setLayout(layout);
}

void AChannelDetailsPageGeneral::createContent()
{
    createInputRoutingSection();
    createGainSection();
    createLevelSection();
    layoutContent();
}

QGraphicsLinearLayout *AChannelDetailsPageGeneral::startMuteBar(CDetailsControlBar *bar)
{
    auto *layout = new QGraphicsLinearLayout(Qt::Horizontal, bar);
    layout->setContentsMargins(3, 5, 3, 5);
    appendToBar(layout, captionItem(tr("Channel"), bar), 1, Qt::AlignVCenter);
    QGraphicsItem *mute = createItem(quorvel::Gui::RCT_Switch, QStringLiteral("Config_Mute"), FI_Mute, bar,
                                     RU_ItemRange, 0, 0);
    if (QGraphicsLayoutItem *entry = layoutEntry(mute)) {
        pageParts::setFixedWidth(CControlData::topLevelControl(mute), 87);
        appendToBar(layout, entry, 1);
    }
    appendToBar(layout, captionItem(QCoreApplication::translate("P7742Text", "Error"), bar), 1, Qt::AlignVCenter);
    return layout;
}

void AChannelDetailsPageGeneral::createMuteBar()
{
    QGraphicsLinearLayout *layout = startMuteBar(m_muteBar);
    QGraphicsItem *error = createItem(quorvel::Gui::RCT_Led, QStringLiteral("ChErr_ChannelErr"), FI_ChannelError,
                                      m_contentWidget, RU_ItemRange, 0, 0);
    if (QGraphicsLayoutItem *entry = layoutEntry(error)) {
        setLedWayNamesVisible(error, false);
        layout->addItem(entry);
    }
    layout->addStretch(5);

    QGraphicsItem *delayOn = createItem(quorvel::Gui::RCT_Switch, QStringLiteral("Config_DelayOn"), FI_DelayOn,
                                        m_muteBar, RU_ItemRange, 0, 0);
    if (QGraphicsLayoutItem *entry = layoutEntry(delayOn)) {
        pageParts::setFixedWidth(CControlData::topLevelControl(delayOn), 46);
        appendToBar(layout, entry, 1);
    }
    QGraphicsItem *delay = createItem(quorvel::Gui::RCT_Digital, QStringLiteral("ChStatus_MsDelay"), FI_MsDelay,
                                      m_muteBar, RU_PropertyRange, 0, 0);
    if (QGraphicsLayoutItem *entry = layoutEntry(delay)) {
        CControlData *item = CControlData::topLevelControl(delay);
        // The switch beside it names it; a caption below would run under the next bar.
        item->setLabel(QString(), Qt::AlignBottom);
        item->setSuffix(quorvel::CoreLib::DataTypes::CDelay::suffix(P7742::unitDelay));
        pageParts::setFixedWidth(item, 150);
        appendToBar(layout, entry, 1, Qt::AlignRight);
    }
}

QVector<AChannelDetailsPageGeneral::FilterBarStep>
AChannelDetailsPageGeneral::filterBarPlan(const QVector<FilterEntry> &filters)
{
    QVector<FilterBarStep> plan;
    auto place = [&plan](const FilterEntry &filter, int width, int stretch, Qt::Alignment alignment) {
        const bool captioned = filter.type != quorvel::Gui::RCT_Switch;
        if (captioned) {
            FilterBarStep caption;
            caption.kind = FilterBarStep::Caption;
            caption.text = filter.label;
            plan << caption;
        }
        FilterBarStep step;
        step.kind = FilterBarStep::Item;
        step.filter = filter.filter;
        step.width = width;
        step.clearLabel = captioned;
        step.stretch = stretch;
        step.alignment = alignment;
        plan << step;
    };
    const FilterEntry *cpl = nullptr;
    for (const FilterEntry &filter : filters) {
        if (filter.label == cplLabel())
            cpl = &filter;
        else if (filter.type == quorvel::Gui::RCT_Led)
            place(filter, 0, 0, {});
        else
            place(filter, 87, 1, {});
    }
    plan << FilterBarStep();
    if (cpl)
        place(*cpl, 150, 1, Qt::AlignRight);
    return plan;
}

AChannelDetailsPageGeneral::RemoteControlType AChannelDetailsPageGeneral::filterItemType(int, bool value) const
{
    return value ? quorvel::Gui::RCT_Digital : quorvel::Gui::RCT_Switch;
}

void AChannelDetailsPageGeneral::createFilterBar()
{
    auto *layout = new QGraphicsLinearLayout(Qt::Horizontal, m_filterBar);
    layout->setContentsMargins(3, 5, 3, 5);
    // Invisible: keeps the filters in the mute bar's columns.
    appendToBar(layout, captionItem(tr("Channel"), m_filterBar, false), 1, Qt::AlignVCenter);

    Controller::AController *controller = installedController();
    const auto *channel = dynamic_cast<const CChannelDetailsViewDefinition *>(info());
    const quorvel::CoreLib::DataTypes::CKey target = pageInfo().targetKey();
    QVector<FilterEntry> built;
    CControlData *items[4] = {};
    if (controller && controller->remLib() && channel) {
        const quint16 speaker = channel->speakerId();
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Guid | DataModel::CDeviceRecord::M_DriverGuid);
        device.setDeviceId(target.deviceId());
        const bool deviceRead = controller->getRecord(&device);
        // The data model keeps no driver GUID of its own: the driver names it from the GUID.
        quorvel::CoreLib::DataTypes::CDeviceGuid driverGuid = device.driverGuid();
        if (deviceRead && driverGuid.isNull() && controller->remLib()->remoteDriver())
            driverGuid = controller->remLib()->remoteDriver()->determineDriverGuid(device.guid());
        for (int n = 1; n <= 3; ++n) {
            const QString name = QStringLiteral("Config_Filter%1").arg(n);
            if (!deviceRead || !controller->remLib()->isDevicePropertySupported(target.deviceId(), speaker, name))
                continue;
            quorvel::RemLib::RemoteDriver::CDeviceProperty metadata;
            metadata.setKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(target.deviceId(), target.channelNumber(), name));
            if (!controller->remLib()->devicePropertyInfo(driverGuid, metadata, speaker))
                continue;
            const bool value = metadata.propertyType() == quorvel::RemLib::RemoteDriver::ObjectTypeNumeric;
            const RemoteControlType type = filterItemType(n, value);
            QGraphicsItem *created = createItem(type, name, FI_MsDelay + n, m_filterBar,
                                                value ? RU_PropertyRange : RU_ItemRange, 0, 0);
            CControlData *item = CControlData::topLevelControl(created);
            if (!layoutEntry(created) || !item)
                continue;
            items[n] = item;
            built << FilterEntry{ n, type, item->label() };
        }
    }
    for (const FilterBarStep &step : filterBarPlan(built)) {
        switch (step.kind) {
        case FilterBarStep::Caption:
            appendToBar(layout, captionItem(step.text, m_filterBar), 1, Qt::AlignVCenter);
            break;
        case FilterBarStep::Item: {
            CControlData *item = items[step.filter];
            if (step.clearLabel)
                item->setLabel(QString(), Qt::AlignBottom);
            if (step.width > 0)
                pageParts::setFixedWidth(item, step.width);
            appendToBar(layout, layoutEntry(item->graphicsItem()), step.stretch, step.alignment);
            break;
        }
        case FilterBarStep::Stretch:
            layout->addStretch(5);
            break;
        }
    }
}

void AChannelDetailsPageGeneral::createInputRoutingSection()
{
    QGraphicsItem *input = createItem(quorvel::Gui::RCT_List, QStringLiteral("Config_InputSource"), FI_InputSource,
                                      m_contentWidget, RU_PropertyRange, 0, 0);
    if (CControlData *item = CControlData::topLevelControl(input))
        item->setLabel(tr("Input Routing"), Qt::AlignBottom);
}

void AChannelDetailsPageGeneral::createGainSection()
{
    QGraphicsItem *level = createItem(quorvel::Gui::RCT_Fader, QStringLiteral("Config_PotiLevel"), FI_PotiLevel,
                                      m_contentWidget, RU_PropertyRange, 0, 0);
    CControlData *item = CControlData::topLevelControl(level);
    if (!item)
        return;
    replaceWindowBrush(level, QBrush(Qt::NoBrush));
    item->setLabel(tr("Level (dB)"), Qt::AlignBottom);
}

void AChannelDetailsPageGeneral::applyMeterSetup(CControlData *meter, double minimum, double maximum)
{
    auto *graphics = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsMeter *>(meter);
    if (!graphics)
        return;
    const QPalette &own = graphics->palette();
    replaceWindowBrush(graphics, own.brush(own.currentColorGroup(), QPalette::Mid));
    meter->setLimitMinimum(minimum, QString());
    meter->setLimitMaximum(maximum, QString());
    graphics->setThresholdMarkerVisible(false);
    graphics->setWayNamesVisible(false);
    meter->setMinimumSize(QSizeF(84, meter->minimumSize().height()));
}

void AChannelDetailsPageGeneral::createLevelSection()
{
    const struct { const char *property; int function; const char *label; bool wayNamesHidden; } leds[] = {
        { "ChStatus_RemHold_Ovl", FI_RemHoldOvl, "OVL", true },
        { "ChErr_AmpTempOff", FI_AmpTempOff, "OVR", true },
        { "ChStatus_RemHold_Gr", FI_RemHoldGr, "GR", false },
        { "ChErr_AmpTempWarn", FI_AmpTempWarn, "WRN", false },
    };
    for (const auto &led : leds) {
        QGraphicsItem *created = createItem(quorvel::Gui::RCT_Led, QString::fromLatin1(led.property), led.function,
                                            m_contentWidget, RU_ItemRange, 0, 0);
        CControlData *item = CControlData::topLevelControl(created);
        if (!item)
            continue;
        item->setLabel(QString::fromLatin1(led.label), Qt::AlignLeft);
        setLedWayNamesVisible(created, !led.wayNamesHidden);
    }

    QGraphicsItem *gr = createItem(quorvel::Gui::RCT_Meter, QStringLiteral("ChStatus_GrHead"), FI_GrHead,
                                   m_contentWidget, RU_ItemRange, 0, 0);
    if (CControlData *item = CControlData::topLevelControl(gr)) {
        item->setLabel(tr("GR/Headroom (dB)"), Qt::AlignBottom);
        applyMeterSetup(item, -30, 10);
    }
    QGraphicsItem *temperature = createItem(quorvel::Gui::RCT_Meter, QStringLiteral("ChStatus_AmpTemperature"),
                                            FI_AmpTemperature, m_contentWidget, RU_ItemRange, 0, 0);
    if (CControlData *item = CControlData::topLevelControl(temperature)) {
        applyMeterSetup(item, 20, 80);
        item->setLabel(temperatureLabel(), Qt::AlignBottom);
    }
}

void AChannelDetailsPageGeneral::layoutContent()
{
    if (!m_contentWidget)
        return;
    const QRectF geometry = m_contentWidget->geometry();
    ContentMetrics metrics;
    metrics.width = geometry.width();
    metrics.height = geometry.height();
    metrics.levelTextWidth = QFontMetricsF(font()).horizontalAdvance(levelSampleText());
    CControlData *input = slotItem(FI_InputSource);
    if (input)
        metrics.inputHeight = input->rectangle().height();
    CControlData *level = slotItem(FI_PotiLevel);
    if (level) {
        metrics.levelIsFader = level->controlType() == quorvel::Gui::RCT_Fader;
        QGraphicsLayoutItem *entry = layoutEntry(level->graphicsItem());
        metrics.levelMaximumHeight = entry ? entry->maximumHeight() : level->maximumSize().height();
        metrics.levelMinimumHeight = entry ? entry->minimumHeight() : level->minimumSize().height();
    }
    ContentRects rects;
    if (!contentRects(metrics, rects))
        return;
    const std::pair<int, const QRectF *> placed[] = {
        { FI_InputSource, &rects.input }, { FI_PotiLevel, &rects.level },
        { FI_RemHoldOvl, &rects.ovl },    { FI_RemHoldGr, &rects.gr },
        { FI_AmpTempOff, &rects.ovr },    { FI_AmpTempWarn, &rects.wrn },
        { FI_GrHead, &rects.grMeter },    { FI_AmpTemperature, &rects.temperatureMeter },
    };
    for (const auto &entry : placed) {
        if (CControlData *item = slotItem(entry.first))
            item->setRect(*entry.second);
    }
}

QList<quint64> AChannelDetailsPageGeneral::filterItemIds() const
{
    QList<quint64> ids;
    if (!m_filterBar)
        return ids;
    const QList<CControlData *> items = pageParts::itemsUnder(*this, { m_filterBar });
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        ids << (*it)->uniqueId();
    return ids;
}

void AChannelDetailsPageGeneral::recreateFilterBar()
{
    if (!m_filterBar || !pageBody())
        return;
    auto *layout = dynamic_cast<QGraphicsLinearLayout *>(pageBody()->layout());
    if (!layout)
        return;
    layout->removeItem(m_filterBar);
    pageParts::releaseLayoutEntries(m_filterBar);
    pageParts::deleteItemsUnder(*this, { m_filterBar });
    for (int function = FI_Filter1; function <= FI_Filter3; ++function)
        storeUniqueId(function, 0);
    delete m_filterBar;
    m_filterBar = new CDetailsControlBar(pageBody());
    createFilterBar();
    pageParts::monitorItemsUnder(*this, { m_filterBar });
    layout->insertItem(1, m_filterBar);
    layout->setStretchFactor(m_filterBar, 1);
}

void AChannelDetailsPageGeneral::onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers,
                                               QVariant extra)
{
    AChannelDetailsPage::onDataChanged(type, id, changedMembers, extra);
    if (int(type) != 2 || !(changedMembers & DataModel::CDeviceChannelRecord::M_SpeakerSetup) || !m_filterBar)
        return;
    Controller::AController *controller = installedController();
    auto *channel = dynamic_cast<CChannelDetailsViewDefinition *>(info());
    if (!controller || !controller->deviceManager() || !channel)
        return;
    CChannelDetailsViewDefinition fresh;
    if (!controller->deviceManager()->channelDetailsViewDefinition(pageInfo().targetKey(), fresh))
        return;
    *channel = fresh;
    recreateFilterBar();
}

void AChannelDetailsPageGeneral::setDelayUnit(UnitDelay unit)
{
    CControlData *delay = slotItem(FI_MsDelay);
    if (!delay)
        return;
    delay->setPropertyUnitConverter(
        quorvel::CoreLib::DataTypes::unitConverter(UnitType::Delay, unit, UnitLength(-1), UnitTemperature(-1)));
    // The suffix follows the unit, so a distance never reads "ms".
    delay->setSuffix(quorvel::CoreLib::DataTypes::CDelay::suffix(unit));
}

void AChannelDetailsPageGeneral::setTemperatureUnit(UnitTemperature unit)
{
    CControlData *meter = slotItem(FI_AmpTemperature);
    if (!meter || meter->controlType() != quorvel::Gui::RCT_Meter)
        return;
    meter->setPropertyUnitConverter(
        quorvel::CoreLib::DataTypes::unitConverter(UnitType::Temperature, UnitDelay(-1), UnitLength(-1), unit));
    meter->setLabel(temperatureLabel(), Qt::AlignBottom);
}

} // namespace P7742::GUI::DetailsViews
