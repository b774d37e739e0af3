-- Indexes of the driver's look-ups: object definitions by GUID and name or object number,
-- the speakers and filters of a GUID, value texts and control functions.
CREATE INDEX guidsandobjects_guid_object ON guidsandobjects (guid, objectid);
CREATE INDEX objects_name ON objects (Name);
CREATE INDEX objects_number ON objects (objectnumber);
CREATE INDEX GuidsSpeakersFilters_guid_speaker ON GuidsSpeakersFilters (GUID, SpeakerId);
CREATE INDEX Speakers_speaker ON Speakers (SpeakerId);
CREATE INDEX TextsObjectValues_offset ON TextsObjectValues (TextOffset);
CREATE INDEX ControlsAndFunctions_control ON ControlsAndFunctions (ControlTypeId, ObjectName);
CREATE INDEX ControlsAndFunctions_object ON ControlsAndFunctions (ObjectName);
-- Statistics for the query planner.
ANALYZE;
