// The mode text tables: one row per mode value, the two- and four-channel texts side by side.
#include "Gui/Views/DeveloperView/DeviceModeTexts.h"

#include <iterator>

namespace P7742::GUI::Views::DeveloperView {

namespace {

struct ModeTextRow
{
    const char *fewChannels;
    const char *manyChannels;
};

constexpr ModeTextRow kOutputModeTexts[] = {
    { "Dual", "Dual_Dual" },         { "Mix", "Mix_Dual" },       { "Active", "Active_Dual" },
    { "Dual_Mix", "Dual_Mix" },      { "Dual_Active", "Dual_Active" }, { "Mix_Mix", "Mix_Mix" },
    { "Active_Mix", "Active_Mix" },  { "Mix_Active", "Mix_Active" }, { "Active_Active", "Active_Active" },
};

constexpr ModeTextRow kInputModeTexts[] = {
    { "Off", "Off" },
    { "Anlg", "Anlg_Anlg" },
    { "Dig", "DigMstr_Anlg" },
    { "Anlg_DigMstr", "Anlg_DigMstr" },
    { "DigMstr_DigSlv", "DigMstr_DigSlv" },
};

template<std::size_t N> QString modeText(const ModeTextRow (&table)[N], int mode, int channelCount)
{
    if (mode < 0 || mode >= int(N))
        return QStringLiteral("Unknown");
    return QString::fromLatin1(channelCount < 4 ? table[mode].fewChannels : table[mode].manyChannels);
}

} // namespace

QString deviceOutputModeText(int mode, int channelCount)
{
    return modeText(kOutputModeTexts, mode, channelCount);
}

QString deviceInputModeText(int mode, int channelCount)
{
    return modeText(kInputModeTexts, mode, channelCount);
}

QString channelOutputModeText(int mode)
{
    const QString few = modeText(kOutputModeTexts, mode, 2);
    const QString many = modeText(kOutputModeTexts, mode, 4);
    return few == many ? few : QStringLiteral("%1 or %2").arg(many, few);
}

} // namespace P7742::GUI::Views::DeveloperView
