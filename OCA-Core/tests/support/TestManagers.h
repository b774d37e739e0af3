#pragma once

#include "OcaAudioProcessingManager.h"
#include "OcaDeviceTimeManager.h"
#include "OcaFirmwareManager.h"
#include "OcaMediaClock.h"
#include "OcaPowerManager.h"
#include "OcaPowerSupply.h"

#include <cmath>
#include <vector>

// A firmware manager whose operations answer one status and record what they were given.
class TestFirmwareManager : public OcaFirmwareManager
{
public:
    OcaStatus GetComponentVersions(OcaList<OcaVersion> &versions) const override
    {
        versions = this->versions;
        return record("GetComponentVersions");
    }
    OcaStatus StartUpdateProcess() override { return record("StartUpdateProcess"); }
    OcaStatus BeginActiveImageUpdate(OcaComponent component) override
    {
        lastComponent = component;
        return record("BeginActiveImageUpdate");
    }
    OcaStatus AddImageData(std::uint32_t, OcaBlob const &) override
    {
        return record("AddImageData");
    }
    OcaStatus VerifyImage(OcaBlob const &) override { return record("VerifyImage"); }
    OcaStatus EndActiveImageUpdate() override { return record("EndActiveImageUpdate"); }
    OcaStatus BeginPassiveComponentUpdate(OcaComponent, OcaNetworkAddress const &,
                                          OcaString const &) override
    {
        return record("BeginPassiveComponentUpdate");
    }
    OcaStatus EndUpdateProcess() override { return record("EndUpdateProcess"); }

    OcaStatus status = OCASTATUS_OK;
    OcaList<OcaVersion> versions;
    mutable std::vector<const char *> calls;
    OcaComponent lastComponent = OCACOMPONENT_BOOT_LOADER;

private:
    OcaStatus record(const char *name) const
    {
        calls.push_back(name);
        return status;
    }
};

// A value hook pair backed by a member, with scripted failures and rounding.
template<typename Base, typename T> class TestValueManager : public Base
{
public:
    OcaStatus GetValue(T &result) const
    {
        ++gets;
        if (getStatus != OCASTATUS_OK || (failReadBack && sets > 0)) {
            return getStatus != OCASTATUS_OK ? getStatus : OCASTATUS_DEVICE_ERROR;
        }
        result = value;
        return OCASTATUS_OK;
    }
    OcaStatus SetValue(T newValue)
    {
        ++sets;
        if (setStatus != OCASTATUS_OK) {
            return setStatus;
        }
        value = round ? static_cast<T>(std::floor(static_cast<double>(newValue) / 10) * 10)
                      : newValue;
        return OCASTATUS_OK;
    }

    T value {};
    OcaStatus getStatus = OCASTATUS_OK;
    OcaStatus setStatus = OCASTATUS_OK;
    bool failReadBack = false;
    bool round = false;
    mutable int gets = 0;
    int sets = 0;
};

class TestDeviceTimeManager : public TestValueManager<OcaDeviceTimeManager, std::uint64_t>
{
public:
    OcaStatus GetDeviceTimeValue(std::uint64_t &result) const override { return GetValue(result); }
    OcaStatus SetDeviceTimeValue(std::uint64_t newValue) override { return SetValue(newValue); }
};

class TestAudioProcessingManager : public TestValueManager<OcaAudioProcessingManager, float>
{
public:
    OcaStatus GetHeadroomValue(float &result) const override { return GetValue(result); }
    OcaStatus SetHeadroomValue(float newValue) override { return SetValue(newValue); }
};

// A power manager whose hook answers a scripted status and counts its calls.
class TestPowerManager : public OcaPowerManager
{
public:
    OcaStatus SetStateValue(OcaPowerState state) override
    {
        requested.push_back(state);
        return hookStatus;
    }
    using OcaPowerManager::StateChanged;

    OcaStatus hookStatus = OCASTATUS_OK;
    std::vector<OcaPowerState> requested;
};

// A power supply whose state is a member; the read-back can be made to fail.
class TestPowerSupply : public OcaPowerSupply
{
public:
    TestPowerSupply(unsigned int objectNumber, OcaPowerSupplyType type)
        : OcaPowerSupply(objectNumber, true, OcaString("supply"), type, OcaString("model"))
    { }
    OcaStatus GetStateValue(OcaPowerSupplyState &result) const override
    {
        if (failReadBack && sets > 0) {
            return OCASTATUS_DEVICE_ERROR;
        }
        result = state;
        return OCASTATUS_OK;
    }
    OcaStatus SetStateValue(OcaPowerSupplyState const &value) override
    {
        ++sets;
        state = value;
        return setStatus;
    }
    OcaStatus GetChargingValue(bool &charging) const override
    {
        ++chargingCalls;
        charging = true;
        return OCASTATUS_OK;
    }
    OcaStatus GetLoadFractionAvailableValue(float &fraction) override
    {
        fraction = 0.5f;
        return OCASTATUS_OK;
    }
    OcaStatus GetStorageFractionAvailableValue(float &fraction) override
    {
        fraction = 0.25f;
        return OCASTATUS_OK;
    }

    OcaPowerSupplyState state = OCAPOWERSUPPLYSTATE_AVAILABLE;
    OcaStatus setStatus = OCASTATUS_OK;
    bool failReadBack = false;
    int sets = 0;
    mutable int chargingCalls = 0;
};

// A media clock whose hooks are members, with scripted failures.
class TestMediaClock : public OcaMediaClock
{
public:
    TestMediaClock(unsigned int objectNumber, OcaMediaClockType type,
                   OcaList<OcaMediaClockRate> const &rates = OcaList<OcaMediaClockRate>())
        : OcaMediaClock(objectNumber, true, OcaString("clock"), type, 0, rates)
    { }
    OcaStatus SetTypeValue(OcaMediaClockType) override { return setStatus; }
    OcaStatus SetDomainIDValue(unsigned short) override { return setStatus; }
    OcaStatus GetRateValue(OcaMediaClockRate &result) const override
    {
        result = rate;
        return OCASTATUS_OK;
    }
    OcaStatus SetRateValue(OcaMediaClockRate const &value) override
    {
        ++rateSets;
        rate = value;
        return setStatus;
    }
    OcaStatus GetLockStateValue(OcaMediaClockLockState &state) const override
    {
        state = OCAMEDIACLOCKLOCKSTATE_LOCKED;
        return OCASTATUS_OK;
    }

    OcaStatus setStatus = OCASTATUS_OK;
    OcaMediaClockRate rate;
    int rateSets = 0;
};
