-- Device GUIDs (8 hexadecimal digits) with their model name and the access level to see them.
CREATE TABLE Guids (GUID TEXT, DeviceType TEXT, Version TEXT, Access INTEGER);
