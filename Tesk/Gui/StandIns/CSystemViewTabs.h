#pragma once

// Stand-ins for the tabs of the system-check view (System-view tabs
// issue), on the recording stand-in tab. Each goes with that issue.

#include "Gui/StandIns/CStandInTab.h"

namespace P7742::GUI::Views {

class CSystemCheckSpeakerSelectionTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CSystemCheckSpeakerSelectionTab(QWidget *parent);
};

class CNeighborDetectionSpeakerSelectionTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CNeighborDetectionSpeakerSelectionTab(QWidget *parent);
};

} // namespace P7742::GUI::Views
