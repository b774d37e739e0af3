-- Model name by the hardware type byte that CAN devices report.
CREATE TABLE Hardwaretypes (Type INTEGER, DeviceType TEXT);
