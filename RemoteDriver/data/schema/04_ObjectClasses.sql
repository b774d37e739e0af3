-- OCA class ids ("1.1.2.3") of object classes.
CREATE TABLE ObjectClasses (Id INTEGER, OcaClassId TEXT, Description TEXT);
