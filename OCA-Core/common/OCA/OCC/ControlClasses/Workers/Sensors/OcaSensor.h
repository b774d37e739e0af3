#pragma once

#include "OcaSensorReadingState.h"
#include "OcaSettingPatterns.h"
#include "OcaWorker.h"

// Base of the sensors: the reading state, which like every reading comes from the device
// subclass each time it is asked for. Sensors keep no copy of their readings.
class ASTREL_EXPORT OcaSensor : public OcaSettingPatterns<OcaWorker>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 1, 2 } };

    OcaSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
              OcaList<OcaPort> const &ports);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetReadingStateValue(OcaSensorReadingState &state) const = 0;

    OcaStatus GetReadingState(OcaSensorReadingState &state) const;
    // For the device: announces the state (3.1) every time, without the object mutex.
    void ReadingStateChanged(OcaSensorReadingState state);

    static OcaPropertyDescriptor const &GetReadingStatePropertyDescriptor();

protected:
    // Announces a reading as it is given; the caller holds no mutex.
    template<typename T> void AnnounceReading(OcaPropertyID const &propertyID, T const &reading)
    {
        ReportPropertyChanged(propertyID, reading, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    }
};
