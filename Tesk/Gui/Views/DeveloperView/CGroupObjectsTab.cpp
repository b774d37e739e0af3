// The tab "GROUP Objects": the nodes as the group manager lists them; writes go through the
// controller unchecked (the group manager's listing stops at a node it has already visited).
#include "Gui/Views/DeveloperView/CGroupObjectsTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"

#include "Controller/AController.h"
#include "Controller/CGroupManager.h"
#include "DataModel/group.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>

namespace P7742::GUI::Views::DeveloperView {

namespace {

constexpr quint64 kGroupTabMembers = 0xC9041;
constexpr quint64 kGroupRootId = 1;

} // namespace

CGroupObjectsTab::CGroupObjectsTab(QWidget *parent)
    : QWidget(parent)
{
    createContent();
}

void CGroupObjectsTab::createContent()
{
    auto *layout = new QVBoxLayout(this);
    m_table = new CDiagnosticTable(QStringLiteral("All group Properties"),
                                   { { "UniqueId", 80 }, { "Type", 55 }, { "Name", 200 }, { "DeviceChannel", 125 },
                                     { "Parent", 80 }, { "Collapsed", 80 } },
                                   this);
    layout->addWidget(m_table);
    auto *editor = new QGroupBox(QStringLiteral("Selected item editor"), this);
    auto *row = new QHBoxLayout(editor);
    m_parentId = new QSpinBox(editor);
    m_parentId->setRange(0, 9999);
    m_parentId->setEnabled(false);
    m_collapsed = new QPushButton(QStringLiteral("Collapsed"), editor);
    m_collapsed->setCheckable(true);
    m_collapsed->setEnabled(false);
    row->addWidget(new QLabel(QStringLiteral("ParentId:"), editor), 0);
    row->addWidget(m_parentId, 1);
    row->addWidget(m_collapsed, 1);
    row->addStretch(10);
    layout->addWidget(editor);

    connect(m_table->refreshButton(), &QPushButton::clicked, this, &CGroupObjectsTab::onGroupObjRefreshBtnClicked);
    connect(m_table->treeView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CGroupObjectsTab::onGroupObjTableSelectionChanged);
    connect(m_collapsed, &QPushButton::clicked, this, &CGroupObjectsTab::onGroupObjCollapseBtnClicked);
    connect(m_parentId, &QSpinBox::editingFinished, this, &CGroupObjectsTab::onGroupObjParentIdChanged);
}

void CGroupObjectsTab::onGroupObjRefreshBtnClicked()
{
    m_table->clearRows();
    Controller::AController *controller = developerController();
    Controller::CGroupManager *groups = controller ? controller->groupManager() : nullptr;
    const QList<quint64> ids = groups ? groups->listGroupTreeChildNodes(kGroupRootId, true) : QList<quint64>();
    DataModel::CGroupRecord record;
    for (const quint64 id : ids) {
        record.setValidMembers(kGroupTabMembers);
        record.setUniqueId(id);
        if (!controller->getRecord(&record))
            continue;
        m_table->appendRow({ id, int(record.groupType()), record.displayName(),
                             record.deviceChannel().toString(quorvel::CoreLib::DataTypes::KeyType::None),
                             record.parentId(), boolText(record.collapsed()) },
                           id);
    }
    m_table->finishRefresh();
}

void CGroupObjectsTab::onGroupObjTableSelectionChanged(const QItemSelection &selected, const QItemSelection &)
{
    if (selected.indexes().isEmpty()) {
        m_parentId->setEnabled(false);
        m_collapsed->setEnabled(false);
        return;
    }
    quint64 id = 0;
    Controller::AController *controller = developerController();
    if (!CDiagnosticTable::firstRowId(selected.indexes(), id) || controller == nullptr)
        return;
    DataModel::CGroupRecord record(0x88040);
    record.setUniqueId(id);
    if (!controller->getRecord(&record))
        return;
    {
        const QSignalBlocker parent(m_parentId);
        const QSignalBlocker collapsed(m_collapsed);
        m_parentId->setValue(int(record.parentId()));
        m_collapsed->setChecked(record.collapsed());
    }
    m_parentId->setEnabled(true);
    m_collapsed->setEnabled(int(record.groupType()) == 0);
}

void CGroupObjectsTab::onGroupObjCollapseBtnClicked()
{
    quint64 id = 0;
    Controller::AController *controller = developerController();
    if (!m_table->selectedRowId(id) || controller == nullptr)
        return;
    DataModel::CGroupRecord record(DataModel::VM_Flags);
    record.setUniqueId(id);
    if (!controller->getRecord(&record))
        return;
    record.setValidMembers(0);
    record.setCollapsed(m_collapsed->isChecked());
    controller->setRecord(id, &record, nullptr, nullptr, true);
    onGroupObjRefreshBtnClicked();
}

void CGroupObjectsTab::onGroupObjParentIdChanged()
{
    const int value = m_parentId->value();
    quint64 id = 0;
    Controller::AController *controller = developerController();
    if (!m_table->selectedRowId(id) || controller == nullptr)
        return;
    DataModel::CGroupRecord record;
    record.setUniqueId(id);
    record.setParentId(quint64(value));
    controller->setRecord(id, &record, nullptr, nullptr, true);
    onGroupObjRefreshBtnClicked();
}

} // namespace P7742::GUI::Views::DeveloperView
