#include "AmpLiveSensor.h"

#include "OcaBooleanSensor.h"
#include "OcaFloat32Sensor.h"
#include "OcaInt32Sensor.h"
#include "OcaTemperatureSensor.h"

#include <atomic>
#include <cstring>

namespace {
using Row = OcaTestPopulation::Row;

template<typename Class, typename T> class LiveSensor : public Class, public AmpLiveValue
{
public:
    template<typename... A>
    explicit LiveSensor(const Row &row, A... range)
        : Class(row.objectNumber, true, OcaString(row.role), OcaList<OcaPort>(), range...)
        , m_reading(static_cast<T>(row.value))
    { }
    OcaStatus GetReadingStateValue(OcaSensorReadingState &state) const override
    {
        state = OCASENSORREADINGSTATE_VALID;
        return OCASTATUS_OK;
    }
    OcaStatus GetReadingValue(T &reading) const override
    {
        reading = m_reading.load();
        return OCASTATUS_OK;
    }
    double reading() const override { return double(m_reading.load()); }
    void setReading(double value) override
    {
        const T reading = static_cast<T>(value);
        m_reading = reading;
        this->ReadingChanged(reading);
    }

private:
    std::atomic<T> m_reading;
};

template<typename Class, typename T> std::unique_ptr<OcaRoot> ranged(const Row &row)
{
    return std::make_unique<LiveSensor<Class, T>>(row, static_cast<T>(row.minimum),
                                                  static_cast<T>(row.maximum));
}

std::unique_ptr<OcaRoot> boolean(const Row &row)
{
    return std::make_unique<LiveSensor<OcaBooleanSensor, bool>>(row);
}

struct Maker
{
    const char *deviceClass;
    std::unique_ptr<OcaRoot> (*make)(const Row &);
};

const Maker Makers[] = {
    { "OcaFloat32Sensor", &ranged<OcaFloat32Sensor, float> },
    { "OcaInt32Sensor", &ranged<OcaInt32Sensor, int> },
    { "OcaTemperatureSensor", &ranged<OcaTemperatureSensor, float> },
    { "OcaBooleanSensor", &boolean },
};
} // namespace

std::unique_ptr<OcaRoot> makeLiveSensor(const char *deviceClass, const Row &row)
{
    for (const Maker &maker : Makers) {
        if (std::strcmp(maker.deviceClass, deviceClass) == 0)
            return maker.make(row);
    }
    return nullptr;
}
