// The tab "VIEW Objects": filled when built; its editors write through the controller.
#include "Gui/Views/DeveloperView/CViewObjectsTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"

#include "Controller/AController.h"
#include "DataModel/view.h"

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

using DataModel::CViewPropertiesRecord;

constexpr quint64 kViewTabMembers = 0x70A1181;
constexpr quint64 kViewEditorMembers = 0x3020000;
constexpr int kRemoteViewType = 1000;

void writeViewRecord(quint64 id, const CViewPropertiesRecord &record)
{
    if (Controller::AController *controller = developerController())
        controller->setRecord(id, &record, nullptr, nullptr, true);
}

bool readViewRecord(quint64 id, quint64 members, CViewPropertiesRecord &record)
{
    Controller::AController *controller = developerController();
    record.setValidMembers(members);
    record.setUniqueId(id);
    return controller && controller->getRecord(&record);
}

} // namespace

CViewObjectsTab::CViewObjectsTab(QWidget *parent)
    : QWidget(parent)
{
    createContent();
}

void CViewObjectsTab::createContent()
{
    auto *layout = new QVBoxLayout(this);
    m_table = new CDiagnosticTable(QStringLiteral("All view Properties"),
                                   { { "UniqueId", 80 }, { "Type", 55 }, { "Name", 200 }, { "HomeViewIndex", 125 },
                                     { "NaviBarIndex", 110 }, { "States", 55 }, { "Active", 70 }, { "InUse", 70 },
                                     { "Protected", 80 }, { "Deletable", 75 }, { "HRes", 75 }, { "VRes", 75 },
                                     { "ZoomLevel", 75 } },
                                   this);
    m_table->treeView()->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_table);

    auto *editor = new QGroupBox(QStringLiteral("Selected item editor"), this);
    auto *row = new QHBoxLayout(editor);
    m_homeIndex = new QSpinBox(editor);
    m_naviIndex = new QSpinBox(editor);
    for (QSpinBox *box : { m_homeIndex, m_naviIndex }) {
        box->setRange(-1, 999);
        box->setEnabled(false);
    }
    m_active = new QPushButton(QStringLiteral("Active"), editor);
    m_inUse = new QPushButton(QStringLiteral("inUse"), editor);
    for (QPushButton *button : { m_active, m_inUse }) {
        button->setCheckable(true);
        button->setEnabled(false);
    }
    row->addWidget(new QLabel(QStringLiteral("HomeView index:"), editor), 1);
    row->addWidget(m_homeIndex, 2);
    row->addWidget(new QLabel(QStringLiteral("NaviBar index:"), editor), 1);
    row->addWidget(m_naviIndex, 2);
    row->addWidget(m_active, 2);
    row->addWidget(m_inUse, 2);
    row->addStretch(10);
    layout->addWidget(editor);

    connect(m_table->treeView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CViewObjectsTab::onViewObjTableSelectionChanged);
    connect(m_homeIndex, &QSpinBox::editingFinished, this, &CViewObjectsTab::onViewObjHomeIndexChanged);
    connect(m_naviIndex, &QSpinBox::editingFinished, this, &CViewObjectsTab::onViewObjNaviIndexChanged);
    connect(m_inUse, &QPushButton::clicked, this, &CViewObjectsTab::onViewObjInUseBtnClicked);
    connect(m_active, &QPushButton::clicked, this, &CViewObjectsTab::onViewObjActiveBtnClicked);
    connect(m_table->refreshButton(), &QPushButton::clicked, this, &CViewObjectsTab::onViewObjRefreshBtnClicked);
    onViewObjRefreshBtnClicked();
}

