// The Tarvex slots: admission with hidden duplicate slot numbers, the session-id monitoring,
// the worst status over siblings, the hint and the send.
#include "Gui/Views/Tabs/CTarvexSlotSelectionTab.h"

#include "Gui/Views/CMonitoringLedger.h"
#include "Gui/Views/Tabs/CTarvexSlotSelectionTabBar.h"
#include "Gui/Views/Tabs/RecordTableTab.h"
#include "Gui/Views/tarvexSlotTable/CTarvexSlotTableView.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CSourceManager.h"
#include "Controller/CTarvexManager.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/tarvex.h"
#include "dataTypes/CSourceGroupKey.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace P7742::GUI::Views::Tabs::TarvexTabs {

using MessageType = Controller::AGuiInterface::MessageType;
using quorvel::CoreLib::DataTypes::CSourceGroupKey;

namespace TarvexSlotParts {

constexpr quint64 kSlotNumberMember = 0x2000000;
constexpr quint64 kAdmissionMembers = kSlotNumberMember | DataModel::VM_ParentId | DataModel::VM_Flags; // 0x2008040
constexpr quint64 kMonitorMembers = kSlotNumberMember | DataModel::VM_ParentId;                       // 0x2008000
constexpr quint64 kDeviceStateMembers = DataModel::VM_Status | DataModel::VM_Flags;
constexpr quint64 kPropertyChangeMembers = DataModel::VM_Value | DataModel::VM_Flags;
constexpr int kStatusRole = Qt::UserRole;

// The hint rows, first matching wins.
enum Hint : int { H_NoSource, H_NoSlot, H_Offline, H_Mode, H_NotDeliverable, H_Ready };
struct HintRow
{
    const char *text;
    MessageType type;
};
const HintRow kHints[] = {
    { QT_TRANSLATE_NOOP("CTarvexSlotSelectionTab", "To send Tarvex data, select a source on the left."),
      MessageType::MT_Information },
    { QT_TRANSLATE_NOOP("CTarvexSlotSelectionTab",
                        "To send Tarvex data, select slots from below or choose 'Send all slot data'."),
      MessageType::MT_Information },
    { QT_TRANSLATE_NOOP("CTarvexSlotSelectionTab", "Note that sending data is only possible in %1 mode."),
      MessageType::MT_Warning },
    { QT_TRANSLATE_NOOP("CTarvexSlotSelectionTab", "Note that sending data is only possible in %1 mode."),
      MessageType::MT_Warning },
    { QT_TRANSLATE_NOOP("CTarvexSlotSelectionTab", "Note that sending data is only possible when all devices "
                                                   "involved are connected and use the OCA protocol."),
      MessageType::MT_Warning },
    { QT_TRANSLATE_NOOP("CTarvexSlotSelectionTab", "Send selected Tarvex data using either 'Send all slot data' or "
                                                   "'Send selected slot data' buttons."),
      MessageType::MT_Information },
};

QString hintText(Hint hint)
{
    const QString text = QCoreApplication::translate("CTarvexSlotSelectionTab", kHints[hint].text);
    if (hint == H_Offline)
        return text.arg(P7742Text::online().toLower());
    if (hint == H_Mode)
        return text.arg(P7742Text::tuning().toLower());
    return text;
}

bool readSlot(quint64 slotId, quint64 members, DataModel::CTarvexSlotRecord &slot)
{
    Controller::AController *controller = CApplication::controller();
    slot.setValidMembers(members);
    slot.setUniqueId(QVariant::fromValue<qulonglong>(slotId));
    return controller && controller->getRecord(&slot);
}

QList<quint64> siblingsOf(quint64 slotId)
{
    Controller::CTarvexManager *tarvex = Controller::CTarvexManager::getInstance();
    return tarvex ? tarvex->listTarvexSlotSiblings(slotId) : QList<quint64>();
}

} // namespace TarvexSlotParts

CTarvexSlotSelectionTab::CTarvexSlotSelectionTab(QWidget *parent)
    : ATabWidgetExternalSelection(parent)
    , m_ledger(std::make_unique<CMonitoringLedger>(CApplication::controller()))
{
    createTabBar();
    createTable();
}

CTarvexSlotSelectionTab::~CTarvexSlotSelectionTab()
{
    // The ledger gives back whatever the rows still hold.
    m_ledger.reset();
}

