CREATE TABLE Filters (Id INTEGER PRIMARY KEY, Number INTEGER, Type INTEGER, Min REAL, Max REAL,
    DisplayNameShort TEXT, TextOffset INTEGER, StateTexts TEXT);
