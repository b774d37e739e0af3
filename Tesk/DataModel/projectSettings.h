#pragma once

// Project settings: display units, start mode, detail pages and further named settings.

#include "DataModel/dataModelEntry_.h"
#include "DataModel/record.h"

#include "dataTypes/UnitTypes.h"

#include <QHash>
#include <QMetaType>

namespace P7742::DataModel {

// Value record of the project settings (RecordType 18); its unique id is always 1.
class CProjectSettingsRecord : public ARecord
{
    Q_OBJECT

public:
    using UnitWeight = quorvel::CoreLib::DataTypes::UnitWeight;
    using UnitLength = quorvel::CoreLib::DataTypes::UnitLength;
    using UnitDelay = quorvel::CoreLib::DataTypes::UnitDelay;
    using UnitTemperature = quorvel::CoreLib::DataTypes::UnitTemperature;

    // Operation mode an opened project starts in; any other value starts in Show.
    enum StartMode : int {
        SM_Unset = -1,
        SM_Configuration = 0,
        SM_Tuning = 1,
        SM_Show = 2,
        SM_ShowLocked = 3,
    };
    // Optional details pages.
    enum DetailView : int {
        DV_LoadMonitoring = 0x1,
        DV_InputMonitoring = 0x2,
        DV_Gpios = 0x4,
        DV_FallbackOverride = 0x8,
        DV_AutoStandby = 0x10,
        DV_NetworkBridge = 0x20,
    };
    Q_DECLARE_FLAGS(DetailViews, DetailView)

    enum Member : unsigned long long {
        M_AdditionalData = 0x800000,
        M_UnitWeight = 0x1000000,
        M_UnitDelay = 0x2000000,
        M_UnitLength = 0x4000000,
        M_UnitTemperature = 0x8000000,
        M_StartMode = 0x10000000,
        M_DetailView = 0x20000000,
    };
    static constexpr unsigned long long NamedMembers = 0x3f000000;
    static constexpr unsigned long long StoredMembers = 0x3f800000;

    explicit CProjectSettingsRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CProjectSettingsRecord(const CProjectSettingsRecord &other);
    CProjectSettingsRecord &operator=(const CProjectSettingsRecord &other);

    static void registerClass();

    QVariant uniqueId() const override;
    // The six named settings, under their stored names.
    RecordMemberTable memberTable() const override;

    UnitWeight unitWeight() const { return m_unitWeight; }
    void setUnitWeight(UnitWeight unit) { setMember(m_unitWeight, unit, M_UnitWeight); }
    UnitLength unitLength() const { return m_unitLength; }
    void setUnitLength(UnitLength unit) { setMember(m_unitLength, unit, M_UnitLength); }
    UnitDelay unitDelay() const { return m_unitDelay; }
    void setUnitDelay(UnitDelay unit) { setMember(m_unitDelay, unit, M_UnitDelay); }
    UnitTemperature unitTemperature() const { return m_unitTemperature; }
    void setUnitTemperature(UnitTemperature unit) { setMember(m_unitTemperature, unit, M_UnitTemperature); }
    StartMode startMode() const { return m_startMode; }
    void setStartMode(StartMode mode) { setMember(m_startMode, mode, M_StartMode); }
    DetailViews detailView() const { return m_detailView; }
    void setDetailView(DetailViews views) { setMember(m_detailView, views, M_DetailView); }

    // Invalid when the name is absent.
    QVariant additionalData(const QString &name) const { return m_additionalData.value(name); }
    QStringList additionalSettings() const { return m_additionalData.keys(); }
    void setAdditionalData(const QString &name, const QVariant &value);
    void clearAdditionalData() { m_additionalData.clear(); }
    bool clearAdditionalDataInEntry() const { return m_clearAdditionalDataInEntry; }
    void setClearAdditionalDataInEntry(bool clear) { setMember(m_clearAdditionalDataInEntry, clear, M_AdditionalData); }

protected:
    bool sameExtraMembers(const ARecord &other) const override;

private:
    friend class CProjectSettings;

