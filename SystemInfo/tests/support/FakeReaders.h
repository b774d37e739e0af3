#pragma once

// Table-backed readers installed for a test: every read fails until the test fills a table.

#include "TableReaders.h"

namespace SyvetTest {

struct FakeReaders
{
    quorvel::SystemInfo::Platform::TableKernelValues *kernel = nullptr;
    quorvel::SystemInfo::Platform::TableSelectors *selectors = nullptr;
    quorvel::SystemInfo::Platform::TableRegistry *registry = nullptr;
    quorvel::SystemInfo::Platform::TableFileSystems *fileSystems = nullptr;
    quorvel::SystemInfo::Platform::TableDriverInfo *driver = nullptr;
};

// Installs fresh empty tables and returns them (owned by the provider until the next install).
FakeReaders installFakeReaders();
// Installs the Linux readers over a fixture tree.
void installFixture(const QString &root);
// Restores the machine's readers.
void restoreReaders();

} // namespace SyvetTest
