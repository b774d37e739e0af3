// The preset slot table's view.
#include "CAmplifierPresetView.h"

#include "CAmplifierPresetModel.h"

#include "DataModel/deviceProperty.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QHeaderView>
#include <QSet>

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

namespace PresetViewParts {
constexpr int kColumnWidth = 100;

QList<int> rowsOf(const QItemSelection &selection)
{
    QSet<int> rows;
    for (const QItemSelectionRange &range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.insert(row);
    QList<int> sorted = rows.values();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}
} // namespace PresetViewParts

CAmplifierPresetView::CAmplifierPresetView(QWidget *parent)
    : CTableView(parent)
{
    setColumnSizeParams(-1, PresetViewParts::kColumnWidth, -1);
    setColumnSizeParams(0, PresetViewParts::kColumnWidth, 0);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(horizontalHeader(), &QHeaderView::sectionCountChanged, this, &CAmplifierPresetView::onSectionCountChanged);
}

CAmplifierPresetView::~CAmplifierPresetView() = default;

void CAmplifierPresetView::onSectionCountChanged(int oldCount, int newCount)
{
    Q_UNUSED(oldCount)
    Q_UNUSED(newCount)
    resizeColumns();
}

void CAmplifierPresetView::checkAllRows()
{
    auto *presets = qobject_cast<CAmplifierPresetModel *>(model());
    if (!presets)
        return;
    for (int row = 0; row < presets->rowCount(); ++row) {
        presets->checkForDifferentValues(row);
        updateRow(row);
    }
}

void CAmplifierPresetView::onDataChanged(DataType dataType, const QVariant &id, qulonglong changes,
                                         const QVariant &value)
{
    Q_UNUSED(value)
    auto *presets = qobject_cast<CAmplifierPresetModel *>(model());
    if (dataType != DT_DeviceProperty || !(changes & DataModel::CDevicePropertyRecord::M_Value) || !presets)
        return;
    const quorvel::CoreLib::DataTypes::CDevicePropertyKey key(id.toString());
    const int row = presets->rowOfUniqueId(key.toChannelPropertyString());
    if (row != -1) {
        presets->checkForDifferentValues(row);
        updateRow(row);
    } else if (key.propertyName() == QLatin1String("Settings_SelectedPreset") ||
               key.propertyName() == QLatin1String("Status_PresetModified")) {
        checkAllRows();
    }
}

void CAmplifierPresetView::onRowsInserted(const QModelIndex &parent, int start, int end)
{
    Q_UNUSED(parent)
    if (auto *presets = qobject_cast<CAmplifierPresetModel *>(model()))
        for (int row = start; row <= end; ++row)
            presets->checkForDifferentValues(row);
}

void CAmplifierPresetView::onColumnsInserted(const QModelIndex &parent, int start, int end)
{
    auto *presets = qobject_cast<CAmplifierPresetModel *>(model());
    if (!presets)
        return;
    if (QItemSelectionModel *selection = selectionModel())
        for (int column = qMax(1, start); column <= end; ++column)
            for (int row = 0; row < presets->rowCount(); ++row)
                if (selection->isSelected(presets->index(row, 0, parent)))
                    selection->select(presets->index(row, column, parent), QItemSelectionModel::Select);
    for (int row = 0; row < presets->rowCount(); ++row)
        presets->checkForDifferentValues(row);
}

void CAmplifierPresetView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // Whole rows repaint: the row's colours and markers depend on its selection.
    for (const int row : PresetViewParts::rowsOf(deselected))
        updateRow(row);
    for (const int row : PresetViewParts::rowsOf(selected))
        updateRow(row);
}

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
