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

P7742::DataModel::CSourceGroupRecord BoundDataSetTest::sourceGroupRecord(quint64 id, quint64 next, quint64 previous)
{
    P7742::DataModel::CSourceGroupRecord r;
    r.setUniqueId(QVariant::fromValue(id));
    r.setName(QStringLiteral("Group %1").arg(id));
    r.setNextSourceGroupId(next);
    r.setPreviousSourceGroupId(previous);
    return r;
}
