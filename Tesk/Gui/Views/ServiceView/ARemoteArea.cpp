// The remote box base: monitoring by selection and state, and the Power and Mute buttons.
#include "Gui/Views/ServiceView/ARemoteArea.h"

#include "Gui/CNoticeKey.h"
#include "Gui/Views/CMonitoringLedger.h"

#include "CQuorvelStyle.h"
#include "CTitleWidget.h"
#include "remoteControl/CRemoteActionData.h"
#include "remoteControl/CRemotePushButton.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "CDeviceProperty.h"

namespace P7742::GUI::Views::ServiceView {

using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::Gui::CRemotePushButton;
using quorvel::Gui::StateFlag;
using quorvel::Gui::StateFlags;

namespace {

const QString kRemoteAreaPower = QStringLiteral("Settings_PwrOn");
const QString kRemoteAreaMute = QStringLiteral("Config_Mute");

// The owner under which the ledger keeps one amplifier's references.
QVariant remoteAreaOwner(unsigned short deviceId)
{
    return QVariant(int(deviceId));
}

} // namespace

ARemoteArea::ARemoteArea(QWidget *parent)
    : QWidget(parent)
    , m_monitoringOff(appOpMode == AOM_MonitoringOff)
    , m_ledger(std::make_unique<CMonitoringLedger>(controller()))
{
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(0);
    connect(&m_refreshTimer, &QTimer::timeout, this, &ARemoteArea::onRefreshDue);
}

ARemoteArea::~ARemoteArea() = default;

Controller::CController *ARemoteArea::controller()
{
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    return gui ? gui->controller() : nullptr;
}

void ARemoteArea::createImageList(QList<QPair<QString, StateFlag>> &images)
{
    using quorvel::Gui::CQuorvelStyle;
    images << qMakePair(CQuorvelStyle::resourcePath(
                            QStringLiteral(":/quorvel/signalIcons/images/ic_status_differentValues_15x15.png")),
                        quorvel::Gui::SF_DifferentValues)
           << qMakePair(CQuorvelStyle::resourcePath(QStringLiteral(":/quorvel/signalIcons/images/ic_status_timeOut_15x15.png")),
                        quorvel::Gui::SF_TimeOut)
           << qMakePair(CQuorvelStyle::resourcePath(QStringLiteral(":/quorvel/signalIcons/images/ic_status_waiting_15x15.png")),
                        quorvel::Gui::SF_NotRead);
}

QStringList ARemoteArea::propertiesForDeviceMonitoring() const
{
    return { kRemoteAreaPower, kRemoteAreaMute };
}

bool ARemoteArea::monitoringAllowed() const
{
    return isRelevantTableCurrent() && !m_monitoringOff && m_viewInUse;
}

void ARemoteArea::startDeviceMonitoring(unsigned short deviceId)
{
    if (!monitoringAllowed())
        return;
    if (deviceId == 0) {
        for (unsigned short id : qAsConst(m_selectedDeviceIds))
            startDeviceMonitoring(id);
        return;
    }
    Controller::CController *c = controller();
    if (c == nullptr || c->remLib() == nullptr)
        return;
    QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> properties;
    c->remLib()->createDevicePropertiesList(propertiesForDeviceMonitoring(), deviceId, properties);
    QList<CDevicePropertyKey> keys;
    for (const auto &property : qAsConst(properties))
        keys << property.key();
    m_ledger->take(remoteAreaOwner(deviceId), keys);
}

void ARemoteArea::stopDeviceMonitoring(unsigned short deviceId)
{
    if (!monitoringAllowed())
        return;
    if (deviceId == 0) {
        for (unsigned short id : qAsConst(m_selectedDeviceIds))
            stopDeviceMonitoring(id);
        return;
    }
    m_ledger->release(remoteAreaOwner(deviceId));
}

void ARemoteArea::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    if (oldMode != AOM_MonitoringOff && newMode == AOM_MonitoringOff) {
        stopDeviceMonitoring(0);
        m_monitoringOff = true;
    } else if (oldMode == AOM_MonitoringOff && newMode != AOM_MonitoringOff) {
        m_monitoringOff = false;
        startDeviceMonitoring(0);
    }
}

void ARemoteArea::onViewInUseChanged(bool inUse)
{
    if (inUse == m_viewInUse)
        return;
    if (inUse) {
        m_viewInUse = true;
        startDeviceMonitoring(0);
    } else {
        stopDeviceMonitoring(0);
        m_viewInUse = false;
    }
    updateControls();
}