TarvexSlotTable::CTarvexSlotTableModel *CTarvexSlotSelectionTab::model() const
{
    return m_table ? qobject_cast<TarvexSlotTable::CTarvexSlotTableModel *>(m_table->model()) : nullptr;
}

int CTarvexSlotSelectionTab::rowOf(quint64 slotId) const
{
    auto *m = model();
    return m ? m->rowOfUniqueId(QString::number(slotId)) : -1;
}

CTarvexSlotSelectionTabBar *CTarvexSlotSelectionTab::myTabBar() const
{
    return qobject_cast<CTarvexSlotSelectionTabBar *>(tabBar());
}

QAbstractItemView *CTarvexSlotSelectionTab::view() const
{
    return qobject_cast<QAbstractItemView *>(currentView());
}

TarvexSlotTable::TarvexSlotColumn CTarvexSlotSelectionTab::findTVSCOLByColumn(int column) const
{
    auto *m = model();
    return m ? m->findTVSCOLByColumn(column) : TarvexSlotTable::TVSCOL_None;
}

int CTarvexSlotSelectionTab::findColumnByTVSCOL(TarvexSlotTable::TarvexSlotColumn kind) const
{
    auto *m = model();
    return m ? m->findColumnByTVSCOL(kind) : -1;
}

bool CTarvexSlotSelectionTab::createTabBar()
{
    if (myTabBar())
        return false;
    auto *bar = new CTarvexSlotSelectionTabBar(this);
    setTabBar(bar);
    connect(bar, &CTarvexSlotSelectionTabBar::sendClicked, this, &CTarvexSlotSelectionTab::onTabBarSendClicked);
    updateTabBarState();
    return true;
}

bool CTarvexSlotSelectionTab::createTable()
{
    if (m_table)
        return true;
    auto *tableModel = new TarvexSlotTable::CTarvexSlotTableModel(QStringList(), this);
    tableModel->setColumnOrder(fillOrderArrays());
    m_table = new TarvexSlotTable::CTarvexSlotTableView(this);
    m_table->setModel(tableModel);
    m_table->initSort();
    setCurrentView(m_table);
    setDefaultColumnSize();
    QList<quint64> ids;
    if (Controller::CTarvexManager *tarvex = Controller::CTarvexManager::getInstance())
        tarvex->listTarvexSlots(ids, 0);
    for (quint64 id : qAsConst(ids))
        addSlotToTable(id);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CTarvexSlotSelectionTab::onSelectionChanged);
    return true;
}

QVector<int> CTarvexSlotSelectionTab::fillOrderArrays() const
{
    using namespace TarvexSlotTable;
    return { TVSCOL_Slot, TVSCOL_Created, TVSCOL_Name, TVSCOL_Comment, TVSCOL_Status };
}

void CTarvexSlotSelectionTab::setDefaultColumnSize()
{
    using namespace TarvexSlotTable;
    struct Size
    {
        TarvexSlotColumn kind;
        int minimum;
        int extra;
    };
    const Size sizes[] = { { TVSCOL_Slot, 60, 20 },
                           { TVSCOL_Created, 120, 20 },
                           { TVSCOL_Name, 90, 60 },
                           { TVSCOL_Comment, 160, -1 },
                           { TVSCOL_Status, 120, 160 } };
    for (const Size &size : sizes) {
        const int column = findColumnByTVSCOL(size.kind);
        if (m_table && column >= 0)
            m_table->setColumnSizeParams(column, size.minimum, size.extra);
    }
}

