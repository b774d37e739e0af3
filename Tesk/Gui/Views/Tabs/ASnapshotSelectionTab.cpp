// The snapshot lists: table, rows by notices, add with a unique name, remove after a question,
// the pending empty snapshot.
#include "Gui/Views/Tabs/ASnapshotSelectionTab.h"

#include "Gui/Views/Tabs/ASnapshotSelectionTabBar.h"
#include "Gui/Views/Tabs/RecordTableTab.h"
#include "Gui/Views/snapshotTable/CSnapshotTableView.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CSnapshotManager.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "DataModel/snapshot.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

using DataModel::CSnapshotRecord;

namespace SnapshotListParts {

// Changes that keep a snapshot added here: id, comment, entry count, creation time, name, type.
constexpr quint64 kKeepingChanges = 0x81017;

bool readSnapshot(quint64 id, quint64 members, CSnapshotRecord &record)
{
    Controller::AController *controller = CApplication::controller();
    record.setValidMembers(members);
    record.setUniqueId(QVariant::fromValue<qulonglong>(id));
    return controller && controller->getRecord(&record);
}

QList<quint64> snapshotIds()
{
    Controller::CSnapshotManager *manager = Controller::CSnapshotManager::getInstance();
    return manager ? manager->listSnapshots() : QList<quint64>();
}

} // namespace SnapshotListParts

ASnapshotSelectionTab::ASnapshotSelectionTab(QWidget *parent)
    : ATabWidgetContent(parent)
{
}

ASnapshotSelectionTab::~ASnapshotSelectionTab() = default;

SnapshotTable::CSnapshotTableModel *ASnapshotSelectionTab::model() const
{
    return m_table ? qobject_cast<SnapshotTable::CSnapshotTableModel *>(m_table->model()) : nullptr;
}

int ASnapshotSelectionTab::rowOf(quint64 id) const
{
    SnapshotTable::CSnapshotTableModel *m = model();
    return m ? m->rowOfUniqueId(QString::number(id)) : -1;
}

ASnapshotSelectionTabBar *ASnapshotSelectionTab::myTabBar() const
{
    return qobject_cast<ASnapshotSelectionTabBar *>(tabBar());
}

QAbstractItemView *ASnapshotSelectionTab::view() const
{
    return qobject_cast<QAbstractItemView *>(currentView());
}

SnapshotTable::SnapshotColumn ASnapshotSelectionTab::findSCOLByColumn(int column) const
{
    SnapshotTable::CSnapshotTableModel *m = model();
    return m ? m->findSCOLByColumn(column) : SnapshotTable::SCOL_None;
}

int ASnapshotSelectionTab::findColumnBySCOL(SnapshotTable::SnapshotColumn kind) const
{
    SnapshotTable::CSnapshotTableModel *m = model();
    return m ? m->findColumnBySCOL(kind) : -1;
}

bool ASnapshotSelectionTab::createTable()
{
    if (m_table)
        return true;
    auto *tableModel = new SnapshotTable::CSnapshotTableModel(QStringList(), this);
    tableModel->setColumnOrder(fillOrderArrays());
    m_table = new SnapshotTable::CSnapshotTableView(this);
    m_table->setModel(tableModel);
    m_table->initSort();
    setCurrentView(m_table);
    setDefaultColumnSize();
    for (quint64 id : SnapshotListParts::snapshotIds())
        addSnapshotToTable(id);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ASnapshotSelectionTab::onSelectionChanged);
    return true;
}

bool ASnapshotSelectionTab::installTabBar(ASnapshotSelectionTabBar *bar)
{
    if (myTabBar()) {
        delete bar;
        return false;
    }
    bar->retranslateUi();
    setTabBar(bar);
    connect(bar, &ASnapshotSelectionTabBar::addSnapshotClicked, this, &ASnapshotSelectionTab::onTabBarSnapshotAddClicked);
    connect(bar, &ASnapshotSelectionTabBar::removeSnapshotClicked, this,
            &ASnapshotSelectionTab::onTabBarSnapshotRemoveClicked);
    updateButtonsState();
    return true;
}

QVector<int> ASnapshotSelectionTab::fillOrderArrays() const
{
    return { SnapshotTable::SCOL_Name };
}

void ASnapshotSelectionTab::setDefaultColumnSize()
{
    const int column = findColumnBySCOL(SnapshotTable::SCOL_Name);
    if (m_table && column >= 0)
        m_table->setColumnSizeParams(column, 110, -1);
}

bool ASnapshotSelectionTab::addSnapshotToTable(quint64 id)
{
    SnapshotTable::CSnapshotTableModel *m = model();
    CSnapshotRecord record;
    if (!m || !SnapshotListParts::readSnapshot(id, DataModel::VM_Type, record) || record.snapshotType() != snapshotType())
        return false;
    return RecordTableTab::appendRow(m_table, m, QString::number(id));
}

