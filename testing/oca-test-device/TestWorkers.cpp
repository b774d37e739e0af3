#include "TestWorkers.h"

#include "OcaBlock.h"
#include "OcaFilterParametric.h"
#include "OcaFloat32Sensor.h"
#include "OcaGain.h"
#include "OcaSwitch.h"

namespace {
OcaString const role("test");

class Gain : public OcaGain
{
public:
    Gain()
        : OcaGain(10001, true, role, OcaList<OcaPort>(), -60.0f, 10.0f)
    { }
    OcaStatus SetGainValue(float) override { return OCASTATUS_OK; }
};

OcaList<OcaString> Names()
{
    OcaList<OcaString> names;
    for (char const *name : { "A", "B", "C" }) {
        names.Add(OcaString(name));
    }
    return names;
}

OcaList<bool> Enables()
{
    OcaList<bool> enables;
    for (int i = 0; i < 3; ++i) {
        enables.Add(true);
    }
    return enables;
}

class Switch : public OcaSwitch
{
public:
    Switch()
        : OcaSwitch(10002, true, role, OcaList<OcaPort>(), 1, 3, Names(), Enables())
    { }
    OcaStatus SetPositionValue(unsigned short) override { return OCASTATUS_OK; }
    OcaStatus SetPositionNameValue(unsigned short, OcaString const &) override
    {
        return OCASTATUS_OK;
    }
    OcaStatus SetPositionNamesValue(OcaList<OcaString> const &) override { return OCASTATUS_OK; }
    OcaStatus SetPositionEnabledValue(unsigned short, bool) override { return OCASTATUS_OK; }
    OcaStatus SetPositionEnabledsValue(OcaList<bool> const &) override { return OCASTATUS_OK; }
};

class Sensor : public OcaFloat32Sensor
{
public:
    Sensor()
        : OcaFloat32Sensor(10003, true, role, OcaList<OcaPort>(), -10.0f, 10.0f)
    { }
    OcaStatus GetReadingStateValue(OcaSensorReadingState &state) const override
    {
        state = OCASENSORREADINGSTATE_VALID;
        return OCASTATUS_OK;
    }
    OcaStatus GetReadingValue(float &reading) const override
    {
        reading = 1.5f;
        return OCASTATUS_OK;
    }
};

class Parametric : public OcaFilterParametric
{
public:
    Parametric()
        : OcaFilterParametric(10004, true, role, OcaList<OcaPort>(), 20.0f, 20000.0f, -15.0f, 15.0f)
    { }
    OcaStatus SetFrequencyValue(float) override { return OCASTATUS_OK; }
    OcaStatus SetShapeValue(OcaParametricEQShape) override { return OCASTATUS_OK; }
    OcaStatus SetQValue(float) override { return OCASTATUS_OK; }
    OcaStatus SetPassbandGainValue(float) override { return OCASTATUS_OK; }
};
} // namespace

TestWorkers::TestWorkers()
{
    m_workers.emplace_back(new Gain());
    m_workers.emplace_back(new Switch());
    m_workers.emplace_back(new Sensor());
    m_workers.emplace_back(new Parametric());
    for (auto const &worker : m_workers) {
        m_added = OcaBlock::GetRootBlock()->AddObject(*worker) && m_added;
    }
}

// Each worker leaves its owner block as it is destroyed.
TestWorkers::~TestWorkers() = default;
