#include "NumericTestWorker.h"

#include "OcaMethodCall.h"

namespace {
template<typename W> OcaBaseDataType TypeOf()
{
    OcaBaseDataType found = OCABASEDATATYPE_NONE;
    for (int type = OCABASEDATATYPE_BOOLEAN; type <= OCABASEDATATYPE_FLOAT64; ++type) {
        OcaVisitNumericType(static_cast<OcaBaseDataType>(type), [&](auto zero) {
            if (std::is_same<decltype(zero), W>::value) {
                found = static_cast<OcaBaseDataType>(type);
            }
        });
    }
    return found;
}
} // namespace

NumericTestWorker::NumericTestWorker(unsigned int objectNumber)
    : OcaWorker(objectNumber, true, OcaString("numbers"), OcaList<OcaPort>())
{ }

OcaProperty NumericTestWorker::property(OcaBaseDataType type) const
{
    unsigned short const t = static_cast<unsigned short>(type);
    return OcaProperty(GetObjectNumber(),
                       OcaPropertyDescriptor(OcaPropertyID(3, t), type,
                                             OcaMethodID(3, static_cast<unsigned short>(2 * t - 1)),
                                             OcaMethodID(3, static_cast<unsigned short>(2 * t))));
}

template<typename W> OcaStatus NumericTestWorker::store(W value, bool report)
{
    if (report && refuseStatus.load() != 0) {
        return static_cast<OcaStatus>(refuseStatus.load());
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::get<W>(m_values) = value;
        if (report) {
            m_writes.emplace_back(TypeOf<W>(), static_cast<double>(value));
        }
    }
    if (report) {
        OcaBaseDataType const type = TypeOf<W>();
        ReportPropertyChanged(OcaPropertyID(3, static_cast<unsigned short>(type)), value,
                              OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    }
    return OCASTATUS_OK;
}

OcaStatus NumericTestWorker::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                     unsigned short sessionID, OcaMethodID const &methodID,
                                     OcaMessageParameters const &parameters,
                                     OcaMessageResponse *response)
{
    if (methodID.GetDefLevel() != 3) {
        return OcaWorker::Execute(reader, writer, sessionID, methodID, parameters, response);
    }
    unsigned short const index = methodID.GetIndex();
    auto const type = static_cast<OcaBaseDataType>((index + 1) / 2);
    bool const getter = index % 2 == 1;
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    OcaStatus status = OCASTATUS_BAD_METHOD;
    OcaVisitNumericType(type, [&](auto zero) {
        using W = decltype(zero);
        if (getter) {
            ++m_reads;
            // A minimum after the value, as ranged getters answer: read leniently.
            status = OcaReadInputs(call) ? OcaWriteOutputs(call, value<W>(), W())
                                         : OCASTATUS_PARAMETER_ERROR;
        } else {
            W input = zero;
            status = OcaReadInputs(call, input) ? store(input, true) : OCASTATUS_PARAMETER_ERROR;
            if (status == OCASTATUS_OK) {
                status = OcaWriteOutputs(call);
            }
        }
    });
    return status;
}

std::vector<std::pair<int, double>> NumericTestWorker::writes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writes;
}

void NumericTestWorker::clearWrites()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writes.clear();
}

template OcaStatus NumericTestWorker::store(bool, bool);
template OcaStatus NumericTestWorker::store(std::int8_t, bool);
template OcaStatus NumericTestWorker::store(std::int16_t, bool);
template OcaStatus NumericTestWorker::store(std::int32_t, bool);
template OcaStatus NumericTestWorker::store(std::int64_t, bool);
template OcaStatus NumericTestWorker::store(std::uint8_t, bool);
template OcaStatus NumericTestWorker::store(std::uint16_t, bool);
template OcaStatus NumericTestWorker::store(std::uint32_t, bool);
template OcaStatus NumericTestWorker::store(std::uint64_t, bool);
template OcaStatus NumericTestWorker::store(float, bool);
template OcaStatus NumericTestWorker::store(double, bool);
