#pragma once

// AAmplifierColumnsTab: a tab that shows amplifiers side by side in an AAmplifierColumnsModel:
// the shown amplifiers, the monitoring of their properties while the view is in use (taken
// before the model builds their rows, given back when an amplifier goes or the model refuses
// it), the selected rows, and the modes' effect on both. The tab names what it monitors and
// refreshes its own view and bar.

#include "Gui/Views/ATabWidgetContent.h"

#include <QStringList>

#include <memory>

class QAbstractItemView;
class QTableView;

namespace P7742::GUI::Views {
class CMonitoringLedger;
}

namespace P7742::GUI::Views::Tabs {

class AAmplifierColumnsModel;

class AAmplifierColumnsTab : public ATabWidgetContent
{
    Q_OBJECT

public:
    ~AAmplifierColumnsTab() override;

    void clearSelection(P7742::GUI::TableId table) const override;
    // Monitoring given back when the monitoring mode goes off, taken again when it comes back;
    // the selection cleared in Show mode.
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onViewInUseChanged(bool inUse) override;

    // An empty id: every amplifier the model holds.
    void startDeviceMonitoring(const QString &uniqueId = QString());
    void stopDeviceMonitoring(const QString &uniqueId = QString());

public slots:
    // New ids appended as columns, dropped ones removed; the others keep their columns.
    void setAmplifiers(const QStringList &amplifierIds);
    int amplifierCount() const;
    void removeAmplifier(const QString &uniqueId);

protected:
    explicit AAmplifierColumnsTab(QWidget *parent = nullptr);

    // The tab's model and the table that shows it, set once by the tab.
    void setColumns(AAmplifierColumnsModel *model, QTableView *table);
    // Shown at that place among the amplifiers (clamped), unless it is shown already.
    void insertAmplifierAt(const QString &uniqueId, int position);
    // The fully selected rows.
    QList<int> selectedRows() const;
    // Sorted again by the header's indicator while sorting is on.
    void resortRows();
    // Gives back the monitoring of the ids the model did not take.
    void releaseRefused(const QStringList &amplifierIds);

    // The property names monitored for each shown amplifier; none: nothing taken.
    virtual QStringList monitoredProperties() const = 0;
    // After the shown amplifiers changed: the rows sorted again and the table repainted.
    virtual void refreshRows();
    // What the bar offers after the amplifiers or the modes changed.
    virtual void updateTabState() = 0;

private:
    std::unique_ptr<CMonitoringLedger> m_ledger;
    AAmplifierColumnsModel *m_columns = nullptr; // the tab's
    QTableView *m_table = nullptr;               // child
};

} // namespace P7742::GUI::Views::Tabs
