-- Setups a GUID may drive, with the filters of its slots (slot = FilterId / 10).
CREATE TABLE GuidsSpeakersFilters (GUID TEXT, SpeakerId INTEGER, FilterId INTEGER);