void CViewObjectsTab::onViewObjRefreshBtnClicked()
{
    m_table->clearRows();
    Controller::AController *controller = developerController();
    QList<quint64> ids;
    if (controller)
        controller->listValueRecordIdentifiers(Controller::DG_View, ids);
    for (const quint64 id : qAsConst(ids)) {
        DataModel::CRemoteViewPropertiesRecord record;
        record.setValidMembers(kViewTabMembers);
        record.setUniqueId(id);
        if (!controller->getRecord(&record))
            continue;
        const bool remote = int(record.viewType()) == kRemoteViewType;
        const QVariant dash = QStringLiteral("-");
        m_table->appendRow({ id, int(record.viewType()), record.displayName(), record.homeViewIndex(),
                             record.naviBarIndex(), QStringLiteral("%1").arg(record.states(), 4, 8, QLatin1Char('0')),
                             record.isActive(), record.isInUse(), record.isProtected(), record.isDeletable(),
                             remote ? QVariant(record.resolution().width()) : dash,
                             remote ? QVariant(record.resolution().height()) : dash,
                             remote ? QVariant(record.zoom()) : dash },
                           id);
    }
    m_table->finishRefresh();
}

void CViewObjectsTab::onViewObjTableSelectionChanged(const QItemSelection &selected, const QItemSelection &)
{
    quint64 id = 0;
    if (selected.indexes().isEmpty()) {
        const QSignalBlocker home(m_homeIndex);
        const QSignalBlocker navi(m_naviIndex);
        m_homeIndex->setValue(0);
        m_naviIndex->setValue(0);
        for (QWidget *widget : std::initializer_list<QWidget *>{ m_homeIndex, m_naviIndex, m_active, m_inUse })
            widget->setEnabled(false);
        return;
    }
    if (!CDiagnosticTable::firstRowId(selected.indexes(), id))
        return;
    CViewPropertiesRecord record;
    if (!readViewRecord(id, kViewEditorMembers, record))
        return;
    {
        const QSignalBlocker home(m_homeIndex);
        const QSignalBlocker navi(m_naviIndex);
        const QSignalBlocker active(m_active);
        const QSignalBlocker inUse(m_inUse);
        m_homeIndex->setValue(record.homeViewIndex());
        m_naviIndex->setValue(record.naviBarIndex());
        m_active->setChecked(record.isActive());
        m_inUse->setChecked(record.isInUse());
    }
    m_homeIndex->setEnabled(true);
    m_naviIndex->setEnabled(true);
    m_inUse->setEnabled(true);
    m_active->setEnabled(!record.isActive());
}

void CViewObjectsTab::onViewObjHomeIndexChanged()
{
    const int value = m_homeIndex->value();
    quint64 id = 0;
    if (!m_table->selectedRowId(id))
        return;
    CViewPropertiesRecord record;
    record.setUniqueId(id);
    record.setHomeViewIndex(value);
    writeViewRecord(id, record);
    onViewObjRefreshBtnClicked();
}

void CViewObjectsTab::onViewObjNaviIndexChanged()
{
    const int value = m_naviIndex->value();
    quint64 id = 0;
    CViewPropertiesRecord record;
    if (!m_table->selectedRowId(id) || !readViewRecord(id, 0x2020000, record))
        return;
    record.setValidMembers(0);
    record.setNaviBarIndex(value);
    record.setInUse(true);
    writeViewRecord(id, record);
    onViewObjRefreshBtnClicked();
}

void CViewObjectsTab::onViewObjInUseBtnClicked()
{
    quint64 id = 0;
    CViewPropertiesRecord record;
    if (!m_table->selectedRowId(id) || !readViewRecord(id, DataModel::VM_Status, record))
        return;
    record.setValidMembers(0);
    record.setInUse(m_inUse->isChecked());
    writeViewRecord(id, record);
}

void CViewObjectsTab::onViewObjActiveBtnClicked()
{
    if (!m_active->isChecked())
        return;
    quint64 id = 0;
    CViewPropertiesRecord record;
    if (!m_table->selectedRowId(id) || !readViewRecord(id, DataModel::VM_Status, record))
        return;
    record.setValidMembers(0);
    record.setInUse(true);
    record.setActive(true);
    writeViewRecord(id, record);
    onViewObjRefreshBtnClicked();
}

} // namespace P7742::GUI::Views::DeveloperView
