-- Model names: the version-0 row of a model names it. One GUID per version range that the
-- application treats differently. The CAN models' oldest firmware is not supported by the
-- application (Holma up to version 3, Mirra up to 11, Kelo up to 6); each model's newest row is
-- a firmware it supports.
INSERT INTO Guids VALUES ('A7000004', 'Holma', '0', 0);
INSERT INTO Guids VALUES ('A7000104', 'Holma', '1', 0);
INSERT INTO Guids VALUES ('A7000404', 'Holma', '4', 0);
INSERT INTO Guids VALUES ('A7000005', 'Mirra', '0', 0);
INSERT INTO Guids VALUES ('A7000105', 'Mirra', '1', 0);
INSERT INTO Guids VALUES ('A7000C05', 'Mirra', '12', 0);
INSERT INTO Guids VALUES ('A7000006', 'Kelo', '0', 0);
INSERT INTO Guids VALUES ('A7000106', 'Kelo', '1', 0);
INSERT INTO Guids VALUES ('A7000706', 'Kelo', '7', 0);
INSERT INTO Guids VALUES ('A7000007', 'Tovan', '0', 0);
INSERT INTO Guids VALUES ('A7000307', 'Tovan', '3', 0);
INSERT INTO Guids VALUES ('A7000607', 'Tovan', '6', 0);
INSERT INTO Guids VALUES ('A7000707', 'Tovan', '7', 0);
INSERT INTO Guids VALUES ('A7000008', 'Lx', '0', 0);
INSERT INTO Guids VALUES ('A7000108', 'Lx', '1', 0);
INSERT INTO Guids VALUES ('A7000009', 'Pessa', '0', 0);
INSERT INTO Guids VALUES ('A7000109', 'Pessa', '1', 0);
INSERT INTO Guids VALUES ('A7000209', 'Pessa', '2', 0);
INSERT INTO Guids VALUES ('A700000A', 'Ulvo', '0', 0);
INSERT INTO Guids VALUES ('A700020A', 'Ulvo', '2', 0);
INSERT INTO Guids VALUES ('A700030A', 'Ulvo', '3', 0);
INSERT INTO Guids VALUES ('A700000B', 'Wendo', '0', 0);
INSERT INTO Guids VALUES ('A700020B', 'Wendo', '2', 0);
INSERT INTO Guids VALUES ('A700030B', 'Wendo', '3', 0);
INSERT INTO Guids VALUES ('A70000A1', 'Vantor', '0', 0);
INSERT INTO Guids VALUES ('A70001A1', 'Vantor', '1', 0);

-- The CAN models by the hardware type byte they report.
INSERT INTO Hardwaretypes VALUES (2, 'Holma');
INSERT INTO Hardwaretypes VALUES (3, 'Mirra');
INSERT INTO Hardwaretypes VALUES (4, 'Kelo');

INSERT INTO ship_models VALUES ('Holma', 1, 1);
INSERT INTO ship_models VALUES ('Mirra', 2, 1);
INSERT INTO ship_models VALUES ('Kelo', 2, 1);
INSERT INTO ship_models VALUES ('Tovan', 4, 0);
INSERT INTO ship_models VALUES ('Pessa', 4, 0);
INSERT INTO ship_models VALUES ('Ulvo', 4, 0);
INSERT INTO ship_models VALUES ('Wendo', 4, 0);
INSERT INTO ship_models VALUES ('Lx', 4, 0);
INSERT INTO ship_models VALUES ('Vantor', 1, 0);

-- Device-side classes of the OCA wrappers (objects.ObjectClass).
INSERT INTO ObjectClasses VALUES (1, '1.1.1.5', 'Gain');
INSERT INTO ObjectClasses VALUES (2, '1.1.1.4', 'Switch');
INSERT INTO ObjectClasses VALUES (3, '1.1.1.2', 'Mute');
INSERT INTO ObjectClasses VALUES (4, '1.1.1.1.12', 'String actuator');
INSERT INTO ObjectClasses VALUES (5, '1.1.1.7', 'Delay');
INSERT INTO ObjectClasses VALUES (6, '1.1.2.1.1', 'Boolean sensor');
INSERT INTO ObjectClasses VALUES (7, '1.1.2.5', 'Temperature sensor');
INSERT INTO ObjectClasses VALUES (8, '1.1.2.2.1', 'Audio level sensor');
INSERT INTO ObjectClasses VALUES (9, '1.1.1.1.4', 'Int32 actuator');
INSERT INTO ObjectClasses VALUES (10, '1.1.1.1.10', 'Float32 actuator');
INSERT INTO ObjectClasses VALUES (11, '1.1.2.1.4', 'Int32 sensor');
INSERT INTO ObjectClasses VALUES (12, '1.1.2.1.10', 'Float32 sensor');
INSERT INTO ObjectClasses VALUES (13, '1.1.1.32768', 'EQ band');
INSERT INTO ObjectClasses VALUES (14, '1.1.1.21.32768', 'Wink');
INSERT INTO ObjectClasses VALUES (15, '1.1.1.32769', 'Tarvex data');
INSERT INTO ObjectClasses VALUES (16, '1.1.2.1.12', 'String sensor');
