// The Tarvex sources: rows by notices, the button rules and the four actions.
#include "Gui/Views/Tabs/CTarvexSourceSelectionTab.h"

#include "Gui/Views/Tabs/CTarvexSourceSelectionTabBar.h"
#include "Gui/Views/Tabs/RecordTableTab.h"
#include "Gui/Views/sourceGroupTable/CSourceGroupTableModelPaired.h"
#include "Gui/Views/sourceGroupTable/CSourceGroupTableView.h"
#include "Gui/mainWindow/CMainWindow.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CProjectManager.h"
#include "Controller/CSourceManager.h"
#include "Controller/CTarvexManager.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/sourceGroup.h"
#include "DataModel/tarvex.h"
#include "dataTypes/CSourceGroupKey.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace P7742::GUI::Views::Tabs::TarvexTabs {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CSourceGroupKey;

namespace TarvexSourceParts {

constexpr quint64 kAdmissionMembers = DataModel::VM_PreviousId | DataModel::VM_NextId | DataModel::VM_Flags; // 0x6040
constexpr quint64 kDeviceStateMembers = DataModel::VM_Status | DataModel::VM_Flags;

// The import results and their messages.
struct ImportMessage
{
    int result;
    const char *text;
};
const ImportMessage kImportMessages[] = {
    { -12, QT_TRANSLATE_NOOP("CTarvexSourceSelectionTab",
                             "Import of Tarvex data failed.\n\nAccessing the project file failed.") },
    { -9, QT_TRANSLATE_NOOP("CTarvexSourceSelectionTab",
                            "Import of Tarvex data failed.\n\nThe selected file is not available or cannot be read.") },
    { -3, QT_TRANSLATE_NOOP("CTarvexSourceSelectionTab",
                            "Failed to import Tarvex data. \n\nThe project file does not contain an array configuration "
                            "that matches your current project.\n\nMajor changes might have been made to one of the "
                            "following parameters:\n - System\n - Mounting (flown, stacked)\n - No. of cabinets\n - "
                            "Loudspeaker type\n - Pair switch") },
};
const char *const kImportFailed = QT_TRANSLATE_NOOP("CTarvexSourceSelectionTab", "Import of Tarvex data failed.");

bool readSlotFlags(quint64 slotId, DataModel::TarvexSlotFlags &flags)
{
    Controller::AController *controller = CApplication::controller();
    DataModel::CTarvexSlotRecord slot(DataModel::VM_Flags);
    slot.setUniqueId(QVariant::fromValue<qulonglong>(slotId));
    if (!controller || !controller->getRecord(&slot))
        return false;
    flags = slot.flags();
    return true;
}

QList<quint64> slotsOf(quint64 groupId)
{
    QList<quint64> ids;
    if (Controller::CTarvexManager *tarvex = Controller::CTarvexManager::getInstance())
        tarvex->listTarvexSlots(ids, groupId);
    return ids;
}

// Asks through the GUI facade: OK and Cancel, warning; true for an answer without Cancel.
bool confirmed(const QString &text, const QString &title)
{
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    if (!gui)
        return false;
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Ok | CMessageBoxButtons::Cancel;
    emit gui->displayMessage(text, title, buttons, Controller::AGuiInterface::MT_Warning);
    return !buttons.testFlag(CMessageBoxButtons::Cancel);
}

} // namespace TarvexSourceParts

CTarvexSourceSelectionTab::CTarvexSourceSelectionTab(QWidget *parent)
    : ATabWidgetContent(parent)
{
}

CTarvexSourceSelectionTab::~CTarvexSourceSelectionTab() = default;

SourceGroupTable::CSourceGroupTableModelPaired *CTarvexSourceSelectionTab::model() const
{
    return m_table ? qobject_cast<SourceGroupTable::CSourceGroupTableModelPaired *>(m_table->model()) : nullptr;
}

CTarvexSourceSelectionTabBar *CTarvexSourceSelectionTab::myTabBar() const
{
    return qobject_cast<CTarvexSourceSelectionTabBar *>(tabBar());
}

QAbstractItemView *CTarvexSourceSelectionTab::view() const
{
    return qobject_cast<QAbstractItemView *>(currentView());
}

SourceGroupTable::SourceGroupColumn CTarvexSourceSelectionTab::findSGCOLByColumn(int column) const
{
    auto *m = model();
    return m ? m->findSGCOLByColumn(column) : SourceGroupTable::SGCOL_None;
}

int CTarvexSourceSelectionTab::findColumnBySGCOL(SourceGroupTable::SourceGroupColumn kind) const
{
    auto *m = model();
    return m ? m->findColumnBySGCOL(kind) : -1;
}

