// Second step of the preferences pair: a new process reads what the first one's registered
// instance wrote when it was destroyed.
#include "DataModelTestEnvironment.h"
#include "PersistedPreferences.h"

#include <QtTest>

using namespace P7742::DataModel;

class TestPreferencesRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initDataModelTestEnvironment();
        QVERIFY2(usePersistedPreferencesStore(), "TESK_DM_PERSIST_DIR is not set");
    }

    void readBackEqual()
    {
        CUserPreferences read; // registered first; reading leaves nothing to write
        read.read();
        CUserPreferences expected;
        setPersistedPreferences(expected);
        QCOMPARE(read.listDedicatedOstraAddr().size(), 2);
        QCOMPARE(persistedPreferenceValues(read), persistedPreferenceValues(expected));
        QCOMPARE(int(read.changedMembers()), 0);
    }
};

QTEST_MAIN(TestPreferencesRead)
#include "tst_preferencesread.moc"
