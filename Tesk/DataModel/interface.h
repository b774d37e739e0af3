#pragma once

// Interface record and interface entries: an interface through which amplifiers are
// reached, with one description per socket or port. Held in memory only.

#include "DataModel/record.h"

#include "CRemoteInterface.h"

#include <QFlags>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

namespace P7742::DataModel {

// Value record of one interface (RecordType 2); the unique id is the interface id as text.
// Operations that read the active description do nothing (or answer empty) when it is
// missing.
class CInterfaceRecord : public ARecord
{
    Q_OBJECT

public:
    using Info = quorvel::RemLib::CRemoteInterface;
    using BusType = quorvel::RemLib::RemoteInterfaceBusType;

    enum State : int {
        IS_Open = 0x1,
        IS_HostNameConflict = 0x2,
        IS_IpConflict = 0x4,
        IS_Timeout = 0x8,
        IS_Connected = 0x10,
        IS_HasBusload = 0x20,
        IS_MarkedForOpen = 0x40,
        IS_FromLastSession = 0x80,
    };
    Q_DECLARE_FLAGS(States, State)

    static constexpr unsigned long long VM_Busload = 0x1000000;
    static constexpr unsigned long long VM_ActiveInfo = 0x2000000;
    static constexpr unsigned long long VM_ActiveIndex = 0x4000000;
    // The services of an OCA network that its DNS-SD daemon dropped while their amplifiers
    // still answer (its record cache too small); 0 when none is known.
    static constexpr unsigned long long VM_ServicesDropped = 0x8000000;

    explicit CInterfaceRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CInterfaceRecord(const CInterfaceRecord &other);
    CInterfaceRecord &operator=(const CInterfaceRecord &other);
    // The base part and the bus type only.
    bool operator==(const CInterfaceRecord &other) const;
    bool operator!=(const CInterfaceRecord &other) const { return !(*this == other); }

    void setModel(const QString &model);
    void setFirmware(const QString &firmware);
    void setPort(const QString &port);
    void setInfos(const QList<Info *> &infos);
    void setInfos(const QVector<Info> &infos);
    void setInfo(const Info *info);
    bool setActiveIndex(const QString &name);
    void setBusType(BusType type) { setMember(m_busType, type, VM_Type); }
    void setBusload(int load) { setMember(m_busload, load, VM_Busload); }
    void setServicesDropped(int count) { setMember(m_servicesDropped, count, VM_ServicesDropped); }
    void setDisplayName(const QString &name) { setMember(m_displayName, name, VM_Name); }
    void setDisplayNames(const QStringList &names) { setMember(m_displayNames, names, VM_Name); }
    void setNames(const QStringList &names) { m_names = names; }
    // Also gives an active "IP=" description connection state 3, 1 or 2.
    void setFlags(States flags);
    void setOpen(bool on) { setFlag(IS_Open, on); }
    void setHostnameConflict(bool on) { setFlag(IS_HostNameConflict, on); }
    void setIPConflict(bool on) { setFlag(IS_IpConflict, on); }
    void setHasBusload(bool on) { setFlag(IS_HasBusload, on); }
    void setMarkedForOpen(bool on) { setFlag(IS_MarkedForOpen, on); }
    void setFromLastSession(bool on) { setFlag(IS_FromLastSession, on); }
    void setTimeout(bool on);
    void setConnected(bool on);

    // The active description; null when there is none at the active index.
    const Info *info() const;
    QString model() const;
    // The first description's firmware text.
    QString firmware() const;
    // The address of "IP=", the port name of "COM=", or the port text itself.
    QString port() const;
    int busload() const { return m_busload; }
    int servicesDropped() const { return m_servicesDropped; }
    BusType busType() const { return m_busType; }
    int activeIndex() const { return m_activeIndex; }
    States flags() const { return m_flags; }
    const QVector<Info> &infos() const { return m_infos; }
    QStringList names() const { return m_names; }
    QStringList displayNames() const { return m_displayNames; }
    QString displayName(int = 0) const { return m_displayName; }
    int namesCount() const { return m_infos.size(); }

    bool isOpen() const { return m_flags.testFlag(IS_Open); }
    bool isHostNameConflict() const { return m_flags.testFlag(IS_HostNameConflict); }
    bool isIPConflict() const { return m_flags.testFlag(IS_IpConflict); }
    bool isTimeout() const { return m_flags.testFlag(IS_Timeout); }
    bool isConnected() const { return m_flags.testFlag(IS_Connected); }
    bool hasBusload() const { return m_flags.testFlag(IS_HasBusload); }
    bool isMarkedForOpen() const { return m_flags.testFlag(IS_MarkedForOpen); }
    bool isFromLastSession() const { return m_flags.testFlag(IS_FromLastSession); }
    bool hasConflict() const { return m_flags & (IS_HostNameConflict | IS_IpConflict); }

