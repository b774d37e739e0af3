-- Objects per GUID (GUID as 8 upper-case hexadecimal digits).
CREATE TABLE guidsandobjects (objectid INTEGER, guid TEXT);
