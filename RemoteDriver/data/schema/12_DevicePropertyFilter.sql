-- Expression: a SELECT on this database whose first column lists property names.
CREATE TABLE DevicePropertyFilter (FilterName TEXT, Expression TEXT, Access INTEGER);
