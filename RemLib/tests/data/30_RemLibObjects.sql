-- Rows of the remote library's tests: Holma A7000004 and Vantor A70000A1 with the speaker id,
-- mute, level, output mode and filter properties; Ulvo A700000A with a text filter.
-- id, Name, objectnumber, MaxChannel, MaxRecord, Min, Max, Step, Format, Flags, Remark, Access,
-- DefaultValue, Length, TextOffset, ObjectClass, DisplayName, Remark2, CanSet, CanPoll
INSERT INTO Guids VALUES ('A700000A', 'Ulvo', '1.0', 1);
INSERT INTO objects VALUES (1001, 'Config_SpeakerId', 532, 4, 0, 0.0, 999.0, 1.0, '%3u', 3, '',
    0, '1', 2, 0, 0, 'Speaker', '', 0, 1);
INSERT INTO objects VALUES (1002, 'Config_Mute', 600, 4, 0, 0.0, 1.0, 1.0, '%1d', 3, '', 0, '0',
    1, 0, 0, 'Mute', '', 0, 1);
INSERT INTO objects VALUES (1003, 'Config_PotiLevel', 601, 4, 5, -100.0, 0.0, 1.0, '%+d', 3, '',
    0, '0', 2, 0, 0, 'Level', '', 0, 1);
INSERT INTO objects VALUES (1004, 'Settings_OutputMode', 602, 0, 0, 0.0, 8.0, 1.0, '%1d', 3, '',
    0, '0', 1, 0, 0, 'Output mode', '', 0, 1);
-- Config_Filter2 as a number (Holma), a switch (Vantor) and a text (Ulvo).
INSERT INTO objects VALUES (1005, 'Config_Filter2', 513, 4, 0, 0.0, 5.0, 1.0, '%1d', 3, '', 0,
    '0', 1, 0, 0, 'Filter 2', '', 0, 0);
INSERT INTO objects VALUES (1006, 'Config_Filter2', 513, 4, 0, 0.0, 1.0, 1.0, '%1d', 3, '', 0,
    '0', 1, 0, 0, 'Filter 2', '', 0, 0);
INSERT INTO objects VALUES (1007, 'Config_Filter2', 513, 4, 0, 0.0, 0.0, 1.0, '%s', 3, '', 0,
    '', 8, 0, 0, 'Filter 2', '', 0, 0);
-- Slot 1 of speaker 1 on Holma is a separator ("---").
INSERT INTO objects VALUES (1008, 'Config_Filter1', 512, 4, 0, 0.0, 1.0, 1.0, '%1d', 3, '', 0,
    '0', 1, 0, 0, 'Filter 1', '', 0, 0);
-- A name longer than a property key holds (50 characters): the driver finds the object by
-- it but cannot describe a property of it.
INSERT INTO objects VALUES (1009, 'Config_LevelOfAPropertyWhoseNameIsLongerThanADeviceKeyHolds',
    603, 4, 0, 0.0, 1.0, 1.0, '%1d', 3, '', 0, '0', 1, 0, 0, 'Long', '', 0, 1);
