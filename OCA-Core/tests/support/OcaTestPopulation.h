#pragma once

#include "OcaRoot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The objects of the test device, one of every device-side class that exists: class, object
// number, role, initial label and the value range where the class has one. The test device
// (--populate) and a test's own local device (session 1) build them from the same rows.
class OcaTestPopulation
{
public:
    struct Row
    {
        char const *deviceClass;
        std::uint32_t objectNumber;
        char const *role;
        char const *label;
        double minimum;
        double maximum;
        std::function<std::unique_ptr<OcaRoot>(Row const &)> make;
    };

    static std::vector<Row> const &Rows();
    // The row of a class, or null.
    static Row const *Find(char const *deviceClass);

    OcaTestPopulation() = default;
    // Takes the objects out of the root block again.
    ~OcaTestPopulation();
    OcaTestPopulation(OcaTestPopulation const &) = delete;
    OcaTestPopulation &operator=(OcaTestPopulation const &) = delete;

    // Builds every row's object and adds it to the root block; false when one is refused.
    bool Populate();

private:
    std::vector<std::unique_ptr<OcaRoot>> m_objects;
};
