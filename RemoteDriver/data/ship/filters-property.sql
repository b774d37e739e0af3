-- Property filters (Expression: a SELECT whose first column lists property names).
-- "All": the settings a device-settings file holds (objects.InAll, set by 90_generate.sql).
INSERT INTO DevicePropertyFilter VALUES
 ('All', 'SELECT DISTINCT Name FROM objects WHERE InAll = 1 ORDER BY Name', 0),
 ('Default', 'SELECT DISTINCT Name FROM objects WHERE InAll = 1 AND Name NOT LIKE ''Fixed\_%'' '
     || 'ESCAPE ''\'' AND Name NOT IN (''Settings_DeviceName'', ''Settings_DeviceId'', '
     || '''Settings_SubNet'', ''Config_ChannelName'') ORDER BY Name', 0),
 ('Levels', 'SELECT DISTINCT Name FROM objects WHERE Name IN (''Config_PotiLevel'', '
     || '''Config_Mute'', ''Config_DelayOn'', ''ChStatus_MsDelay'') ORDER BY Name', 0),
 ('Service', 'SELECT DISTINCT Name FROM objects WHERE (Flags & 2) != 0 AND Access % 10 >= 5 '
     || 'ORDER BY Name', 5);
