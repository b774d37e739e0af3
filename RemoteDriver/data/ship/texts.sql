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
 (120, 0, 'Idle'), (120, 1, 'Running'), (120, 2, 'Done'),
 (121, 0, 'Analog'), (121, 1, 'Digital'),
 (122, 0, 'Stereo'), (122, 1, 'Mono'),
 (123, 0, 'Empty'), (123, 1, 'Stored'), (123, 2, 'Locked'),
 (124, 0, 'Input'), (124, 1, 'Output'),
-- Generator signals.
 (130, 0, 'None'), (130, 1, 'DC'), (130, 2, 'Sine'), (130, 3, 'Square'), (130, 4, 'Impulse'),
 (130, 5, 'Pink noise'), (130, 6, 'White noise');
-- Input modes as the device tables name them; EQ curves.
INSERT INTO TextsObjectValues VALUES
 (108, 0, 'A'), (108, 1, 'B'),
 (125, 0, 'Off'), (125, 1, 'Anlg'), (125, 2, 'Dig'), (125, 3, 'Anlg_DigMstr'),
 (125, 4, 'DigMstr_DigSlv');
INSERT INTO TextsObjectValues VALUES (126, 0, 'Signal'), (126, 1, 'Pilot tone');
INSERT INTO TextsObjectValues VALUES (127, 0, 'Off'), (127, 1, 'On'), (127, 2, 'Pulsed');
