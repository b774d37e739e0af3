#pragma once

#include "OcaManager.h"

#include <cstdint>

// The device's clock as one 64-bit value, behind a subclass's hooks; stores nothing.
class ASTREL_EXPORT OcaDeviceTimeManager : public OcaManager
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 3, 32768 } };
    static constexpr unsigned int OBJECT_NUMBER = 9;

    OcaDeviceTimeManager();
    ~OcaDeviceTimeManager() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetDeviceTime(std::uint64_t &value) const;
    virtual OcaStatus SetDeviceTime(std::uint64_t value);
    virtual OcaStatus GetDeviceTimeValue(std::uint64_t &value) const = 0;
    virtual OcaStatus SetDeviceTimeValue(std::uint64_t value) = 0;

    static OcaPropertyDescriptor const &GetDeviceTimePropertyDescriptor();
};
