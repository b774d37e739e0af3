// Service ports and firmware lists: the port record, the stored port and the container.
#include "DataModel/serviceData.h"

#include "DataModel/textForm.h"

#include <iterator>

namespace P7742::DataModel {

namespace {
const char kServiceDataUnit[] = "DataModel/serviceData";
} // namespace

// ---- CServicePortCommonData

CServicePortCommonData::CServicePortCommonData()
    : QObject(nullptr)
{ }

CServicePortCommonData::CServicePortCommonData(const CServicePortCommonData &other)
    : QObject(nullptr)
{
    *this = other;
}

CServicePortCommonData &CServicePortCommonData::operator=(const CServicePortCommonData &other)
{
    m_port = other.m_port;
    m_model = other.m_model;
    m_modelChoice = other.m_modelChoice;
    m_status = other.m_status;
    return *this;
}

bool CServicePortCommonData::operator==(const CServicePortCommonData &other) const
{
    return m_status == other.m_status && m_model == other.m_model;
}

// ---- CServicePortsRecord

struct ServicePortsRecordForms
{
    using Rec = CServicePortsRecord;

    static RecordColumns<Rec> columns()
    {
        static const RecordColumn<Rec> rows[] = {
            { Rec::M_Port, [](const Rec &r) { return r.uniqueId(); },
              [](Rec &r, const QVariant &v) {
                  r.setPort(v.toString());
                  return true;
              } },
            { 0, [](const Rec &) { return QVariant(); },
              [](Rec &, const QVariant &) {
                  return false;
              } },
            { Rec::M_Model, [](const Rec &r) { return QVariant(quint32(r.model())); },
              [](Rec &r, const QVariant &v) {
                  r.setModel(Rec::DeviceType(quint32(v.toLongLong())));
                  return false;
              } },
            { Rec::M_Status, [](const Rec &r) { return QVariant(int(r.status())); },
              [](Rec &r, const QVariant &v) {
                  r.setStatus(ServicePortStatus(QFlag(v.toInt())));
                  return false;
              } },
        };
        return { 0, rows };
    }
};

CServicePortsRecord::CServicePortsRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_ServicePorts, validMembers, parent)
{
    registerRecordMetaType<CServicePortsRecord>("P7742::DataModel::CServicePortsRecord",
                                                "CServicePortsRecord");
}

CServicePortsRecord::CServicePortsRecord(const CServicePortsRecord &other)
    : ARecord(other)
    , m_data(other.m_data)
{ }

CServicePortsRecord &CServicePortsRecord::operator=(const CServicePortsRecord &other)
{
    ARecord::operator=(other);
    m_data = other.m_data;
    return *this;
}

bool CServicePortsRecord::operator==(const CServicePortsRecord &other) const
{
    return ARecord::operator==(other) && m_data == other.m_data;
}

void CServicePortsRecord::setPort(const QString &port)
{
    setUniqueId(port);
    m_data.setPort(port);
    addValidMembers(M_Port);
}

void CServicePortsRecord::setModel(DeviceType model)
{
    m_data.setModel(model);
    addValidMembers(M_Model);
}

void CServicePortsRecord::setModelChoice(const QList<DeviceType> &choice)
{
    m_data.setModelChoice(choice);
    addValidMembers(M_ModelChoice);
}

void CServicePortsRecord::setStatus(ServicePortStatus status)
{
    m_data.setStatus(status);
    addValidMembers(M_Status);
}

unsigned long long CServicePortsRecord::columnValidMember(int column) const
{
    return ServicePortsRecordForms::columns().validMember(column, kServiceDataUnit, __LINE__);
}

QVariant CServicePortsRecord::columnValue(int column) const
{
    return ServicePortsRecordForms::columns().value(*this, column, kServiceDataUnit, __LINE__);
}

bool CServicePortsRecord::setColumnValue(int column, const QVariant &value)
{
    return ServicePortsRecordForms::columns().set(*this, column, value, kServiceDataUnit, __LINE__);
}

// ---- CServicePortData

CServicePortData::CServicePortData(const CServicePortsRecord &record)
    : QObject(nullptr)
    , m_data(record.constData())
{ }

CServicePortData::CServicePortData(const CServicePortData &other)
    : QObject(nullptr)
    , m_data(other.m_data)
{ }

CServicePortData &CServicePortData::operator=(const CServicePortsRecord &record)
{
    m_data = record.constData();
    return *this;
}

CServicePortData &CServicePortData::operator=(const CServicePortData &other)
{
    m_data = other.m_data;
    return *this;
}

// ---- CServiceData: firmware lists

CFirmwareRecord *CServiceData::FirmwareList::find(const QString &id) const
{
    const auto it = m_records.find(id);
    return it == m_records.end() ? nullptr : it->second.get();
}

CFirmwareRecord *CServiceData::FirmwareList::add(const CFirmwareRecord &record, QObject *parent)
{
    const QString id = record.uniqueId().toString();
    if (CFirmwareRecord *stored = find(id))
        return stored;
    auto copy = std::make_unique<CFirmwareRecord>(0, parent);
    *copy = record;
    CFirmwareRecord *raw = copy.get();
    m_records.emplace(id, std::move(copy));
    return raw;
}

bool CServiceData::FirmwareList::remove(const QString &id)
{
    m_records.erase(id);
    return true;
}

bool CServiceData::FirmwareList::list(QStringList &ids) const
{
    for (const auto &entry : m_records)
        ids.append(entry.second->uniqueId().toString());
    return true;
}

CServiceData::CServiceData(QObject *parent)
    : AModuleData(parent)
{ }

