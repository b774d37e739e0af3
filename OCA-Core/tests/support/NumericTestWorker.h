#pragma once

#include "OcaNumericProperty.h"
#include "OcaWorker.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

// A worker with one property of each numeric wire type: property 3.t has base data type t
// (1 Boolean .. 11 Float64), getter 3.(2t-1) and setter 3.(2t). Every accepted set raises
// PropertyChanged; the setter refuses with a scripted status while set.
class NumericTestWorker : public OcaWorker
{
public:
    explicit NumericTestWorker(unsigned int objectNumber);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;

    // The property of a type as an observer or ramper names it.
    OcaProperty property(OcaBaseDataType type) const;
    // Sets a value as a controller would (event included); the value in the type's wire form.
    template<typename W> OcaStatus set(W value) { return store(value, true); }
    // Sets a value silently, as the device's own processing would between two reads.
    template<typename W> void poke(W value) { store(value, false); }
    template<typename W> W value() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::get<W>(m_values);
    }
    // Every accepted write through the setter, as (type, value as double).
    std::vector<std::pair<int, double>> writes() const;
    void clearWrites();
    int reads() const { return m_reads.load(); }

    std::atomic<int> refuseStatus { 0 };

private:
    template<typename W> OcaStatus store(W value, bool report);

    mutable std::mutex m_mutex;
    std::tuple<bool, std::int8_t, std::int16_t, std::int32_t, std::int64_t, std::uint8_t,
               std::uint16_t, std::uint32_t, std::uint64_t, float, double>
        m_values {};
    std::vector<std::pair<int, double>> m_writes;
    std::atomic<int> m_reads { 0 };
};
