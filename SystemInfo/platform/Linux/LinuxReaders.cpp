// The Linux readers over a root folder.
#include "LinuxDeviceRegistry.h"
#include "LinuxFileSystems.h"
#include "LinuxKernelValues.h"
#include "LinuxRootFolder.h"

namespace quorvel::SystemInfo::Platform {

std::unique_ptr<Readers> linuxReaders(const QString &rootFolder)
{
    const LinuxRootFolder root(rootFolder);
    auto r = std::make_unique<Readers>();
    r->kernel = std::make_unique<LinuxKernelValues>(root);
    r->selectors = std::make_unique<LinuxSelectors>(root);
    r->registry = std::make_unique<LinuxDeviceRegistry>(root);
    r->fileSystems = std::make_unique<LinuxFileSystems>(root);
    r->serialDriver = std::make_unique<LinuxSerialDriver>(root);
    return r;
}

} // namespace quorvel::SystemInfo::Platform
