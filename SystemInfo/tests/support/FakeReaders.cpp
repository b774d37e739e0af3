// Installing table-backed or fixture readers for a test.
#include "FakeReaders.h"

namespace SyvetTest {

using namespace quorvel::SystemInfo::Platform;

FakeReaders installFakeReaders()
{
    auto r = std::make_unique<Readers>();
    FakeReaders f;
    auto kernel = std::make_unique<TableKernelValues>();
    auto selectors = std::make_unique<TableSelectors>();
    auto registry = std::make_unique<TableRegistry>();
    auto fileSystems = std::make_unique<TableFileSystems>();
    auto driver = std::make_unique<TableDriverInfo>();
    f.kernel = kernel.get();
    f.selectors = selectors.get();
    f.registry = registry.get();
    f.fileSystems = fileSystems.get();
    f.driver = driver.get();
    r->kernel = std::move(kernel);
    r->selectors = std::move(selectors);
    r->registry = std::move(registry);
    r->fileSystems = std::move(fileSystems);
    r->serialDriver = std::move(driver);
    installReaders(std::move(r));
    return f;
}

void installFixture(const QString &root)
{
    installReaders(linuxReaders(root));
}

void restoreReaders()
{
    installReaders(nullptr);
}

} // namespace SyvetTest
