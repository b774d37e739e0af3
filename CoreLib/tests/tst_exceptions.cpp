#include "dataTypes/CInvalidArgException.h"
#include "dataTypes/CMemoryException.h"

#include <QtTest>

using namespace quorvel::CoreLib;

class TestExceptions : public QObject
{
    Q_OBJECT

private slots:
    void constructors()
    {
        CException plain;
        QVERIFY(plain.m_message.isEmpty());
        QCOMPARE(plain.m_code, 0u);
        QVERIFY(plain.m_autoDelete);
        QVERIFY(plain.m_additional.isEmpty());

        CMemoryException memory(false);
        QCOMPARE(memory.m_message, QStringLiteral("Out of memory"));
        QVERIFY(!memory.m_autoDelete);

        CInvalidArgException arg(QStringLiteral("bad"), 7, true, QStringLiteral("more"));
        QCOMPARE(arg.m_message, QStringLiteral("bad"));
        QCOMPARE(arg.m_code, 7u);
        QCOMPARE(arg.m_additional, QStringLiteral("more"));
    }

    void thrownByPointer()
    {
        try {
            throw new CInvalidArgException(true);
        } catch (CException *e) {
            QVERIFY(dynamic_cast<CInvalidArgException *>(e));
            delete e;
            return;
        }
        QFAIL("not caught");
    }
};

QTEST_GUILESS_MAIN(TestExceptions)
#include "tst_exceptions.moc"