bool ASnapshotSelectionTab::removeSnapshotFromTable(quint64 id)
{
    SnapshotTable::CSnapshotTableModel *m = model();
    if (!m)
        return false;
    if (id == m_newSnapshotId)
        m_newSnapshotId = 0;
    return RecordTableTab::removeRow(m, QString::number(id));
}

QString ASnapshotSelectionTab::createUniqueSnapshotName() const
{
    // One pass over the snapshots, then the first free name of base, base 1, base 2, ...
    const QString base = P7742Text::snapshotTypeName(snapshotType());
    QSet<QString> taken;
    for (quint64 id : SnapshotListParts::snapshotIds()) {
        CSnapshotRecord record;
        if (SnapshotListParts::readSnapshot(id, DataModel::VM_Type | DataModel::VM_Name, record)
            && record.snapshotType() == snapshotType())
            taken.insert(record.name());
    }
    if (!taken.contains(base))
        return base;
    for (int n = 1;; ++n) {
        const QString candidate = base + QLatin1Char(' ') + QString::number(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

void ASnapshotSelectionTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (tableIds().contains(table))
        RecordTableTab::appendSelectedIds(view(), model(), items);
}

void ASnapshotSelectionTab::clearSelection(TableId table) const
{
    if (tableIds().contains(table))
        RecordTableTab::clearSelection(m_table);
}

void ASnapshotSelectionTab::onTabBarSnapshotAddClicked()
{
    Controller::CSnapshotManager *manager = Controller::CSnapshotManager::getInstance();
    if (!manager)
        return;
    CSnapshotRecord record;
    record.setName(createUniqueSnapshotName());
    record.setCreatedOnToNow();
    record.setSnapshotType(CSnapshotRecord::SnapshotType(snapshotType()));
    const quint64 id = manager->addSnapshot(record);
    const int row = id ? rowOf(id) : -1;
    if (row >= 0)
        m_table->selectRow(row);
    m_newSnapshotId = id;
}

void ASnapshotSelectionTab::onTabBarSnapshotRemoveClicked()
{
    QList<QVariant> items;
    selectedItems(items, currentTableId());
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    Controller::CSnapshotManager *manager = Controller::CSnapshotManager::getInstance();
    if (items.isEmpty() || !gui || !manager)
        return;
    QString kind = P7742Text::snapshotTypeName(snapshotType());
    if (!kind.endsWith(QLatin1Char('s')))
        kind += QLatin1Char('s');
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Ok | CMessageBoxButtons::Cancel;
    emit gui->displayMessage(tr("Do you really want to delete the selected %1?").arg(kind), tr("Delete %1").arg(kind),
                             buttons, Controller::AGuiInterface::MT_Question);
    if (buttons != CMessageBoxButtons::Ok)
        return;
    for (const QVariant &item : qAsConst(items)) {
        bool ok = false;
        const quint64 id = item.toString().toULongLong(&ok);
        if (!ok)
            continue;
        if (id == m_newSnapshotId)
            m_newSnapshotId = 0;
        manager->removeSnapshot(id);
    }
}

void ASnapshotSelectionTab::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    QList<QVariant> items;
    selectedItems(items, currentTableId());
    emit selectionChanged(items, currentTableId());
    if (m_newSnapshotId != 0) {
        const quint64 pending = m_newSnapshotId;
        m_newSnapshotId = 0;
        CSnapshotRecord record;
        Controller::CSnapshotManager *manager = Controller::CSnapshotManager::getInstance();
        if (manager && SnapshotListParts::readSnapshot(pending, DataModel::VM_Count, record)
            && record.snapshotEntryCount() == 0)
            manager->removeSnapshot(pending);
    }
    updateButtonsState();
}

void ASnapshotSelectionTab::updateButtonsState()
{
    ASnapshotSelectionTabBar *bar = myTabBar();
    if (!bar)
        return;
    QList<QVariant> items;
    selectedItems(items, currentTableId());
    bar->enableSnapshotAdd(appOpMode == AOM_Rehearse);
    bar->enableSnapshotImport(false);
    bar->enableSnapshotRemove(!items.isEmpty());
}

void ASnapshotSelectionTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode)
{
    updateButtonsState();
}

void ASnapshotSelectionTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
    updateButtonsState();
}

void ASnapshotSelectionTab::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant)
{
    if (type == DT_Snapshot)
        removeSnapshotFromTable(id.toULongLong());
}

void ASnapshotSelectionTab::onDataAdded(DataType type, const QVariant &id, QVariant)
{
    if (type == DT_Snapshot)
        addSnapshotToTable(id.toULongLong());
}

void ASnapshotSelectionTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    if (type != DT_Snapshot || !m_table)
        return;
    const quint64 snapshotId = id.toULongLong();
    const int row = rowOf(snapshotId);
    if (row >= 0)
        m_table->updateRow(row);
    if (snapshotId == m_newSnapshotId && (changedMembers & SnapshotListParts::kKeepingChanges))
        m_newSnapshotId = 0;
}

void ASnapshotSelectionTab::onDataRemoved(DataType, const QVariant &, QVariant)
{
}

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
