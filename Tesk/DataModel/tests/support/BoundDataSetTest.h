#pragma once

#include "DataModel/projectDataSet.h"
#include "DataModel/sourceGroup.h"
#include "ProjectDbFixture.h"

#include <QObject>

#include <memory>

// Base of the test classes that work on a data set bound to a new project database of its
// own, made for every test function (the data set goes first).
class BoundDataSetTest : public QObject
{
    Q_OBJECT

protected:
    struct Bound
    {
        ProjectDbFixture db;
        P7742::DataModel::CProjectDataSet set;
        Bound() { set.setDbConnectionName(db.connection()); }
    };

    // A named source group linked to next and previous (0: none).
    static P7742::DataModel::CSourceGroupRecord sourceGroupRecord(quint64 id, quint64 next, quint64 previous);

    std::unique_ptr<Bound> m_bound;
    ProjectDbFixture *m_db = nullptr;
    P7742::DataModel::CProjectDataSet *m_set = nullptr;

private slots:
    void initTestCase();
    void init();
    void cleanup();
};
