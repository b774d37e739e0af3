// The array verification's loudspeakers: nominal positions, preconditions, hints and the run.
#include "Gui/Views/Tabs/CNeighborDetectionSpeakerSelectionTab.h"

#include "Gui/Views/Tabs/CNeighborDetectionSpeakerSelectionTabBar.h"
#include "Gui/Views/arrayVerificationTable/CNeighborDetectionDelegate.h"
#include "Gui/Views/arrayVerificationTable/CNeighborDetectionTableModel.h"
#include "Gui/Views/arrayVerificationTable/CNeighborDetectionTableView.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CNeighborDetectionManager.h"
#include "Controller/CSourceManager.h"
#include "Controller/P7742Text.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/loudspeaker.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSourceGroupKey.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {

using MessageType = Controller::AGuiInterface::MessageType;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CSourceGroupKey;
using NeighborModel = DeviceChannelTable::CNeighborDetectionTableModel;

namespace NeighborTabParts {

constexpr char kContext[] = "CNeighborDetectionSpeakerSelectionTab";

// The hints by requirement, first matching wins; %1 the task's name, %2 a mode's.
struct HintRow
{
    int flag;
    const char *text;
    MessageType type;
};
const HintRow kHints[] = {
    { 0, QT_TRANSLATE_NOOP("CNeighborDetectionSpeakerSelectionTab", "%1 will be performed on all selected sources."),
      MessageType::MT_Information },
    { 2, QT_TRANSLATE_NOOP("CNeighborDetectionSpeakerSelectionTab", "Note that %1 is only possible in %2 mode."),
      MessageType::MT_Warning },
    { 4, QT_TRANSLATE_NOOP("CNeighborDetectionSpeakerSelectionTab", "Note that %1 is only possible in %2 mode."),
      MessageType::MT_Warning },
    { 8 | 16, QT_TRANSLATE_NOOP("CNeighborDetectionSpeakerSelectionTab", "To start %1, select a source on the left."),
      MessageType::MT_Information },
    { 0x40,
      QT_TRANSLATE_NOOP("CNeighborDetectionSpeakerSelectionTab", "Note that %1 is not available for unassigned channels."),
      MessageType::MT_Warning },
    { 0x80,
      QT_TRANSLATE_NOOP("CNeighborDetectionSpeakerSelectionTab",
                        "Note: at least one source group in your selection is incomplete! Please load project again "
                        "to enable %1."),
      MessageType::MT_Warning },
    { 0x100,
      QT_TRANSLATE_NOOP("CNeighborDetectionSpeakerSelectionTab",
                        "Note: at least one source group in your selection is too small! A minimum of three "
                        "loudspeakers is required for %1."),
      MessageType::MT_Warning },
    { 0x200,
      QT_TRANSLATE_NOOP("CNeighborDetectionSpeakerSelectionTab",
                        "Note: at least one device in your selection has been removed from the project."),
      MessageType::MT_Warning },
    { 0x400,
      QT_TRANSLATE_NOOP("CNeighborDetectionSpeakerSelectionTab",
                        "Note: at least one device in your selection is not online."),
      MessageType::MT_Warning },
    { 0x4000, QT_TRANSLATE_NOOP("CNeighborDetectionSpeakerSelectionTab", "Note: %1 does not support point sources."),
      MessageType::MT_Warning },
    { 0x8000,
      QT_TRANSLATE_NOOP("CNeighborDetectionSpeakerSelectionTab",
                        "Note: %1 does not support arrays with more than 2 linked loudspeakers per channel."),
      MessageType::MT_Warning },
    { 0x1000,
      QT_TRANSLATE_NOOP("CNeighborDetectionSpeakerSelectionTab",
                        "Note: %1 is not supported by at least one device in your selection."),
      MessageType::MT_Warning },
    { 0x2000,
      QT_TRANSLATE_NOOP("CNeighborDetectionSpeakerSelectionTab",
                        "Note: At least one channel in your selection has not been calibrated successfully. Please "
                        "calibrate first to enable %1."),
      MessageType::MT_Warning },
};

QString taskName()
{
    return QCoreApplication::translate(kContext, "Array verification");
}

bool readLoudspeaker(quint64 id, DataModel::CLoudspeakerRecord &speaker)
{
    Controller::AController *controller = CApplication::controller();
    speaker.setValidMembers(DataModel::VM_Key | DataModel::VM_Count | 0x1000000ull | 0x2000000ull | 0x4000000ull);
    speaker.setUniqueId(QVariant::fromValue<qulonglong>(id));
    return controller && controller->getRecord(&speaker);
}

bool readDevice(quint16 deviceId, quint64 members, DataModel::CDeviceRecord &device)
{
    Controller::AController *controller = CApplication::controller();
    device.setValidMembers(members);
    device.setDeviceId(deviceId);
    return controller && controller->getRecord(&device);
}

} // namespace NeighborTabParts

