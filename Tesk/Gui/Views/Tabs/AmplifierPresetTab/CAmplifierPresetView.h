#pragma once

// CAmplifierPresetView: the preset slot table: slot column 100 pixels, amplifier columns at
// least 100; keeps the rows' disagreement flags current and repaints whole rows.

#include "Gui/CTableView.h"

#include "DataType.h"

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

class CAmplifierPresetView : public CTableView
{
    Q_OBJECT

public:
    explicit CAmplifierPresetView(QWidget *parent = nullptr);
    ~CAmplifierPresetView() override;

public slots:
    // A property change of a slot row re-checks that row; of "Settings_SelectedPreset" or
    // "Status_PresetModified" every row.
    void onDataChanged(P7742::DataType dataType, const QVariant &id, qulonglong changes, const QVariant &value);
    void onRowsInserted(const QModelIndex &parent, int start, int end);
    // Rows selected in column 0 get the new columns selected too.
    void onColumnsInserted(const QModelIndex &parent, int start, int end);

protected:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    void onSectionCountChanged(int oldCount, int newCount);
    void checkAllRows();
};

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
