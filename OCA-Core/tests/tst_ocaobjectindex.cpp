// The flat object-number index against a standard map under random edits.
#include "OcaObjectIndex.h"

#include <QtTest>

#include <random>
#include <unordered_map>
#include <vector>

class TestOcaObjectIndex : public QObject
{
    Q_OBJECT

private slots:
    void matchesMapUnderRandomEdits_data();
    void matchesMapUnderRandomEdits();
    void eraseOnlyNamedObject();
};

void TestOcaObjectIndex::matchesMapUnderRandomEdits_data()
{
    QTest::addColumn<unsigned int>("range");
    QTest::addColumn<unsigned int>("stride");
    // Dense numbers, numbers that share home slots (multiples of a power of two), and 0 mixed in.
    QTest::newRow("dense") << 3000u << 1u;
    QTest::newRow("strided") << 3000u << 4096u;
    QTest::newRow("small with zero") << 40u << 1u;
}

void TestOcaObjectIndex::matchesMapUnderRandomEdits()
{
    QFETCH(unsigned int, range);
    QFETCH(unsigned int, stride);
    std::mt19937 random(11);
    std::uniform_int_distribution<unsigned int> pickNumber(0, range - 1);
    std::vector<char> objects(range);
    auto objectOf = [&](unsigned int n) { return reinterpret_cast<OcaRoot *>(&objects[n]); };

    OcaObjectIndex index;
    std::unordered_map<unsigned int, OcaRoot *> reference;
    for (int step = 0; step < 60000; ++step) {
        unsigned int const n = pickNumber(random);
        unsigned int const number = n * stride;
        // Grow to about two thirds of the range, then keep churning.
        if (random() % 3 != 0) {
            index.Insert(number, objectOf(n));
            reference[number] = objectOf(n);
        } else {
            QCOMPARE(index.Erase(number), reference.erase(number) == 1);
        }
        if (step % 997 == 0) {
            QCOMPARE(index.Size(), reference.size());
            for (unsigned int k = 0; k < range; ++k) {
                auto const found = reference.find(k * stride);
                QCOMPARE(index.Find(k * stride),
                         found != reference.end() ? found->second : nullptr);
            }
        }
    }
    index.Clear();
    QCOMPARE(index.Size(), std::size_t(0));
    QCOMPARE(index.Find(stride), static_cast<OcaRoot *>(nullptr));
}

void TestOcaObjectIndex::eraseOnlyNamedObject()
{
    char a = 0;
    char b = 0;
    auto *first = reinterpret_cast<OcaRoot *>(&a);
    auto *second = reinterpret_cast<OcaRoot *>(&b);
    OcaObjectIndex index;
    index.Insert(7, first);
    index.Insert(0, first);
    QVERIFY(!index.Erase(7, second));
    QVERIFY(!index.Erase(0, second));
    QCOMPARE(index.Find(7), first);
    QVERIFY(index.Erase(7, first));
    QVERIFY(index.Erase(0, first));
    QVERIFY(!index.Contains(7));
    QVERIFY(!index.Contains(0));
}

QTEST_APPLESS_MAIN(TestOcaObjectIndex)
#include "tst_ocaobjectindex.moc"
