// The service functions' tables: what each model offers on each road, and the bits of the
// hardware variant.
#include "Controller/CServiceFunctionsCtrl.h"

#include <array>

namespace P7742::Controller {

namespace {

using Capabilities = GUI::CServiceFunctionsCapabilities;
using Actions = GUI::CServiceFunctionsActions;
using quorvel::CoreLib::DeviceType;

// A cell of the capability tables.
enum Cell : quint8 {
    F,    // false
    T,    // true
    Dev,  // true at the Developer level
    Guid, // the GUID rule
};

constexpr int kMaxLength = 15;

// Network table: Holma, Mirra, Kelo, Tovan/Pessa/Ulvo/Wendo, the Lx family. The Lx family
// offers only what its column names; the rest of a new set stays false.
enum NetworkColumn { NC_Holma, NC_Mirra, NC_Kelo, NC_Tovan, NC_Lx, NC_Count };
struct NetworkRow
{
    bool Capabilities::*field;
    std::array<Cell, NC_Count> cells;
};
constexpr NetworkRow kNetworkTable[] = {
    { &Capabilities::m_hwVariants, { F, T, T, F, F } },
    { &Capabilities::m_hwVariants100V, { F, T, F, F, F } },
    { &Capabilities::m_hwVariantsLcdTypeN, { F, T, T, F, F } },
    { &Capabilities::m_hwVariantsLcdTypeP2, { F, T, T, F, F } },
    { &Capabilities::m_hwVariantsAdditionalFeatures, { F, Dev, Dev, Dev, F } },
    { &Capabilities::m_eraseCmds, { T, T, T, T, F } },
    { &Capabilities::m_eraseCmdFwVersionNo, { T, T, T, F, F } },
    { &Capabilities::m_eraseCmdBaseSettings, { T, T, T, F, F } },
    { &Capabilities::m_eraseCmdUserSettings, { T, T, T, T, F } },
    { &Capabilities::m_eraseCmdLogFile, { T, T, T, T, F } },
    { &Capabilities::m_eraseCmdAmpPreset, { F, T, T, T, F } },
    { &Capabilities::m_eraseCmdEventLog, { F, F, F, T, F } },
    { &Capabilities::m_eraseCmdIdSettings, { F, F, F, Guid, F } },
    { &Capabilities::m_serialNumber, { T, T, T, T, T } },
    { &Capabilities::m_ownerName, { T, T, T, T, F } },
    { &Capabilities::m_bootDevice, { T, T, T, T, T } },
    { &Capabilities::m_setClock, { F, T, T, T, F } },
};
// The erase options are offered on no network column.

// Service-port table: Holma, Mirra, Kelo. No erase command is offered on a service port.
enum PortColumn { PC_Holma, PC_Mirra, PC_Kelo, PC_Count };
struct PortRow
{
    bool Capabilities::*field;
    std::array<Cell, PC_Count> cells;
};
constexpr PortRow kServicePortTable[] = {
    { &Capabilities::m_hwVariants, { F, T, T } },
    { &Capabilities::m_hwVariants100V, { F, T, F } },
    { &Capabilities::m_hwVariantsLcdTypeN, { F, T, T } },
    { &Capabilities::m_hwVariantsLcdTypeP2, { F, T, T } },
    { &Capabilities::m_hwVariantsAdditionalFeatures, { F, Dev, Dev } },
    { &Capabilities::m_eraseOpts, { T, T, T } },
    { &Capabilities::m_eraseOptFwVersionNo, { T, T, T } },
    { &Capabilities::m_eraseOptBaseSettings, { T, T, T } },
    { &Capabilities::m_eraseOptUserSettings, { T, T, T } },
    { &Capabilities::m_eraseOptLogFile, { T, T, T } },
    { &Capabilities::m_eraseOptAmpPreset, { F, T, T } },
    { &Capabilities::m_eraseOptEventLog, { F, T, T } },
    { &Capabilities::m_serialNumber, { T, T, T } },
    { &Capabilities::m_ownerName, { T, T, T } },
    { &Capabilities::m_bootDevice, { T, T, T } },
    { &Capabilities::m_setClock, { F, T, T } },
};

int networkColumn(DeviceType type)
{
    switch (type) {
    case DeviceType::Holma: return NC_Holma;
    case DeviceType::Mirra: return NC_Mirra;
    case DeviceType::Kelo: return NC_Kelo;
    case DeviceType::Tovan:
    case DeviceType::Pessa:
    case DeviceType::Ulvo:
    case DeviceType::Wendo: return NC_Tovan;
    case DeviceType::Lx: return NC_Lx;
    default: return -1;
    }
}

int portColumn(DeviceType type)
{
    switch (type) {
    case DeviceType::Holma: return PC_Holma;
    case DeviceType::Mirra: return PC_Mirra;
    case DeviceType::Kelo: return PC_Kelo;
    default: return -1;
    }
}

// "ID settings" can be erased on a Tovan from GUID version byte 6 on, on a Pessa, Ulvo or
// Wendo from version byte 1 on; never on another GUID.
bool idSettingsErasable(quint32 guid)
{
    const auto model = DeviceType(guid & 0xFF0000FFu);
    const quint32 version = (guid >> 8) & 0xFFu;
    switch (model) {
    case DeviceType::Tovan: return version > 5;
    case DeviceType::Pessa:
    case DeviceType::Ulvo:
    case DeviceType::Wendo: return version != 0;
    default: return false;
    }
}

bool cellValue(Cell cell, bool developer, quint32 guid)
{
    switch (cell) {
    case T: return true;
    case Dev: return developer;
    case Guid: return idSettingsErasable(guid);
    case F: break;
    }
    return false;
}

// The hardware-variant bits and the flags they carry. Bits 3 to 7 and 9 to 15 carry none and
// are written 0.
enum HwVariantRule {
    HVR_Plain,     // as the flag
    HVR_MirraOnly, // on a Mirra only
    HVR_UnlessN,   // written only when LCD type N is not set (N wins); read as it is
    HVR_Developer, // at the Developer level; below it written as the device holds it, read false
};
struct HwVariantBit
{
    quint16 bit;
    bool Actions::*flag;
    HwVariantRule rule;
};
constexpr HwVariantBit kHwVariantBits[] = {
    { 0x0001, &Actions::m_hwVariants100V, HVR_MirraOnly },
    { 0x0002, &Actions::m_hwVariantsLcdTypeN, HVR_Plain },
    { 0x0004, &Actions::m_hwVariantsLcdTypeP2, HVR_UnlessN },
    { 0x0100, &Actions::m_hwVariantsAdditionalFeatures, HVR_Developer },
};

const char *const kHolmaEncode = "CServiceFunctionsCtrl::encodeHwVariantFromRequest(): for Holma there is no "
                                 "hardwareVariant, this function should not be called in this case";
const char *const kHolmaDecode = "CServiceFunctionsCtrl::decodeHwVariantToResponse(): for Holma there is no "
                                 "hardwareVariant, this function should not be called in this case";

} // namespace

void CServiceFunctionsCtrl::fillCapabilities(DeviceType type, const CDeviceGuid &guid, bool servicePort,
                                             Capabilities &set) const
{
    set = Capabilities();
    const bool developer = isDeveloper();
    const int column = servicePort ? portColumn(type) : networkColumn(type);
    if (column < 0) {
        qWarning("CServiceFunctionsCtrl::fillCapabilities(): unknown device type: %d", qint32(quint32(type)));
        return;
    }
    if (servicePort) {
        for (const PortRow &row : kServicePortTable)
            set.*row.field = cellValue(row.cells[column], developer, guid.value());
    } else {
        for (const NetworkRow &row : kNetworkTable)
            set.*row.field = cellValue(row.cells[column], developer, guid.value());
    }
    set.m_serialNumberMaxLength = kMaxLength;
    if (set.m_ownerName)
        set.m_ownerNameMaxLength = kMaxLength;
}

quint16 CServiceFunctionsCtrl::encodeHwVariantFromRequest(const Actions &request, quint16 deviceValue) const
{
    if (m_deviceType == DeviceType::Holma) {
        qWarning("%s", kHolmaEncode);
        return 0;
    }
    const bool mirra = m_deviceType == DeviceType::Mirra;
    const bool developer = isDeveloper();
    quint16 value = 0;
    for (const HwVariantBit &row : kHwVariantBits) {
        bool on = request.*row.flag;
        switch (row.rule) {
        case HVR_Plain: break;
        case HVR_MirraOnly: on = on && mirra; break;
        case HVR_UnlessN: on = on && !request.m_hwVariantsLcdTypeN; break;
        case HVR_Developer: on = developer ? on : (deviceValue & row.bit) != 0; break;
        }
        if (on)
            value |= row.bit;
    }
    return value;
}

void CServiceFunctionsCtrl::decodeHwVariantToResponse(quint16 value, Actions &response) const
{
    response.m_hwVariantsRequest = Actions::RK_Read;
    if (m_deviceType == DeviceType::Holma) {
        qWarning("%s", kHolmaDecode);
        return;
    }
    const bool mirra = m_deviceType == DeviceType::Mirra;
    const bool developer = isDeveloper();
    for (const HwVariantBit &row : kHwVariantBits) {
        bool on = (value & row.bit) != 0;
        if (row.rule == HVR_MirraOnly)
            on = on && mirra;
        else if (row.rule == HVR_Developer)
            on = on && developer;
        response.*row.flag = on;
    }
}

} // namespace P7742::Controller
