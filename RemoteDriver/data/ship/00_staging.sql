-- Shipping driver database: staging tables, dropped by 90_generate.sql.
-- InAll marks the settings a device-settings file holds (filter "All"); the driver never reads it.
ALTER TABLE objects ADD COLUMN InAll INTEGER DEFAULT 0;
-- Models: channel count and bus (1 = CAN, 0 = OCA).
CREATE TABLE ship_models (DeviceType TEXT PRIMARY KEY, Channels INTEGER, Can INTEGER);
-- Sets of objects per model and extra or withheld sets per GUID.
CREATE TABLE ship_modelsets (DeviceType TEXT, SetName TEXT);
CREATE TABLE ship_guidsets (GUID TEXT, SetName TEXT);
CREATE TABLE ship_guidsets_off (GUID TEXT, SetName TEXT);
-- Object definitions of a set. PerCh 1: one value per channel (MaxChannel = the model's
-- channel count), 0: device-wide. Format/Length for OCA, CanFormat/CanLength for CAN.
CREATE TABLE ship_defs (SetName TEXT, Name TEXT, Num INTEGER, PerCh INTEGER, MaxRecord INTEGER,
    Min REAL, Max REAL, Step REAL, Format TEXT, Length INTEGER, CanFormat TEXT, CanLength INTEGER,
    Writable INTEGER, Access INTEGER, DefaultValue TEXT, TextOffset INTEGER, Class INTEGER,
    DisplayName TEXT, CanFlags INTEGER);
