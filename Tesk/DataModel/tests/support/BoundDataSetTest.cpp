#include "BoundDataSetTest.h"

#include "DataModel/snapshot.h"
#include "DataModelTestEnvironment.h"

#include <QtTest>

void BoundDataSetTest::initTestCase()
{
    initDataModelTestEnvironment();
}

void BoundDataSetTest::init()
{
    m_bound = std::make_unique<Bound>();
    QVERIFY(m_bound->db.isValid());
    m_db = &m_bound->db;
    m_set = &m_bound->set;
    P7742::DataModel::CSnapshot::initNextSnapshotUniqueId(0);
    P7742::DataModel::CSnapshot::initNextSnapshotEntryUniqueId(0);
}

void BoundDataSetTest::cleanup()
{
    m_set = nullptr;
    m_db = nullptr;
    m_bound.reset();
}
