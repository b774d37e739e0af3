#pragma once

// CAmplifierPresetModel: the preset slots of the shown amplifiers side by side: one row per
// slot ("Preset_PresetName" record) at least one of them has, column 0 the slot's name, one
// column per amplifier with the preset name it keeps there (read when asked for). Each row
// carries a CAmplifierPresetData (Qt::UserRole).

#include "CAmplifierPresetData.h"

#include "Gui/recordModel/AItemRecordModel.h"

#include <QPair>

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

class CAmplifierPresetModel : public AItemRecordModel
{
    Q_OBJECT

public:
    // (device unique id, device name)
    using AmpPair = QPair<QString, QString>;

    explicit CAmplifierPresetModel(QObject *parent = nullptr);
    ~CAmplifierPresetModel() override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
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

    int firstAmpColumn() const { return 1; }
    int lastAmpColumn() const { return qMax(1, amplifierCount()); }
    int amplifierCount() const { return m_amplifiers.count(); }
    QStringList amplifiers() const;

    // New ids appended as columns in the given order, dropped ones removed; the others keep
    // their columns.
    void setAmplifers(const QStringList &ids);
    bool appendAmplifier(const QString &id) { return insertAmplifier(amplifierCount(), id); }
    // True when the amplifier is shown afterwards; false when its record cannot be read or
    // its id is no device key.
    bool insertAmplifier(int position, const QString &id);
    // Takes the amplifier out of every row (rows left without one go) and its column away.
    bool removeAmplifier(const QString &id);
    bool removeAmplifier(int position);
    int findAmp(const QString &id, AmpPair &pair) const;
    static bool ampPair(AmpPair &pair, const QString &id);

    // Rows for the slot row ids ("<channel>/Preset_PresetName/<record>") the amplifier
    // contributes; other property names are ignored. Counted once per amplifier.
    void addProperties(const QStringList &rowIds, const QString &deviceId);
    // The amplifier no longer contributes the rows; rows left without one go.
    void removeProperties(const QStringList &rowIds, const QString &deviceId);

    CAmplifierPresetData propertyData(int row) const;
    void setPropertyData(int row, const CAmplifierPresetData &data);
    quint16 rowRecordNumber(const QModelIndex &index) const { return propertyData(index.row()).record(); }
    void rowRecordSlotName(const QModelIndex &index, QString &name) const { name = propertyData(index.row()).displayName(); }

    void checkForDifferentValues(int row);
    bool isDifferentValue(int row) const;
    static bool isVariantNumber(int type) { return type >= int(QVariant::Bool) && type <= int(QVariant::Double); }
    static bool anyDifferent(const QVector<QVariant> &values, const QVariant &value);

signals:
    void differentValueFlagChanged(int row, bool newFlag);

private:
    // The row's key text for the amplifier: "<device>/<row id>".
    QString cellKey(int row, int column) const;
    void removeRowsWithoutAmplifiers();

    QList<AmpPair> m_amplifiers;
};

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
