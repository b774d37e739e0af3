// The stand-in tabs of the system-check view.
#include "Gui/StandIns/CSystemViewTabs.h"

namespace P7742::GUI::Views {

CSystemCheckSpeakerSelectionTab::CSystemCheckSpeakerSelectionTab(QWidget *parent)
    : CStandInTab(QStringLiteral("CSystemCheckSpeakerSelectionTab"), { TID_SystemCheckLoudspeakers }, parent)
{
}

CNeighborDetectionSpeakerSelectionTab::CNeighborDetectionSpeakerSelectionTab(QWidget *parent)
    : CStandInTab(QStringLiteral("CNeighborDetectionSpeakerSelectionTab"), { TID_ArrayVerificationLoudspeakers }, parent)
{
}

} // namespace P7742::GUI::Views
