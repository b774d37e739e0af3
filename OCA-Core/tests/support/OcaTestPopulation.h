#pragma once

#include "OcaRoot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The objects of the test device, one of every device-side class that exists: class, object
// number, role, initial label, initial value and the value range where the class has them
// (a switch's position, a state's number, a sensor's fixed reading; a string sensor reads its
// role, a bit-string sensor has the value's count of bits, every odd one set). The test device
// (--populate) and a test's own local device (session 1) build them from the same rows. Every
// apply operation accepts the value.
class OcaTestPopulation
{
public:
    struct Row
    {
        char const *deviceClass;
        std::uint32_t objectNumber;
        char const *role;
        char const *label;
        double value;
        double minimum;
        double maximum;
        // Null when the class refuses the row's value.
        std::function<std::unique_ptr<OcaRoot>(Row const &)> make;
    };

    // Agents (the maker's, from ONo 10000) have no worker methods.
    static constexpr std::uint32_t FirstAgentNumber = 10000;

    static std::vector<Row> const &Rows();
    static bool IsAgent(Row const &row) { return row.objectNumber >= FirstAgentNumber; }
    // The row of a class, or null.
    static Row const *Find(char const *deviceClass);
    // Its object number; 0 for a class without a row.
    static std::uint32_t ObjectNumber(char const *deviceClass);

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
