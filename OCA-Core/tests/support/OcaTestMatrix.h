#pragma once

#include "OcaRoot.h"

#include <cstdint>
#include <memory>
#include <vector>

// A block in the root block holding a 2 x 2 matrix of gains (the population's gain) with a
// member proxy, for controllers that drive the matrix: the block, the four gains in row order
// (roles "Gain <row>,<column>"), the proxy and the matrix at the object numbers below.
class OcaTestMatrix
{
public:
    static constexpr std::uint32_t BlockONo = 4220;
    static constexpr std::uint32_t FirstGainONo = 4221; // 4221 to 4224
    static constexpr std::uint32_t ProxyONo = 4225;
    static constexpr std::uint32_t MatrixONo = 4226;

    OcaTestMatrix() = default;
    // Takes the objects out of their blocks again.
    ~OcaTestMatrix();
    OcaTestMatrix(OcaTestMatrix const &) = delete;
    OcaTestMatrix &operator=(OcaTestMatrix const &) = delete;

    // False when an object is refused.
    bool Build();

private:
    // Created first, destroyed last: the block.
    std::unique_ptr<OcaRoot> m_block;
    std::vector<std::unique_ptr<OcaRoot>> m_members;
};
