#pragma once

#include "OcaRoot.h"
#include "OcaTestPopulation.h"

#include <memory>

// A sensor whose reading moves while live is on: the new reading is announced through the
// sensor's own change event, so subscribers get PropertyChanged.
class AmpLiveValue
{
public:
    virtual ~AmpLiveValue() = default;
    virtual double reading() const = 0;
    virtual void setReading(double value) = 0;
};

// The live sensor of a device-side class with the row's range and value; null for a class
// without one.
std::unique_ptr<OcaRoot> makeLiveSensor(const char *deviceClass, const OcaTestPopulation::Row &row);
