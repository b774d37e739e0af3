#pragma once
// The clipboard documents as they must come out, byte for byte: a device with one property;
// a group (%1) with its two channel nodes (%2, %3) copied; two channels read from a document.

inline constexpr char kGoldenDevice[] = R"GOLDEN(<qvAmpPropertyValues version="0" action="0">
 <CDeviceRecord m_remId="1.05">
  <m_modelName>Mirra</m_modelName>
  <m_name>Amp 5</m_name>
  <m_firmwareString></m_firmwareString>
  <CDevicePropertyRecord>
   <m_propertyName>Config_Gain</m_propertyName>
   <m_displayName>Display Config_Gain</m_displayName>
   <m_deviceChannel>1</m_deviceChannel>
   <m_recordNumber>0</m_recordNumber>
   <m_value m_minValue="" m_maxValue="" m_step="">3</m_value>
   <m_unit></m_unit>
   <m_controlType>0</m_controlType>
  </CDevicePropertyRecord>
 </CDeviceRecord>
</qvAmpPropertyValues>
)GOLDEN";

inline constexpr char kGoldenGroups[] = R"GOLDEN(<GroupRecordList version="1" action="1">
 <CGroupRecord id="%1">
  <m_displayName>Front</m_displayName>
  <m_deviceChannel>0/0</m_deviceChannel>
  <m_parentId>0</m_parentId>
  <m_flags>0</m_flags>
  <m_groupType>0</m_groupType>
  <CGroupRecord id="%2">
   <m_displayName>5/1</m_displayName>
   <m_deviceChannel>5/1</m_deviceChannel>
   <m_parentId>%1</m_parentId>
   <m_flags>0</m_flags>
   <m_groupType>1</m_groupType>
  </CGroupRecord>
  <CGroupRecord id="%3">
   <m_displayName>5/2</m_displayName>
   <m_deviceChannel>5/2</m_deviceChannel>
   <m_parentId>%1</m_parentId>
   <m_flags>0</m_flags>
   <m_groupType>1</m_groupType>
  </CGroupRecord>
 </CGroupRecord>
</GroupRecordList>
)GOLDEN";

inline constexpr char kGoldenChannel[] = R"GOLDEN(<DeviceChannelRecordList version="1" action="0">
 <CDeviceChannelRecord id="5/2">
  <m_id>5/2</m_id>
  <m_channelName>Amp 5</m_channelName>
  <m_chNumDisplay>B</m_chNumDisplay>
  <m_deviceModel>Mirra</m_deviceModel>
  <m_deviceName>Amp 5</m_deviceName>
  <m_deviceOutputMode>0</m_deviceOutputMode>
  <m_deviceOutputModeOnChannel>0</m_deviceOutputModeOnChannel>
  <m_deviceStatus>32</m_deviceStatus>
  <m_flags>0</m_flags>
  <m_remId>1.05</m_remId>
  <m_speakerClassOnChannel>3</m_speakerClassOnChannel>
  <CSpeakerSetupInfo id="0">
   <displayNameShort></displayNameShort>
   <setupName></setupName>
  </CSpeakerSetupInfo>
 </CDeviceChannelRecord>
 <CDeviceChannelRecord id="9/9">
  <m_id>9/9</m_id>
  <m_channelName></m_channelName>
  <m_chNumDisplay></m_chNumDisplay>
  <m_deviceModel></m_deviceModel>
  <m_deviceName></m_deviceName>
  <m_deviceOutputMode>0</m_deviceOutputMode>
  <m_deviceOutputModeOnChannel>0</m_deviceOutputModeOnChannel>
  <m_deviceStatus>0</m_deviceStatus>
  <m_flags>0</m_flags>
  <m_remId>255.63</m_remId>
  <m_speakerClassOnChannel>3</m_speakerClassOnChannel>
  <CSpeakerSetupInfo id="0">
   <displayNameShort></displayNameShort>
   <setupName></setupName>
  </CSpeakerSetupInfo>
 </CDeviceChannelRecord>
</DeviceChannelRecordList>
)GOLDEN";
