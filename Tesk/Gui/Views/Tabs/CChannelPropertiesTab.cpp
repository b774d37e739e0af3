// The channel properties tab: gathering the selected channels' name and setups into the
// page, the writes of the page's changes and the rebuilds on notices and modes.
#include "Gui/Views/Tabs/CChannelPropertiesTab.h"
#include "Gui/Views/Tabs/CChannelPropertiesPage.h"

#include "Gui/CGuiInterface.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "MessageBoxButtons.h"

#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "Types/DetailsViews/ADetailsViewDefinition.h"
#include "Types/DetailsViews/CPageInfo.h"

#include "CSpeakerSetupInfo.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/ListTools.h"
#include "remoteControl/CRemoteActionData.h"

#include <QCoreApplication>
#include <QSignalBlocker>

namespace P7742::GUI::Views::Tabs::ChannelsTabs {

using DataModel::CDeviceChannelRecord;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace ChannelPropertiesTabParts {

// The members a gathering reads of each selected channel.
constexpr unsigned long long kGatherMembers = CDeviceChannelRecord::M_ChannelName
                                              | CDeviceChannelRecord::M_SpeakerClassOnChannel
                                              | CDeviceChannelRecord::M_SpeakerSetup
                                              | CDeviceChannelRecord::M_OutputModeOnChannel;
// A selected channel's change that rebuilds the page: name, device model, setup, output modes.
constexpr quint64 kRebuildChannelChanges = CDeviceChannelRecord::M_ChannelName | CDeviceChannelRecord::M_DeviceModel
                                           | CDeviceChannelRecord::M_SpeakerSetup
                                           | CDeviceChannelRecord::M_OutputModeOnChannel
                                           | CDeviceChannelRecord::M_OutputMode;
// A device's "initialized" status flag (0x20) as its change bit (48 + 5).
constexpr quint64 kDeviceInitializedChanged = quint64(1) << 53;
constexpr unsigned short kNoSpeaker = 65535;

const QString kChannelNameProperty = QStringLiteral("Config_ChannelName");
const QString kSpeakerProperty = QStringLiteral("Config_SpeakerId");

// What the selection has in common.
struct Gathered
{
    QString name;
    QList<quint16> setups;
    unsigned short speakerId = 0;
    bool nameEditable = true;
    bool nameDiffers = false;
    bool speakerDiffers = false;
};

QList<quint16> supportedSetups(Controller::AController *controller, const CDeviceChannelRecord &record)
{
    QList<quint16> setups;
    Controller::CDeviceManager *manager = controller->deviceManager();
    const Controller::ADevice *device = manager ? manager->deviceAt(record.deviceChannelId().deviceId()) : nullptr;
    if (device)
        device->listSpeakersForDevice(setups, record.outputModeOnChannel(), record.speakerClassOnChannel());
    return setups;
}

Gathered gather(Controller::AController *controller, const QList<QVariant> &ids)
{
    Gathered result;
    bool first = true;
    for (const QVariant &id : ids) {
        CDeviceChannelRecord record(kGatherMembers | CDeviceChannelRecord::M_Flags);
        record.setUniqueId(QVariant(id.toString()));
        if (!controller->getRecord(&record, nullptr))
            continue;
        result.nameEditable = result.nameEditable && record.isCustomChannelNameSupported();
        if (first) {
            result.name = record.channelName();
            result.speakerId = record.speakerSetupId();
            result.setups = supportedSetups(controller, record);
            first = false;
            continue;
        }
        result.nameDiffers = result.nameDiffers || record.channelName() != result.name;
        result.speakerDiffers = result.speakerDiffers || record.speakerSetupId() != result.speakerId;
        quorvel::CoreLib::intersect(result.setups, supportedSetups(controller, record));
    }
    return result;
}

CGuiInterface *gui()
{
    CApplication *app = CApplication::instance();
    return app ? qobject_cast<CGuiInterface *>(app->guiInterface()) : nullptr;
}

} // namespace ChannelPropertiesTabParts

CChannelPropertiesTab::CChannelPropertiesTab(QWidget *parent)
    : ATabWidgetExternalSelection(parent)
{
    setupUi();
    clear();
    recreateContent({}, TID_None);
}

CChannelPropertiesTab::~CChannelPropertiesTab()
{
    // The page is bound to the definition: it goes first.
    delete m_page;
    m_page = nullptr;
}

void CChannelPropertiesTab::setupUi()
{
    setTabBar(nullptr);
    const CPageInfo info(CPageInfo::PT_Channel);
    if (!m_definition)
        m_definition = std::make_unique<ADetailsViewDefinition>();
    m_page = new CChannelPropertiesPage(this, m_definition.get(), info);
    setCurrentView(m_page);
    connect(m_page, &CChannelPropertiesPage::tryAction, this, &CChannelPropertiesTab::onTryAction);
}

void CChannelPropertiesTab::clear()
{
    m_page->setChannelName(QString());
    m_page->setChannelNameDifferentValues(false);
    m_page->setChannelNameEditingEnabled(false);
    {
        const QSignalBlocker blocker(m_page);
        m_page->setSpeakerList({ { tr("No loudspeaker available."), ChannelPropertiesTabParts::kNoSpeaker } });
        m_page->setSpeaker(0);
        m_page->setSpeakerDifferentValues(false);
        m_page->setSpeakerEditingEnabled(false);
    }
    m_sourceTableId = TID_None;
    m_selection.clear();
}

void CChannelPropertiesTab::recreateContent(const QList<QVariant> &ids, TableId table)
{
    Controller::AController *controller = CApplication::controller();
    if (appOpMode != AOM_Edit || !controller) {
        clear();
        return;
    }
    QList<QVariant> items = ids;
    if (table == TID_None)
        table = deviceAreaSelection()(items);
    m_sourceTableId = table;
    m_selection = items;
    if (table != TID_Channels || items.isEmpty()) {
        clear();
        return;
    }
    const ChannelPropertiesTabParts::Gathered common = ChannelPropertiesTabParts::gather(controller, items);
    CChannelPropertiesPage::SpeakerList speakers;
    for (quint16 id : common.setups) {
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo info;
        controller->speakerSetupInfo(id, info);
        speakers.append({ info.displayNameShort(), id });
    }
    {
        const QSignalBlocker blocker(m_page);
        m_page->setChannelName(common.name);
        m_page->setChannelNameDifferentValues(common.nameDiffers);
        m_page->setChannelNameEditingEnabled(common.nameEditable);
    }
    const QSignalBlocker blocker(m_page);
    const bool none = speakers.isEmpty();
    m_page->setSpeakerList(none ? CChannelPropertiesPage::SpeakerList{ { tr("No loudspeaker available"), 0 } } : speakers);
    m_page->setSpeaker(none ? 0 : common.speakerId);
    m_page->setSpeakerDifferentValues(common.speakerDiffers);
    m_page->setSpeakerEditingEnabled(!none);
}

void CChannelPropertiesTab::onAppOpModeChanged(ApplicationOperationMode, ApplicationOperationMode)
{
    recreateContent({}, TID_None);
}

void CChannelPropertiesTab::onExternalCurrentTabChanged(TableId)
{
    recreateContent({}, TID_None);
}

void CChannelPropertiesTab::onExternalSelectionChanged(const QList<QVariant> &ids, TableId table)
{
    recreateContent(ids, table);
}

void CChannelPropertiesTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    if (type == DT_Device && (changedMembers & ChannelPropertiesTabParts::kDeviceInitializedChanged))
        recreateContent({}, TID_None);
    else if (type == DT_DeviceChannel && (changedMembers & ChannelPropertiesTabParts::kRebuildChannelChanges)
             && m_selection.contains(QVariant(id.toString())))
        recreateContent({}, TID_None);
}

