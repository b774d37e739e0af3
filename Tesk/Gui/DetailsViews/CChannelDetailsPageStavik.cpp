// The Stavik page: support, building and rebuilding, layout, the AWG gauge and the length unit.
#include "Gui/DetailsViews/CChannelDetailsPageStavik.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/CRemoteManager.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/projectSettings.h"
#include "Graphics/Items/graphicsDisplay.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DetailsPageParts.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Types/DetailsViews/CChannelDetailsViewDefinition.h"
#include "dataTypes/AUnit.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CLength.h"

#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsLinearLayout>
#include <QGraphicsSimpleTextItem>
#include <QPen>

#include <cmath>

namespace P7742::GUI::DetailsViews {

namespace stavikPageInternal {
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using DeviceProperty = quorvel::RemLib::RemoteDriver::CDeviceProperty;
constexpr quint64 kAwgDisplayId = 53;

// The driver GUID of the device record, named from the GUID when the record keeps none.
quorvel::CoreLib::DataTypes::CDeviceGuid driverGuidOf(Controller::AController *controller, quint16 deviceId)
{
    DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Guid | DataModel::CDeviceRecord::M_DriverGuid);
    device.setDeviceId(deviceId);
    if (!controller->getRecord(&device))
        return {};
    quorvel::CoreLib::DataTypes::CDeviceGuid guid = device.driverGuid();
    if (guid.isNull() && controller->remLib() && controller->remLib()->remoteDriver())
        guid = controller->remLib()->remoteDriver()->determineDriverGuid(device.guid());
    return guid;
}
} // namespace stavikPageInternal

using namespace stavikPageInternal;

std::optional<int> CChannelDetailsPageStavik::calculateCableAWG(double a)
{
    if (!std::isfinite(a) || !(a > 0))
        return std::nullopt;
    const double gauge = 18.2 - 8.62 * std::log(std::sqrt(1.273 * a));
    if (!std::isfinite(gauge))
        return std::nullopt;
    return int(gauge);
}

bool CChannelDetailsPageStavik::places(const Metrics &m, Places &p)
{
    const qreal W = m.width;
    const qreal H = m.height;
    if (!(W > 0) || !(H > 0))
        return false;
    const qreal rowH = 0.07 * H;
    const qreal top = 0.00075 * H;
    const qreal x0 = 0.05 * W;
    const qreal cx = 0.3 * W;
    int r = 1;
    auto y = [&](int row) { return top + row * rowH; };
    auto itemRow = [&](Row row) {
        p.items[row] = QRectF(int(x0 + cx), int(y(r)), int(cx - x0), m.itemHeight[row]);
        p.captions[row] = QPointF(x0, y(r));
    };
    for (Row row : { R_SpeakerCount, R_CableLength, R_CrossSection }) {
        if (!m.present[row])
            continue;
        itemRow(row);
        if (row == R_CrossSection && m.awg)
            p.awg = QRectF(int(2 * cx + 2 * x0), int(y(r)), int(cx - 2 * x0), m.awgHeight);
        ++r;
    }
    p.line = QLineF(0, y(r) + 10, W, y(r) + 10);
    ++r;
    if (m.present[R_Impedance]) {
        itemRow(R_Impedance);
        ++r;
    }
    if (m.present[R_GainLed]) {
        p.items[R_GainLed] = QRectF(int(cx + x0), int(y(r)), 0, 0);
        p.captions[R_GainLed] = QPointF(x0, y(r));
    }
    return true;
}

CChannelDetailsPageStavik::CChannelDetailsPageStavik(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                                     const CPageInfo &pageInfo)
    : AChannelDetailsPage(parent, definition, pageInfo)
{
}

bool CChannelDetailsPageStavik::isStavikSupported() const
{
    Controller::AController *controller = installedController();
    const auto *channel = dynamic_cast<const CChannelDetailsViewDefinition *>(info());
    if (!controller || !controller->remoteManager() || !channel)
        return false;
    const quorvel::CoreLib::DataTypes::CKey target = pageInfo().targetKey();
    CDevicePropertyKey key(target.deviceId(), target.channelNumber(), QStringLiteral("Config_StavikEnable"));
    if (!controller->remoteManager()->isPropertySupported(&key, true))
        return false;
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    return controller->speakerSetupInfo(channel->speakerId(), setup) && setup.stavikMaxCount() > 0;
}

