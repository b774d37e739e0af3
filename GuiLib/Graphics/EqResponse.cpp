// Closed-form magnitude responses of the EQ filter types and their sum over a curve.
#include "EqResponse.h"

#include "CGraphicsEqGraph.h"
#include "EqClamp.h"

#include "dataTypes/CEqCurve.h"
#include "dataTypes/CEqFilter.h"
#include "dataTypes/EqFilterType.h"

#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace quorvel::Gui::Graphics::EqResponse {

using CoreLib::DataTypes::CEqCurve;
using CoreLib::DataTypes::CEqFilter;

namespace {

// Numerator and denominator of |H|^2 of a peaking section, times Q^2; a is the numerator's
// coefficient of f0^2 f^2.
struct PeakingTerms
{
    double n;
    double d;
};

PeakingTerms peakingTerms(double f, double q2, double a, double f0)
{
    const double F = f * f;
    const double F0 = f0 * f0;
    return {a * F0 * F + q2 * F * F + q2 * F0 * F0,
            (1.0 - 2.0 * q2) * F0 * F + q2 * F * F + q2 * F0 * F0};
}

double boostCoefficient(double v, double q2)
{
    return 1.0 + 2.0 * v + v * v - 2.0 * q2;
}

// 10 log10 of n / d, or the notch value for a ratio at or below zero.
double guardedDb(const PeakingTerms &t)
{
    const double r = t.n / t.d;
    if (r <= 0.0)
        return minusInfinityDb;
    return 10.0 * std::log10(r);
}

// (f / f0)^(2n) or its inverse, whichever is at most 1, so that high orders stay finite.
// inverted tells which one it is.
double shelfRatio(double f, double f0, unsigned char order, bool &inverted)
{
    double ratio = f / f0;
    inverted = std::abs(ratio) > 1.0;
    if (inverted)
        ratio = f0 / f;
    return std::pow(ratio, 2.0 * order);
}

// Power ratio of a shelf with linear power gain e: the low shelf (e + x) / (1 + x), the high
// shelf (e x + 1) / (x + 1), with x = (f / f0)^(2n).
double shelfPower(double f, double f0, double e, unsigned char order, bool lowShelf)
{
    bool inverted = false;
    const double y = shelfRatio(f, f0, order, inverted);
    // With inverted, y = 1 / x: multiply numerator and denominator by y.
    const bool eOnRatio = lowShelf == inverted;
    const double num = eOnRatio ? e * y + 1.0 : e + y;
    return num / (1.0 + y);
}

// Unsigned dB of a shelf.
double shelfDb(double f, double f0, double e, unsigned char order, bool lowShelf)
{
    return 20.0 * std::log10(std::sqrt(shelfPower(f, f0, e, order, lowShelf)));
}

} // namespace

double calculateV(double gain)
{
    if (gain == 0.0)
        return 0.0;
    return std::pow(10.0, std::abs(gain) / 20.0) - 1.0;
}

double calculatePEQUprating(double f, double q, double v, double f0)
{
    if (q == 0.0)
        return 0.0;
    const double q2 = q * q;
    return guardedDb(peakingTerms(f, q2, boostCoefficient(v, q2), f0));
}

double calculatePEQReduction(double f, double q, double v, double f0)
{
    if (q == 0.0)
        return 0.0;
    const double q2 = q * q;
    const PeakingTerms t = peakingTerms(f, q2, boostCoefficient(v, q2), f0);
    return 10.0 * std::log10(t.d / t.n);
}

double calculateNotch(double f, double q, double f0)
{
    if (q == 0.0)
        return 0.0;
    const double q2 = q * q;
    // The peaking section with V = -1.
    return guardedDb(peakingTerms(f, q2, -2.0 * q2, f0));
}

double calculateShelving(double f, double f0, double gain, unsigned char order, bool lowShelf)
{
    const double e = std::pow(10.0, std::abs(gain) / 10.0);
    const double r = shelfDb(f, f0, e, order, lowShelf);
    return gain > 0.0 ? r : -r;
}

double calculateShelvingUprating(double f, double f0, double gain, unsigned char order,
                                 bool lowShelf)
{
    const double e = std::pow(10.0, gain / 10.0);
    return std::sqrt(shelfPower(f, f0, e, order, lowShelf));
}

