#pragma once

// Service ports found on the computer and the amplifier and interface firmware files the
// application knows. Held in memory only; nothing here reaches the project database.

#include "DataModel/firmwareRecord.h"
#include "DataModel/moduleData.h"

#include <QFlags>
#include <QList>
#include <QStringList>

#include <memory>
#include <unordered_map>

namespace P7742::DataModel {

// Flags of a service port. The scan sets 0x1 for every port it reports; the data model
// keeps the word as a whole.
enum ServicePortStatusFlag : quint32 {
    SPS_None = 0x0,
    SPS_Found = 0x1,
};
Q_DECLARE_FLAGS(ServicePortStatus, ServicePortStatusFlag)

// The four values of one service port.
class CServicePortCommonData : public QObject
{
    Q_OBJECT

public:
    using DeviceType = quorvel::CoreLib::DeviceType;

    CServicePortCommonData();
    CServicePortCommonData(const CServicePortCommonData &other);
    CServicePortCommonData &operator=(const CServicePortCommonData &other);
    // Status and model only: ports of other names or model choices compare equal.
    bool operator==(const CServicePortCommonData &other) const;
    bool operator!=(const CServicePortCommonData &other) const { return !(*this == other); }

    QString port() const { return m_port; }
    void setPort(const QString &port) { m_port = port; }
    DeviceType model() const { return m_model; }
    void setModel(DeviceType model) { m_model = model; }
    QList<DeviceType> modelChoice() const { return m_modelChoice; }
    void setModelChoice(const QList<DeviceType> &choice) { m_modelChoice = choice; }
    ServicePortStatus status() const { return m_status; }
    void setStatus(ServicePortStatus status) { m_status = status; }

private:
    QString m_port;
    // The scan sets the model before a port is offered; until then it is unknown.
    DeviceType m_model = DeviceType::Unknown;
    QList<DeviceType> m_modelChoice;
    ServicePortStatus m_status;
};

// Value record of one service port (RecordType 6); the unique id is the port name.
class CServicePortsRecord : public ARecord
{
    Q_OBJECT

public:
    using DeviceType = quorvel::CoreLib::DeviceType;

    static constexpr unsigned long long M_Port = VM_UniqueId;
    static constexpr unsigned long long M_Status = VM_Status;
    static constexpr unsigned long long M_Model = VM_Type;
    static constexpr unsigned long long M_ModelChoice = VM_ValueList;

    explicit CServicePortsRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CServicePortsRecord(const CServicePortsRecord &other);
    CServicePortsRecord &operator=(const CServicePortsRecord &other);
    bool operator==(const CServicePortsRecord &other) const;
    bool operator!=(const CServicePortsRecord &other) const { return !(*this == other); }

    const CServicePortCommonData &constData() const { return m_data; }

    QString port() const { return m_data.port(); }
    // Also sets the unique id.
    void setPort(const QString &port);
    DeviceType model() const { return m_data.model(); }
    void setModel(DeviceType model);
    QList<DeviceType> modelChoice() const { return m_data.modelChoice(); }
    void setModelChoice(const QList<DeviceType> &choice);
    ServicePortStatus status() const { return m_data.status(); }
    void setStatus(ServicePortStatus status);

    unsigned long long columnValidMember(int column) const override;
    QVariant columnValue(int column) const override;
    // True only for column 0, the column of the unique id.
    bool setColumnValue(int column, const QVariant &value) override;

private:
    friend struct ServicePortsRecordForms;

    CServicePortCommonData m_data;
};

// A stored service port.
class CServicePortData : public QObject
{
    Q_OBJECT

public:
    explicit CServicePortData(const CServicePortsRecord &record);
    CServicePortData(const CServicePortData &other);
    CServicePortData &operator=(const CServicePortsRecord &record);
    CServicePortData &operator=(const CServicePortData &other);

    const CServicePortCommonData &constData() const { return m_data; }
    CServicePortCommonData &data() { return m_data; }

private:
    CServicePortCommonData m_data;
};

// The data set's container of service ports and firmware lists. Every object it hands out
// stays valid until it is removed, cleared or (a port) moved to another name.
class CServiceData : public AModuleData
{
    Q_OBJECT

public:
    explicit CServiceData(QObject *parent = nullptr);
    ~CServiceData() override;

    // ---- service ports
    int portsCount() const { return int(m_ports.size()); }
    CServicePortData *servicePortData(const QString &name) const;
    // Takes ownership on success; null or a name already stored: false, the caller keeps it.
    bool addServicePort(CServicePortData *port);
    bool removeServicePort(const QString &name);
    // Appends the port names.
    bool listPortIds(QStringList &ids) const;
    bool servicePortRecord(ARecord *record) const;
    // Type 6 only; any other type gives 0.
    unsigned long long setRecord(const QVariant &id, const ARecord *record, bool *changed,
                                 void *unused = nullptr);
    // Applies model, status and model choice; a valid id other than the record's unique id
    // moves the port to that name (refused when another port holds it). The changed flag
    // is always set to false: service ports are no part of the project.
    unsigned long long setServicePortRecord(const QVariant &id, const CServicePortsRecord *record,
                                            bool *changed, void *unused = nullptr);

    // ---- firmware lists
    int amplifierFirmwaresCount() const { return m_amplifierFirmware.count(); }
    int interfaceFirmwaresCount() const { return m_interfaceFirmware.count(); }
    CFirmwareRecord *amplifierFirmwareData(const QString &id) const
    {
        return m_amplifierFirmware.find(id);
    }
    CFirmwareRecord *interfaceFirmwareData(const QString &id) const
    {
        return m_interfaceFirmware.find(id);
    }
    // The stored record of the offered one's id: a known id returns the stored record
    // unchanged, else a stored copy is made. The copy has no signal connections.
    CFirmwareRecord *addAmplifierFirmware(const CFirmwareRecord &record);
    CFirmwareRecord *addInterfaceFirmware(const CFirmwareRecord &record);
    bool removeAmplifierFirmware(const QString &id) { return m_amplifierFirmware.remove(id); }
    bool removeInterfaceFirmware(const QString &id) { return m_interfaceFirmware.remove(id); }
    bool listAmplifierFirmwares(QStringList &ids) const { return m_amplifierFirmware.list(ids); }
    bool listInterfaceFirmwares(QStringList &ids) const { return m_interfaceFirmware.list(ids); }
    // Looks in the amplifier list first, then in the interface list.
    bool firmwareRecord(ARecord *record) const;

    virtual void clear();

private:
    // One list of firmware records by their unique-id text.
    class FirmwareList
    {
    public:
        int count() const { return int(m_records.size()); }
        CFirmwareRecord *find(const QString &id) const;
        CFirmwareRecord *add(const CFirmwareRecord &record, QObject *parent);
        bool remove(const QString &id);
        bool list(QStringList &ids) const;
        void clear() { m_records.clear(); }

    private:
        std::unordered_map<QString, std::unique_ptr<CFirmwareRecord>> m_records;
    };

    std::unordered_map<QString, std::unique_ptr<CServicePortData>> m_ports;
    FirmwareList m_amplifierFirmware;
    FirmwareList m_interfaceFirmware;
};

} // namespace P7742::DataModel

Q_DECLARE_OPERATORS_FOR_FLAGS(P7742::DataModel::ServicePortStatus)
Q_DECLARE_METATYPE(P7742::DataModel::CServicePortsRecord)