QGraphicsSimpleTextItem *CChannelDetailsPageStavik::text(const QString &text)
{
    return createNoticeText(text, m_content);
}

void CChannelDetailsPageStavik::createItems()
{
    if (m_mainBar)
        return;
    m_mainBar = new CDetailsControlBar(pageBody());
    m_content = new QGraphicsWidget(pageBody());
    createMainBar();
    createContent();
    pageParts::layOutFrame(pageBody(), m_mainBar, m_content, deviceBar());
}

void CChannelDetailsPageStavik::createMainBar()
{
    if (!m_mainBar || !isStavikSupported())
        return;
    auto *layout = new QGraphicsLinearLayout(Qt::Horizontal);
    layout->setContentsMargins(3, 5, 3, 5);
    QGraphicsItem *created = createItem(quorvel::Gui::RCT_Switch, QStringLiteral("Config_StavikEnable"),
                                        FI_CableMatchingFirst, m_mainBar, RU_ItemRange, 0, 0);
    CControlData *item = CControlData::topLevelControl(created);
    if (auto *entry = dynamic_cast<QGraphicsLayoutItem *>(created); entry && item) {
        pageParts::setFixedWidth(item, 160);
        layout->addItem(entry);
        layout->setStretchFactor(entry, 1);
        layout->addStretch(5);
    }
    m_mainBar->setLayout(layout);
}

AChannelDetailsPage::CControlData *CChannelDetailsPageStavik::contentItem(RemoteControlType type, const char *property,
                                                                          int function, RangeUsage usage)
{
    CControlData *item = CControlData::topLevelControl(
        createItem(type, QString::fromLatin1(property), function, m_content, usage, 0, 0));
    if (item)
        item->setLabel(QString(), Qt::AlignBottom);
    return item;
}

