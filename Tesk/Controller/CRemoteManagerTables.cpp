// The remote manager's data tables: item sizes and the detail-view feature rules.
#include "Controller/CRemoteManagerTables.h"

#include <iterator>

namespace P7742::Controller::RemoteTables {

using namespace quorvel::Gui;

namespace {

const SizeRow kSizes[] = {
    { RCT_Channel, { 154, 92 }, { 154, 92 }, false },
    { RCT_Fader, { 50, 100 }, { 640, 480 }, false },
    { RCT_Digital, { 60, 24 }, { kNoLimit, 24 }, false },
    { RCT_Switch, { 24, 24 }, { 640, 480 }, false },
    { RCT_List, { 24, 24 }, { kNoLimit, 24 }, false },
    { RCT_Eq, {}, {}, true },
    { RCT_Eq16Band, {}, {}, true },
    { RCT_Eq4Band, {}, {}, true },
    { RCT_Eq16BandCurveSel, {}, {}, true },
    { RCT_Meter, { 60, 100 }, { 100, 480 }, false },
    { RCT_Led, { 16, 16 }, { 480, 480 }, false },
    { RCT_Display, { 24, 24 }, { kWidgetMax, 100 }, false },
    { RCT_Edit, { 24, 24 }, { 640, 480 }, false },
    { RCT_Text, { 10, 14 }, { kNoLimit, kNoLimit }, false },
    { RCT_Frame, { 24, 24 }, { kNoLimit, kNoLimit }, false },
    { RCT_Line, { 24, 24 }, { 640, 480 }, false },
    { RCT_Picture, { 14, 14 }, { kNoLimit, kNoLimit }, false },
    { RCT_Logo, { 148, 38 }, { 148, 38 }, false },
};

const SizeRow kDefaultSize { RCT_Unknown, { 24, 24 }, { 640, 480 }, false };

const FeatureRule kRules[] = {
    { 0x2, MK_Prefix, "Psp_", nullptr },
    { 0x2, MK_Prefix, "InputMonitoring_", nullptr },
    { 0x2, MK_Prefix, "En_Psp_", nullptr },
    { 0x2, MK_Prefix, "ChErr_Psp", nullptr },
    { 0x1, MK_Prefix, "En_", "En_Psp_" },
    { 0x1, MK_Prefix, "ChErr_En_", nullptr },
    { 0x1, MK_Prefix, "ChErr_Imp", nullptr },
    { 0x4, MK_Prefix, "Gpio_", nullptr },
    { 0x8, MK_Contains, "_InputFallback", nullptr },
    { 0x8, MK_Contains, "_InputOverride", nullptr },
    { 0x10, MK_Contains, "_AutoStandby", nullptr },
    { 0x20, MK_Contains, "_Tx", nullptr },
    { 0x20, MK_Contains, "_Rx", nullptr },
    { 0x20, MK_Contains, "_NvData", nullptr },
};

} // namespace

const SizeRow &sizeRow(RemoteControlType type)
{
    for (const SizeRow &row : kSizes) {
        if (row.type == type)
            return row;
    }
    return kDefaultSize;
}

const FeatureRule *featureRules(int &count)
{
    count = int(std::size(kRules));
    return kRules;
}

} // namespace P7742::Controller::RemoteTables

namespace P7742::Controller::RemoteTables {

Timing &timing()
{
    static Timing table;
    return table;
}

EqFileWrite &eqFileWrite()
{
    static EqFileWrite write = [](QIODevice &file, const QByteArray &bytes) { return file.write(bytes); };
    return write;
}

} // namespace P7742::Controller::RemoteTables