    UnitWeight m_unitWeight = UnitWeight(-1);
    UnitLength m_unitLength = UnitLength(-1);
    UnitDelay m_unitDelay = UnitDelay(-1);
    UnitTemperature m_unitTemperature = UnitTemperature(-1);
    StartMode m_startMode = SM_Unset;
    DetailViews m_detailView;
    QHash<QString, QVariant> m_additionalData;
    bool m_clearAdditionalDataInEntry = false;
};

// Stored project settings: one Name/Value row of "ProjectSettings" per setting. Writes
// go in one transaction. Databases before 1.18 kept the named settings as columns of
// "ProjectInformation"; reads take them from there.
class CProjectSettings : public ADataModelEntry
{
    Q_OBJECT

public:
    using Record = CProjectSettingsRecord;

    explicit CProjectSettings(QObject *parent = nullptr);

    // Weight 0, length 0, delay 0, temperature 1, start mode 0, no detail pages, no
    // additional settings.
    void clear();

    Record::UnitWeight unitWeight() const { return m_values.m_unitWeight; }
    void setUnitWeight(Record::UnitWeight unit) { m_values.m_unitWeight = unit; }
    Record::UnitLength unitLength() const { return m_values.m_unitLength; }
    void setUnitLength(Record::UnitLength unit) { m_values.m_unitLength = unit; }
    Record::UnitDelay unitDelay() const { return m_values.m_unitDelay; }
    void setUnitDelay(Record::UnitDelay unit) { m_values.m_unitDelay = unit; }
    Record::UnitTemperature unitTemperature() const { return m_values.m_unitTemperature; }
    void setUnitTemperature(Record::UnitTemperature unit) { m_values.m_unitTemperature = unit; }
    Record::StartMode startMode() const { return m_values.m_startMode; }
    void setStartMode(Record::StartMode mode) { m_values.m_startMode = mode; }
    Record::DetailViews detailView() const { return m_values.m_detailView; }
    void setDetailView(Record::DetailViews views) { m_values.m_detailView = views; }
    QVariant additionalData(const QString &name) const { return m_values.additionalData(name); }
    QStringList additionalSettings() const { return m_values.additionalSettings(); }
    void setAdditionalData(const QString &name, const QVariant &value) { m_values.m_additionalData.insert(name, value); }

    unsigned long long fillEntry(const ARecord *record) override;
    bool fillRecord(ARecord *record) const override;
    bool serialize(bool write, unsigned long long members, const QString &connectionName,
                   unsigned long long *done = nullptr) override;
    QString tableName() const override;
    VersionPair tableVersion() const override;

    // Applies one Name/Value row; returns the member bit it set.
    unsigned long long parseSetting(const QString &name, const QVariant &value);
    // Inserts or updates one row.
    bool writeSetting(const QString &name, const QVariant &value, const QString &connectionName);
    // Readers of the columns in "ProjectInformation" (databases 0.0 to 0.2 and 1.0 to 1.17).
    bool loadFromDatabaseV09(unsigned long long members, const QString &connectionName,
                             unsigned long long *done = nullptr);
    bool loadFromTableVersionV11(unsigned long long members, const QString &connectionName,
                                 unsigned long long *done = nullptr);

protected:
    // One transaction over the Name/Value rows of the members.
    bool writeOwnRows(unsigned long long members, const QString &connectionName, unsigned long long *done) override;
    // Every row, whatever the members.
    bool readOwnRows(unsigned long long members, const QString &connectionName, unsigned long long *done) override;

private:
    static const EntryTable &table();

    CProjectSettingsRecord m_values;
};

} // namespace P7742::DataModel

Q_DECLARE_OPERATORS_FOR_FLAGS(P7742::DataModel::CProjectSettingsRecord::DetailViews)
Q_DECLARE_METATYPE(P7742::DataModel::CProjectSettingsRecord)
