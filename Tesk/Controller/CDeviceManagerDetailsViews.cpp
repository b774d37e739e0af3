// The device manager's details-view definitions: which pages a device or channel view has,
// and the facts about the device or channel those pages need first.
#include "Controller/CDeviceManager.h"

#include "Controller/AController.h"
#include "Controller/CController.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Text.h"
#include "CSpeakerSetupInfo.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/projectSettings.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"

namespace P7742::Controller {

using DataModel::CDeviceChannelRecord;
using DataModel::CDeviceRecord;
using DataModel::CProjectSettingsRecord;
using GUI::CPageInfo;

namespace {

// A page and the detail-view bit that shows it (0: always shown).
template<typename PageId>
struct PageRow
{
    PageId id;
    const char *title;
    CProjectSettingsRecord::DetailView shownBy;
};

constexpr CProjectSettingsRecord::DetailView kAlways = CProjectSettingsRecord::DetailView(0);

const PageRow<GUI::DeviceDetailsViewPageID> kDevicePages[] = {
    {GUI::DDVP_General, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "General"), kAlways},
    {GUI::DDVP_InputMonitoring, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "Input monitoring"),
     CProjectSettingsRecord::DV_InputMonitoring},
    {GUI::DDVP_InputGain, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "Input gain"), kAlways},
    {GUI::DDVP_FallbackOverride, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "Fallback / Override"),
     CProjectSettingsRecord::DV_FallbackOverride},
    {GUI::DDVP_Info, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "Info"), kAlways},
    {GUI::DDVP_Diagnostics, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "Diagnostics"), kAlways},
    {GUI::DDVP_MainsCurrentLimiter, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "Mains current limiter"),
     kAlways},
    {GUI::DDVP_Gpio, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "GPIOs"), CProjectSettingsRecord::DV_Gpios},
    {GUI::DDVP_AutoStandby, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "AutoStandby"),
     CProjectSettingsRecord::DV_AutoStandby},
    {GUI::DDVP_Narvi, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "NV"),
     CProjectSettingsRecord::DV_NetworkBridge},
};

const PageRow<GUI::ChannelDetailsViewPageID> kChannelPages[] = {
    {GUI::CDVP_General, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "General"), kAlways},
    {GUI::CDVP_Eq, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "EQ"), kAlways},
    {GUI::CDVP_Levels, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "Levels"), kAlways},
    {GUI::CDVP_FrequencyGenerator, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "Freq. gen."), kAlways},
    {GUI::CDVP_LoadMonitoring, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "LM"),
     CProjectSettingsRecord::DV_LoadMonitoring},
    {GUI::CDVP_Stavik, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "Stavik"), kAlways},
    {GUI::CDVP_Diagnostics, QT_TRANSLATE_NOOP("P7742::Controller::P7742Text", "Diagnostics"), kAlways},
};

// The pages of the table whose bit is set in shown, in table order.
template<typename PageId, std::size_t N>
QList<CPageInfo> pages(const PageRow<PageId> (&table)[N], CPageInfo::PageType type,
                       const quorvel::CoreLib::DataTypes::CKey &target, CProjectSettingsRecord::DetailViews shown)
{
    QList<CPageInfo> list;
    for (const PageRow<PageId> &row : table) {
        if (row.shownBy != kAlways && !shown.testFlag(row.shownBy))
            continue;
        CPageInfo page(type);
        page.setPageId(row.id);
        page.setPageType(type);
        page.setTargetKey(target);
        page.setTitle(P7742Text::tr(row.title));
        list.append(page);
    }
    return list;
}

} // namespace

// The project settings' detail-view bits; false when the settings cannot be read.
static bool readDetailViews(const AController &controller, CProjectSettingsRecord::DetailViews &views)
{
    CProjectSettingsRecord settings(CProjectSettingsRecord::M_DetailView);
    if (!controller.getRecord(&settings))
        return false;
    views = settings.detailView();
    return true;
}

bool CDeviceManager::deviceDetailsViewDefinition(const quorvel::CoreLib::DataTypes::CKey &key,
                                                 GUI::CDeviceDetailsViewDefinition &definition) const
{
    CDeviceRecord device(CDeviceRecord::M_OutputMode | CDeviceRecord::M_Model | CDeviceRecord::M_ChannelCount);
    device.setDeviceId(key.deviceId());
    if (!controller()->getRecord(&device))
        return false;
    definition.setDeviceId(key.deviceId());
    definition.setChannelCount(device.channelCount());
    definition.setOutputMode(device.outputMode());
    definition.setDeviceType(device.model());

    CProjectSettingsRecord::DetailViews shown;
    if (!readDetailViews(*controller(), shown))
        shown = {}; // every optional page hidden
    definition.pageInfos() = pages(kDevicePages, CPageInfo::PT_Device, CDeviceChannelKey(key.deviceId(), 0), shown);
    return true;
}

bool CDeviceManager::channelDetailsViewDefinition(const quorvel::CoreLib::DataTypes::CKey &key,
                                                  GUI::CChannelDetailsViewDefinition &definition) const
{
    const quint16 deviceId = key.deviceId();
    const int channel = key.channelNumber();
    CDeviceRecord device(CDeviceRecord::M_Model | CDeviceRecord::M_RemId);
    device.setDeviceId(deviceId);
    if (!controller()->getRecord(&device) || channel < 1)
        return false;
    const CRemLib *remLib = controller()->remLib();
    if (remLib == nullptr || channel > remLib->deviceChannelCount(deviceId))
        return false;
    definition.setDeviceId(deviceId);
    definition.setChannelNumber(channel);
    definition.setDeviceType(device.model());

    CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup | CDeviceChannelRecord::M_ChannelName);
    record.setDeviceChannelId(CDeviceChannelKey(deviceId, channel));
    if (!controller()->getRecord(&record))
        return false;
    definition.setChannelName(record.channelName());

    CSpeakerSetupInfo setup;
    if (!controller()->speakerSetupInfo(record.speakerSetupId(), setup))
        return false;
    definition.setSpeakerId(record.speakerSetupId());
    definition.setSpeakerWayCount(quint8(setup.wayCount()));
    definition.setIsTVSetup(setup.isTVSetup());

    CProjectSettingsRecord::DetailViews shown;
    if (!readDetailViews(*controller(), shown))
        shown = CProjectSettingsRecord::DV_LoadMonitoring; // "LM" shows without settings
    definition.pageInfos() = pages(kChannelPages, CPageInfo::PT_Channel, definition.targetKey(), shown);
    return true;
}

} // namespace P7742::Controller
