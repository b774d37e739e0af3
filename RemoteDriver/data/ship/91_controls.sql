-- Controls and functions, by what an object is (after 90_generate.sql):
-- numbers: fader 2, digital 3, display 9 (writable) or digital 3, meter 7, LED 8 (lit from a
-- threshold), display 9 (read-only); two states: switch 4, list 5, LED 8, radio switches 17
-- (writable) or LED 8, display 9; selections and the loudspeaker list: list 5, multiple 16 and
-- radio switches 17, display 9; texts: edit 10 (writable) or display 9; filter slots: every
-- value type (the loudspeaker's filter decides between a switch and a value).
-- Description = display name; colours by meaning.
CREATE TABLE ship_kinds AS SELECT DISTINCT Name, DisplayName,
    CASE WHEN Format = '%s' THEN 'text'
         WHEN Name LIKE 'Config\_Filter_' ESCAPE '\' THEN 'filter'
         WHEN Name = 'Config_SpeakerId' THEN 'select'
         WHEN TextOffset >= 110 THEN 'select' -- 100..108: two-state texts
         WHEN Max - Min = 1 AND Min = 0 THEN 'two'
         ELSE 'number' END AS Kind,
    (Flags & 2) != 0 AS Writable,
    CASE WHEN Name IN ('Config_Mute', 'ChErr_ErrMute') OR Name LIKE '%Err%' THEN 13
         WHEN Name LIKE '%Ovl%' THEN 20
         WHEN Name LIKE '%Ok' THEN 21
         WHEN Name LIKE '%Warn%' OR Name LIKE '%RemHold_Gr' THEN 22
         ELSE 0 END AS Colour,
    CASE WHEN Name LIKE 'Fixed\_%' ESCAPE '\' THEN 4 ELSE 0 END AS Flags
FROM objects WHERE Name NOT LIKE 'Eq\_%' ESCAPE '\';
INSERT INTO ControlsAndFunctions (ControlTypeId, ObjectName, MainColorId, SubColorId,
    Description, Flags, Access)
SELECT t.column1, k.Name, k.Colour, 0, k.DisplayName, k.Flags, 0 FROM ship_kinds k,
    (VALUES (2, 'number', 1), (3, 'number', 1), (9, 'number', 1),
            (3, 'number', 0), (7, 'number', 0), (8, 'number', 0), (9, 'number', 0),
            (4, 'two', 1), (5, 'two', 1), (8, 'two', 1), (17, 'two', 1),
            (8, 'two', 0), (9, 'two', 0),
            (5, 'select', 1), (16, 'select', 1), (17, 'select', 1), (9, 'select', 0),
            (9, 'select', 1),
            (10, 'text', 1), (9, 'text', 0), (9, 'text', 1),
            (2, 'filter', 1), (3, 'filter', 1), (4, 'filter', 1), (5, 'filter', 1),
            (7, 'filter', 1), (8, 'filter', 1), (9, 'filter', 1)) AS t
WHERE t.column2 = k.Kind AND t.column3 = k.Writable
ORDER BY k.Name, t.column1;
DROP TABLE ship_kinds;
