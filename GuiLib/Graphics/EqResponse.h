#pragma once
// Magnitude response of EQ filters and curves in dB on the frequency columns of an EQ graph,
// and the polygon of a response on that graph. The EQ items forward to these functions.

#include "penvik_global.h"

#include <QPolygonF>
#include <QVector>

namespace quorvel::CoreLib::DataTypes {
class CEqCurve;
class CEqFilter;
} // namespace quorvel::CoreLib::DataTypes

namespace quorvel::Gui::Graphics {

class CGraphicsEqGraph;

namespace EqResponse {

// Value of a peaking ratio at or below zero (a notch on its centre).
constexpr double minusInfinityDb = -99999999.0;

// Peaking factor: 10^(|gain| / 20) - 1, 0 for a gain of 0.
PENVIK_EXPORT double calculateV(double gain);
// dB of a boosting / cutting peaking filter at f; 0.0 for q = 0.
PENVIK_EXPORT double calculatePEQUprating(double f, double q, double v, double f0);
PENVIK_EXPORT double calculatePEQReduction(double f, double q, double v, double f0);
// dB of a notch at f; 0.0 for q = 0.
PENVIK_EXPORT double calculateNotch(double f, double q, double f0);
// dB of a low or high shelf at f, signed by the gain.
PENVIK_EXPORT double calculateShelving(double f, double f0, double gain, unsigned char order,
                                       bool lowShelf);
// Linear magnitude of a shelf with the signed gain.
PENVIK_EXPORT double calculateShelvingUprating(double f, double f0, double gain,
                                               unsigned char order, bool lowShelf);
// dB of the band between f1 and f2 with the edge orders; the last argument is not used.
PENVIK_EXPORT double calculateAsymmetric(double f, double f1, double f2, double gain,
                                         unsigned char order1, unsigned char order2, bool unused);
// Octaves between the -3 dB points of a peaking band of that quality.
PENVIK_EXPORT double calculateBandWidth(double frequency, double quality, double gain);

// The filter's magnitude at each frequency; zeros (at the current size) for a null filter.
PENVIK_EXPORT void calculateFilter(QVector<double> &response,
                                   const CoreLib::DataTypes::CEqFilter *filter,
                                   const QVector<double> &frequencies);
// Sum of the curve's filters at bands 1 to bandCount on the graph's columns; nothing without a
// graph or columns.
PENVIK_EXPORT void calculateCurve(const CGraphicsEqGraph *graph,
                                  const CoreLib::DataTypes::CEqCurve &curve,
                                  QVector<double> &response, bool enabledOnly, int bandCount);
// Closed outline of a response on the graph, from and back to the 0 dB row; empty when the
// response is shorter than the columns.
PENVIK_EXPORT QPolygonF calculateCurvePoints(const CGraphicsEqGraph *graph,
                                             const QVector<double> &response);
// The graph row of a gain, rounded.
PENVIK_EXPORT double gainToPixel(const CGraphicsEqGraph *graph, double gain);

} // namespace EqResponse
} // namespace quorvel::Gui::Graphics
