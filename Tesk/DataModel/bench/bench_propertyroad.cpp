// The property road: property-value setRecord calls through the data set (with the heap
// allocations they make), a plain QHash of the same keys as the baseline, and the median
// latency of a single-change write (a group node renamed, one UPDATE).
#include "DataModel/commonData.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/projectSchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
std::atomic<unsigned long long> g_allocations{0};
}

// Every heap block (Qt's containers and strings allocate with malloc, operator new too) is
// counted by interposing the C allocator; sanitizer builds keep theirs and count nothing.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
void *__libc_malloc(std::size_t);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);
void *malloc(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void *calloc(std::size_t count, std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void *realloc(void *p, std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}
#endif

using namespace P7742::DataModel;
using Key = CCommonData::DevicePropertyKey;

namespace {
struct Phase
{
    double nsPerOp = 0;
};

template<typename F> Phase measure(const char *name, int count, double baselineNs, F &&step)
{
    const unsigned long long allocationsBefore = g_allocations.load();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        step(i);
    const qint64 ns = timer.nsecsElapsed();
    const double perOp = double(ns) / count;
    const double allocations = double(g_allocations.load() - allocationsBefore) / count;
    std::printf("%-36s %9d ops %9.1f ms total %9.3f us/op %10.0f ops/s %6.1f allocs/op", name, count, ns / 1e6,
                perOp / 1000.0, 1e9 / perOp, allocations);
    if (baselineNs > 0)
        std::printf("  x%.1f of QHash lookup", perOp / baselineNs);
    std::printf("\n");
    return {perOp};
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString connection = QStringLiteral("bench-road");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(dir.filePath(QStringLiteral("road.db")));
        if (!db.open())
            return 1;
        QSqlQuery q(db);
        // The working database's settings.
        for (const char *pragma : {"PRAGMA synchronous = OFF", "PRAGMA journal_mode = MEMORY", "PRAGMA temp_store = MEMORY"})
            q.exec(QString::fromLatin1(pragma));
        for (const char *create : ProjectSchema::createTables)
            q.exec(QString::fromLatin1(create));
    }
    CProjectDataSet set;
    set.setDbConnectionName(connection);

    // 20,000 properties: 100 devices, channels 0 to 4, generated names.
    const int propertyCount = 20000;
    std::vector<Key> keys;
    QVector<QVariant> ids;
    keys.reserve(propertyCount);
    for (int i = 0; i < propertyCount; ++i) {
        const Key key(quint16(i / 200 + 1), (i / 40) % 5, QStringLiteral("Prop_%1").arg(i % 40), 0);
        keys.push_back(key);
        ids.append(QVariant(key.toString()));
    }
    std::printf("properties: %d\n", propertyCount);

    QHash<Key, int> plain;
    const Phase insertBase = measure("QHash insert (baseline)", propertyCount, 0, [&](int i) { plain.insert(keys[size_t(i)], i); });
    const int calls = 1000000;
    long long sum = 0;
    const Phase lookupBase = measure("QHash lookup (baseline)", calls, 0,
                                     [&](int i) { sum += plain.value(keys[size_t(i % propertyCount)]); });

    measure("addDeviceProperty", propertyCount, insertBase.nsPerOp, [&](int i) {
        CDevicePropertyRecord record;
        record.setKey(keys[size_t(i)]);
        record.setPropertyType(CDevicePropertyRecord::PT_Property);
        record.setValue(0);
        set.commonData()->addDeviceProperty(&record);
    });

    CDevicePropertyRecord change(CDevicePropertyRecord::M_Value);
    unsigned long long changed = 0;
    const Phase road = measure("setRecord (property value)", calls, lookupBase.nsPerOp, [&](int i) {
        change.setValue(i);
        changed += set.setRecord(ids[i % propertyCount], &change) != 0;
    });
    std::printf("property road: %.0f calls/s (reference at least 200000), %llu changes\n", 1e9 / road.nsPerOp,
                changed);

    // Single-change writes: one group node renamed, one UPDATE each.
    CGroupRecord group;
    group.setGroupType(GT_Group);
    group.setParentId(1);
    const quint64 node = set.addGroupTreeNode(&group);
    std::vector<qint64> latencies;
    for (int i = 0; i < 1001; ++i) {
        CGroupRecord rename;
        rename.setDisplayName(QStringLiteral("name %1").arg(i));
        QElapsedTimer timer;
        timer.start();
        set.setRecord(QVariant::fromValue(node), &rename);
        latencies.push_back(timer.nsecsElapsed());
    }
    std::nth_element(latencies.begin(), latencies.begin() + 500, latencies.end());
    std::printf("single-change write (group node name): median %.3f ms (reference at most 0.2 ms)\n",
                latencies[500] / 1e6);
    return sum == -1 ? 1 : 0;
}