void ARemoteArea::onExternalCurrentTabChanged(TableId table)
{
    if (table == m_currentTableId)
        return;
    if (table == relevantTableId()) {
        m_currentTableId = table;
        startDeviceMonitoring(0);
    } else if (table == TID_Interfaces || table == TID_ServicePorts) {
        if (isRelevantTableCurrent())
            stopDeviceMonitoring(0);
        m_currentTableId = TID_None;
    } else {
        return;
    }
    if (m_viewInUse)
        updateControls();
}

void ARemoteArea::onExternalSelectionChanged(const QList<QVariant> &items, TableId table)
{
    if (table != relevantTableId())
        return;
    QList<unsigned short> previous = m_selectedDeviceIds;
    m_selectedDeviceIds.clear();
    for (const QVariant &item : items) {
        CDeviceKey key;
        key.fromString(item.toString());
        const unsigned short id = key.deviceId();
        m_selectedDeviceIds << id;
        if (previous.contains(id))
            previous.removeAll(id);
        else
            startDeviceMonitoring(id);
    }
    for (unsigned short id : qAsConst(previous))
        stopDeviceMonitoring(id);
    if (m_viewInUse)
        updateControls();
}

void ARemoteArea::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant)
{
    // Without a selected device no removal concerns the area (a closing rig's devices pass
    // here by the thousand): the id is not read.
    if (type != DT_Device || m_selectedDeviceIds.isEmpty())
        return;
    CDeviceKey key;
    key.fromString(id.toString());
    const unsigned short deviceId = key.deviceId();
    if (!m_selectedDeviceIds.contains(deviceId))
        return;
    stopDeviceMonitoring(deviceId);
    m_selectedDeviceIds.removeAll(deviceId);
}

void ARemoteArea::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    // Without a selected device no notice concerns the area.
    if (!isRelevantTableCurrent() || !m_viewInUse || m_selectedDeviceIds.isEmpty())
        return;
    if (type == DT_DeviceProperty
        && (changedMembers & (DataModel::CDevicePropertyRecord::M_Value | DataModel::CDevicePropertyRecord::M_Flags))) {
        const CDevicePropertyKey &key = CNoticeKey::property(id);
        if (!key.isValid() || !m_selectedDeviceIds.contains(key.deviceId()))
            return;
        if (key.propertyName() == kRemoteAreaPower)
            markStale(SC_Power);
        else if (key.propertyName() == kRemoteAreaMute)
            markStale(SC_Mute);
    } else if (type == DT_Device && (changedMembers & DataModel::CDeviceRecord::M_Status)) {
        CDeviceKey key;
        key.fromString(id.toString());
        if (m_selectedDeviceIds.contains(key.deviceId()))
            markStale(SC_Everything);
    }
}

void ARemoteArea::markStale(int controls)
{
    m_stale |= controls;
    if (!m_refreshTimer.isActive())
        m_refreshTimer.start();
}

void ARemoteArea::onRefreshDue()
{
    const int stale = m_stale;
    m_stale = 0;
    if (stale != 0)
        refreshStale(stale);
}

void ARemoteArea::refreshStale(int controls)
{
    if (controls & SC_Everything) {
        updateControls();
        return;
    }
    if (controls & SC_Power)
        updatePower();
    if (controls & SC_Mute)
        updateMute();
}

void ARemoteArea::updateControls()
{
    updatePower();
    updateMute();
}

bool ARemoteArea::readDevice(unsigned short deviceId, bool &fileDevice, bool &noAnswer, int *channels)
{
    Controller::CController *c = controller();
    DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Flags | DataModel::CDeviceRecord::M_Status
                                    | DataModel::CDeviceRecord::M_ChannelCount);
    device.setUniqueId(CDeviceKey(deviceId).toString());
    if (c == nullptr || !c->getRecord(&device))
        return false;
    fileDevice = device.isFileDevice();
    noAnswer = device.isTimeout() || !device.isConnected();
    if (channels)
        *channels = device.channelCount();
    return true;
}

void ARemoteArea::countProperty(const QString &keyText, Counts &counts)
{
    Controller::CController *c = controller();
    DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value
                                            | DataModel::CDevicePropertyRecord::M_Flags);
    record.setUniqueId(keyText);
    ++counts.supported;
    if (c && c->getRecord(&record)) {
        counts.on += record.value().toInt();
        if (!record.isLoaded())
            ++counts.unknown;
    } else {
        ++counts.unknown;
    }
}

void ARemoteArea::showButtonOff(CRemotePushButton *button, bool clearMarks)
{
    button->setEnabled(false);
    button->setDifferentValues(false);
    button->setChecked(false);
    if (clearMarks)
        button->setStateFlags(button->stateFlags() & ~StateFlags(quorvel::Gui::SF_TimeOut | quorvel::Gui::SF_NotRead));
}