bool CChannelPropertiesTab::confirmSpeakerChange() const
{
    CGuiInterface *gui = ChannelPropertiesTabParts::gui();
    if (!gui)
        return false;
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Ok | CMessageBoxButtons::Cancel;
    emit gui->displayMessage(tr("You are about to change the active loudspeaker setup while %1 is online. This might "
                                "harm the connected loudspeakers.\n\nDo you want to proceed?")
                                 .arg(QCoreApplication::applicationName()),
                             tr("Change loudspeaker setup"), buttons, Controller::AGuiInterface::MT_Question);
    return buttons.testFlag(CMessageBoxButtons::Ok);
}

void CChannelPropertiesTab::writeToSelection(const QString &propertyName, const QVariant &value) const
{
    Controller::AController *controller = CApplication::controller();
    if (!controller)
        return;
    for (const QVariant &id : m_selection) {
        CDeviceChannelKey key;
        if (!key.fromString(id.toString()))
            continue;
        DataModel::CDevicePropertyRecord record;
        record.setKey(CDevicePropertyKey(key.deviceId(), key.channelNumber(), propertyName, 0));
        record.setValue(value);
        controller->setProperty(record);
    }
}

void CChannelPropertiesTab::onTryAction(quorvel::Gui::CRemoteActionData &data)
{
    bool ok = false;
    const uint function = data.functionKey.toUInt(&ok, 10);
    if (!ok)
        return;
    if (function == CChannelPropertiesPage::F_ChannelName) {
        writeToSelection(ChannelPropertiesTabParts::kChannelNameProperty, data.value);
    } else if (function == CChannelPropertiesPage::F_Speaker) {
        if (appOnlineMode == AOOM_Online && !confirmSpeakerChange()) {
            // Refused: the list keeps the stored setup, which the rebuild shows again.
            data.result = quorvel::Gui::CRemoteActionData::ResultRefused;
            recreateContent({}, TID_None);
            return;
        }
        writeToSelection(ChannelPropertiesTabParts::kSpeakerProperty, data.value);
    }
}

} // namespace P7742::GUI::Views::Tabs::ChannelsTabs