INSERT INTO guidsandobjects VALUES (1001, 'A7000004');
INSERT INTO guidsandobjects VALUES (1002, 'A7000004');
INSERT INTO guidsandobjects VALUES (1003, 'A7000004');
INSERT INTO guidsandobjects VALUES (1004, 'A7000004');
INSERT INTO guidsandobjects VALUES (1005, 'A7000004');
INSERT INTO guidsandobjects VALUES (1008, 'A7000004');
INSERT INTO guidsandobjects VALUES (1009, 'A7000004');
INSERT INTO guidsandobjects VALUES (1001, 'A70000A1');
INSERT INTO guidsandobjects VALUES (1002, 'A70000A1');
INSERT INTO guidsandobjects VALUES (1003, 'A70000A1');
INSERT INTO guidsandobjects VALUES (1004, 'A70000A1');
INSERT INTO guidsandobjects VALUES (1006, 'A70000A1');
INSERT INTO guidsandobjects VALUES (1003, 'A700000A');
INSERT INTO guidsandobjects VALUES (1007, 'A700000A');
-- A 1-way and a 2-way setup and the speakers of the speaker-id tests.
INSERT INTO Speakers VALUES (1, 'One way', 0, 1, 'ONE', 1, 0, 0, 0);
INSERT INTO Speakers VALUES (2, 'Two way', 20, 1, 'TWO', 2, 0, 0, 0);
INSERT INTO Speakers VALUES (8, 'Eight', 0, 1, 'EIGHT', 3, 0, 0, 0);
INSERT INTO Speakers VALUES (9, 'Nine', 0, 1, 'NINE', 4, 0, 0, 0);
INSERT INTO Speakers VALUES (17, 'Seventeen', 0, 1, 'SEVENTEEN', 5, 0, 0, 0);
INSERT INTO GuidsSpeakersFilters VALUES ('A7000004', 1, 11);
INSERT INTO GuidsSpeakersFilters VALUES ('A7000004', 2, 0);
INSERT INTO GuidsSpeakersFilters VALUES ('A7000004', 8, 0);
INSERT INTO GuidsSpeakersFilters VALUES ('A7000004', 9, 0);
INSERT INTO GuidsSpeakersFilters VALUES ('A7000004', 17, 0);
INSERT INTO GuidsSpeakersFilters VALUES ('A70000A1', 1, 0);
INSERT INTO GuidsSpeakersFilters VALUES ('A70000A1', 2, 0);
INSERT INTO GuidsSpeakersFilters VALUES ('A700000A', 1, 0);
-- Control functions: meters list level, speaker id, output mode and the long name; displays
-- the level twice; "Config_Filter2" for every kind of its matrix but the meter.
INSERT INTO ControlsAndFunctions VALUES (7, 'Config_PotiLevel', 1, 2, 'Level meter', 0, 0);
INSERT INTO ControlsAndFunctions VALUES (7, 'Settings_OutputMode', 1, 2, 'Mode meter', 0, 0);
INSERT INTO ControlsAndFunctions VALUES (7, 'Config_SpeakerId', 1, 2, 'Speaker meter', 0, 0);
INSERT INTO ControlsAndFunctions VALUES (7, 'Config_LevelOfAPropertyWhoseNameIsLongerThanADeviceKeyHolds', 1, 2,
    'Long meter', 0, 0);
INSERT INTO ControlsAndFunctions VALUES (9, 'Config_PotiLevel', 3, 4, 'Level display', 0, 0);
INSERT INTO ControlsAndFunctions VALUES (9, 'Config_PotiLevel', 3, 4, 'Level display', 0, 0);
INSERT INTO ControlsAndFunctions VALUES (4, 'Config_Filter1', 1, 2, 'Filter 1', 0, 0);
INSERT INTO ControlsAndFunctions VALUES (2, 'Config_Filter2', 1, 2, 'Filter', 0, 0);
INSERT INTO ControlsAndFunctions VALUES (3, 'Config_Filter2', 1, 2, 'Filter', 0, 0);
INSERT INTO ControlsAndFunctions VALUES (4, 'Config_Filter2', 1, 2, 'Filter', 0, 0);
INSERT INTO ControlsAndFunctions VALUES (5, 'Config_Filter2', 1, 2, 'Filter', 0, 0);
INSERT INTO ControlsAndFunctions VALUES (8, 'Config_Filter2', 1, 2, 'Filter', 0, 0);
INSERT INTO ControlsAndFunctions VALUES (9, 'Config_Filter2', 1, 2, 'Filter', 0, 0);
INSERT INTO ControlsAndFunctions VALUES (10, 'Config_Filter2', 1, 2, 'Filter', 0, 0);
INSERT INTO ControlsAndFunctions VALUES (11, 'Config_Filter2', 1, 2, 'Filter', 0, 0);
