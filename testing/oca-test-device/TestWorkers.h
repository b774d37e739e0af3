#pragma once

#include <memory>
#include <vector>

class OcaRoot;

// Workers for black-box controllers, members of the root block while this object lives:
// 10001 a gain of -60 to 10 dB, 10002 a switch of positions 1 to 3 named A, B and C,
// 10003 a float32 sensor reading 1.5 within -10 to 10, 10004 a parametric filter. Their
// apply operations accept every value.
class TestWorkers
{
public:
    TestWorkers();
    ~TestWorkers();
    TestWorkers(const TestWorkers &) = delete;
    TestWorkers &operator=(const TestWorkers &) = delete;

    // True when every worker joined the root block.
    bool added() const { return m_added; }

private:
    std::vector<std::unique_ptr<OcaRoot>> m_workers;
    bool m_added = true;
};
