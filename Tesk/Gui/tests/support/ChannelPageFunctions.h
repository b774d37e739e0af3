#pragma once

// The properties the channel and Diagnostics pages bind, and the remote library's answers
// that let the pages build on the working project of ProjectFixture: a control function for
// each (main colour 3), every property supported, reference counts reported.

#include "FakeRemoteModule.h"
#include "ProjectFixture.h"

#include <QLatin1String>
#include <QStringList>

inline const char *const kChannelPageProperties[] = {
    "Config_Mute", "Config_DelayOn", "ChStatus_MsDelay", "Config_Filter1", "Config_Filter2", "Config_Filter3",
    "Config_InputSource", "Config_PotiLevel", "ChStatus_GrHead", "ChStatus_RemHold_Ovl", "ChErr_AmpTempOff",
    "ChStatus_RemHold_Gr", "ChErr_AmpTempWarn", "ChStatus_AmpTemperature", "ChErr_ChannelErr",
    "Config_InputEnable1", "Config_InputEnable2", "Config_InputEnable3", "Config_InputEnable4", "Config_InputEnable5",
    "Config_InputEnable6", "Config_InputEnable7", "Config_InputEnable8", "Settings_InputModes", "Input_Digital_TxStream",
    "Settings_InputFallbackMode", "Settings_InputOverrideMode", "Status_InputFallbackActive", "Status_InputOverrideActive",
    "ChStatus_InputVoltagePeak", "ChStatus_OutputPowerPeak", "ChStatus_SpeakerImpedance", "Config_FreqGenMode",
    "Config_FreqGenFreq", "Config_FreqGenLevel",
    "Error_GnrlErr", "ChErr_Acknowledge", "ChErr_ErrorText", "ChErr_ErrMute", "ChErr_AmpProt", "ChErr_AmpErr",
    "ChErr_DspErr", "ChErr_AmpOverCurrent", "ChErr_AmpDCFault", "ChErr_TopSubMisMatch", "Error_ErrorText",
    "Error_DeviceErr", "Error_SystemErr", "Error_ProgErr", "Error_RemoteErr", "Error_SmpsErr", "Error_SmpsUnderVoltage",
    "Error_SmpsOverVoltage", "Error_SmpsTempWarn", "Error_SmpsTempOff",
    "Config_StavikEnable", "Config_StavikSpeakerCount", "Config_StavikCableLength", "Config_StavikCableCrossSection",
    "ChStatus_StavikCableImpedance", "ChStatus_StavikGainLimitReached",
    "En_En_Enabled", "En_En_DetectionTime", "ChErr_ImpErr", "En_ImpErrLM", "En_PzMaxLM", "En_PzMinLM", "En_PilotLevelLM",
    "En_UThresholdLM", "En_ZCalibrateLM", "En_ZLoadMonLM", "En_ZLastErrLM", "En_En_ErrorTimeLM", "ChErr_En_ImpErr",
    "ChErr_En_ImpErrLf", "ChErr_En_ImpErrHf", "En_PzMax", "En_PzMin", "En_PilotLevel", "En_UThreshold", "En_ZCalibrate",
    "En_ZLoadMon", "En_ZLastErr",
};

// The answers of both scripted modules; the left-out properties get no control function.
inline void offerChannelPageFunctions(ProjectFixture &p, const QStringList &leftOut = {})
{
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(p.gui().base().can),
                                      static_cast<FakeRemoteModule *>(p.gui().base().oca) }) {
        for (const char *name : kChannelPageProperties) {
            if (!leftOut.contains(QLatin1String(name)))
                module->answers.insert(QStringLiteral("controlFunctionInfo.") + QLatin1String(name),
                                       QVariantList({ 3, -1, 0 }));
        }
        module->answers.insert(QStringLiteral("isDevicePropertySupported"), true);
        module->answers.insert(QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    }
}
