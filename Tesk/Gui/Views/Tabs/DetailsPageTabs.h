#pragma once

// The details-page tabs of the device manager's details area: one class per details page,
// each only fixing its table id, which is the id of the page it shows; everything else
// (following the device area's selection, the page, the notice) is the details-page tab's.
// Seven channel pages (8 to 14) and ten device pages (18 to 27).

#include "Gui/Views/CTabWidgetDetailsPage.h"

namespace P7742::GUI::Views::Tabs {

template<P7742::GUI::TableId Id> class TDetailsPageTab : public CTabWidgetDetailsPage
{
public:
    explicit TDetailsPageTab(QWidget *parent = nullptr)
        : CTabWidgetDetailsPage(parent)
    {
    }

    // A details page has no selection of its own.
    void clearSelection(P7742::GUI::TableId) const override {}
    P7742::GUI::TableId currentTableId() const override { return Id; }
    void selectedItems(QList<QVariant> &, P7742::GUI::TableId) const override {}
    QList<P7742::GUI::TableId> tableIds() const override { return { Id }; }
};

namespace ChannelsTabs {
// clang-format off
class CChannelGeneralTab : public TDetailsPageTab<TID_ChannelGeneral> { using TDetailsPageTab::TDetailsPageTab; };
class CChannelEqTab : public TDetailsPageTab<TID_ChannelEq> { using TDetailsPageTab::TDetailsPageTab; };
class CChannelLevelsTab : public TDetailsPageTab<TID_ChannelLevels> { using TDetailsPageTab::TDetailsPageTab; };
class CChannelFreqGenTab : public TDetailsPageTab<TID_ChannelFrequencyGenerator> { using TDetailsPageTab::TDetailsPageTab; };
class CChannelLmTab : public TDetailsPageTab<TID_ChannelLoadMonitoring> { using TDetailsPageTab::TDetailsPageTab; };
class CChannelStavikTab : public TDetailsPageTab<TID_ChannelStavik> { using TDetailsPageTab::TDetailsPageTab; };
class CChannelDiagnosticsTab : public TDetailsPageTab<TID_ChannelDiagnostics> { using TDetailsPageTab::TDetailsPageTab; };
// clang-format on
} // namespace ChannelsTabs

namespace DevicesTabs {
// clang-format off
class CDeviceGeneralTab : public TDetailsPageTab<TID_DeviceGeneral> { using TDetailsPageTab::TDetailsPageTab; };
class CDeviceInputMonTab : public TDetailsPageTab<TID_InputMonitoring> { using TDetailsPageTab::TDetailsPageTab; };
class CDeviceInputGainTab : public TDetailsPageTab<TID_InputGain> { using TDetailsPageTab::TDetailsPageTab; };
class CDeviceOperatingModeTab : public TDetailsPageTab<TID_FallbackOverride> { using TDetailsPageTab::TDetailsPageTab; };
class CDeviceInfoTab : public TDetailsPageTab<TID_DeviceInfo> { using TDetailsPageTab::TDetailsPageTab; };
class CDeviceDiagnosticTab : public TDetailsPageTab<TID_DeviceDiagnostics> { using TDetailsPageTab::TDetailsPageTab; };
class CDeviceMCLTab : public TDetailsPageTab<TID_MainsCurrentLimiter> { using TDetailsPageTab::TDetailsPageTab; };
class CDeviceGPIOTab : public TDetailsPageTab<TID_Gpio> { using TDetailsPageTab::TDetailsPageTab; };
class CDeviceAutoStandbyTab : public TDetailsPageTab<TID_AutoStandby> { using TDetailsPageTab::TDetailsPageTab; };
class CDeviceNarviTab : public TDetailsPageTab<TID_Narvi> { using TDetailsPageTab::TDetailsPageTab; };
// clang-format on
} // namespace DevicesTabs

} // namespace P7742::GUI::Views::Tabs
