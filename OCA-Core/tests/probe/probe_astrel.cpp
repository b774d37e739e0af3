// Uses libastrel as an application does, through its public headers alone: the platform
// factory that starts the stack, the OCP.1 codec, a data type and the tick clock.
#include "IOcfMutex.h"
#include "IOcfTimer.h"
#include "OcaString.h"
#include "OcfHostInterfaceLinuxFactory.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"

#include <cstdio>
#include <memory>

namespace {
int failed(const char *what)
{
    std::fprintf(stderr, "probe: %s\n", what);
    return 1;
}
} // namespace

int main()
{
    OcfHostInterfaceLinuxFactory const factory;
    std::unique_ptr<IOcfMutex> const mutex(factory.CreateMutex());
    if (!mutex || !mutex->Take()) {
        return failed("no platform mutex");
    }
    mutex->Release();

    Ocp1Writer const writer;
    Ocp1Reader const reader;
    unsigned char buffer[4] = {};
    unsigned char *out = buffer;
    writer.Write(0x01020304U, &out);
    unsigned int left = sizeof buffer;
    unsigned char const *in = buffer;
    unsigned int value = 0;
    if (buffer[0] != 1 || !reader.Read(left, &in, value) || value != 0x01020304U || left != 0) {
        return failed("OCP.1 codec");
    }

    OcaString const text("probe");
    if (text.GetText() != std::string("probe")) {
        return failed("OcaString");
    }
    IOcfTimer::GetTimerTickCount();
    std::puts("libastrel public API: ok");
    return 0;
}