bool CTarvexSlotSelectionTab::addSlotToTable(quint64 id)
{
    auto *m = model();
    if (!m)
        return false;
    if (rowOf(id) >= 0)
        return true;
    DataModel::CTarvexSlotRecord slot;
    if (!TarvexSlotParts::readSlot(id, TarvexSlotParts::kAdmissionMembers, slot)
        || slot.flags().testFlag(DataModel::TSF_Hidden) || !m_shownGroups.contains(slot.sourceGroupId()))
        return false;
    const int newRow = m->rowCount();
    if (!m->insertRowsEx(newRow, 1, { QString::number(id) }))
        return false;
    // Linked groups' slots of one number share the first visible row.
    const int slotColumn = findColumnByTVSCOL(TarvexSlotTable::TVSCOL_Slot);
    for (int row = 0; row < newRow && slotColumn >= 0; ++row) {
        bool isNumber = false;
        const int number = m->index(row, slotColumn).data(Qt::DisplayRole).toInt(&isNumber);
        if (!m_table->isRowHidden(row) && isNumber && number == slot.slotNumber()) {
            m_table->setRowHidden(newRow, true);
            break;
        }
    }
    startMonitoring(id);
    updateSlotStatus(id);
    if (m_table->isSortingEnabled()) {
        const QHeaderView *header = m_table->horizontalHeader();
        m_table->sortByColumn(header->sortIndicatorSection(), header->sortIndicatorOrder());
    }
    return true;
}

bool CTarvexSlotSelectionTab::removeSlotFromTable(quint64 id)
{
    auto *m = model();
    if (!m)
        return false;
    const int row = rowOf(id);
    if (row < 0)
        return true;
    stopMonitoring(id);
    // Only a visible row with a number hides later rows of that number (addSlotToTable).
    const int slotColumn = findColumnByTVSCOL(TarvexSlotTable::TVSCOL_Slot);
    bool isNumber = false;
    const int number = slotColumn >= 0 ? m->index(row, slotColumn).data(Qt::DisplayRole).toInt(&isNumber) : 0;
    const bool couldHide = isNumber && !m_table->isRowHidden(row);
    if (!m->removeRows(row, 1))
        return false;
    if (couldHide)
        showHiddenDuplicates(number);
    return true;
}

void CTarvexSlotSelectionTab::showHiddenDuplicates(int slotNumber)
{
    // The rows of that number that a removed row kept hidden: the first of them takes its
    // place, as if they had been added without it.
    auto *m = model();
    const int slotColumn = findColumnByTVSCOL(TarvexSlotTable::TVSCOL_Slot);
    const auto shownNumber = [m, slotColumn](int row, bool *isNumber) {
        return m->index(row, slotColumn).data(Qt::DisplayRole).toInt(isNumber);
    };
    for (int row = 0; row < m->rowCount(); ++row) {
        bool isNumber = false;
        if (!m_table->isRowHidden(row) && shownNumber(row, &isNumber) == slotNumber && isNumber)
            return; // another visible row holds the number
    }
    for (int row = 0; row < m->rowCount(); ++row) {
        DataModel::CTarvexSlotRecord slot;
        if (!m_table->isRowHidden(row)
            || !TarvexSlotParts::readSlot(m->uniqueId(row).toULongLong(), TarvexSlotParts::kAdmissionMembers, slot)
            || slot.slotNumber() != slotNumber)
            continue;
        m_table->setRowHidden(row, false);
        bool isNumber = false;
        shownNumber(row, &isNumber);
        if (isNumber)
            return; // this row now hides the rest of the number
    }
}

void CTarvexSlotSelectionTab::removeAllRows()
{
    auto *m = model();
    if (!m)
        return;
    for (const QString &id : m->ids())
        removeSlotFromTable(id.toULongLong());
}

void CTarvexSlotSelectionTab::updateTableContents()
{
    removeAllRows();
    Controller::CTarvexManager *tarvex = Controller::CTarvexManager::getInstance();
    if (!tarvex)
        return;
    QList<quint64> ids;
    for (quint64 group : qAsConst(m_shownGroups)) {
        QList<quint64> groupSlots;
        tarvex->listTarvexSlots(groupSlots, group);
        ids += groupSlots;
    }
    for (quint64 id : qAsConst(ids))
        addSlotToTable(id);
}

