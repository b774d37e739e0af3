#include "AmpEqBand.h"

#include "CqvOcaFilterLx.h"

#include <algorithm>

using quorvel::Testing::AmpModel;
using quorvel::Testing::AmpObject;

namespace {
class AmpEqBand : public CqvOcaFilterLx
{
public:
    using CqvOcaFilterLx::CqvOcaFilterLx;
    OcaStatus SetFrequencyValue(float) override { return OCASTATUS_OK; }
    OcaStatus SetShapeValue(OcaParametricEQShape) override { return OCASTATUS_OK; }
    OcaStatus SetQValue(float) override { return OCASTATUS_OK; }
    OcaStatus SetPassbandGainValue(float) override { return OCASTATUS_OK; }
    OcaStatus SetOrderValue(unsigned char) override { return OCASTATUS_OK; }
    OcaStatus SetSecondFrequencyValue(float) override { return OCASTATUS_OK; }
    OcaStatus SetSecondQValue(float) override { return OCASTATUS_OK; }
    OcaStatus SetSecondPassbandGainValue(float) override { return OCASTATUS_OK; }
    OcaStatus SetSecondOrderValue(unsigned char) override { return OCASTATUS_OK; }
    OcaStatus SetFilterEnabledValue(bool) override { return OCASTATUS_OK; }
};

struct Range
{
    double min = 0;
    double max = 0;
};

Range rangeOf(const AmpModel &model, quint16 number, Range fallback)
{
    for (const AmpObject &object : model.objects) {
        if (object.number == number)
            return { object.min, std::max(object.min, object.max) };
    }
    return fallback;
}

unsigned char byteOf(double value)
{
    return static_cast<unsigned char>(std::clamp(value, 0.0, 255.0));
}
} // namespace

std::unique_ptr<OcaRoot> makeAmpEqBand(const AmpModel &model, unsigned int objectNumber,
                                       const std::string &name)
{
    const Range frequency = rangeOf(model, 1792, { 20, 20000 });
    const Range q = rangeOf(model, 1793, { 0.5, 25 });
    const Range gain = rangeOf(model, 1794, { -18, 12 });
    Range shape = rangeOf(model, 1795, { 1, 5 });
    const Range order = rangeOf(model, 1797, { 1, 4 });
    const Range secondFrequency = rangeOf(model, 1798, frequency);
    const Range secondQ = rangeOf(model, 1799, q);
    const Range secondOrder = rangeOf(model, 1800, order);
    const Range secondGain = rangeOf(model, 1801, gain);
    // 0 ("off") is no OCA shape.
    shape.min = std::clamp(shape.min, 1.0, 12.0);
    shape.max = std::clamp(shape.max, shape.min, 12.0);
    auto band = std::make_unique<AmpEqBand>(
        objectNumber, true, OcaString(name), OcaList<OcaPort>(), float(frequency.min),
        float(frequency.max), OcaParametricEQShape(int(shape.min)),
        OcaParametricEQShape(int(shape.max)), float(q.min), float(q.max), float(gain.min),
        float(gain.max), byteOf(order.min), byteOf(order.max), float(secondFrequency.min),
        float(secondFrequency.max), float(secondQ.min), float(secondQ.max), float(secondGain.min),
        float(secondGain.max), byteOf(secondOrder.min), byteOf(secondOrder.max));
    if (band->SetLabel(OcaString(name)) != OCASTATUS_OK)
        return nullptr;
    return band;
}
