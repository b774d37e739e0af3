// The amplifiers of a side-by-side tab: which are shown, their monitoring, the selected rows
// and the modes.
#include "AAmplifierColumnsTab.h"

#include "AAmplifierColumnsModel.h"

#include "CWaitCursor.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "Gui/Views/CMonitoringLedger.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace P7742::GUI::Views::Tabs {

AAmplifierColumnsTab::AAmplifierColumnsTab(QWidget *parent)
    : ATabWidgetContent(parent)
    , m_ledger(std::make_unique<CMonitoringLedger>(CApplication::controller()))
{
}

AAmplifierColumnsTab::~AAmplifierColumnsTab()
{
    m_ledger->releaseAll();
}

void AAmplifierColumnsTab::setColumns(AAmplifierColumnsModel *model, QTableView *table)
{
    m_columns = model;
    m_table = table;
}

// ---- Amplifiers ------------------------------------------------------------------------------

int AAmplifierColumnsTab::amplifierCount() const
{
    return m_columns->amplifierCount();
}

void AAmplifierColumnsTab::setAmplifiers(const QStringList &amplifierIds)
{
    const quorvel::Gui::CWaitCursor busy;
    const QStringList shown = m_columns->amplifiers();
    QStringList dropped;
    if (isViewInUse()) {
        for (const QString &id : amplifierIds)
            if (!shown.contains(id))
                startDeviceMonitoring(id);
        for (const QString &id : shown)
            if (!amplifierIds.contains(id))
                dropped << id;
    }
    m_columns->setAmplifers(amplifierIds);
    releaseRefused(amplifierIds);
    refreshRows();
    for (const QString &id : qAsConst(dropped))
        stopDeviceMonitoring(id);
    updateTabState();
}

void AAmplifierColumnsTab::insertAmplifierAt(const QString &uniqueId, int position)
{
    if (m_columns->amplifiers().contains(uniqueId))
        return;
    const quorvel::Gui::CWaitCursor busy;
    if (!m_columns->insertAmplifier(position, uniqueId))
        return;
    startDeviceMonitoring(uniqueId);
    refreshRows();
    updateTabState();
}

void AAmplifierColumnsTab::removeAmplifier(const QString &uniqueId)
{
    const quorvel::Gui::CWaitCursor busy;
    if (m_columns->removeAmplifier(uniqueId))
        stopDeviceMonitoring(uniqueId);
    m_table->viewport()->update();
    updateTabState();
}

void AAmplifierColumnsTab::releaseRefused(const QStringList &amplifierIds)
{
    // An id the model refused (no readable record) holds no monitoring.
    const QStringList shown = m_columns->amplifiers();
    for (const QString &id : amplifierIds)
        if (!shown.contains(id))
            stopDeviceMonitoring(id);
}

void AAmplifierColumnsTab::resortRows()
{
    if (m_table->isSortingEnabled())
        m_columns->sort(m_table->horizontalHeader()->sortIndicatorSection(), m_table->horizontalHeader()->sortIndicatorOrder());
}

void AAmplifierColumnsTab::refreshRows()
{
    resortRows();
    m_table->viewport()->update();
}

// ---- Monitoring ------------------------------------------------------------------------------

void AAmplifierColumnsTab::startDeviceMonitoring(const QString &uniqueId)
{
    if (isMonitoringOffForced() || !isViewInUse())
        return;
    if (uniqueId.isEmpty()) {
        for (const QString &id : m_columns->amplifiers())
            startDeviceMonitoring(id);
        return;
    }
    const QStringList properties = monitoredProperties();
    if (!properties.isEmpty())
        m_ledger->takeDeviceProperties(uniqueId, properties);
}

void AAmplifierColumnsTab::stopDeviceMonitoring(const QString &uniqueId)
{
    if (uniqueId.isEmpty())
        m_ledger->releaseAll();
    else
        m_ledger->release(QVariant(uniqueId));
}

// ---- Modes and selection ---------------------------------------------------------------------

void AAmplifierColumnsTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    if (oldMode != AOM_MonitoringOff && newMode == AOM_MonitoringOff) {
        stopDeviceMonitoring();
        ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
    } else {
        ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
        if (oldMode == AOM_MonitoringOff && newMode != AOM_MonitoringOff)
            startDeviceMonitoring();
    }
    if (oldMode != newMode && (newMode == AOM_Show || newMode == AOM_ShowNLock))
        clearSelection(currentTableId());
}

void AAmplifierColumnsTab::onViewInUseChanged(bool inUse)
{
    if (inUse) {
        ATabWidgetContent::onViewInUseChanged(inUse);
        startDeviceMonitoring();
        return;
    }
    clearSelection(currentTableId());
    stopDeviceMonitoring();
    ATabWidgetContent::onViewInUseChanged(inUse);
}

QList<int> AAmplifierColumnsTab::selectedRows() const
{
    QList<int> rows;
    if (!m_table || !m_table->selectionModel())
        return rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows(0))
        rows << index.row();
    return rows;
}

void AAmplifierColumnsTab::clearSelection(TableId table) const
{
    if (table == currentTableId() && m_table && m_table->selectionModel())
        m_table->selectionModel()->clear();
}

} // namespace P7742::GUI::Views::Tabs
