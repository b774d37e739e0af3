// Uses libstrund as an application does, through its public headers alone; an exception
// thrown inside the library is caught by its exported type.
#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/CInvalidArgException.h"

#include <cstdio>
#include <memory>

using namespace quorvel::CoreLib;
using namespace quorvel::CoreLib::DataTypes;

int main()
{
    CDeviceGuid guid;
    guid = QStringLiteral("1A2B3C4D");
    if (guid.value() != 0x1A2B3C4Du || guid.makerCode() != 0x1A) {
        std::fprintf(stderr, "probe: CDeviceGuid\n");
        return 1;
    }
    try {
        guid = QStringLiteral("not hex");
        std::fprintf(stderr, "probe: no exception\n");
        return 1;
    } catch (CInvalidArgException *raw) {
        std::unique_ptr<CInvalidArgException> const caught(raw);
    }
    std::puts("libstrund public API: ok");
    return 0;
}
