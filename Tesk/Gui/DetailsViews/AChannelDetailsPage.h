#pragma once
// The base of the pages of a channel details window: a page body above and, along the
// bottom, the device bar naming the amplifier (a switch opening its device window) with its
// Lock, Error and Power LEDs. Items live in 87 slots (Function ids); the page builds its own
// items on its first polish.

#include "Gui/DetailsViews/ADetailsPage.h"

namespace P7742::GUI {
class CChannelDetailsViewDefinition;
}

namespace P7742::GUI::DetailsViews {

class CDetailsControlBar;

class AChannelDetailsPage : public ADetailsPage
{
    Q_OBJECT

public:
    // The slots of a channel page's items. One id may serve different items on different
    // pages; each page keeps its own table.
    enum FunctionId : int {
        FI_Mute = 0,
        FI_DelayOn = 1,
        FI_MsDelay = 2,
        FI_Filter1 = 3,
        FI_Filter2 = 4,
        FI_Filter3 = 5,
        FI_InputSource = 6,
        FI_InputEnable1 = 7,
        FI_InputEnable8 = 14,
        FI_InputFallbackMode = 15,
        FI_InputOverrideMode = 16,
        FI_InputFallbackActive = 17,
        FI_InputOverrideActive = 18,
        FI_PotiLevel = 19,
        FI_GrHead = 20,
        FI_RemHoldOvl = 21,
        FI_AmpTempOff = 22,
        FI_RemHoldGr = 23,
        FI_AmpTempWarn = 24,
        FI_AmpTemperature = 25,
        // 26 is not used.
        FI_DeviceDetails = 27,
        FI_LockMode = 28,
        FI_GeneralError = 29,
        FI_ChannelError = 30,
        FI_EqFirst = 31,
        FI_EqLast = 33,
        FI_InputVoltagePeak = 34,
        FI_OutputPowerPeak = 35,
        FI_SpeakerImpedance = 36,
        FI_FreqGenFreq = 37,
        FI_FreqGenLevel = 38,
        FI_FreqGenMode = 39,
        FI_ErrorText = 40,
        FI_AmpProt = 41,
        FI_ErrMute = 42,
        FI_AmpErr = 43,
        FI_DspErr = 44,
        FI_AmpOverCurrent = 45,
        FI_AmpDCFault = 46,
        FI_TopSubMisMatch = 47,
        FI_Acknowledge = 48,
        FI_CableMatchingFirst = 49,
        FI_CableMatchingLast = 55,
        FI_PowerOk = 56,
        FI_LoadMonitoring = 57,
        FI_LoadDetectionTime = 58,
        FI_LoadSummary = 59,
        // Load monitoring cells: FI_LoadCellFirst + row + 9 x way, rows 0 to 8, ways 0 to 2.
        FI_LoadCellFirst = 60,
        FI_LoadCellLast = 86,
        FI_Count = 87
    };

    AChannelDetailsPage(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo);
    ~AChannelDetailsPage() override;

    ADetailsViewDefinition *info() const { return definition(); }
    CDetailsControlBar *deviceBar() const { return m_deviceBar; }

    // The load-monitoring cells of rows 6 and 7 show the device's time-out.
    bool isDummyItemWithStateIcons(int index) const override;

protected:
    virtual void createItems() = 0;
    virtual void createDeviceBar();
    bool event(QEvent *event) override;

private:
    CDetailsControlBar *m_deviceBar = nullptr;
};

} // namespace P7742::GUI::DetailsViews