double calculateAsymmetric(double f, double f1, double f2, double gain, unsigned char order1,
                           unsigned char order2, bool)
{
    const double e = std::pow(10.0, std::abs(gain) / 10.0);
    double p1 = shelfDb(f, f1, e, order1, false);
    double p2 = shelfDb(f, f2, e, order2, true);
    if (gain <= 0.0) {
        p1 = -p1;
        p2 = -p2;
    }
    return p1 + p2 - gain;
}

double calculateBandWidth(double frequency, double quality, double)
{
    const double t = std::sqrt(4.0 * quality * quality + 1.0) * frequency;
    return std::log10(std::abs((frequency + t) * 0.5) / std::abs((frequency - t) * 0.5))
           / 0.3010299956639812;
}

void calculateFilter(QVector<double> &response, const CEqFilter *filter,
                     const QVector<double> &frequencies)
{
    response.fill(0.0);
    if (!filter)
        return;
    response.resize(frequencies.size());
    using namespace CoreLib::DataTypes;
    const int count = frequencies.size();
    switch (filter->type()) {
    case -1:
        response.fill(0.0);
        break;
    case Peq: {
        const double gain = filter->gain();
        const double v = calculateV(gain);
        const bool boost = gain > 0.0 || std::isnan(gain);
        const auto peq = boost ? calculatePEQUprating : calculatePEQReduction;
        for (int i = 0; i < count; ++i)
            response[i] = peq(frequencies[i], filter->quality(), v, filter->frequency());
        break;
    }
    case Notch:
        for (int i = 0; i < count; ++i)
            response[i] = calculateNotch(frequencies[i], filter->quality(), filter->frequency());
        break;
    case LoShelf:
    case HiShelf:
        for (int i = 0; i < count; ++i)
            response[i] = calculateShelving(frequencies[i], filter->frequency(), filter->gain(),
                                            filter->order(), filter->type() == LoShelf);
        break;
    case Asymmetric:
        for (int i = 0; i < count; ++i)
            response[i] = calculateAsymmetric(frequencies[i], filter->frequency(),
                                              filter->secondFrequency(), filter->gain(),
                                              filter->order(), filter->secondOrder(), false);
        break;
    default:
        qWarning("Unknown Eq filter mode: %d in %s", filter->type(), "calculateFilter");
        break;
    }
}

void calculateCurve(const CGraphicsEqGraph *graph, const CEqCurve &curve,
                    QVector<double> &response, bool enabledOnly, int bandCount)
{
    if (!graph || graph->frequencies().isEmpty())
        return;
    const QVector<double> &frequencies = graph->frequencies();
    response = QVector<double>(frequencies.size(), 0.0);
    if (curve.filterCount() == 0)
        return;
    QVector<double> scratch(frequencies.size(), 0.0);
    for (int band = 1; band <= bandCount; ++band) {
        const CEqFilter *filter = curve.filterAtBand(qint16(std::min(band, 0x7fff)));
        if (!filter || (enabledOnly && !filter->enabled()))
            continue;
        calculateFilter(scratch, filter, frequencies);
        for (int j = 0; j < response.size(); ++j)
            response[j] += scratch[j];
    }
}

QPolygonF calculateCurvePoints(const CGraphicsEqGraph *graph, const QVector<double> &response)
{
    QPolygonF points;
    if (!graph)
        return points;
    const int n = graph->frequencies().size();
    if (n <= 0 || response.size() < n)
        return points;
    const QRectF rect = graph->graphRect();
    const double x0 = rect.left();
    const double y0 = rect.top();
    // Rows between whole pixels, so that a curve drawn with antialiasing follows the response
    // at any device pixel ratio; shifted by the 0 dB row's fraction, so that a flat curve lies
    // where the grid's whole 0 dB row has it.
    const double zero = graph->gainToPixelpos(0.0);
    const double shift = zero - graph->gainToRow(0.0) + y0 + 1;
    points.reserve(n + 1);
    points << QPointF(x0, zero + y0 + 1);
    for (int i = 0; i < n - 1; ++i)
        points << QPointF(x0 + i + 1, graph->gainToRow(response[i]) + shift);
    points << QPointF(x0 + n, zero + y0 + 1);
    return points;
}

double gainToPixel(const CGraphicsEqGraph *graph, double gain)
{
    if (!graph)
        return 0.0;
    double p = graph->gainToPixelpos(gain);
    double whole = 0.0;
    const double fraction = std::modf(p, &whole);
    if (std::abs(fraction) > 0.5)
        p += 1.0;
    return double(truncateToInt(p));
}

} // namespace quorvel::Gui::Graphics::EqResponse
