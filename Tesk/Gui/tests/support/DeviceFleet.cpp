#include "DeviceFleet.h"

#include "DataModel/device.h"

using quorvel::CoreLib::DeviceType;

QList<DeviceType> DeviceFleet::types()
{
    return { DeviceType::Holma, DeviceType::Mirra, DeviceType::Kelo,  DeviceType::Tovan, DeviceType::Lx,
             DeviceType::Pessa, DeviceType::Ulvo,  DeviceType::Wendo, DeviceType::Vantor };
}

DeviceRig::Model DeviceFleet::model(DeviceType type)
{
    switch (type) {
    case DeviceType::Holma:
        return DeviceRig::kHolma;
    case DeviceType::Mirra:
        return { type, 0xA7000105u };
    case DeviceType::Kelo:
        return { type, 0xA7000106u };
    case DeviceType::Lx:
        return DeviceRig::kLx;
    case DeviceType::Pessa:
        return DeviceRig::kPessa;
    case DeviceType::Ulvo:
        return DeviceRig::kUlvo;
    case DeviceType::Wendo:
        return { type, 0xA700030Bu };
    case DeviceType::Vantor:
        return { type, 0xA70001A1u };
    default:
        return DeviceRig::kTovan;
    }
}

DeviceFleet::DeviceFleet(ProjectFixture &fixture)
    : m_fixture(fixture)
{
    m_devices.insert(DeviceType::Tovan, fixture.tovan);
    m_devices.insert(DeviceType::Pessa, fixture.pessa);
    m_devices.insert(DeviceType::Holma, fixture.holma);
    for (DeviceType type : types()) {
        if (!m_devices.value(type))
            m_devices.insert(type, add(type, Variant::Normal));
    }
    m_timedOut = add(DeviceType::Tovan, Variant::TimeOut);
    m_disabled = add(DeviceType::Tovan, Variant::Disabled);
    resetReads();
}

quint16 DeviceFleet::add(DeviceType type, Variant variant)
{
    const quint16 id = m_fixture.addDevice(model(type), 2, m_next++, true);
    if (id == 0)
        return 0;
    ControllerFixture &base = m_fixture.gui().base();
    if (variant == Variant::TimeOut)
        DeviceRig::setStatus(base, id, DeviceRig::status(base, id) | P7742::DataModel::DS_Timeout);
    if (variant == Variant::Disabled) {
        P7742::DataModel::CDeviceRecord record(P7742::DataModel::CDeviceRecord::M_Flags);
        record.setDeviceId(id);
        if (m_fixture.controller().getRecord(&record)) {
            record.setValidMembers(0);
            record.setEnabled(false);
            m_fixture.controller().setRecord(record.uniqueId(), &record);
        }
    }
    return id;
}

int DeviceFleet::reads() const
{
    return m_fixture.controller().reads - m_readsAtReset;
}

void DeviceFleet::resetReads()
{
    m_readsAtReset = m_fixture.controller().reads;
}
