#pragma once

// Stand-ins for the tabs of the Tarvex, snapshot and system-check views (System-view tabs
// issue), on the recording stand-in tab. Each goes with that issue.

#include "Gui/StandIns/CStandInTab.h"

namespace P7742::GUI::Views {

class CTarvexSourceSelectionTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CTarvexSourceSelectionTab(QWidget *parent);
};

class CTarvexSlotSelectionTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CTarvexSlotSelectionTab(QWidget *parent);
};

class ASnapshotSelectionTab : public CStandInTab
{
    Q_OBJECT

public:
    using CStandInTab::CStandInTab;
};

class CControlSettingsSelectionTab : public ASnapshotSelectionTab
{
    Q_OBJECT

public:
    explicit CControlSettingsSelectionTab(QWidget *parent);
};

class CSystemSettingsSelectionTab : public ASnapshotSelectionTab
{
    Q_OBJECT

public:
    explicit CSystemSettingsSelectionTab(QWidget *parent);
};

// Its tables are the single id 0.
class CSnapshotPropertiesTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CSnapshotPropertiesTab(QWidget *parent);
};

class CSystemCheckSourceSelectionTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CSystemCheckSourceSelectionTab(QWidget *parent);
};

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
