#pragma once

#include "OcaBaseDataType.h"
#include "OcaMethodTable.h"
#include "OcaSensor.h"

// A sensor whose reading of type T comes with a fixed range, reported with it but never
// checked against it. Base is the class level below; the class ID is Fields, whose count is
// the level of the reading property and of method GetReading (index 1 each).
template<typename Base, typename T, OcaBaseDataType Type, unsigned short... Fields>
class OcaRangedSensor : public Base
{
public:
    static constexpr OcaStaticClassID CLASS_ID { sizeof...(Fields), { Fields... } };

    OcaRangedSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                    OcaList<OcaPort> const &ports, T minimum, T maximum)
        : Base(objectNumber, lockable, role, ports)
        , m_minimum(minimum)
        , m_maximum(maximum)
    { }

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override
    {
        static OcaMethodHandler<OcaRangedSensor> const methods[] = {
            &OcaMethodEntry<&OcaRangedSensor::GetReading>,
        };
        OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
        return OcaExecuteLevel<OcaRangedSensor, Base>(*this, call, OcaMakeMethodTable(methods));
    }
    OcaClassID const &GetClassID() const override { return OcaClassIDOf<CLASS_ID>(); }
    unsigned short GetClassVersion() const override { return Base::GetClassVersion(); }

    virtual OcaStatus GetReadingValue(T &reading) const = 0;

    OcaStatus GetReading(T &reading, T &minimum, T &maximum) const
    {
        return this->GetRanged(&OcaRangedSensor::GetReadingValue, reading, m_minimum, m_maximum,
                               minimum, maximum);
    }
    // For the device: announces the reading every time, as given.
    void ReadingChanged(T reading) { this->AnnounceReading(ReadingID(), reading); }

    static OcaPropertyDescriptor const &GetReadingPropertyDescriptor()
    {
        static OcaPropertyDescriptor const descriptor(
            ReadingID(), Type, OcaMethodID(CLASS_ID.GetLevel(), 1), OcaMethodID(0, 0));
        return descriptor;
    }

private:
    static OcaPropertyID ReadingID() { return OcaPropertyID(CLASS_ID.GetLevel(), 1); }

    T const m_minimum;
    T const m_maximum;
};
