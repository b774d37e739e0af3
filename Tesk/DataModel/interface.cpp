// Interface record, AInterface and CInterfaceOstra.
#include "DataModel/interface.h"

#include <iterator>

namespace P7742::DataModel {

namespace {
const char kInterfaceUnit[] = "DataModel/interface";
using quorvel::RemLib::CRemoteInterface;
using quorvel::RemLib::RemoteInterfaceProtocolType;

constexpr int kConnected = 1;
constexpr int kNotConnected = 2;
constexpr int kTimedOut = 3;

const quint64 kColumnBits[] = {0x6000000, VM_Name, VM_Status, VM_Status, 0x6000000,
                               CInterfaceRecord::VM_Busload, VM_Type, VM_Status, VM_Status};

bool isIpPort(const CRemoteInterface &info)
{
    return info.portId.startsWith(QLatin1String("IP="));
}
} // namespace

// ---- CInterfaceRecord

CInterfaceRecord::CInterfaceRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_Interface, validMembers, parent)
{ }

CInterfaceRecord::CInterfaceRecord(const CInterfaceRecord &other)
    : ARecord(other)
{
    *this = other;
}

CInterfaceRecord &CInterfaceRecord::operator=(const CInterfaceRecord &other)
{
    ARecord::operator=(other);
    m_infos = other.m_infos;
    m_busType = other.m_busType;
    m_flags = other.m_flags;
    m_activeIndex = other.m_activeIndex;
    m_busload = other.m_busload;
    m_servicesDropped = other.m_servicesDropped;
    m_displayName = other.m_displayName;
    m_displayNames = other.m_displayNames;
    m_names = other.m_names;
    return *this;
}

bool CInterfaceRecord::operator==(const CInterfaceRecord &other) const
{
    return ARecord::operator==(other) && m_busType == other.m_busType;
}

CInterfaceRecord::Info *CInterfaceRecord::activeInfo()
{
    return m_activeIndex >= 0 && m_activeIndex < m_infos.size() ? &m_infos[m_activeIndex] : nullptr;
}

const CInterfaceRecord::Info *CInterfaceRecord::info() const
{
    return const_cast<CInterfaceRecord *>(this)->activeInfo();
}

void CInterfaceRecord::setModel(const QString &model)
{
    for (Info &info : m_infos)
        info.type = model;
    addValidMembers(VM_Data | VM_ActiveInfo);
}

void CInterfaceRecord::setFirmware(const QString &firmware)
{
    for (Info &info : m_infos)
        info.firmwareVersion = firmware;
    addValidMembers(VM_Data | VM_ActiveInfo);
}

void CInterfaceRecord::setPort(const QString &port)
{
    if (Info *info = activeInfo()) {
        info->portId = port;
        addValidMembers(VM_ActiveInfo);
    }
}

void CInterfaceRecord::setInfos(const QList<Info *> &infos)
{
    m_infos.clear();
    for (const Info *info : infos) {
        if (info)
            m_infos.append(*info);
    }
    addValidMembers(VM_Data);
}

void CInterfaceRecord::setInfos(const QVector<Info> &infos)
{
    m_infos = infos;
    addValidMembers(VM_Data);
}

void CInterfaceRecord::setInfo(const Info *info)
{
    if (!info)
        return;
    addValidMembers(VM_ActiveInfo);
    for (Info &held : m_infos) {
        if (held.name == info->name) {
            held = *info;
            return;
        }
    }
    m_infos.append(*info);
}

bool CInterfaceRecord::setActiveIndex(const QString &name)
{
    for (int i = 0; i < m_infos.size(); ++i) {
        if (m_infos.at(i).name == name) {
            setMember(m_activeIndex, i, VM_ActiveIndex);
            return true;
        }
    }
    return false;
}

void CInterfaceRecord::setFlags(States flags)
{
    Info *info = activeInfo();
    if (info && isIpPort(*info)) {
        if (flags.testFlag(IS_Timeout))
            info->state = kTimedOut;
        else
            info->state = flags.testFlag(IS_Connected) ? kConnected : kNotConnected;
    }
    setMember(m_flags, flags, VM_Status);
}

