// Throughput of the row contract (group nodes on a working database), the password digest
// and generic member access. Prints microseconds per operation.
#include "DataModel/group.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace P7742::DataModel;

namespace {
template<typename F> void measure(const char *name, int count, F &&step)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        step(i);
    std::printf("%-34s %8d ops %10.2f us/op\n", name, count, double(timer.nsecsElapsed()) / 1000.0 / count);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString connection = QStringLiteral("bench");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(dir.filePath(QStringLiteral("bench.db")));
        if (!db.open())
            return 1;
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        q.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        for (const char *create : ProjectSchema::createTables)
            q.exec(QString::fromLatin1(create));
    }

    const int nodes = 2000;
    std::vector<std::unique_ptr<CGroupNode>> tree;
    measure("group node insert", nodes, [&](int i) {
        auto node = std::make_unique<CGroupNode>();
        node->setUniqueId(quint64(i + 1));
        node->setGroupType(i % 2 ? GT_DeviceChannel : GT_Group);
        if (i % 2)
            node->setDeviceChannel(CGroupNode::DeviceChannelKey(quint16(i % 500 + 1), i % 4 + 1));
        node->setDisplayName(QStringLiteral("node %1").arg(i));
        node->serialize(true, 0xC9041, connection);
        tree.push_back(std::move(node));
    });
    measure("group node update (name)", nodes, [&](int i) {
        CGroupRecord record;
        record.setDisplayName(QStringLiteral("renamed %1").arg(i));
        const unsigned long long changed = tree[size_t(i)]->fillEntry(&record);
        tree[size_t(i)]->serialize(true, changed, connection);
    });
    measure("group node read", nodes, [&](int i) {
        CGroupNode node;
        node.setUniqueId(quint64(i + 1));
        node.serialize(false, 0xC9041, connection);
    });

    CProjectInfo info(1, 26);
    measure("password digest", 20000, [&](int i) { info.generatePassword(QString::number(i)); });

    CGroupRecord record;
    measure("record setMemberValue + memberValue", 200000, [&](int i) {
        record.setMemberValue(VM_ParentId, QVariant::fromValue(quint64(i)));
        record.memberValue(VM_ParentId);
    });

    tree.clear();
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
    return 0;
}