CRemotePushButton *ARemoteArea::createRemoteButton(const QString &caption, const char *functionKey, int colorIndex,
                                                   int splitIcon)
{
    QList<QPair<QString, StateFlag>> images;
    createImageList(images);
    auto *button = new CRemotePushButton(false, m_titleWidget, caption, QString::fromLatin1(functionKey), colorIndex);
    button->imageList() = images;
    button->updateSignalWindow();
    button->setSplitButtonIcon(CRemotePushButton::SplitButtonIcon(splitIcon));
    button->setEnabled(false);
    button->setWorkMode(1);
    button->show();
    return button;
}

void ARemoteArea::showCounts(CRemotePushButton *button, const Counts &counts)
{
    if (counts.supported <= 0) {
        showButtonOff(button, false);
        return;
    }
    button->setEnabled(true);
    if (counts.on == 0) {
        button->setDifferentValues(false);
        button->setChecked(false);
    } else if (counts.on == counts.supported) {
        button->setDifferentValues(false);
        button->setChecked(true);
    } else {
        button->setDifferentValues(true);
    }
    button->setStateFlags(answerFlags(button->stateFlags(), counts.noAnswer, counts.unknown));
}

StateFlags ARemoteArea::answerFlags(StateFlags flags, int noAnswer, int unknown)
{
    if (noAnswer > 0) {
        flags |= quorvel::Gui::SF_TimeOut;
    } else {
        flags &= ~StateFlags(quorvel::Gui::SF_TimeOut);
        flags.setFlag(quorvel::Gui::SF_NotRead, unknown > 0);
    }
    return flags;
}

void ARemoteArea::showSelectionCounts(CRemotePushButton *button,
                                      const std::function<void(unsigned short, bool, Counts &)> &countDevice)
{
    if (button == nullptr)
        return;
    Controller::CController *c = controller();
    if (appOnlineMode != AOOM_Online || !isRelevantTableCurrent() || m_selectedDeviceIds.isEmpty() || c == nullptr
        || c->remLib() == nullptr) {
        showButtonOff(button, true);
        return;
    }
    Counts counts;
    for (unsigned short id : qAsConst(m_selectedDeviceIds)) {
        bool fileDevice = false;
        bool noAnswer = false;
        if (!readDevice(id, fileDevice, noAnswer) || fileDevice) {
            counts.supported = -1;
            break;
        }
        countDevice(id, noAnswer, counts);
    }
    showCounts(button, counts);
}

void ARemoteArea::updatePower()
{
    showSelectionCounts(m_powerButton, [](unsigned short id, bool noAnswer, Counts &counts) {
        // Support is asked for channel 1; the value lives on channel 0.
        if (!controller()->remLib()->isDevicePropertySupportedOnChannel(id, 1, kRemoteAreaPower))
            return;
        if (noAnswer)
            ++counts.noAnswer;
        countProperty(CDevicePropertyKey(id, 0, kRemoteAreaPower).toString(), counts);
    });
}

void ARemoteArea::updateMute()
{
    showSelectionCounts(m_muteButton, [](unsigned short id, bool noAnswer, Counts &counts) {
        if (noAnswer)
            ++counts.noAnswer;
        QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> properties;
        controller()->remLib()->createDevicePropertiesList({ kRemoteAreaMute }, id, properties);
        for (const auto &property : qAsConst(properties))
            countProperty(CDevicePropertyKey(id, property.key().channelNumber(), kRemoteAreaMute).toString(), counts);
    });
}

void ARemoteArea::writeProperty(const QString &keyText, const QVariant &value)
{
    Controller::CController *c = controller();
    DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Flags);
    record.setUniqueId(keyText);
    if (c && c->getRecord(&record))
        c->setProperty(value, Controller::DG_AmplifierProperty, 3, keyText);
}

void ARemoteArea::onBtnPowerClicked(quorvel::Gui::CRemoteActionData &data)
{
    if (isRelevantTableCurrent()) {
        for (unsigned short id : qAsConst(m_selectedDeviceIds))
            writeProperty(CDevicePropertyKey(id, 0, kRemoteAreaPower).toString(), data.value);
    }
    data.result = 0;
}

void ARemoteArea::onBtnMuteClicked(quorvel::Gui::CRemoteActionData &data)
{
    if (isRelevantTableCurrent()) {
        for (unsigned short id : qAsConst(m_selectedDeviceIds)) {
            bool fileDevice = false;
            bool noAnswer = false;
            int channels = 0;
            if (!readDevice(id, fileDevice, noAnswer, &channels))
                continue;
            for (int channel = 0; channel <= channels; ++channel)
                writeProperty(CDevicePropertyKey(id, channel, kRemoteAreaMute).toString(), data.value);
        }
    }
    data.result = 0;
}

} // namespace P7742::GUI::Views::ServiceView