    unsigned long long columnValidMember(int column) const override;
    QVariant columnValue(int column) const override;
    bool setColumnValue(int column, const QVariant &value) override;

private:
    Info *activeInfo();
    void setFlag(State flag, bool on);

    QString m_displayName;
    QStringList m_displayNames;
    QStringList m_names;
    QVector<Info> m_infos;
    BusType m_busType = quorvel::RemLib::RIBT_None;
    int m_activeIndex = 0;
    States m_flags;
    int m_busload = 0;
    int m_servicesDropped = 0;
};

// One interface the application knows: owned copies of its descriptions, the active one,
// state flags and bus load. Changes to it never count as project changes.
class AInterface : public QObject
{
    Q_OBJECT

public:
    using Info = CInterfaceRecord::Info;
    using States = CInterfaceRecord::States;
    using RenamePairs = QList<QPair<QString, QString>>;

    explicit AInterface(QObject *parent = nullptr);
    // A copy without parent, with copies of the descriptions.
    AInterface(const AInterface &other);
    ~AInterface() override;

    QString uniqueId() const { return m_uniqueId; }
    void setUniqueId(const QString &id) { m_uniqueId = id; }
    int busload() const { return m_busload; }
    void setBusload(int load) { m_busload = load; }
    int servicesDropped() const { return m_servicesDropped; }
    CInterfaceRecord::BusType busType() const { return m_busType; }
    States state() const { return m_state; }
    bool isMarkedForOpen() const { return m_state.testFlag(CInterfaceRecord::IS_MarkedForOpen); }
    void setMarkedForOpen(bool on) { m_state.setFlag(CInterfaceRecord::IS_MarkedForOpen, on); }
    bool isFromLastSession() const { return m_state.testFlag(CInterfaceRecord::IS_FromLastSession); }
    void setFromLastSession(bool on) { m_state.setFlag(CInterfaceRecord::IS_FromLastSession, on); }
    // The entry keeps the descriptions.
    QList<Info *> infos() const;

    const Info *activeInfo() const;
    int activeInfoIndex() const;
    QString activeName() const { return m_activeName; }
    bool setActiveInfo(const QString &name);
    // Replaces the description of the same unique name when it differs, or appends it.
    bool setInfo(const Info &info);
    void setInfos(const QList<Info *> &infos);
    void setInfos(const QVector<Info> &infos);
    void setState(States state);

    virtual QString displayName() const;
    virtual void setTimeout(bool timeout);
    // Appends (old, new) for every unique name changed.
    virtual bool rename(const QString &name, RenamePairs &pairs);
    virtual bool setInterfaceIp(const QString &ip);
    virtual bool fillRecord(CInterfaceRecord *record) const;
    virtual unsigned long long fillEntry(const ARecord *record, bool *modified = nullptr);
    virtual void clear();

protected:
    Info *activeInfoMutable();

    QString m_activeName;
    int m_busload = 0;
    int m_servicesDropped = 0;
    CInterfaceRecord::BusType m_busType = quorvel::RemLib::RIBT_None;
    std::vector<std::unique_ptr<Info>> m_infos;
    States m_state;
    QString m_uniqueId;
};

// The Ethernet-to-CAN box ("Ostra"): one description per socket, named
// "<interface id>?<host>-<f1>-<f2>-<f3>".
class CInterfaceOstra : public AInterface
{
    Q_OBJECT

public:
    using AInterface::AInterface;

    // The socket part of the active description's name.
    QString displayName() const override;
    // Gives every socket the new name's host; refused (false, nothing changed) when a name
    // lacks its socket part or an old socket part has fewer than three fields.
    bool rename(const QString &name, RenamePairs &pairs) override;
    // Rewrites the address of every "IP=" socket, keeping port and protocol.
    bool setInterfaceIp(const QString &ip) override;
    bool fillRecord(CInterfaceRecord *record) const override;

    static bool isOstra(const QString &type) { return type == QLatin1String("Ostra"); }
    // The part after the first "?"; empty without one.
    static QString socketPart(const QString &uniqueName);
};

} // namespace P7742::DataModel

Q_DECLARE_OPERATORS_FOR_FLAGS(P7742::DataModel::CInterfaceRecord::States)
