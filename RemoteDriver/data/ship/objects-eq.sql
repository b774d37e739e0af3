-- Set, Name, Num, PerCh, MaxRecord, Min, Max, Step, Format, Length, CanFormat, CanLength,
-- Writable, Access, DefaultValue, TextOffset, Class, DisplayName, CanFlags
-- Box 7: the EQ band parameters in the band object's order; 0x7FF stays free for the band.
-- 4 bands (records 1 to 4) on the CAN models, 16 bands of 4 records (1 to 64) elsewhere.
-- Gain up to 6 dB on the 4-band EQ, 12 dB on the 16-band EQ (the items' limits).
INSERT INTO ship_defs SELECT v.column1, e.column1, e.column2, 1, v.column2, e.column3,
    CASE WHEN e.column1 LIKE 'Eq\_Vdb%' ESCAPE '\' THEN v.column3 ELSE e.column4 END,
    e.column5, e.column6, e.column7, e.column8, e.column9, 1, 0, e.column10,
    e.column11, 13, e.column12, 0
FROM (VALUES ('eq4', 4, 6), ('eq16', 64, 12)) AS v, (VALUES
 ('Eq_Fg', 0x700, 20, 20000, 1, '%5.0fHz', 4, '%5uHz', 2, '1000', 0, 'Frequency'),
 ('Eq_Q', 0x701, 0.5, 25, 0.05, '%5.2f', 4, '%5.2u', 2, '0.7', 0, 'Q'),
 ('Eq_Vdb', 0x702, -18, 12, 0.2, '%5.1fdB', 4, '%5.1ddB', 2, '0', 0, 'Gain'),
 ('Eq_Mode', 0x703, 0, 5, 1, '%U', 1, '%U', 1, '0', 140, 'Type'),
 ('Eq_Enable', 0x704, 0, 1, 1, '%U', 1, '%U', 1, '0', 100, 'On'),
 ('Eq_Order', 0x705, 1, 4, 1, '%U', 1, '%U', 1, '1', 150, 'Slope'),
 ('Eq_Fg2', 0x706, 20, 20000, 1, '%5.0fHz', 4, '%5uHz', 2, '2000', 0, 'Frequency 2'),
 ('Eq_Q2', 0x707, 0.5, 25, 0.05, '%5.2f', 4, '%5.2u', 2, '0.7', 0, 'Q 2'),
 ('Eq_Order2', 0x708, 1, 4, 1, '%U', 1, '%U', 1, '1', 150, 'Slope 2'),
 ('Eq_Vdb2', 0x709, -18, 12, 0.2, '%5.1fdB', 4, '%5.1ddB', 2, '0', 0, 'Gain 2')) AS e;
-- EQ-wide switches of the 16-band EQ (record 0): both EQs, each EQ and its curve (A 0, B 1).
INSERT INTO ship_defs VALUES
 ('eq4', 'Config_EqsEnabled', 0x70A, 1, 0, 0, 1, 1, '%U', 1, '%U', 1, 1, 0, '1', 100, 2,
  'EQs', 0),
 ('eq16', 'Config_Eq1Enable', 0x70B, 1, 0, 0, 1, 1, '%U', 1, '%U', 1, 1, 0, '1', 100, 2,
  'EQ 1', 0),
 ('eq16', 'Config_Eq1CurveSelect', 0x70C, 1, 0, 0, 1, 1, '%U', 1, '%U', 1, 1, 0, '0', 108, 2,
  'EQ 1 curve', 0),
 ('eq16', 'Config_Eq2Enable', 0x70D, 1, 0, 0, 1, 1, '%U', 1, '%U', 1, 1, 0, '1', 100, 2,
  'EQ 2', 0),
 ('eq16', 'Config_Eq2CurveSelect', 0x70E, 1, 0, 0, 1, 1, '%U', 1, '%U', 1, 1, 0, '0', 108, 2,
  'EQ 2 curve', 0);
