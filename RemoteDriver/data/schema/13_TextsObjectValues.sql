-- Value texts, one text column per language.
CREATE TABLE TextsObjectValues (TextOffset INTEGER, Value INTEGER, TextShort_en_US TEXT);
