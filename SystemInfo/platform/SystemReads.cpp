// The provider of the platform readers.
#include "SystemReads.h"

#include <QElapsedTimer>

#include <mutex>

namespace quorvel::SystemInfo::Platform {

namespace {

// The machine changes (devices come and go): the Linux readers are made anew when the last
// ones are older than this, so a report reads the system once, not once per line.
constexpr qint64 kFreshMs = 1000;

struct Provider
{
    std::mutex mutex;
    std::shared_ptr<const Readers> installed;
    std::shared_ptr<const Readers> machine;
    QElapsedTimer age;
};

Provider &provider()
{
    static Provider p;
    return p;
}

} // namespace

std::shared_ptr<const Readers> readers()
{
    Provider &p = provider();
    const std::lock_guard<std::mutex> lock(p.mutex);
    if (p.installed)
        return p.installed;
    if (!p.machine || !p.age.isValid() || p.age.elapsed() > kFreshMs) {
        p.machine = linuxReaders(QStringLiteral("/"));
        p.age.start();
    }
    return p.machine;
}

void installReaders(std::unique_ptr<Readers> readers)
{
    Provider &p = provider();
    const std::lock_guard<std::mutex> lock(p.mutex);
    p.installed = std::move(readers);
}

} // namespace quorvel::SystemInfo::Platform
