#pragma once

#include "OcaActuator.h"
#include "OcaBlob.h"
#include "OcaSettingPatterns.h"

// The maker's actuator for one channel's array-processing data: one opaque blob, read and
// written whole. The device software applies it through SetTarvexDataValue.
class ASTREL_EXPORT CqvOcaTarvex : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 32769 } };

    CqvOcaTarvex(unsigned int objectNumber, bool lockable, OcaString const &role,
                 OcaList<OcaPort> const &ports, OcaBlob data);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetTarvexDataValue(OcaBlob &data) const;
    // Receives its own copy of the new data.
    virtual OcaStatus SetTarvexDataValue(OcaBlob data) = 0;

    OcaStatus GetTarvexData(OcaBlob &data) const;
    OcaStatus SetTarvexData(OcaBlob data);

    static OcaPropertyDescriptor const &GetTarvexDataPropertyDescriptor();

private:
    OcaBlob m_data;
};