bool CTarvexSourceSelectionTab::createTabBar()
{
    if (myTabBar())
        return false;
    auto *bar = new CTarvexSourceSelectionTabBar(this);
    setTabBar(bar);
    connect(bar, &CTarvexSourceSelectionTabBar::importClicked, this, &CTarvexSourceSelectionTab::onTabBarImportClicked);
    connect(bar, &CTarvexSourceSelectionTabBar::removeClicked, this, &CTarvexSourceSelectionTab::onTabBarRemoveClicked);
    connect(bar, &CTarvexSourceSelectionTabBar::clearClicked, this, &CTarvexSourceSelectionTab::onTabBarClearClicked);
    connect(bar, &CTarvexSourceSelectionTabBar::sendClicked, this, &CTarvexSourceSelectionTab::onTabBarSendClicked);
    updateButtonsState();
    return true;
}

bool CTarvexSourceSelectionTab::createTable()
{
    if (m_table)
        return true;
    auto *tableModel = new SourceGroupTable::CSourceGroupTableModelPaired(QStringList(), this);
    tableModel->setColumnOrder(fillOrderArrays());
    m_table = new SourceGroupTable::CSourceGroupTableView(this);
    m_table->setModel(tableModel);
    m_table->initSort();
    setCurrentView(m_table);
    setDefaultColumnSize();
    if (Controller::CSourceManager *sources = Controller::CSourceManager::getInstance()) {
        for (quint64 id : sources->listSourceGroups())
            addSourceGroupToTable(id);
    }
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CTarvexSourceSelectionTab::onSelectionChanged);
    return true;
}

QVector<int> CTarvexSourceSelectionTab::fillOrderArrays() const
{
    return { SourceGroupTable::SGCOL_Name };
}

void CTarvexSourceSelectionTab::setDefaultColumnSize()
{
    const int column = findColumnBySGCOL(SourceGroupTable::SGCOL_Name);
    if (m_table && column >= 0)
        m_table->setColumnSizeParams(column, 80, -1);
}

bool CTarvexSourceSelectionTab::addSourceGroupToTable(quint64 id)
{
    auto *m = model();
    Controller::AController *controller = CApplication::controller();
    if (!m || !controller)
        return false;
    DataModel::CSourceGroupRecord group(TarvexSourceParts::kAdmissionMembers);
    group.setUniqueId(QVariant::fromValue<qulonglong>(id));
    if (!controller->getRecord(&group) || !group.tarvexEnable()
        || (group.isMultiSourceGroup() && !group.isFirstOfMultiSourceGroup()))
        return false;
    return RecordTableTab::appendRow(m_table, m, QString::number(id));
}

bool CTarvexSourceSelectionTab::removeSourceGroupFromTable(quint64 id)
{
    return RecordTableTab::removeRow(model(), QString::number(id));
}

void CTarvexSourceSelectionTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (tableIds().contains(table))
        RecordTableTab::appendSelectedIds(view(), model(), items);
}

void CTarvexSourceSelectionTab::clearSelection(TableId table) const
{
    if (tableIds().contains(table))
        RecordTableTab::clearSelection(m_table);
}

void CTarvexSourceSelectionTab::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    QList<QVariant> items;
    selectedItems(items, currentTableId());
    emit selectionChanged(items, currentTableId());
    updateButtonsState();
}

QList<quint64> CTarvexSourceSelectionTab::selectedGroupsWithSiblings() const
{
    QList<QVariant> items;
    selectedItems(items, currentTableId());
    QList<quint64> groups;
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    for (const QVariant &item : qAsConst(items)) {
        bool ok = false;
        const quint64 id = item.toString().toULongLong(&ok);
        if (ok && id != 0 && sources)
            groups += sources->listSourceGroupSiblings(id);
    }
    return groups;
}

bool CTarvexSourceSelectionTab::sendCheck() const
{
    Controller::CTarvexManager *tarvex = Controller::CTarvexManager::getInstance();
    if (!tarvex)
        return false;
    for (quint64 group : selectedGroupsWithSiblings()) {
        const QList<quint64> slotIds = TarvexSourceParts::slotsOf(group);
        if (slotIds.isEmpty())
            return false;
        for (quint64 slotId : slotIds) {
            DataModel::TarvexSlotFlags flags;
            if (!TarvexSourceParts::readSlotFlags(slotId, flags))
                return false;
            if (flags.testFlag(DataModel::TSF_Hidden))
                continue;
            if (tarvex->sendTarvexData(slotId, true) != 0)
                return false;
        }
    }
    return true;
}

void CTarvexSourceSelectionTab::updateButtonsState()
{
    CTarvexSourceSelectionTabBar *bar = myTabBar();
    if (!bar)
        return;
    QList<QVariant> items;
    selectedItems(items, currentTableId());
    const bool selected = !items.isEmpty();
    const bool tuningOnline = appOpMode == AOM_Rehearse && appOnlineMode == AOOM_Online;
    bar->enableImport(true);
    bar->enableRemove(selected);
    bar->enableClear(selected && tuningOnline);
    bar->enableSend(selected && tuningOnline && sendCheck());
}

QString CTarvexSourceSelectionTab::importResultText(int result)
{
    using namespace TarvexSourceParts;
    const int code = result == -6 ? -3 : result; // -6 reads as -3
    for (const ImportMessage &row : kImportMessages) {
        if (row.result == code)
            return QCoreApplication::translate("CTarvexSourceSelectionTab", row.text);
    }
    return QCoreApplication::translate("CTarvexSourceSelectionTab", kImportFailed);
}

