-- Rows of the OCA module's tests: Pessa 1.1 (A7000109) with OCA classes for the speaker id,
-- mute, level and output mode, and a level without class (the layer's missing-class error).
INSERT INTO ObjectClasses VALUES (3, '1.1.1.2', 'Mute');
INSERT INTO ObjectClasses VALUES (9, '1.1.1.6', 'Int32');
INSERT INTO objects VALUES (1101, 'Config_SpeakerId', 532, 4, 0, 0.0, 999.0, 1.0, '%3u', 3, '',
    0, '1', 2, 0, 9, 'Speaker', '', 0, 1);
INSERT INTO objects VALUES (1102, 'Config_Mute', 600, 4, 0, 0.0, 1.0, 1.0, '%1d', 3, '', 0, '0',
    1, 0, 3, 'Mute', '', 0, 1);
INSERT INTO objects VALUES (1103, 'Config_PotiLevel', 601, 4, 5, -100.0, 0.0, 0.5, '%+ddB', 7,
    '', 0, '0', 2, 0, 1, 'Level', '', 0, 1);
INSERT INTO objects VALUES (1104, 'Settings_OutputMode', 602, 0, 0, 0.0, 8.0, 1.0, '%1d', 3, '',
    0, '0', 1, 0, 9, 'Output mode', '', 0, 1);
INSERT INTO objects VALUES (1105, 'Config_NoClass', 603, 4, 0, 0.0, 1.0, 1.0, '%1d', 3, '', 0,
    '0', 1, 0, 0, 'No class', '', 0, 1);
INSERT INTO guidsandobjects VALUES (1101, 'A7000109');
INSERT INTO guidsandobjects VALUES (1102, 'A7000109');
INSERT INTO guidsandobjects VALUES (1103, 'A7000109');
INSERT INTO guidsandobjects VALUES (1104, 'A7000109');
INSERT INTO guidsandobjects VALUES (1105, 'A7000109');
INSERT INTO GuidsSpeakersFilters VALUES ('A7000109', 1, 0);
INSERT INTO GuidsSpeakersFilters VALUES ('A7000109', 2, 0);
-- A two-way setup (one row per way).
INSERT INTO Speakers VALUES (50, 'Two way low', 20, 2, 'TWO-L', 61, 0, 0, 0);
INSERT INTO Speakers VALUES (50, 'Two way high', 21, 2, 'TWO-H', 62, 0, 0, 0);