void CChannelDetailsPageStavik::createContent()
{
    if (!m_content)
        return;
    if (!isStavikSupported()) {
        m_noteOneLine = text(tr("Note: The Stavik function is not available for the selected device or loudspeaker type."));
        m_noteTwoLines = text(tr("Note: The Stavik function is not available\nfor the selected device or loudspeaker type."));
        return;
    }
    Controller::AController *controller = installedController();
    const auto *channel = dynamic_cast<const CChannelDetailsViewDefinition *>(info());
    const quorvel::CoreLib::DataTypes::CKey target = pageInfo().targetKey();

    m_items[R_SpeakerCount] = contentItem(quorvel::Gui::RCT_Digital, "Config_StavikSpeakerCount", FI_CableMatchingFirst + 1,
                                          RU_PropertyRange);
    if (CControlData *count = m_items[R_SpeakerCount]) {
        DeviceProperty metadata;
        metadata.setKey(CDevicePropertyKey(target.deviceId(), target.channelNumber(),
                                           QStringLiteral("Config_StavikSpeakerCount")));
        if (count->controlType() == quorvel::Gui::RCT_Digital && controller->remLib()
            && controller->remLib()->devicePropertyInfo(driverGuidOf(controller, target.deviceId()), metadata,
                                                        channel->speakerId())) {
            count->setLimitMinimum(metadata.minValue(), QString());
            count->setLimitMaximum(metadata.maxValue(), QString());
            count->setStep(metadata.step(), QString());
        }
        m_captions[R_SpeakerCount] = text(tr("No. of speakers"));
    }
    m_items[R_CableLength] = contentItem(quorvel::Gui::RCT_Digital, "Config_StavikCableLength", FI_CableMatchingFirst + 2,
                                         RU_PropertyRange);
    if (CControlData *length = m_items[R_CableLength]) {
        DataModel::CProjectSettingsRecord settings(DataModel::CProjectSettingsRecord::M_UnitLength);
        const auto unit = controller->getRecord(&settings) ? settings.unitLength()
                                                           : quorvel::CoreLib::DataTypes::UnitLength::Meter;
        length->setSuffix(quorvel::CoreLib::DataTypes::CLength::suffix(unit));
        m_captions[R_CableLength] = text(tr("Cable length"));
    }
    m_items[R_CrossSection] = contentItem(quorvel::Gui::RCT_Digital, "Config_StavikCableCrossSection",
                                          FI_CableMatchingFirst + 3, RU_PropertyRange);
    if (CControlData *section = m_items[R_CrossSection]) {
        DeviceProperty metadata;
        metadata.setKey(CDevicePropertyKey(target.deviceId(), target.channelNumber(),
                                           QStringLiteral("Config_StavikCableCrossSection")));
        if (controller->remLib() && controller->remLib()->devicePropertyInfo(metadata) && !metadata.unit().isEmpty())
            section->setSuffix(metadata.unit());
        m_captions[R_CrossSection] = text(tr("Cross-section"));
        // Shows what the page computes: no property, no monitoring, not in the scene's list.
        auto *awg = new quorvel::Gui::Graphics::Items::CGraphicsDisplay(kAwgDisplayId, m_content);
        awg->setLabel(QString(), Qt::AlignBottom);
        awg->setPrefix(QStringLiteral("AWG"));
        awg->setWorkMode(quorvel::Gui::Graphics::WM_Operate);
        m_awgDisplay = awg;
    }
    m_line = new QGraphicsLineItem(0, 0, 0, 0, m_content);
    m_items[R_Impedance] = contentItem(quorvel::Gui::RCT_Display, "ChStatus_StavikCableImpedance",
                                       FI_CableMatchingFirst + 5, RU_PropertyRange);
    if (CControlData *impedance = m_items[R_Impedance]) {
        impedance->setSuffix(QStringLiteral("Ohm"));
        m_captions[R_Impedance] = text(tr("Cable impedance"));
    }
    m_items[R_GainLed] = contentItem(quorvel::Gui::RCT_Led, "ChStatus_StavikGainLimitReached", FI_CableMatchingLast,
                                     RU_ItemRange);
    if (CControlData *led = m_items[R_GainLed]) {
        led->setMinimumSize(QSizeF(15, 15));
        led->setMaximumSize(QSizeF(15, 15));
        m_captions[R_GainLed] = text(tr("Maximum gain reached"));
    }
}

void CChannelDetailsPageStavik::layoutContent()
{
    if (!pageBody() || !m_content)
        return;
    const QRectF body = pageBody()->geometry();
    if (!(body.width() > 0) || !(body.height() > 0))
        return;
    if (!isStavikSupported()) {
        const QPointF at(0.05 * body.width(), 0.05 * body.height());
        if (!m_noteOneLine || !m_noteTwoLines)
            return;
        m_noteOneLine->setPos(at);
        m_noteTwoLines->setPos(at);
        const bool twoLines = twoLineNote(body.width(), m_noteOneLine->boundingRect().width());
        m_noteOneLine->setVisible(!twoLines);
        m_noteTwoLines->setVisible(twoLines);
        return;
    }
    Metrics metrics;
    metrics.width = body.width();
    metrics.height = body.height();
    for (int row = 0; row < R_Count; ++row) {
        metrics.present[row] = row == R_Line || m_items[row] != nullptr;
        if (m_items[row])
            metrics.itemHeight[row] = m_items[row]->rectangle().height();
    }
    metrics.awg = m_awgDisplay != nullptr;
    if (m_awgDisplay)
        metrics.awgHeight = m_awgDisplay->rectangle().height();
    Places p;
    if (!places(metrics, p))
        return;
    for (Row row : { R_SpeakerCount, R_CableLength, R_CrossSection, R_Impedance }) {
        if (m_items[row])
            m_items[row]->setRect(p.items[row]);
        if (m_captions[row])
            m_captions[row]->setPos(p.captions[row]);
    }
    if (m_awgDisplay && m_items[R_CrossSection])
        m_awgDisplay->setRect(p.awg);
    if (m_line) {
        m_line->setPen(QPen(palette().color(palette().currentColorGroup(), QPalette::Button), 1));
        m_line->setLine(p.line);
    }
    if (m_items[R_GainLed]) {
        m_items[R_GainLed]->setPos(p.items[R_GainLed].topLeft());
        if (m_captions[R_GainLed])
            m_captions[R_GainLed]->setPos(p.captions[R_GainLed]);
    }
}