void CTarvexSourceSelectionTab::onTabBarImportClicked()
{
    CMainWindow *window = GetMainWindow();
    Controller::AController *controller = CApplication::controller();
    Controller::CProjectManager *projects = controller ? controller->projectManager() : nullptr;
    if (!window || !projects)
        return;
    QString path;
    window->displayOpenRequest(path, QStringLiteral("plx2"), P7742Text::fileFilterPLX2());
    if (path.isEmpty())
        return;
    const int result = projects->importTarvexFromFile(path);
    if (result != 0) {
        CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Ok;
        window->displayMessage(importResultText(result), QStringLiteral("Tarvex data import"), buttons,
                               Controller::AGuiInterface::MT_Warning);
    }
    updateButtonsState();
}

void CTarvexSourceSelectionTab::onTabBarRemoveClicked()
{
    Controller::CTarvexManager *tarvex = Controller::CTarvexManager::getInstance();
    if (tarvex) {
        for (quint64 group : selectedGroupsWithSiblings()) {
            for (quint64 slotId : TarvexSourceParts::slotsOf(group))
                tarvex->removeTarvexSlot(slotId);
        }
    }
    updateButtonsState();
}

void CTarvexSourceSelectionTab::onTabBarClearClicked()
{
    if (!TarvexSourceParts::confirmed(P7742Text::tvClearRequest(), tr("Tarvex data clear")))
        return;
    Controller::AController *controller = CApplication::controller();
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    Controller::CDeviceManager *devices = controller ? controller->deviceManager() : nullptr;
    if (!sources || !devices)
        return;
    QList<CDeviceChannelKey> channels;
    for (quint64 group : selectedGroupsWithSiblings()) {
        for (quint64 speakerId : sources->listLoudspeakers(CSourceGroupKey(group))) {
            DataModel::CLoudspeakerRecord speaker(DataModel::VM_Key);
            speaker.setUniqueId(QVariant::fromValue<qulonglong>(speakerId));
            if (controller->getRecord(&speaker) && !channels.contains(speaker.deviceChannelKey()))
                channels << speaker.deviceChannelKey();
        }
    }
    for (const CDeviceChannelKey &channel : qAsConst(channels))
        devices->objectReset(channel.deviceId(), quorvel::RemLib::ARemoteModule::ORT_TarvexData, channel.channelNumber());
}

void CTarvexSourceSelectionTab::onTabBarSendClicked()
{
    Controller::CTarvexManager *tarvex = Controller::CTarvexManager::getInstance();
    if (!tarvex)
        return;
    QList<quint64> sendList;
    bool mismatch = false;
    for (quint64 group : selectedGroupsWithSiblings()) {
        for (quint64 slotId : TarvexSourceParts::slotsOf(group)) {
            DataModel::TarvexSlotFlags flags;
            if (!TarvexSourceParts::readSlotFlags(slotId, flags) || flags.testFlag(DataModel::TSF_Hidden))
                continue;
            sendList << slotId;
            mismatch = mismatch || flags.testFlag(DataModel::TSF_ProfileMismatch);
        }
    }
    if (mismatch
        && !TarvexSourceParts::confirmed(P7742Text::tvTargetProfileMismatchWarning(), tr("Target profile mismatch")))
        return;
    for (quint64 slotId : qAsConst(sendList))
        tarvex->sendTarvexData(slotId, false);
}

void CTarvexSourceSelectionTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode)
{
    if (isViewActive())
        updateButtonsState();
}

void CTarvexSourceSelectionTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
    if (isViewActive())
        updateButtonsState();
}

void CTarvexSourceSelectionTab::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant)
{
    if (type == DT_SourceGroup)
        removeSourceGroupFromTable(id.toULongLong());
}

void CTarvexSourceSelectionTab::onDataAdded(DataType type, const QVariant &id, QVariant)
{
    if (type == DT_SourceGroup)
        addSourceGroupToTable(id.toULongLong());
}

void CTarvexSourceSelectionTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    if (!isViewActive())
        return;
    if (type == DT_SourceGroup && m_table && model()) {
        const int row = model()->rowOfUniqueId(QString::number(id.toULongLong()));
        if (row >= 0)
            m_table->updateRow(row);
    } else if (type == DT_Device && (changedMembers & TarvexSourceParts::kDeviceStateMembers)) {
        updateButtonsState();
    }
}

void CTarvexSourceSelectionTab::onDataRemoved(DataType, const QVariant &, QVariant)
{
}

void CTarvexSourceSelectionTab::onViewActiveChanged(bool active)
{
    ATabWidgetContent::onViewActiveChanged(active);
    if (!active)
        return;
    if (m_table && model()) {
        for (int row = 0; row < model()->rowCount(); ++row)
            m_table->updateRow(row);
    }
    updateButtonsState();
}

} // namespace P7742::GUI::Views::Tabs::TarvexTabs
