#pragma once

// Kernel values of the report read from /proc and /sys below a root folder.

#include "TableReaders.h"

namespace quorvel::SystemInfo::Platform {

class LinuxRootFolder;

class LinuxKernelValues : public TableKernelValues
{
public:
    explicit LinuxKernelValues(const LinuxRootFolder &root);

private:
    void readKernel(const LinuxRootFolder &root);
    void readProcessors(const LinuxRootFolder &root);
    void readCpuInfo(const LinuxRootFolder &root);
    void readCaches(const LinuxRootFolder &root);
};

// Selector answers: system version from os-release and debian_version, memory from meminfo,
// the page size of this machine.
class LinuxSelectors : public TableSelectors
{
public:
    explicit LinuxSelectors(const LinuxRootFolder &root);
};

} // namespace quorvel::SystemInfo::Platform
