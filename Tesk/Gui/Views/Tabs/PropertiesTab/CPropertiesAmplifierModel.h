#pragma once

// CPropertiesAmplifierModel: the device properties of the compared amplifiers side by side:
// columns "Name", "Device/Ch.", "Rec.", then one per amplifier; one row per property of the
// named property filter that a shown amplifier has. Cells are the values in the project,
// read when asked for; an edit writes through the controller. Each row carries a
// CServiceAmplifierPropertyData (Qt::UserRole).

#include "CServiceAmplifierPropertyData.h"

#include "DataModel/deviceProperty.h"
#include "Gui/Views/Tabs/AAmplifierColumnsModel.h"

namespace P7742::GUI::Views::Tabs::PropertiesTab {

class CPropertiesAmplifierModel : public AAmplifierColumnsModel
{
    Q_OBJECT

public:
    explicit CPropertiesAmplifierModel(QObject *parent = nullptr);
    ~CPropertiesAmplifierModel() override;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Display and edit: name, channel and record; an amplifier's cell the value of its loaded
    // record (its value text when it has one). Invalid with no amplifier shown.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Edit role on an amplifier cell: the value (valid, not null) written through the
    // controller; no data-changed signal (the view repaints the row).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // An amplifier cell is editable when its record has the editable flag, in operation
    // modes 0 and 1.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Columns 0 to 2 only (numbers as text); stable; persistent indexes follow their rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    DataModel::ARecord *constructRecord(void *memory, std::size_t size) const override;

    // Removes every amplifier; then, with none left, takes the filter. The caller adds the
    // amplifiers again.
    void setFilter(const QString &filterName);
    QString filter() const { return m_filter; }

    CServiceAmplifierPropertyData propertyData(int row) const;
    void setPropertyData(int row, const CServiceAmplifierPropertyData &data) { storeRowData(row, data); }

    // "Apply to all": the loaded value of the cell written into every editable amplifier cell
    // of its row, in column order. False for another index or a record not loaded.
    bool setRowData(const QModelIndex &index);
    // Reads the record of an amplifier cell (its unique id becomes the cell key, its valid
    // members are the caller's); false for every other index, without reading.
    bool getRecord(DataModel::ARecord *record, const QModelIndex &index) const;
    // Renames an amplifier column (warns for another column).
    void updateAmpHeader(int column, const QString &name);

protected:
    bool acceptsProperty(const QString &propertyName) const override;
    void initRow(CAmplifierRowData &row, const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key) const override;
    QVariant wrapRow(const CAmplifierRowData &row) const override;
    bool unwrapRow(const QVariant &value, CAmplifierRowData &row) const override;
    // The stored value, loaded or not.
    QVariant comparedValue(int row, int column) const override;

private:
    bool readCell(int row, int column, quint64 members) const;

    QString m_filter;
    // The one record the cell reads reuse.
    mutable DataModel::CDevicePropertyRecord m_cell;
};

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
