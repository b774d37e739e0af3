INSERT INTO Version VALUES ('1', '38', 'shipping');
