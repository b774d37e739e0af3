// The stand-in tabs of the Tarvex and system-check views.
#include "Gui/StandIns/CSystemViewTabs.h"

namespace P7742::GUI::Views {

CTarvexSourceSelectionTab::CTarvexSourceSelectionTab(QWidget *parent)
    : CStandInTab(QStringLiteral("CTarvexSourceSelectionTab"), { TID_Sources }, parent)
{
}

CTarvexSlotSelectionTab::CTarvexSlotSelectionTab(QWidget *parent)
    : CStandInTab(QStringLiteral("CTarvexSlotSelectionTab"), { TID_TarvexSlots }, parent)
{
}

CSystemCheckSourceSelectionTab::CSystemCheckSourceSelectionTab(QWidget *parent)
    : CStandInTab(QStringLiteral("CSystemCheckSourceSelectionTab"), { TID_Sources }, parent)
{
}

CSystemCheckSpeakerSelectionTab::CSystemCheckSpeakerSelectionTab(QWidget *parent)
    : CStandInTab(QStringLiteral("CSystemCheckSpeakerSelectionTab"), { TID_SystemCheckLoudspeakers }, parent)
{
}

CNeighborDetectionSpeakerSelectionTab::CNeighborDetectionSpeakerSelectionTab(QWidget *parent)
    : CStandInTab(QStringLiteral("CNeighborDetectionSpeakerSelectionTab"), { TID_ArrayVerificationLoudspeakers }, parent)
{
}

} // namespace P7742::GUI::Views
