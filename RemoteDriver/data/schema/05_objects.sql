-- Device objects. Read by position when joined with guidsandobjects: keep the column order.
CREATE TABLE objects (
    id INTEGER PRIMARY KEY,     -- 0
    Name TEXT,                  -- 1 unique property name
    objectnumber INTEGER,       -- 2
    MaxChannel INTEGER,         -- 3 highest device channel, 0 = device-wide
    MaxRecord INTEGER,          -- 4
    Min REAL,                   -- 5
    Max REAL,                   -- 6
    Step REAL,                  -- 7
    Format TEXT,                -- 8 value definition, e.g. '%5.1ddB'
    Flags INTEGER,              -- 9
    Remark TEXT,                -- 10
    Access INTEGER,             -- 11 access level times ten
    DefaultValue TEXT,          -- 12
    Length INTEGER,             -- 13 value length in bytes
    TextOffset INTEGER,         -- 14 TextsObjectValues.TextOffset, 0 = none
    ObjectClass INTEGER,        -- 15 ObjectClasses.Id
    DisplayName TEXT,           -- 16
    Remark2 TEXT,               -- 17
    CanSetParameter INTEGER,    -- 18
    CanPollParameter INTEGER    -- 19
);
