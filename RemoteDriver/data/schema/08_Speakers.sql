-- Loudspeaker setups, one row per way; the rows of a setup share the SpeakerId.
CREATE TABLE Speakers (SpeakerId INTEGER, Name TEXT, Class INTEGER, Rib INTEGER,
    DisplayNameShort TEXT, SortOrder INTEGER, StavikMaxCount INTEGER, Access INTEGER,
    TvActive INTEGER);
