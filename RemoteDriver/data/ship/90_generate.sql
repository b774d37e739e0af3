-- Objects: one row per set, bus and channel count that a GUID uses (device-wide objects once
-- per set and bus). Remark keeps the set and bus the row came from.
CREATE TABLE ship_variants AS SELECT DISTINCT gs.SetName, m.Channels, m.Can FROM ship_guidsets gs
    JOIN Guids g ON g.GUID = gs.GUID JOIN ship_models m ON m.DeviceType = g.DeviceType
    WHERE NOT EXISTS (SELECT 1 FROM ship_guidsets_off o WHERE o.GUID = gs.GUID
                      AND o.SetName = gs.SetName);
INSERT INTO objects (Name, objectnumber, MaxChannel, MaxRecord, Min, Max, Step, Format, Flags,
    Remark, Access, DefaultValue, Length, TextOffset, ObjectClass, DisplayName, Remark2,
    CanSetParameter, CanPollParameter, InAll)
SELECT DISTINCT d.Name, d.Num, CASE WHEN d.PerCh THEN v.Channels ELSE 0 END, d.MaxRecord,
    d.Min, d.Max, d.Step,
    CASE WHEN v.Can THEN d.CanFormat ELSE d.Format END,
    0x80 | (d.Writable * 2) | (d.CanFlags & CASE WHEN v.Can THEN 0xFFFF ELSE 0x2000 END),
    d.SetName || CASE WHEN v.Can THEN ':can' ELSE ':oca' END,
    d.Access, d.DefaultValue,
    CASE WHEN v.Can THEN d.CanLength ELSE d.Length END,
    d.TextOffset,
    CASE WHEN v.Can THEN 0 ELSE d.Class END,
    d.DisplayName, '',
    0,
    CASE WHEN v.Can AND d.Writable THEN 4 ELSE 0 END,
    CASE WHEN d.Writable AND d.Access % 10 < 5 AND d.Name NOT IN ('Fixed_ResetAllSettings',
        'Settings_LockCmd', 'ChErr_Acknowledge', 'En_En_Calibrate', 'En_En_LoadCheck',
        'Tarvex_Data') THEN 1 ELSE 0 END
FROM ship_defs d JOIN ship_variants v ON v.SetName = d.SetName
ORDER BY d.SetName, v.Can, v.Channels, d.Num;

INSERT INTO guidsandobjects (objectid, guid)
SELECT o.id, gs.GUID FROM ship_guidsets gs
    JOIN Guids g ON g.GUID = gs.GUID JOIN ship_models m ON m.DeviceType = g.DeviceType
    JOIN objects o ON o.Remark = gs.SetName || CASE WHEN m.Can THEN ':can' ELSE ':oca' END
        AND o.MaxChannel IN (0, m.Channels)
WHERE NOT EXISTS (SELECT 1 FROM ship_guidsets_off x WHERE x.GUID = gs.GUID
                  AND x.SetName = gs.SetName)
ORDER BY gs.GUID, o.objectnumber;

DROP TABLE ship_variants;
DROP TABLE ship_defs;
DROP TABLE ship_guidsets_off;
DROP TABLE ship_guidsets;
DROP TABLE ship_modelsets;
DROP TABLE ship_models;
