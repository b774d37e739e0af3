CREATE TABLE ControlsAndFunctions (ControlTypeId INTEGER, ObjectName TEXT, MainColorId INTEGER,
    SubColorId INTEGER, Description TEXT, Flags INTEGER, Access INTEGER);
