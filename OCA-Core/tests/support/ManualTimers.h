#pragma once

#include "IOcfTimer.h"
#include "ScriptedConfiguration.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// What one manual timer went through; outlives the timer, which the host may delete.
struct ManualTimerRecord
{
    int initializeCalls = 0;
    bool periodic = false;
    std::uint32_t intervalMs = 0;
    int starts = 0;
    int stops = 0;
    int terminates = 0;
    bool running = false;
    bool alive = true;
};

class ManualTimerFactory;

// A timer that fires only on request, on the calling thread. Terminate waits for a callback in
// flight, as the Linux timer does; from inside its own callback it does not wait, and the
// callback may give the timer back (delete it) before it returns.
class ManualTimer : public IOcfTimer
{
public:
    explicit ManualTimer(ManualTimerFactory const &factory, std::shared_ptr<ManualTimerRecord> record);
    ~ManualTimer() override;

    bool Initialize(bool periodic, std::uint32_t intervalMs, IOcfTimerElapse &handler) override;
    void Terminate() override;
    bool Start(void *context) override;
    bool Stop() override;
    void Run() override { }
    bool IsRunning() const override;

    // Calls the callback once when started; false when it is not.
    bool fire();

private:
    // What a callback in flight still needs when the timer is deleted under it.
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable idle;
        IOcfTimerElapse *handler = nullptr;
        void *context = nullptr;
        bool firing = false;
        std::thread::id firingThread;
    };

    ManualTimerFactory const &m_factory;
    std::shared_ptr<ManualTimerRecord> m_record;
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

// The scripted host factory whose timers are manual ones; keeps every timer it made.
class ManualTimerFactory : public ScriptedHostFactory
{
public:
    IOcfTimer *CreateTimer() const override;

    // The records in order of creation, and the live timer of one (null once deleted).
    std::vector<std::shared_ptr<ManualTimerRecord>> records() const;
    ManualTimer *timer(std::size_t index) const;
    // Fires every live, started timer once; the number fired.
    int fireAll() const;

    // Initialize of every timer answers false while set.
    bool refuseInitialize = false;

private:
    friend class ManualTimer;
    void forget(ManualTimer const *timer) const;

    mutable std::mutex m_mutex;
    mutable std::vector<std::shared_ptr<ManualTimerRecord>> m_records;
    mutable std::vector<ManualTimer *> m_timers;
};
