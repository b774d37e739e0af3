#pragma once

#include "OcaAgent.h"
#include "OcaSettingPatterns.h"
#include "qvOcaLoginLevel.h"

// The maker's login level of the user at the device: a plain property, no check attached.
// The device software supplies SetLoginLevelValue.
class ASTREL_EXPORT CqvOcaLoginLevel : public OcaSettingPatterns<OcaAgent>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 2, 32768 } };

    CqvOcaLoginLevel(unsigned int objectNumber, bool lockable, OcaString const &role,
                     qvOcaLoginLevel loginLevel);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetLoginLevelValue(qvOcaLoginLevel &loginLevel) const;
    virtual OcaStatus SetLoginLevelValue(qvOcaLoginLevel loginLevel) = 0;

    OcaStatus GetLoginLevel(qvOcaLoginLevel &loginLevel) const;
    // Any value; only the message reader refuses levels above 7.
    OcaStatus SetLoginLevel(qvOcaLoginLevel loginLevel);

    static OcaPropertyDescriptor const &GetLoginLevelPropertyDescriptor();

private:
    qvOcaLoginLevel m_loginLevel;
};