void CInterfaceRecord::setFlag(State flag, bool on)
{
    States flags = m_flags;
    flags.setFlag(flag, on);
    setMember(m_flags, flags, VM_Status);
}

void CInterfaceRecord::setTimeout(bool on)
{
    States flags = m_flags;
    flags.setFlag(IS_Timeout, on);
    setFlags(flags);
}

void CInterfaceRecord::setConnected(bool on)
{
    States flags = m_flags;
    flags.setFlag(IS_Connected, on);
    setFlags(flags);
}

QString CInterfaceRecord::model() const
{
    const Info *active = info();
    return active ? active->type : QString();
}

QString CInterfaceRecord::firmware() const
{
    return m_infos.isEmpty() ? QString() : m_infos.first().firmwareVersion;
}

QString CInterfaceRecord::port() const
{
    const Info *active = info();
    if (!active)
        return QString();
    if (isIpPort(*active)) {
        QString address;
        QString port;
        return active->ipAddress(address, port) ? address : QString();
    }
    QString com;
    if (active->comPort(com))
        return com;
    return active->portId;
}

unsigned long long CInterfaceRecord::columnValidMember(int column) const
{
    return columnBit(column, kColumnBits, int(std::size(kColumnBits)), kInterfaceUnit);
}

QVariant CInterfaceRecord::columnValue(int column) const
{
    if (columnBit(column, kColumnBits, int(std::size(kColumnBits)), kInterfaceUnit) == 0)
        return QVariant();
    switch (column) {
    case 0:
        return model();
    case 1:
        return m_displayName;
    case 2:
        return isOpen();
    case 3:
        return int(m_flags);
    case 4:
        return port();
    case 5:
        return m_busload;
    case 6:
        return int(m_busType);
    case 7:
        return isIPConflict();
    default:
        return isHostNameConflict();
    }
}

bool CInterfaceRecord::setColumnValue(int column, const QVariant &value)
{
    if (uint(column) >= std::size(kColumnBits) || column == 2) {
        qCritical("Invalid param column (%d) in %s(%d)", column, kInterfaceUnit, __LINE__);
        return false;
    }
    switch (column) {
    case 0:
        setModel(value.toString());
        return false;
    case 1:
        setUniqueId(QVariant(value.toString()));
        return true;
    case 3:
        setFlags(States(value.toInt()));
        return false;
    case 4:
        setPort(value.toString());
        return false;
    case 5:
        setBusload(value.toInt());
        return false;
    case 6:
        m_busType = BusType(value.toInt());
        return false;
    case 7:
        setIPConflict(value.toBool());
        return false;
    default:
        setHostnameConflict(value.toBool());
        return false;
    }
}

// ---- AInterface

AInterface::AInterface(QObject *parent)
    : QObject(parent)
{ }

AInterface::AInterface(const AInterface &other)
    : QObject(nullptr)
    , m_activeName(other.m_activeName)
    , m_busload(other.m_busload)
    , m_servicesDropped(other.m_servicesDropped)
    , m_state(other.m_state)
    , m_uniqueId(other.m_uniqueId)
{
    for (const auto &info : other.m_infos)
        m_infos.push_back(std::make_unique<Info>(*info));
}

AInterface::~AInterface()
{
    AInterface::clear();
}

void AInterface::clear()
{
    m_infos.clear();
}

QList<AInterface::Info *> AInterface::infos() const
{
    QList<Info *> list;
    for (const auto &info : m_infos)
        list.append(info.get());
    return list;
}

int AInterface::activeInfoIndex() const
{
    for (size_t i = 0; i < m_infos.size(); ++i) {
        if (m_infos[i]->name == m_activeName)
            return int(i);
    }
    return -1;
}

AInterface::Info *AInterface::activeInfoMutable()
{
    const int index = activeInfoIndex();
    return index < 0 ? nullptr : m_infos[size_t(index)].get();
}

const AInterface::Info *AInterface::activeInfo() const
{
    return const_cast<AInterface *>(this)->activeInfoMutable();
}

bool AInterface::setActiveInfo(const QString &name)
{
    if (name == m_activeName)
        return true;
    for (const auto &info : m_infos) {
        if (info->name == name) {
            m_activeName = name;
            return true;
        }
    }
    return false;
}

