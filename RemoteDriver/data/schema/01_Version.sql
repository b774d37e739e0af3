-- Version of the database: major, minor, free text. Read by position.
CREATE TABLE Version (Major TEXT, Minor TEXT, Info TEXT);
