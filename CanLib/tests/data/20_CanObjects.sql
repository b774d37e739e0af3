-- CAN objects of the device-layer tests, all on Holma A7000004.
-- id, Name, objectnumber, MaxChannel, MaxRecord, Min, Max, Step, Format, Flags, Remark, Access,
-- DefaultValue, Length, TextOffset, ObjectClass, DisplayName, Remark2, CanSet, CanPoll
INSERT INTO objects VALUES (901, 'Can_Level', 2049, 0, 0, -100.0, 100.0, 1.0, '%+d', 3, '', 0,
    '0', 2, 0, 0, 'Level', '', 0, 1);
INSERT INTO objects VALUES (902, 'Can_Counter', 2050, 0, 0, 0.0, 4000000000.0, 1.0, '%u', 3, '',
    0, '0', 4, 0, 0, 'Counter', '', 0, 0);
INSERT INTO objects VALUES (903, 'Can_Name', 2051, 0, 0, 0.0, 0.0, 1.0, '%s', 1027, '', 0, '',
    10, 0, 0, 'Name', '', 20, 0);
INSERT INTO objects VALUES (904, 'Can_Table8', 2052, 0, 8, 0.0, 255.0, 1.0, '%u', 3, '', 0, '0',
    1, 0, 0, 'Table', '', 0, 0);
INSERT INTO objects VALUES (905, 'Can_Table16', 2053, 0, 300, 0.0, 0.0, 1.0, '%s', 3, '', 0, '',
    6, 0, 0, 'Long table', '', 0, 0);
INSERT INTO objects VALUES (906, 'Can_Hidden', 2054, 0, 0, 0.0, 10.0, 1.0, '%d', 8195, '', 0,
    '0', 2, 0, 0, 'Hidden', '', 0, 0);
INSERT INTO objects VALUES (907, 'Can_PerChannel', 4660, 4, 0, 0.0, 1000.0, 1.0, '%d', 3, '', 0,
    '0', 2, 0, 0, 'Per channel', '', 0, 2);
INSERT INTO guidsandobjects SELECT id, 'A7000004' FROM objects WHERE id BETWEEN 901 AND 907;
INSERT INTO Hardwaretypes VALUES (4, 'Vantor');
