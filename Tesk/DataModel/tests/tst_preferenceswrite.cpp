// First step of the preferences pair: the registered instance takes the preferences and
// writes them only when it is destroyed, as the program ends.
#include "DataModelTestEnvironment.h"
#include "PersistedPreferences.h"

#include <QFile>
#include <QtTest>

#include <memory>

using namespace P7742::DataModel;

class TestPreferencesWrite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initDataModelTestEnvironment();
        QVERIFY2(usePersistedPreferencesStore(), "TESK_DM_PERSIST_DIR is not set");
        const QString file = QSettings().fileName();
        QVERIFY(!QFile::exists(file) || QFile::remove(file));
    }

    void setPreferencesWithoutWriting()
    {
        m_preferences = std::make_unique<CUserPreferences>();
        setPersistedPreferences(*m_preferences);
        QVERIFY(m_preferences->changedMembers() != 0);
        QVERIFY(!QFile::exists(QSettings().fileName()));
    }

private:
    // Destroyed with the test object, after the tests have run.
    std::unique_ptr<CUserPreferences> m_preferences;
};

QTEST_MAIN(TestPreferencesWrite)
#include "tst_preferenceswrite.moc"
