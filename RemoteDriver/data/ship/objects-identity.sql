-- Set, Name, Num, PerCh, MaxRecord, Min, Max, Step, Format, Length, CanFormat, CanLength,
-- Writable, Access, DefaultValue, TextOffset, Class, DisplayName, CanFlags
-- Box 0: fixed values and device information.
INSERT INTO ship_defs VALUES
 ('ident', 'Fixed_FirmwareVersion', 0x001, 0, 0, 0, 0, 1, '%s', 17, '%s', 17, 0, 0, '', 0, 16,
  'Firmware version', 0x400),
 ('ident', 'Fixed_HardwareVariant', 0x002, 0, 0, 0, 255, 1, '%U', 1, '%U', 1, 1, 5, '0', 0, 9,
  'Hardware variant', 0),
 ('ident', 'Fixed_OwnerName', 0x003, 0, 0, 0, 0, 1, '%s', 16, '%s', 16, 1, 5, '', 0, 4,
  'Owner', 0x400),
 ('ident', 'Fixed_SerNr', 0x009, 0, 0, 0, 0, 1, '%s', 16, '%s', 16, 1, 5, '', 0, 4,
  'Serial number', 0x400),
-- Box 1: settings.
 ('ident', 'Settings_DeviceName', 0x10D, 0, 0, 0, 0, 1, '%s', 17, '%s', 17, 1, 0, '', 0, 0,
  'Device name', 0x400),
 ('ident', 'Settings_DeviceId', 0x101, 0, 0, 0, 254, 1, '%U', 1, '%U', 1, 1, 5, '1', 0, 9,
  'Device id', 0),
 ('ident', 'Settings_SubNet', 0x102, 0, 0, 0, 15, 1, '%U', 1, '%U', 1, 1, 5, '0', 0, 9,
  'Subnet', 0),
 ('power', 'Settings_PwrOn', 0x103, 0, 0, 0, 1, 1, '%U', 1, '%U', 1, 1, 0, '1', 100, 2,
  'Power', 0),
 ('power', 'Status_PwrOk', 0x300, 0, 0, 0, 1, 1, '%U', 1, '%U', 1, 0, 0, '0', 101, 6,
  'Power ok', 0),
 ('lock', 'Settings_LockCmd', 0x104, 0, 0, 0, 1, 1, '%U', 1, '%U', 1, 1, 0, '0', 102, 2,
  'Lock', 0),
 ('lock', 'Status_LockMode', 0x301, 0, 0, 0, 1, 1, '%U', 1, '%U', 1, 0, 0, '0', 103, 6,
  'Locked', 0),
 ('info', 'Status_Wink', 0x302, 0, 0, 0, 1, 1, '%U', 1, '%U', 1, 1, 0, '0', 100, 14,
  'Identify', 0),
 ('info', 'Status_Temperature', 0x303, 0, 0, 20, 80, 1, '%3.0f°C', 4, '%3d°C', 2, 0, 0, '20',
  0, 7, 'Temperature', 0);
INSERT INTO ship_defs VALUES
 ('lock', 'Settings_LockScreen', 0x111, 0, 0, 0, 1, 1, '%U', 1, '%U', 1, 1, 0, '0', 100, 2,
  'Lock screen', 0),
 ('inputmode', 'Settings_InputModes', 0x110, 0, 0, 0, 4, 1, '%U', 1, '%U', 1, 1, 0, '1', 125, 9,
  'Input mode', 0),
 ('inputmodekelo', 'Settings_InputMode', 0x11B, 0, 0, 1, 2, 1, '%U', 1, '%U', 1, 1, 0, '1', 125,
  9, 'Input mode', 0);
