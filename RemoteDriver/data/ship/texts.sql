-- Value texts: one offset per group of values, each value once.
INSERT INTO TextsObjectValues VALUES
 (100, 0, 'Off'), (100, 1, 'On'),
 (101, 0, 'Fail'), (101, 1, 'Ok'),
 (102, 0, 'Unlock'), (102, 1, 'Lock'),
 (103, 0, 'Unlocked'), (103, 1, 'Locked'),
 (104, 0, 'Unmuted'), (104, 1, 'Muted'),
 (105, 0, 'Clear'), (105, 1, 'Active'),
 (106, 0, 'Ok'), (106, 1, 'Error'),
-- Output modes: pair 1-2, then pair 3-4; a two-channel model uses 0 to 2.
 (110, 0, 'Dual Channel'), (110, 1, 'Mix TOP/SUB'), (110, 2, '2-Way Active'),
 (110, 3, 'Dual Channel / Mix TOP/SUB'), (110, 4, 'Dual Channel / 2-Way Active'),
 (110, 5, 'Mix TOP/SUB / Mix TOP/SUB'), (110, 6, '2-Way Active / Mix TOP/SUB'),
 (110, 7, 'Mix TOP/SUB / 2-Way Active'), (110, 8, '2-Way Active / 2-Way Active'),
-- EQ band types and slopes.
 (140, 0, 'Off'), (140, 1, 'PEQ'), (140, 2, 'Notch'), (140, 3, 'LoShlv'), (140, 4, 'HiShlv'),
 (140, 5, 'Asymmetric'),
 (150, 1, '6 dB/oct'), (150, 2, '12 dB/oct'), (150, 3, '18 dB/oct'), (150, 4, '24 dB/oct');
INSERT INTO TextsObjectValues VALUES
 (107, 0, 'Ok'), (107, 1, 'Warning'),
 (120, 0, 'Not calibrated'), (120, 1, 'Calibrating 1/3'), (120, 2, 'Calibrating 2/3'),
 (120, 3, 'Calibrating 3/3'), (120, 4, 'Calibrated'), (120, 5, 'Aborted'),
 (120, 6, 'Calibration error 1'), (120, 7, 'Calibration error 2'),
 (120, 8, 'Calibration error 3'), (120, 9, 'Calibration error 4'),
 (120, 10, 'Calibration error 5'), (120, 11, 'Calibration error 6'),
 (120, 12, 'Not calibrated recently'),
 (121, 0, 'Analog'), (121, 1, 'Digital'),
 (122, 0, 'None'), (122, 1, 'Source 1'), (122, 2, 'Source 2'), (122, 3, 'Source 3'),
 (123, 0, 'Empty'), (123, 1, 'Stored'), (123, 2, 'Locked'),
 (124, 0, 'Off'), (124, 1, 'Input'), (124, 2, 'Input inverted'), (124, 3, 'Input pulse'),
 (124, 4, 'Input pulse inverted'), (124, 5, 'Output'), (124, 6, 'Output inverted'),
-- Generator modes: 2 plays pink noise, 0 is off.
 (130, 0, 'Off'), (130, 1, 'Sine'), (130, 2, 'Pink noise');
-- Input modes as the device tables name them; EQ curves.
INSERT INTO TextsObjectValues VALUES
 (108, 0, 'A'), (108, 1, 'B'),
 (125, 0, 'Off'), (125, 1, 'Anlg'), (125, 2, 'Dig'), (125, 3, 'Anlg_DigMstr'),
 (125, 4, 'DigMstr_DigSlv');
INSERT INTO TextsObjectValues VALUES (126, 0, 'Signal'), (126, 1, 'Pilot tone');
INSERT INTO TextsObjectValues VALUES (127, 0, 'Off'), (127, 1, 'On'), (127, 2, 'Pulsed');
-- Override modes, load-check states, auto-standby modes.
INSERT INTO TextsObjectValues VALUES (128, 0, 'Off'), (128, 1, 'On'), (128, 2, 'Auto');
INSERT INTO TextsObjectValues VALUES
 (129, 0, 'Not checked'), (129, 1, 'Checking 1/6'), (129, 2, 'Checking 2/6'),
 (129, 3, 'Checking 3/6'), (129, 4, 'Checking 4/6'), (129, 5, 'Checking 5/6'),
 (129, 6, 'Checking 6/6'), (129, 7, 'Checked'), (129, 8, 'Check error 1'),
 (129, 9, 'Check error 2'), (129, 10, 'Check error 3'), (129, 11, 'Check error 4'),
 (129, 12, 'Check error 5'), (129, 13, 'Check error 6'), (129, 14, 'Not checked recently');
INSERT INTO TextsObjectValues VALUES
 (131, 0, 'Off'), (131, 1, 'Analog and digital'), (131, 2, 'Digital');
