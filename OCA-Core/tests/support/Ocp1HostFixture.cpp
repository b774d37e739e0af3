#include "Ocp1HostFixture.h"

#include "Ocp1HostInterface.h"

#include <cstdlib>
#include <cstring>

Ocp1HostFixture::Ocp1HostFixture(const Ocp1HostInterfaceFactory *factory, std::uint16_t sockets,
                                 std::uint16_t services, std::uint16_t browsers)
{
    m_initialized = Ocp1HostInterface::GetInstance()->Initialize(
        factory != nullptr ? *factory : m_linuxFactory, sockets, services, browsers);
}

Ocp1HostFixture::~Ocp1HostFixture()
{
    Ocp1HostInterface::GetInstance()->Terminate();
    Ocp1HostInterface::FreeInstance();
}

bool Ocp1InTestNamespace()
{
    const char *value = std::getenv("TESK_TEST_NETNS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}
