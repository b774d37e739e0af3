#include "Gui/DetailsViews/CDeviceDetailsPageIMHolma.h"

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageIMHolma::CDeviceDetailsPageIMHolma(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                     const CPageInfo &pageInfo)
    : ADeviceDetailsPageIM(parent, definition, pageInfo)
{
}

QString CDeviceDetailsPageIMHolma::propertyForFunction(int function, bool) const
{
    // Functions 26 to 39.
    static const char *const names[] = { nullptr, "En_Psp_Enabled", "ChErr_PspErr", "En_Psp_NotchOut",
                                         "En_Psp_DetectionTime", "En_Psp_Fg", "En_Psp_FgFine", "En_Psp_Q",
                                         "En_Psp_Threshold", "ChStatus_PspVoltage", nullptr, nullptr, nullptr, nullptr };
    const int index = function - F_ModeList;
    return index >= 0 && index < 14 && names[index] ? QString::fromLatin1(names[index]) : QString();
}

} // namespace P7742::GUI::DetailsViews
