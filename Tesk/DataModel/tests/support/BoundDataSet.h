#pragma once

#include "DataModel/projectDataSet.h"
#include "ProjectDbFixture.h"

// A data set bound to a new project database of its own; the data set goes first.
struct BoundDataSet
{
    ProjectDbFixture db;
    P7742::DataModel::CProjectDataSet set;

    BoundDataSet() { set.setDbConnectionName(db.connection()); }
};