bool AInterface::setInfo(const Info &info)
{
    for (const auto &held : m_infos) {
        if (held->name == info.name) {
            if (*held == info)
                return false;
            *held = info;
            return true;
        }
    }
    m_infos.push_back(std::make_unique<Info>(info));
    if (m_activeName.isEmpty())
        m_activeName = m_infos.front()->name;
    if (const Info *active = activeInfo()) {
        // setState puts the timeout bit of states back: a description reporting state 3
        // while IS_Timeout is clear ends with state 1 here. The controller's first write
        // after adding sets the state it means.
        States states = m_state;
        switch (active->state) {
        case kTimedOut:
            setTimeout(true);
            break;
        case kNotConnected:
            states.setFlag(CInterfaceRecord::IS_Connected, false);
            break;
        case kConnected:
            setTimeout(false);
            break;
        default:
            break;
        }
        setState(states);
    }
    return true;
}

void AInterface::setInfos(const QList<Info *> &infos)
{
    QVector<Info> copies;
    for (const Info *info : infos) {
        if (info)
            copies.append(*info);
    }
    setInfos(copies);
}

void AInterface::setInfos(const QVector<Info> &infos)
{
    m_infos.clear();
    const bool activeKept = std::any_of(infos.begin(), infos.end(),
                                        [&](const Info &info) { return info.name == m_activeName; });
    if (!activeKept)
        m_activeName.clear();
    for (const Info &info : infos)
        setInfo(info);
}

void AInterface::setState(States state)
{
    const bool timeout = state.testFlag(CInterfaceRecord::IS_Timeout);
    if (timeout != m_state.testFlag(CInterfaceRecord::IS_Timeout))
        setTimeout(timeout);
    m_state = state;
}

QString AInterface::displayName() const
{
    const Info *active = activeInfo();
    return active ? active->name : QString();
}

void AInterface::setTimeout(bool timeout)
{
    if (timeout == m_state.testFlag(CInterfaceRecord::IS_Timeout))
        return;
    m_state.setFlag(CInterfaceRecord::IS_Timeout, timeout);
    if (Info *active = activeInfoMutable())
        active->state = timeout ? kTimedOut : kConnected;
}

bool AInterface::rename(const QString &name, RenamePairs &pairs)
{
    if (m_uniqueId == name)
        return true;
    if (m_infos.empty())
        return false;
    m_infos.front()->name = name;
    pairs.append({m_uniqueId, name});
    return true;
}

bool AInterface::setInterfaceIp(const QString &)
{
    return false;
}

bool AInterface::fillRecord(CInterfaceRecord *record) const
{
    if (!record)
        return false;
    const unsigned long long asked = record->validMembers();
    const Info *active = activeInfo();
    record->setUniqueId(QVariant(m_uniqueId));
    QStringList names;
    for (const auto &info : m_infos)
        names.append(info->name);
    record->setNames(names);
    if (asked & CInterfaceRecord::VM_Busload)
        record->setBusload(m_busload);
    if (asked & CInterfaceRecord::VM_ServicesDropped)
        record->setServicesDropped(m_servicesDropped);
    if (asked & VM_Type)
        record->setBusType(m_busType);
    if (asked & VM_Name) {
        if (active)
            record->setDisplayName(active->name);
        record->setDisplayNames(names);
    }
    if (asked & (VM_Data | VM_Status))
        record->setInfos(infos());
    if (asked & (CInterfaceRecord::VM_ActiveInfo | CInterfaceRecord::VM_ActiveIndex | VM_Status)) {
        record->setInfo(active);
        record->setActiveIndex(active ? active->name : QString());
    }
    if (asked & VM_Status)
        record->setFlags(m_state);
    return true;
}

