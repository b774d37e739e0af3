-- Class, Name, Type, Ways, WayNames
INSERT INTO SpeakerClasses VALUES
 (1, 'Top', 'TOP', 3, 'LF,HF'),
 (2, 'Sub', 'SUB', 1, 'LF'),
 (3, 'Active LF', '2WAY', 1, 'LF'),
 (4, 'Active HF', '2WAY', 2, 'HF'),
 (9, 'Full range', 'TOP', 1, 'FR'),
 (10, 'Array top', 'TOP', 3, 'LF,HF'),
 (11, 'Sensor', 'NONE', 0, '');

-- SpeakerId, Name, Class, Rib, DisplayNameShort, SortOrder, StavikMaxCount, Access, TvActive;
-- one row per way.
INSERT INTO Speakers VALUES
 (6, 'Sensor', 11, 0, 'SENS', 60, 0, 0, 0),
 (7, 'Top 7', 1, 0, 'T7', 70, 4, 0, 0),
 (8, 'Top 8', 1, 0, 'T8', 80, 4, 0, 0),
 (11, 'Two-way 11', 3, 0, '11 LF', 110, 0, 0, 0),
 (11, 'Two-way 11', 4, 0, '11 HF', 111, 0, 0, 0),
 (25, 'Sub 25', 2, 0, 'S25', 250, 4, 0, 0),
 (37, 'Two-way 37', 3, 0, '37 LF', 370, 0, 0, 0),
 (37, 'Two-way 37', 4, 0, '37 HF', 371, 0, 0, 0),
 (68, 'Sub 68', 2, 0, 'S68', 680, 4, 0, 0),
 (71, 'Top 71', 1, 0, 'T71', 710, 4, 0, 0),
 (72, 'Array 72', 10, 0, 'A72', 720, 0, 0, 1),
 (73, 'Full range 73', 9, 0, 'FR73', 730, 0, 0, 0);

-- Filters of the slots (slot = Id / 10): Id, Number, Type (0 switch, 1 value), Min, Max,
-- DisplayNameShort, TextOffset, StateTexts. "---" marks an unused slot.
INSERT INTO Filters VALUES
 (10, 1, 0, 0, 1, 'LoCut', 100, 'Off,On'),
 (19, 1, 0, 0, 0, '---', 0, ''),
 (21, 2, 0, 0, 1, 'HF Ext', 100, 'Off,On'),
 (22, 2, 1, 0, 6, 'CPL', 0, ''),
 (29, 2, 0, 0, 0, '---', 0, ''),
 (35, 3, 0, 0, 1, 'Boost', 100, 'Off,On'),
 (39, 3, 0, 0, 0, '---', 0, '');

-- Speakers and filter slots per GUID, written per model and given to every GUID of it.
CREATE TABLE ship_speakerfilters (DeviceType TEXT, SpeakerId INTEGER, FilterId INTEGER);
INSERT INTO ship_speakerfilters SELECT m.column1, f.column1, f.column2 FROM
    (VALUES ('Tovan'), ('Pessa'), ('Ulvo'), ('Wendo'), ('Lx')) AS m,
    (VALUES (71, 10), (71, 22), (71, 39), (68, 19), (68, 29), (68, 35), (11, 19), (11, 21),
            (11, 35), (72, 19), (72, 22), (72, 39), (73, 19), (73, 29), (73, 39)) AS f;
INSERT INTO ship_speakerfilters VALUES ('Ulvo', 37, 19), ('Ulvo', 37, 21), ('Ulvo', 37, 35);
INSERT INTO ship_speakerfilters VALUES ('Mirra', 7, 10), ('Mirra', 7, 29), ('Mirra', 7, 39),
    ('Mirra', 25, 19), ('Mirra', 25, 29), ('Mirra', 25, 35),
    ('Mirra', 11, 19), ('Mirra', 11, 21), ('Mirra', 11, 35),
    ('Mirra', 73, 19), ('Mirra', 73, 29), ('Mirra', 73, 39);
INSERT INTO ship_speakerfilters VALUES ('Kelo', 7, 10), ('Kelo', 7, 29), ('Kelo', 7, 39),
    ('Kelo', 25, 19), ('Kelo', 25, 29), ('Kelo', 25, 35);
INSERT INTO ship_speakerfilters VALUES ('Holma', 8, 10), ('Holma', 8, 29), ('Holma', 8, 39);
INSERT INTO ship_speakerfilters VALUES ('Vantor', 6, 19), ('Vantor', 6, 29), ('Vantor', 6, 39);
INSERT INTO GuidsSpeakersFilters SELECT g.GUID, s.SpeakerId, s.FilterId FROM Guids g
    JOIN ship_speakerfilters s ON s.DeviceType = g.DeviceType ORDER BY g.GUID, s.SpeakerId, s.FilterId;
DROP TABLE ship_speakerfilters;
