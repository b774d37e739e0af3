#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <vector>

// Runs the bodies on threads of their own; ends the program when one does not finish within
// a minute (a deadlock).
inline void RunBounded(std::vector<std::function<void()>> bodies)
{
    std::vector<std::future<void>> done;
    for (auto &body : bodies) {
        done.push_back(std::async(std::launch::async, std::move(body)));
    }
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (auto &finished : done) {
        if (finished.wait_until(deadline) != std::future_status::ready) {
            std::fprintf(stderr, "deadlock: a thread did not finish\n");
            std::_Exit(1);
        }
    }
}
