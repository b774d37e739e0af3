#pragma once

// CAmplifierPresetModel: the preset slots of the shown amplifiers side by side: one row per
// slot ("Preset_PresetName" record) at least one of them has, column 0 the slot's name, one
// column per amplifier with the preset name it keeps there (read when asked for). Each row
// carries a CAmplifierPresetData (Qt::UserRole).

#include "CAmplifierPresetData.h"

#include "Gui/Views/Tabs/AAmplifierColumnsModel.h"

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

class CAmplifierPresetModel : public AAmplifierColumnsModel
{
    Q_OBJECT

public:
    explicit CAmplifierPresetModel(QObject *parent = nullptr);
    ~CAmplifierPresetModel() override;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Display and edit: column 0 the slot's name; an amplifier's column the value of its
    // loaded "Preset_PresetName" record of the slot. Invalid with no amplifier shown.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Column 0 by slot name, an amplifier column by its preset names ("-" unreadable);
    // stable; persistent indexes (the selection) follow their rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    DataModel::ARecord *constructRecord(void *memory, std::size_t size) const override;

    CAmplifierPresetData propertyData(int row) const { return CAmplifierPresetData(rowData(row)); }
    void setPropertyData(int row, const CAmplifierPresetData &data) { storeRowData(row, data); }
    quint16 rowRecordNumber(const QModelIndex &index) const { return propertyData(index.row()).record(); }
    void rowRecordSlotName(const QModelIndex &index, QString &name) const { name = propertyData(index.row()).displayName(); }

protected:
    bool acceptsProperty(const QString &propertyName) const override;
    void initRow(CAmplifierRowData &row, const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key) const override;
    QVariant wrapRow(const CAmplifierRowData &row) const override;
    bool unwrapRow(const QVariant &value, CAmplifierRowData &row) const override;
};

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
