// The OCA network page: daemon version, note and adapter table.
#include "CInterfacesPropertiesOcaTab.h"

#include "InterfaceRecords.h"
#include "CInterfacesPropertiesOcaTabBar.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/interface.h"

#include "CQuorvelStyle.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace P7742::GUI::Views::Tabs::InterfacesTabs {

using DataModel::CInterfaceRecord;

namespace OcaTabParts {

// The DNS-SD daemon the network scan asks.
const QString kDaemonName = QStringLiteral("Avahi (DNS-SD)");
constexpr int kAdapterColumns = 4;

QLabel *textLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    if (auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style())) {
        QFont font = style->font(0);
        font.setWeight(QFont::Normal);
        label->setFont(font);
    }
    return label;
}

} // namespace OcaTabParts

CInterfacesPropertiesOcaTab::CInterfacesPropertiesOcaTab(QWidget *parent)
    : ATabWidgetExternalSelection(parent)
    , m_sources(COcaNetworkSources::system())
{
    setTabBar(new CInterfacesPropertiesOcaTabBar(this));
}

CInterfacesPropertiesOcaTab::~CInterfacesPropertiesOcaTab()
{
    clear();
}

void CInterfacesPropertiesOcaTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
}

bool CInterfacesPropertiesOcaTab::setInterface(const QString &id)
{
    // A record that could not be read is of no model.
    if (interfaceModel(id) == QLatin1String("OCA")) {
        clear();
        m_id = id;
        createContent();
    } else {
        clear();
    }
    return true;
}

void CInterfacesPropertiesOcaTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    if (type == DT_Interface && m_content && !m_id.isEmpty() && id.toString() == m_id
        && (changedMembers & CInterfaceRecord::VM_ServicesDropped))
        updateServicesDropped();
}

void CInterfacesPropertiesOcaTab::clear()
{
    setCurrentView(nullptr);
    delete m_content;
    m_content = nullptr;
    m_layout = nullptr;
    m_versionLabel = m_noteTitle = m_noteLabel = m_droppedLabel = nullptr;
    m_id = QString();
}

void CInterfacesPropertiesOcaTab::createContent()
{
    using namespace OcaTabParts;
    m_content = new QWidget(this);
    m_layout = new QVBoxLayout(m_content);
    m_versionLabel = textLabel(m_content);
    m_versionLabel->setOpenExternalLinks(true);
    m_noteTitle = textLabel(m_content);
    m_noteLabel = textLabel(m_content);

    int error = -1;
    QString version;
    if (m_sources.daemonVersion)
        m_sources.daemonVersion(error, version);
    if (error != 0)
        version = QStringLiteral("-");
    m_versionLabel->setText(tr("%1 version: %2").arg(kDaemonName, version));
    m_noteTitle->setText(tr("Note:"));
    m_noteLabel->setText(tr("The OCA protocol uses the %1 service to detect all amplifiers connected via Ethernet.")
                             .arg(kDaemonName));
    m_layout->addWidget(m_versionLabel);
    m_layout->addSpacing(15);
    m_layout->addWidget(m_noteTitle);
    m_layout->addWidget(m_noteLabel);
    updateServicesDropped();
    m_layout->addSpacing(25);
    m_layout->addWidget(createAdapterTable(m_sources.adapterRows ? m_sources.adapterRows() : QList<QStringList>(),
                                           m_content));
    m_layout->addStretch();
    setCurrentView(m_content);
}

void CInterfacesPropertiesOcaTab::updateServicesDropped()
{
    using namespace OcaTabParts;
    const int dropped = m_sources.servicesDropped ? m_sources.servicesDropped(m_id) : 0;
    if (dropped <= 0) {
        delete m_droppedLabel;
        m_droppedLabel = nullptr;
        return;
    }
    if (!m_droppedLabel) {
        m_droppedLabel = textLabel(m_content);
        m_droppedLabel->setObjectName(QStringLiteral("servicesDroppedNote"));
        m_layout->insertWidget(m_layout->indexOf(m_noteLabel) + 1, m_droppedLabel);
    }
    m_droppedLabel->setText(
        tr("The %1 daemon dropped %2 amplifiers that still answer: its cache is probably too small for this "
           "network. Raise cache-entries-max in /etc/avahi/avahi-daemon.conf (its default of 4096 holds about "
           "1,400 amplifiers) and restart the daemon.")
            .arg(kDaemonName)
            .arg(dropped));
}

QWidget *CInterfacesPropertiesOcaTab::createAdapterTable(const QList<QStringList> &rows, QWidget *parent) const
{
    using namespace OcaTabParts;
    if (rows.isEmpty()) {
        QLabel *none = textLabel(parent);
        none->setText(tr("No network interface found which is up."));
        return none;
    }
    auto *table = new QTreeView(parent);
    table->setObjectName(QStringLiteral("adapterTable"));
    table->setRootIsDecorated(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(false);
    table->setSortingEnabled(true);
    table->setFocusPolicy(Qt::NoFocus);
    QPalette palette = table->palette();
    palette.setColor(QPalette::All, QPalette::Shadow, palette.color(QPalette::Button));
    table->setPalette(palette);
    auto *model = new QStandardItemModel(0, kAdapterColumns, table);
    model->setHorizontalHeaderLabels(
        { tr("Description"), tr("Interface name"), tr("IP address"), tr("Network mask") });
    for (const QStringList &entry : rows) {
        QList<QStandardItem *> items;
        for (int column = 0; column < kAdapterColumns; ++column)
            items << new QStandardItem(entry.value(column));
        model->appendRow(items);
    }
    table->setModel(model);
    table->setColumnWidth(0, 150);
    table->sortByColumn(0, Qt::AscendingOrder);
    return table;
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs
