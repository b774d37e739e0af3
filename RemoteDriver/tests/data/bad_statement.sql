INSERT INTO Version VALUES ('1', '38', 'ok');
INSERT INTO Nowhere
    VALUES (1);
INSERT INTO Version VALUES ('1', '38', 'never run');
