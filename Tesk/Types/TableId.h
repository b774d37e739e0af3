#pragma once

// The table or tab a GUI list shows: the key under which the GUI facade routes a table's
// reads and edits to the controller and asks for its default sort column. The details
// pages share the numbers 8 to 14 (channel pages) and 18 to 27 (device pages).

#include <QMetaType>

namespace P7742::GUI {

enum TableId : int {
    TID_None = 0, // an empty tab, the snapshot properties
    TID_FirmwareFiles = 1,
    TID_AmplifierPresets = 2,
    TID_PropertiesNotice = 3,
    TID_AmplifierPropertiesComparison = 4,
    TID_AmplifiersInProject = 5,
    TID_UnassignedAmplifiers = 6,
    TID_ConnectedAmplifiers = 7, // service view
    TID_ChannelGeneral = 8,
    TID_ChannelEq = 9,
    TID_ChannelLevels = 10,
    TID_ChannelFrequencyGenerator = 11,
    TID_ChannelLoadMonitoring = 12,
    TID_ChannelStavik = 13,
    TID_ChannelDiagnostics = 14,
    TID_ChannelSelection = 15,
    TID_ChannelProperties = 16,
    TID_Channels = 17,
    TID_DeviceGeneral = 18,
    TID_InputMonitoring = 19,
    TID_InputGain = 20,
    TID_FallbackOverride = 21,
    TID_DeviceInfo = 22,
    TID_DeviceDiagnostics = 23,
    TID_MainsCurrentLimiter = 24,
    TID_Gpio = 25,
    TID_AutoStandby = 26,
    TID_Narvi = 27,
    TID_DeviceProperties = 28,
    TID_DevicePropertiesDisabled = 29,
    TID_EventLogging = 30,
    TID_GroupTree = 31,
    TID_InterfaceProperties = 32,
    TID_OstraProperties = 33,
    TID_OcaInterfaceProperties = 34,
    TID_Interfaces = 35,
    TID_ServiceProperties = 36,
    TID_ServicePorts = 37,
    TID_ControlSnapshots = 38,
    TID_SystemSettingsSnapshots = 39,
    TID_Sources = 40,
    TID_TarvexSlots = 41,
    TID_SystemCheckLoudspeakers = 42,
    TID_ArrayVerificationLoudspeakers = 43,
};

} // namespace P7742::GUI

Q_DECLARE_METATYPE(P7742::GUI::TableId)