void CTarvexSlotSelectionTab::startMonitoring(quint64 slotId)
{
    Controller::AController *controller = CApplication::controller();
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    DataModel::CTarvexSlotRecord slot;
    if (!controller || !sources || m_ledger->holds(QVariant::fromValue<qulonglong>(slotId))
        || !TarvexSlotParts::readSlot(slotId, TarvexSlotParts::kMonitorMembers, slot))
        return;
    QList<CDevicePropertyKey> keys;
    for (quint64 speakerId : sources->listLoudspeakers(CSourceGroupKey(slot.sourceGroupId()))) {
        DataModel::CLoudspeakerRecord speaker(DataModel::VM_Key);
        speaker.setUniqueId(QVariant::fromValue<qulonglong>(speakerId));
        if (!controller->getRecord(&speaker) || !speaker.deviceChannelKey().isValid())
            continue;
        const auto channel = speaker.deviceChannelKey();
        keys << CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), QStringLiteral("Tarvex_SessionId"),
                                   quint16(slot.slotNumber()));
    }
    m_ledger->take(QVariant::fromValue<qulonglong>(slotId), keys, CMonitoringLedger::TM_Cyclic);
    for (const CDevicePropertyKey &key : qAsConst(keys)) {
        m_keysBySlot.insert(slotId, key);
        m_slotsByKey.insert(key.toString(), slotId);
    }
}

void CTarvexSlotSelectionTab::stopMonitoring(quint64 slotId)
{
    // What was taken for the slot goes back whatever its record reads now.
    m_ledger->release(QVariant::fromValue<qulonglong>(slotId));
    for (const CDevicePropertyKey &key : m_keysBySlot.values(slotId))
        m_slotsByKey.remove(key.toString(), slotId);
    m_keysBySlot.remove(slotId);
}

QList<quint64> CTarvexSlotSelectionTab::updateSlotStatus(quint64 slotId)
{
    Controller::CTarvexManager *tarvex = Controller::CTarvexManager::getInstance();
    auto *m = model();
    if (!tarvex || !m)
        return {};
    const QList<quint64> siblings = TarvexSlotParts::siblingsOf(slotId);
    if (std::none_of(siblings.begin(), siblings.end(), [this](quint64 sibling) { return rowOf(sibling) >= 0; }))
        return siblings;
    ReturnValue status = 0;
    for (quint64 sibling : siblings)
        status = tarvex->tarvexStatusPriority(status, tarvex->tarvexSlotStatus(sibling));
    for (quint64 sibling : siblings) {
        const int row = rowOf(sibling);
        if (row < 0)
            continue;
        m->setData(m->index(row, 0), QVariant(int(status)), TarvexSlotParts::kStatusRole);
        m_table->updateRow(row);
    }
    return siblings;
}

void CTarvexSlotSelectionTab::indexAllEntries()
{
    m_entries.clear();
    m_slotsByDevice.clear();
    Controller::CTarvexManager *tarvex = Controller::CTarvexManager::getInstance();
    if (!tarvex)
        return;
    for (quint64 dataId : tarvex->listTarvexData(quorvel::CoreLib::DataTypes::CTarvexDataKey(), -1))
        indexEntry(dataId);
}

void CTarvexSlotSelectionTab::indexEntry(quint64 dataId)
{
    Controller::AController *controller = CApplication::controller();
    DataModel::CTarvexDataRecord data(DataModel::VM_ParentId | DataModel::VM_Key);
    data.setUniqueId(QVariant::fromValue<qulonglong>(dataId));
    unindexEntry(dataId);
    if (!controller || !controller->getRecord(&data) || data.deviceChannelKey().deviceId() == 0)
        return;
    const quint16 device = data.deviceChannelKey().deviceId();
    m_entries.insert(dataId, qMakePair(device, data.slotId()));
    m_slotsByDevice.insert(device, data.slotId());
}

void CTarvexSlotSelectionTab::unindexEntry(quint64 dataId)
{
    const auto entry = m_entries.find(dataId);
    if (entry == m_entries.end())
        return;
    // One index line per entry: remove one of the device's lines for the slot.
    const auto line = m_slotsByDevice.find(entry->first, entry->second);
    if (line != m_slotsByDevice.end())
        m_slotsByDevice.erase(line);
    m_entries.erase(entry);
}

QList<quint64> CTarvexSlotSelectionTab::slotsOfDevice(quint16 deviceId) const
{
    QList<quint64> found;
    for (auto it = m_slotsByDevice.constFind(deviceId); it != m_slotsByDevice.cend() && it.key() == deviceId; ++it)
        if (!found.contains(it.value()))
            found << it.value();
    return found;
}