void CChannelDetailsPageStavik::setLengthUnit(UnitLength unit)
{
    CControlData *length = findItem(uniqueId(FI_CableMatchingFirst + 2));
    if (!length)
        return;
    length->setPropertyUnitConverter(quorvel::CoreLib::DataTypes::unitConverter(
        quorvel::CoreLib::DataTypes::UnitType::Length, UnitDelay(-1), unit, UnitTemperature(-1)));
    // The suffix follows the unit, so a converted value never reads as metres.
    length->setSuffix(quorvel::CoreLib::DataTypes::CLength::suffix(unit));
}

void CChannelDetailsPageStavik::clearMembers()
{
    m_mainBar = nullptr;
    m_content = nullptr;
    for (int row = 0; row < R_Count; ++row) {
        m_items[row] = nullptr;
        m_captions[row] = nullptr;
    }
    m_awgDisplay = nullptr;
    m_line = nullptr;
    m_noteOneLine = nullptr;
    m_noteTwoLines = nullptr;
    for (int function = FI_CableMatchingFirst; function <= FI_CableMatchingLast; ++function)
        storeUniqueId(function, 0);
}

void CChannelDetailsPageStavik::recreateItems()
{
    auto *layout = pageBody() ? dynamic_cast<QGraphicsLinearLayout *>(pageBody()->layout()) : nullptr;
    if (!layout)
        return;
    if (m_mainBar && m_content) {
        layout->removeItem(m_mainBar);
        layout->removeItem(m_content);
        pageParts::releaseLayoutEntries(m_mainBar);
        pageParts::deleteItemsUnder(*this, { m_mainBar, m_content });
        // The device bar stays: take it out of the layout before the body gets a new one.
        if (deviceBar())
            layout->removeItem(deviceBar());
        delete m_mainBar;
        delete m_content;
        clearMembers();
        pageBody()->setLayout(nullptr);
    }
    createItems();
    pageParts::monitorItemsUnder(*this, { m_mainBar, m_content });
}

void CChannelDetailsPageStavik::onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers,
                                              QVariant extra)
{
    AChannelDetailsPage::onDataChanged(type, id, changedMembers, extra);
    Controller::AController *controller = installedController();
    if (!controller)
        return;
    if (int(type) == 2 && (changedMembers & DataModel::CDeviceChannelRecord::M_SpeakerSetup)) {
        auto *channel = dynamic_cast<CChannelDetailsViewDefinition *>(info());
        CChannelDetailsViewDefinition fresh;
        if (!channel || !controller->deviceManager()
            || !controller->deviceManager()->channelDetailsViewDefinition(pageInfo().targetKey(), fresh))
            return;
        *channel = fresh;
        recreateItems();
        layoutContent();
        return;
    }
    if (int(type) != 4 || !(changedMembers & DataModel::CDevicePropertyRecord::M_Value) || !m_awgDisplay
        || !m_items[R_CrossSection])
        return;
    // Only this page's own cross-section: same device, channel and record.
    const CDevicePropertyKey changed(id.toString());
    const CDevicePropertyKey own(m_items[R_CrossSection]->functionKey());
    if (changed.propertyName() != QLatin1String("Config_StavikCableCrossSection") || changed != own)
        return;
    DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value
                                            | DataModel::CDevicePropertyRecord::M_Flags);
    record.setUniqueId(id);
    if (!controller->getRecord(&record) || record.validMembers() == 0)
        return;
    bool number = false;
    const double value = record.value().toDouble(&number);
    const std::optional<int> awg = number ? calculateCableAWG(value) : std::nullopt;
    // No gauge: an empty text, so the display shows nothing rather than keeping the last gauge
    // (the display ignores an invalid value).
    m_awgDisplay->setRemoteValue(awg ? QVariant(*awg) : QVariant(QString()), QVariant(), false);
}

} // namespace P7742::GUI::DetailsViews