CNeighborDetectionSpeakerSelectionTab::CNeighborDetectionSpeakerSelectionTab(QWidget *parent)
    : ASystemCheckSpeakerSelectionTab(parent)
{
    createTabBar();
    createTable();
}

CNeighborDetectionSpeakerSelectionTab::~CNeighborDetectionSpeakerSelectionTab()
{
    stopChannelMonitoring(QString());
}

CNeighborDetectionSpeakerSelectionTabBar *CNeighborDetectionSpeakerSelectionTab::myTabBar() const
{
    return qobject_cast<CNeighborDetectionSpeakerSelectionTabBar *>(tabBar());
}

QStringList CNeighborDetectionSpeakerSelectionTab::channelPropertiesForChannelMonitoring() const
{
    return { QStringLiteral("En_En_CalibrateState"), QStringLiteral("En_En_ModeAV"), QStringLiteral("En_IRMS"),
             QStringLiteral("En_En_PositionAV"), QStringLiteral("Config_FreqGenMode") };
}

QStringList CNeighborDetectionSpeakerSelectionTab::devicePropertiesForChannelMonitoring() const
{
    return { QStringLiteral("Status_PwrOk") };
}

QVector<int> CNeighborDetectionSpeakerSelectionTab::fillOrderArrays() const
{
    using namespace ChannelTable;
    return { CCOL_Speaker, CCOL_Name, CCOL_ChNumber, CCOL_Id, CCOL_Status, CCOL_Noise, CCOL_NominalPosition,
             CCOL_ActualPosition };
}

bool CNeighborDetectionSpeakerSelectionTab::createTabBar()
{
    if (myTabBar())
        return false;
    auto *bar = new CNeighborDetectionSpeakerSelectionTabBar(this);
    setTabBar(bar);
    connect(bar, &CNeighborDetectionSpeakerSelectionTabBar::neighborDetectionClicked, this,
            &CNeighborDetectionSpeakerSelectionTab::onTabBarNeighborClicked);
    updateTabBarState();
    return true;
}

bool CNeighborDetectionSpeakerSelectionTab::createTable()
{
    if (table())
        return true;
    auto *model = new NeighborModel(QStringList(), this);
    model->setColumnOrder(fillOrderArrays());
    auto *view = new DeviceChannelTable::CNeighborDetectionTableView(this);
    view->setModel(model);
    view->setSortingEnabled(true);
    view->initSort();
    installTable(view, [this] { return new DeviceChannelTable::CNeighborDetectionDelegate(true, this); });
    setDefaultColumnSize();
    return true;
}

void CNeighborDetectionSpeakerSelectionTab::setDefaultColumnSize()
{
    auto *view = qobject_cast<DeviceChannelTable::CNeighborDetectionTableView *>(table());
    if (!view)
        return;
    ASystemCheckSpeakerSelectionTab::setDefaultColumnSize();
    view->setColumnSizeParams(findColumnByCCOL(ChannelTable::CCOL_NominalPosition), 110, 30);
    view->setColumnSizeParams(findColumnByCCOL(ChannelTable::CCOL_ActualPosition), 140, -1);
}