void CTarvexSlotSelectionTab::updateDeviceSlots(quint16 deviceId)
{
    // A slot's status reads its own entries' amplifiers only, so the rows whose siblings have
    // no entry on this amplifier keep theirs; each sibling set is computed once.
    QSet<quint64> done;
    for (quint64 slotId : slotsOfDevice(deviceId)) {
        if (done.contains(slotId))
            continue;
        done.insert(slotId);
        for (quint64 sibling : updateSlotStatus(slotId))
            done.insert(sibling);
    }
}

void CTarvexSlotSelectionTab::updateTabBarState()
{
    using namespace TarvexSlotParts;
    CTarvexSlotSelectionTabBar *bar = myTabBar();
    if (!bar)
        return;
    QList<QVariant> items;
    selectedItems(items, currentTableId());
    bool selected = !items.isEmpty();
    const bool modeOk = (int(appOpMode) & ~1) == AOM_Rehearse;
    const bool online = appOnlineMode == AOOM_Online;
    bool deliverable = true;
    Controller::CTarvexManager *tarvex = Controller::CTarvexManager::getInstance();
    if (selected && modeOk && online) {
        for (const QVariant &item : qAsConst(items)) {
            bool ok = false;
            const quint64 id = item.toString().toULongLong(&ok);
            if (!ok) {
                selected = false;
                break;
            }
            for (quint64 sibling : siblingsOf(id)) {
                if (!tarvex || tarvex->sendTarvexData(sibling, true) != 0) {
                    deliverable = false;
                    break;
                }
            }
            if (!deliverable)
                break;
        }
    }
    bar->enableSend(modeOk && online && selected && deliverable);
    Hint hint = H_Ready;
    if (m_shownGroups.isEmpty())
        hint = H_NoSource;
    else if (!selected)
        hint = H_NoSlot;
    else if (!online)
        hint = H_Offline;
    else if (!modeOk)
        hint = H_Mode;
    else if (!deliverable)
        hint = H_NotDeliverable;
    bar->setUserHint(hintText(hint), kHints[hint].type);
}

void CTarvexSlotSelectionTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (tableIds().contains(table))
        RecordTableTab::appendSelectedIds(view(), model(), items);
}

void CTarvexSlotSelectionTab::clearSelection(TableId table) const
{
    if (tableIds().contains(table))
        RecordTableTab::clearSelection(m_table);
}

void CTarvexSlotSelectionTab::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    QList<QVariant> items;
    selectedItems(items, currentTableId());
    emit selectionChanged(items, currentTableId());
    updateTabBarState();
}

void CTarvexSlotSelectionTab::onExternalSelectionChanged(const QList<QVariant> &selection, TableId table)
{
    if (table != TID_Sources)
        return;
    m_shownGroups.clear();
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    for (const QVariant &item : selection) {
        bool ok = false;
        const quint64 id = item.toString().toULongLong(&ok);
        if (ok && sources)
            m_shownGroups += sources->listSourceGroupSiblings(id);
    }
    // An inactive view keeps no rows (nor their monitoring): activation lists the groups.
    if (isViewActive())
        updateTableContents();
    updateTabBarState();
}

void CTarvexSlotSelectionTab::onTabBarSendClicked()
{
    Controller::CTarvexManager *tarvex = Controller::CTarvexManager::getInstance();
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    if (!tarvex)
        return;
    QList<QVariant> items;
    selectedItems(items, currentTableId());
    QList<quint64> sendList;
    bool mismatch = false;
    for (const QVariant &item : qAsConst(items)) {
        bool ok = false;
        const quint64 id = item.toString().toULongLong(&ok);
        if (!ok)
            continue;
        for (quint64 sibling : TarvexSlotParts::siblingsOf(id)) {
            sendList << sibling;
            DataModel::CTarvexSlotRecord slot;
            if (TarvexSlotParts::readSlot(sibling, DataModel::VM_Flags, slot)
                && slot.flags().testFlag(DataModel::TSF_ProfileMismatch))
                mismatch = true;
        }
    }
    if (mismatch) {
        if (!gui)
            return;
        CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Ok | CMessageBoxButtons::Cancel;
        emit gui->displayMessage(P7742Text::tvTargetProfileMismatchWarning(), tr("Target profile mismatch"), buttons,
                                 MessageType::MT_Warning);
        if (buttons.testFlag(CMessageBoxButtons::Cancel))
            return;
    }
    for (quint64 id : qAsConst(sendList))
        tarvex->sendTarvexData(id, false);
}

void CTarvexSlotSelectionTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode)
{
    if (isViewActive())
        updateTabBarState();
}

void CTarvexSlotSelectionTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetExternalSelection::onAppOpModeChanged(oldMode, newMode);
    if (isViewActive())
        updateTabBarState();
}

void CTarvexSlotSelectionTab::onDataAdded(DataType type, const QVariant &id, QVariant)
{
    if (!isViewActive())
        return;
    if (type == DT_TarvexSlot) {
        addSlotToTable(id.toULongLong());
    } else if (type == DT_TarvexData) {
        const quint64 dataId = id.toULongLong();
        indexEntry(dataId);
        const auto entry = m_entries.constFind(dataId);
        if (entry != m_entries.cend() && rowOf(entry->second) >= 0)
            updateSlotStatus(entry->second);
    }
}

void CTarvexSlotSelectionTab::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant)
{
    if (type == DT_TarvexSlot)
        removeSlotFromTable(id.toULongLong());
    else if (type == DT_TarvexData)
        unindexEntry(id.toULongLong());
}

void CTarvexSlotSelectionTab::onDataRemoved(DataType, const QVariant &, QVariant)
{
}

void CTarvexSlotSelectionTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    using namespace TarvexSlotParts;
    auto *m = model();
    if (!isViewActive() || !m)
        return;
    switch (type) {
    case DT_Device:
        if (changedMembers & kDeviceStateMembers) {
            updateTabBarState();
            bool ok = false;
            const uint device = id.toUInt(&ok);
            if (ok && device > 0 && device <= 0xFFFF)
                updateDeviceSlots(quint16(device));
        }
        break;
    case DT_DeviceProperty:
        if (changedMembers & kPropertyChangeMembers) {
            const CDevicePropertyKey key(quorvel::CoreLib::DataTypes::CKey(quorvel::CoreLib::DataTypes::KeyType::DeviceProperty, id.toString()));
            const quint64 slotId = key.isValid() ? m_slotsByKey.value(key.toString()) : 0;
            if (slotId != 0)
                updateSlotStatus(slotId);
        }
        break;
    case DT_Loudspeaker:
        if (changedMembers & DataModel::VM_Key) {
            Controller::AController *controller = CApplication::controller();
            DataModel::CLoudspeakerRecord speaker(DataModel::VM_ParentId);
            speaker.setUniqueId(id);
            Controller::CTarvexManager *tarvex = Controller::CTarvexManager::getInstance();
            if (!controller || !tarvex || !controller->getRecord(&speaker))
                break;
            const quint64 group = speaker.sourceGroupKey().sourceGroupId();
            if (!m_shownGroups.contains(group))
                break;
            QList<quint64> groupSlots;
            tarvex->listTarvexSlots(groupSlots, group);
            for (quint64 slotId : qAsConst(groupSlots)) {
                // Only rows hold monitoring: a slot without a row gets none here.
                if (rowOf(slotId) < 0)
                    continue;
                stopMonitoring(slotId);
                startMonitoring(slotId);
                updateSlotStatus(slotId);
            }
        }
        break;
    case DT_TarvexData:
        if (changedMembers & (DataModel::VM_Key | DataModel::VM_ParentId))
            indexEntry(id.toULongLong());
        break;
    case DT_TarvexSlot: {
        const quint64 slotId = id.toULongLong();
        const int row = rowOf(slotId);
        if (row >= 0)
            m_table->updateRow(row);
        DataModel::CTarvexSlotRecord slot;
        if ((changedMembers & DataModel::VM_Flags) && readSlot(slotId, DataModel::VM_Flags, slot)) {
            if (slot.flags().testFlag(DataModel::TSF_Hidden))
                removeSlotFromTable(slotId);
            else
                addSlotToTable(slotId);
        }
        break;
    }
    default:
        break;
    }
}

void CTarvexSlotSelectionTab::onViewActiveChanged(bool active)
{
    ATabWidgetExternalSelection::onViewActiveChanged(active);
    if (active) {
        indexAllEntries();
        if (m_table)
            updateTableContents();
        updateTabBarState();
    } else {
        removeAllRows();
        m_entries.clear();
        m_slotsByDevice.clear();
    }
}

} // namespace P7742::GUI::Views::Tabs::TarvexTabs
