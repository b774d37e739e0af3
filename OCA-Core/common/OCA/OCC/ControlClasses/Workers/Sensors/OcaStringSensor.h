#pragma once

#include "OcaBasicSensor.h"

// A text reading, handed out cut to the maximum length in code points.
class ASTREL_EXPORT OcaStringSensor : public OcaBasicSensor
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 5, { 1, 1, 2, 1, 12 } };

    // The maximum length starts at 65535.
    OcaStringSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                    OcaList<OcaPort> const &ports);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetStringValue(OcaString &text) const = 0;
    virtual OcaStatus GetMaxLengthValue(unsigned short &maxLength) const;
    virtual OcaStatus SetMaxLengthValue(unsigned short maxLength) = 0;

    OcaStatus GetString(OcaString &text) const;
    OcaStatus GetMaxLen(unsigned short &maxLength) const;
    OcaStatus SetMaxLen(unsigned short maxLength);
    // For the device: announces the text (5.1) as given, not cut.
    void StringChanged(OcaString text);

    static OcaPropertyDescriptor const &GetStringPropertyDescriptor();
    static OcaPropertyDescriptor const &GetMaxLengthPropertyDescriptor();

private:
    unsigned short m_maxLength = 0xFFFF;
};