unsigned long long AInterface::fillEntry(const ARecord *record, bool *modified)
{
    const auto *r = qobject_cast<const CInterfaceRecord *>(record);
    if (modified)
        *modified = false; // interfaces are not part of the stored project
    if (!r)
        return 0;
    const unsigned long long given = r->validMembers();
    unsigned long long mask = 0;
    if ((given & CInterfaceRecord::VM_Busload) && r->busload() != m_busload) {
        m_busload = r->busload();
        mask |= CInterfaceRecord::VM_Busload;
    }
    if ((given & CInterfaceRecord::VM_ServicesDropped) && r->servicesDropped() != m_servicesDropped) {
        m_servicesDropped = r->servicesDropped();
        mask |= CInterfaceRecord::VM_ServicesDropped;
    }
    if ((given & VM_Status) && r->flags() != m_state) {
        if (r->isTimeout() != m_state.testFlag(CInterfaceRecord::IS_Timeout))
            setTimeout(r->isTimeout());
        m_state = r->flags();
        mask |= VM_Status;
    }
    if (given & VM_Data) {
        const QString before = m_activeName;
        setInfos(r->infos());
        mask |= VM_Data;
        if (m_activeName != before)
            mask |= CInterfaceRecord::VM_ActiveIndex;
    }
    const Info *recordActive = r->info();
    if ((given & CInterfaceRecord::VM_ActiveInfo) && recordActive) {
        const QString before = m_activeName;
        if (setInfo(*recordActive))
            mask |= CInterfaceRecord::VM_ActiveInfo;
        if (m_activeName != before)
            mask |= CInterfaceRecord::VM_ActiveIndex;
    }
    if ((given & CInterfaceRecord::VM_ActiveIndex) && recordActive
        && (m_activeName.isEmpty() || m_activeName != recordActive->name)) {
        setActiveInfo(recordActive->name);
        mask |= CInterfaceRecord::VM_ActiveIndex;
    }
    return mask;
}

// ---- CInterfaceOstra

QString CInterfaceOstra::socketPart(const QString &uniqueName)
{
    return uniqueName.section(QLatin1Char('?'), 1, 1);
}

QString CInterfaceOstra::displayName() const
{
    const Info *active = activeInfo();
    return active ? socketPart(active->name) : QString();
}

bool CInterfaceOstra::rename(const QString &name, RenamePairs &pairs)
{
    if (!name.contains(QLatin1Char('?')))
        return false;
    const QStringList fields = socketPart(name).split(QLatin1Char('-'));
    const int hostFields = fields.size() > 4 ? fields.size() - 3 : 1;
    const QString host = fields.mid(0, hostFields).join(QLatin1Char('-'));
    QStringList renamed;
    for (const auto &info : m_infos) {
        const QString &old = info->name;
        const QStringList socket = socketPart(old).split(QLatin1Char('-'));
        if (!old.contains(QLatin1Char('?')) || socket.size() < 3)
            return false; // refused before anything changes
        renamed.append(old.section(QLatin1Char('?'), 0, 0) + QLatin1Char('?') + host + QLatin1Char('-')
                       + socket.mid(socket.size() - 3).join(QLatin1Char('-')));
    }
    for (size_t i = 0; i < m_infos.size(); ++i) {
        const QString old = m_infos[i]->name;
        if (m_activeName == old)
            m_activeName = renamed.at(int(i));
        m_infos[i]->name = renamed.at(int(i));
        pairs.append({old, renamed.at(int(i))});
    }
    return true;
}

bool CInterfaceOstra::setInterfaceIp(const QString &ip)
{
    for (const auto &info : m_infos) {
        QString address;
        QString port;
        RemoteInterfaceProtocolType protocol;
        if (!isIpPort(*info) || !info->ipAddress(address, port, protocol))
            continue; // not a network socket: kept as it is
        info->portId = CRemoteInterface::buildIpPortStr(ip, port.toUShort(), protocol);
    }
    return true;
}

bool CInterfaceOstra::fillRecord(CInterfaceRecord *record) const
{
    if (!record)
        return false;
    const bool result = AInterface::fillRecord(record);
    if (record->validMembers() & VM_Name) {
        if (const Info *active = activeInfo())
            record->setDisplayName(socketPart(active->name));
        QStringList sockets;
        for (const auto &info : m_infos)
            sockets.append(socketPart(info->name));
        record->setDisplayNames(sockets);
    }
    return result;
}

} // namespace P7742::DataModel