int CNeighborDetectionSpeakerSelectionTab::checkRequirements()
{
    using namespace NeighborTabParts;
    const int base = ASystemCheckSpeakerSelectionTab::checkRequirements();
    if (base & (RQ_NotOnline | RQ_Mode | RQ_NoSource | RQ_NoRows))
        return base;
    const QList<quint64> groups = selectedSourceGroups();
    if (groups.contains(0))
        return RQ_UnassignedSelected;
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    QList<quint16> devices;
    for (quint64 groupId : groups) {
        for (const CDeviceChannelKey &channel :
             sources ? sources->listChannels(CSourceGroupKey(groupId), false) : QList<CDeviceChannelKey>()) {
            if (!devices.contains(channel.deviceId()))
                devices << channel.deviceId();
        }
    }
    for (quint16 deviceId : qAsConst(devices)) {
        DataModel::CDeviceRecord device;
        if (!readDevice(deviceId, DataModel::VM_Status | DataModel::VM_Flags, device))
            continue;
        if (!device.isInProject())
            return RQ_DeviceRemoved;
        if (!device.isConnected() || device.isTimeout())
            return RQ_DeviceOffline;
    }
    for (quint64 groupId : groups) {
        if (const int flags = Controller::CNeighborDetectionManager::checkArrayVerificationRequirements(
                CSourceGroupKey(groupId)))
            return flags;
    }
    return RQ_None;
}

bool CNeighborDetectionSpeakerSelectionTab::hintFor(int flags, QString &text, MessageType &type)
{
    using namespace NeighborTabParts;
    flags &= 0xFFFF & ~RQ_NoSelection;
    for (const HintRow &row : kHints) {
        if (row.flag == 0 ? flags != 0 : !(flags & row.flag))
            continue;
        text = QCoreApplication::translate(kContext, row.text).arg(taskName());
        if (row.flag == RQ_NotOnline)
            text = text.arg(P7742Text::online().toLower());
        else if (row.flag == RQ_Mode)
            text = text.arg(P7742Text::tuning().toLower());
        type = row.type;
        return true;
    }
    return false;
}

void CNeighborDetectionSpeakerSelectionTab::updateTabBarState()
{
    CNeighborDetectionSpeakerSelectionTabBar *bar = myTabBar();
    if (!bar || !isViewActive())
        return;
    const int flags = checkRequirements() & 0xFFFF;
    bar->setNeighborButtonEnabled((flags & ~RQ_NoSelection) == 0);
    QString text;
    MessageType type = MessageType::MT_Information;
    if (hintFor(flags, text, type))
        bar->setUserHint(text, type);
}

void CNeighborDetectionSpeakerSelectionTab::updateTableContents()
{
    ASystemCheckSpeakerSelectionTab::updateTableContents();
    auto *model = qobject_cast<NeighborModel *>(channelModel());
    if (!model)
        return;
    model->clearNominalPositions();
    for (quint64 groupId : selectedSourceGroups()) {
        if (groupId != 0)
            storeNominalPositions(groupId);
    }
}

