-- Object sets per model (see objects-*.sql for their content).
INSERT INTO ship_modelsets SELECT DeviceType, s.column1 FROM ship_models,
    (VALUES ('ident'), ('power'), ('lock'), ('info')) AS s;
-- Amplifiers: every model but the reduced Lx and the Vantor sensor system.
INSERT INTO ship_modelsets SELECT m.column1, s.column1 FROM
    (VALUES ('Holma'), ('Mirra'), ('Kelo'), ('Tovan'), ('Pessa'), ('Ulvo'), ('Wendo')) AS m,
    (VALUES ('strip'), ('filters'), ('status'), ('errors'), ('meters')) AS s;
INSERT INTO ship_modelsets SELECT m.column1, 'chname' FROM
    (VALUES ('Mirra'), ('Kelo'), ('Tovan'), ('Pessa'), ('Ulvo'), ('Wendo'), ('Lx')) AS m;
-- Lx: identity, channel strip, speaker id, EQ, input enables.
INSERT INTO ship_modelsets VALUES ('Lx', 'strip'), ('Lx', 'filters');
-- Vantor: one sensor channel.
INSERT INTO ship_modelsets VALUES ('Vantor', 'filters');
-- Speaker id, by the model's default speaker.
INSERT INTO ship_modelsets VALUES ('Holma', 'speaker8'), ('Mirra', 'speaker7'),
    ('Kelo', 'speaker7'), ('Tovan', 'speaker71'), ('Pessa', 'speaker71'), ('Ulvo', 'speaker71'),
    ('Wendo', 'speaker71'), ('Lx', 'speaker71'), ('Vantor', 'speaker6');
-- EQ: 4 bands on the CAN models, 16 bands of 4 records each on the four-channel family and Lx.
INSERT INTO ship_modelsets SELECT m.column1, 'eq4' FROM
    (VALUES ('Holma'), ('Mirra'), ('Kelo')) AS m;
INSERT INTO ship_modelsets SELECT m.column1, 'eq16' FROM
    (VALUES ('Tovan'), ('Pessa'), ('Ulvo'), ('Wendo'), ('Lx')) AS m;
-- Output mode: Mirra one pair (0 to 2), the family two pairs (0 to 8); Lx has no rule object.
INSERT INTO ship_modelsets VALUES ('Mirra', 'outmode2');
INSERT INTO ship_modelsets SELECT m.column1, 'outmode8' FROM
    (VALUES ('Tovan'), ('Pessa'), ('Ulvo'), ('Wendo')) AS m;


-- Further areas.
INSERT INTO ship_modelsets SELECT m.column1, s.column1 FROM
    (VALUES ('Holma'), ('Mirra'), ('Kelo'), ('Tovan'), ('Pessa'), ('Ulvo'), ('Wendo')) AS m,
    (VALUES ('freqgen'), ('stavik'), ('loadmon'), ('syscheck')) AS s;
-- Load monitoring: the CAN models' page names per way, the four-channel family's "LM" names.
INSERT INTO ship_modelsets SELECT m.column1, 'loadmonkelo' FROM
    (VALUES ('Holma'), ('Mirra'), ('Kelo')) AS m;
INSERT INTO ship_modelsets SELECT m.column1, 'loadmonlm' FROM
    (VALUES ('Tovan'), ('Pessa'), ('Ulvo'), ('Wendo')) AS m;
-- The two-channel models' input mode and digital input box.
INSERT INTO ship_modelsets SELECT m.column1, s.column1 FROM (VALUES ('Mirra'), ('Kelo')) AS m,
    (VALUES ('inputmodekelo'), ('diginmk')) AS s;
INSERT INTO ship_modelsets SELECT m.column1, 'temp' FROM
    (VALUES ('Holma'), ('Mirra'), ('Kelo'), ('Tovan')) AS m;
INSERT INTO ship_modelsets SELECT m.column1, 'inputsrc' FROM
    (VALUES ('Holma'), ('Mirra'), ('Kelo')) AS m;
-- Pilot tone: Holma's own names, Mirra's and Kelo's.
INSERT INTO ship_modelsets VALUES ('Holma', 'pilot'), ('Mirra', 'pilotmk'), ('Kelo', 'pilotmk');
INSERT INTO ship_modelsets SELECT m.column1, s.column1 FROM
    (VALUES ('Tovan'), ('Pessa'), ('Ulvo'), ('Wendo')) AS m,
    (VALUES ('inputs'), ('fallback'), ('inputmon'), ('inputgain'), ('digin'), ('standby'),
            ('arrayverif'), ('ipmac'), ('tarvex')) AS s;
INSERT INTO ship_modelsets VALUES ('Lx', 'inputs');
INSERT INTO ship_modelsets SELECT m.column1, s.column1 FROM
    (VALUES ('Tovan'), ('Pessa'), ('Ulvo'), ('Wendo')) AS m,
    (VALUES ('datalink'), ('txstream')) AS s;
INSERT INTO ship_modelsets VALUES ('Lx', 'txstream');
INSERT INTO ship_modelsets SELECT DeviceType, 'remotemode' FROM ship_models;
INSERT INTO ship_modelsets SELECT m.column1, 'inputmode' FROM (VALUES ('Holma'), ('Mirra'),
    ('Kelo'), ('Tovan'), ('Pessa'), ('Ulvo'), ('Wendo'), ('Lx')) AS m;
INSERT INTO ship_modelsets SELECT m.column1, 'presets' FROM
    (VALUES ('Mirra'), ('Kelo'), ('Tovan'), ('Pessa'), ('Ulvo'), ('Wendo')) AS m;
INSERT INTO ship_modelsets VALUES ('Tovan', 'mcl'), ('Ulvo', 'gpio'), ('Wendo', 'gpio'),
    ('Vantor', 'sensor');

-- Sets of every GUID of a model, then the GUID-only additions and withdrawals.
INSERT INTO ship_guidsets SELECT g.GUID, s.SetName FROM Guids g
    JOIN ship_modelsets s ON s.DeviceType = g.DeviceType;
-- The reset command only on the old Tovan GUID.
INSERT INTO ship_guidsets VALUES ('A7000307', 'reset');