CServiceData::~CServiceData() = default;

CFirmwareRecord *CServiceData::addAmplifierFirmware(const CFirmwareRecord &record)
{
    return m_amplifierFirmware.add(record, this);
}

CFirmwareRecord *CServiceData::addInterfaceFirmware(const CFirmwareRecord &record)
{
    return m_interfaceFirmware.add(record, this);
}

bool CServiceData::firmwareRecord(ARecord *record) const
{
    auto *r = qobject_cast<CFirmwareRecord *>(record);
    if (!r)
        return false;
    const QString id = r->uniqueId().toString();
    const CFirmwareRecord *stored = m_amplifierFirmware.find(id);
    if (!stored)
        stored = m_interfaceFirmware.find(id);
    if (!stored)
        return false;
    const unsigned long long requested = r->validMembers();
    if (requested & CFirmwareRecord::M_Model)
        r->setModel(stored->model());
    if (requested & CFirmwareRecord::M_Version)
        r->setVersion(stored->version());
    if (requested & CFirmwareRecord::M_Availability)
        r->setAvailability(stored->availability());
    if (requested & CFirmwareRecord::M_Action)
        r->setAction(stored->action());
    if (requested & CFirmwareRecord::M_ReleaseNotes)
        r->setReleaseNotesPresent(stored->releaseNotesPresent());
    if (requested & CFirmwareRecord::M_Notice)
        r->setNotice(stored->notice());
    if (requested & CFirmwareRecord::M_Progress)
        r->setProgress(stored->progress());
    return true;
}

void CServiceData::clear()
{
    m_ports.clear();
    m_amplifierFirmware.clear();
    m_interfaceFirmware.clear();
}

// ---- CServiceData: service ports

CServicePortData *CServiceData::servicePortData(const QString &name) const
{
    const auto it = m_ports.find(name);
    return it == m_ports.end() ? nullptr : it->second.get();
}

bool CServiceData::addServicePort(CServicePortData *port)
{
    if (!port || m_ports.count(port->constData().port()) != 0)
        return false;
    m_ports.emplace(port->constData().port(), std::unique_ptr<CServicePortData>(port));
    return true;
}

bool CServiceData::removeServicePort(const QString &name)
{
    m_ports.erase(name);
    return true;
}

bool CServiceData::listPortIds(QStringList &ids) const
{
    for (const auto &entry : m_ports)
        ids.append(entry.first);
    return true;
}

bool CServiceData::servicePortRecord(ARecord *record) const
{
    auto *r = qobject_cast<CServicePortsRecord *>(record);
    if (!r)
        return false;
    const CServicePortData *port = servicePortData(r->uniqueId().toString());
    if (!port)
        return false;
    const CServicePortCommonData &stored = port->constData();
    const unsigned long long requested = r->validMembers();
    if (requested & CServicePortsRecord::M_Model)
        r->setModel(stored.model());
    if (requested & CServicePortsRecord::M_Port)
        r->setPort(stored.port());
    if (requested & CServicePortsRecord::M_Status)
        r->setStatus(stored.status());
    if (requested & CServicePortsRecord::M_ModelChoice)
        r->setModelChoice(stored.modelChoice());
    return true;
}

unsigned long long CServiceData::setRecord(const QVariant &id, const ARecord *record, bool *changed,
                                           void *unused)
{
    if (!record || record->type() != ARecord::RT_ServicePorts)
        return 0;
    return setServicePortRecord(id, qobject_cast<const CServicePortsRecord *>(record), changed,
                                unused);
}

unsigned long long CServiceData::setServicePortRecord(const QVariant &id,
                                                      const CServicePortsRecord *record,
                                                      bool *changed, void *)
{
    if (!record || record->validMembers() == 0)
        return 0;
    const QString key = id.isValid() ? id.toString() : record->uniqueId().toString();
    const auto it = m_ports.find(key);
    if (it == m_ports.end())
        return 0;
    const QString newName = record->uniqueId().toString();
    const bool move = id.isValid() && newName != key && !newName.isEmpty();
    if (move && m_ports.count(newName) != 0) {
        // One object per name: moving onto a stored port would lose one of the two.
        qWarning("Service port %s cannot move to %s: that port is stored already in %s %d",
                 qPrintable(key), qPrintable(newName), kServiceDataUnit, __LINE__);
        return 0;
    }

    CServicePortCommonData &stored = it->second->data();
    const CServicePortCommonData &offered = record->constData();
    unsigned long long mask = 0;
    if (record->checkValidMembers(CServicePortsRecord::M_Model) &&
        offered.model() != stored.model()) {
        stored.setModel(offered.model());
        mask |= CServicePortsRecord::M_Model;
    }
    if (record->checkValidMembers(CServicePortsRecord::M_Status) &&
        offered.status() != stored.status()) {
        stored.setStatus(offered.status());
        mask |= CServicePortsRecord::M_Status;
    }
    if (record->checkValidMembers(CServicePortsRecord::M_ModelChoice) &&
        offered.modelChoice() != stored.modelChoice()) {
        stored.setModelChoice(offered.modelChoice());
        mask |= CServicePortsRecord::M_ModelChoice;
    }
    if (move) {
        std::unique_ptr<CServicePortData> port = std::move(it->second);
        m_ports.erase(it);
        port->data().setPort(newName);
        m_ports.emplace(newName, std::move(port));
        mask |= CServicePortsRecord::M_Port;
    }
    if (changed)
        *changed = false;
    return mask;
}

} // namespace P7742::DataModel