void CNeighborDetectionSpeakerSelectionTab::storeNominalPositions(quint64 groupId)
{
    using namespace NeighborTabParts;
    auto *model = qobject_cast<NeighborModel *>(channelModel());
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    if (!model || !sources)
        return;
    QList<DataModel::CLoudspeakerRecord> speakers;
    for (quint64 speakerId : sources->listLoudspeakers(CSourceGroupKey(groupId))) {
        DataModel::CLoudspeakerRecord speaker;
        if (!readLoudspeaker(speakerId, speaker) || !speaker.deviceChannelKey().isValid())
            continue;
        DataModel::CDeviceRecord device;
        if (!readDevice(speaker.deviceChannelKey().deviceId(), DataModel::VM_Flags, device) || !device.isInProject())
            continue;
        if (speaker.isLinked() && !speaker.isLinkFirst())
            continue;
        speakers << speaker;
    }
    std::stable_sort(speakers.begin(), speakers.end(), &DataModel::CLoudspeakerRecord::lessThanPositionIndex);
    const int column = findColumnByCCOL(ChannelTable::CCOL_NominalPosition);
    int ordinal = 0;
    int firstIndex = 0;
    int position = -1;
    int previousIndex = -1;
    QList<int> rows;
    for (const DataModel::CLoudspeakerRecord &speaker : qAsConst(speakers)) {
        const int row = model->rowOfUniqueId(speaker.deviceChannelKey().toString());
        if (row < 0)
            continue;
        const QModelIndex cell = model->index(row, column);
        model->setData(cell, firstIndex, NeighborModel::FirstCabinetRole);
        model->setData(cell, ordinal, NeighborModel::PositionRole);
        if (speaker.positionIndex() != previousIndex) {
            previousIndex = speaker.positionIndex();
            ++position;
        }
        model->setData(cell, position, NeighborModel::StackIndexRole);
        model->setData(cell, speaker.positionStackOrderIndex(), NeighborModel::StackOrderIndexRole);
        model->setData(cell, speaker.stackedCount(), NeighborModel::StackedCountRole);
        ++ordinal;
        firstIndex += sources->listLoudspeakers(speaker.deviceChannelKey()).size();
        rows << row;
    }
    if (speakers.isEmpty())
        return;
    for (int row : qAsConst(rows))
        model->setData(model->index(row, column), position + 1, NeighborModel::StackCountRole);
}

void CNeighborDetectionSpeakerSelectionTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers,
                                                          QVariant extra)
{
    if (!isViewActive())
        return;
    if (type == DT_DeviceProperty && (changedMembers & DataModel::VM_Value) && table()) {
        const CDevicePropertyKey key(
            quorvel::CoreLib::DataTypes::CKey(quorvel::CoreLib::DataTypes::KeyType::DeviceProperty, id.toString()));
        const QString name = key.propertyName();
        const CDeviceChannelKey first = firstChannel(CDeviceChannelKey(key.deviceId(), key.channelNumber()));
        if (name == QLatin1String("En_En_ModeAV") || name == QLatin1String("En_En_TimeStampAV")
            || name == QLatin1String("En_En_PositionAV")) {
            const int row = channelModel() ? channelModel()->rowOfUniqueId(first.toString()) : -1;
            if (row >= 0)
                repaintRow(row);
            const int actual = findColumnByCCOL(ChannelTable::CCOL_ActualPosition);
            if (name == QLatin1String("En_En_PositionAV") && table()->isSortingEnabled() && actual >= 0
                && table()->horizontalHeader()->sortIndicatorSection() == actual)
                table()->sortByColumn(actual, table()->horizontalHeader()->sortIndicatorOrder());
        } else if (name == QLatin1String("En_En_CalibrateState")) {
            updateTabBarState();
        }
    }
    ASystemCheckSpeakerSelectionTab::onDataChanged(type, id, changedMembers, extra);
}

void CNeighborDetectionSpeakerSelectionTab::onTabBarNeighborClicked()
{
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    Controller::AController *controller = CApplication::controller();
    if (!gui || !controller)
        return;
    QVariantList groups;
    for (quint64 id : selectedSourceGroups())
        groups << QVariant::fromValue<qulonglong>(id);
    const QString name = NeighborTabParts::taskName();
    const QString text = tr("Make sure to turn OFF all your PA audio feeds (including frequency generator).\n\n")
        + tr("%1 will:\n- power and unmute all the selected channels.\n- INTERRUPT your audio program.").arg(name)
        + tr("\n- produce an audible low-frequency tone.\n\n") + tr("Are you sure you want to proceed?");
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Yes | CMessageBoxButtons::Cancel;
    emit gui->displayMessage(text, tr("Start %1").arg(name.toLower()), buttons, MessageType::MT_Warning);
    if (buttons == CMessageBoxButtons::Yes)
        controller->startSystemCheck(groups, Controller::SCA_ArrayVerification);
}

} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs
