// Drag data of a large panel: 1,000 mixed widget remote controls written and read, against the
// same field values streamed with a bare QDataStream; and a malformed count, which must stop
// at once.
#include "BenchRunner.h"
#include "BenchShared.h"

#include "remoteControl/CRemoteControlsDragData.h"
#include "remoteControl/CRemotePushButton.h"
#include "remoteControl/CRemoteSpinBox.h"

#include <QDataStream>
#include <QIODevice>

#include <memory>
#include <vector>

using namespace quorvel::Gui;

namespace {

const int controlCount = 1000;

struct Panel
{
    Panel()
    {
        for (int i = 0; i < controlCount; ++i) {
            std::unique_ptr<ARemoteControl> control;
            if (i % 2 == 0) {
                control = std::make_unique<CRemotePushButton>(
                    false, nullptr, QStringLiteral("Button %1").arg(i),
                    QStringLiteral("0.01/%1/Config_Mute/0").arg(i), i % 23);
            } else {
                control = std::make_unique<CRemoteSpinBox>(
                    false, nullptr, QStringLiteral("0.01/%1/Gain/0").arg(i), AT_None);
            }
            control->setUniqueId(quint64(i + 1));
            control->setUniqueUserName(QStringLiteral("control%1").arg(i));
            control->setViewId(QStringLiteral("view"));
            control->setGeometry(QRect(i % 40 * 30, i / 40 * 30, 28, 28));
            drag.addControl(control.get());
        }
        drag.setHotSpotControl(drag.remoteControls().first());
    }
    ~Panel() { drag.clear(); }
    CRemoteControlsDragData drag;
};

Panel &panel()
{
    return benchShared<Panel>();
}

// The same values as the base section of every control, streamed bare.
QByteArray bareWrite()
{
    QByteArray array;
    QDataStream s(&array, QIODevice::WriteOnly);
    s << QPoint() << qint64(1) << qint32(controlCount);
    for (const ARemoteControl *c : panel().drag.remoteControls()) {
        s << qint32(c->type()) << QStringLiteral("ARemoteControl") << qint32(1)
          << qint32(c->type()) << qint64(c->uniqueId()) << qint32(c->colorIndex())
          << qint32(c->colorIndex2()) << qint32(c->colorIndex3()) << qint32(0) << qint32(0)
          << qint32(c->flags()) << qint32(c->workMode()) << c->uniqueUserName() << c->text()
          << c->geometry() << qint16(0) << c->viewId() << qint32(0) << c->functionKey()
          << qint32(0) << qint32(0);
    }
    return array;
}

void bareRead(const QByteArray &array)
{
    QDataStream s(array);
    QPoint start;
    qint64 hotSpot = 0;
    qint32 count = 0;
    s >> start >> hotSpot >> count;
    QString text;
    qint32 value = 0;
    qint64 id = 0;
    qint16 small = 0;
    QRect rect;
    for (qint32 i = 0; i < count; ++i) {
        s >> value >> text >> value >> value >> id;
        for (int k = 0; k < 7; ++k)
            s >> value;
        s >> text >> text >> rect >> small >> text >> value >> text >> value >> value;
    }
    benchKeep(id);
}

} // namespace

BENCH_CASE("Drag data, 1000 controls: write", 50, [](long n) {
    for (long i = 0; i < n; ++i)
        benchKeep(panel().drag.data().size());
});
BENCH_CASE("  floor: bare QDataStream write of the same fields", 50, [](long n) {
    for (long i = 0; i < n; ++i)
        benchKeep(bareWrite().size());
});
BENCH_CASE("Drag data, 1000 controls: read", 20, [](long n) {
    const QByteArray array = panel().drag.data();
    for (long i = 0; i < n; ++i) {
        CRemoteControlsDragData read(array);
        benchKeep(read.remoteControls().size());
        read.clear();
    }
});
BENCH_CASE("  floor: bare QDataStream read of the same fields", 50, [](long n) {
    const QByteArray array = bareWrite();
    for (long i = 0; i < n; ++i)
        bareRead(array);
});
BENCH_CASE("Drag data, malformed count 2147483647", 100000, [](long n) {
    QByteArray array;
    QDataStream s(&array, QIODevice::WriteOnly);
    s << QPoint() << qint64(0) << qint32(2147483647) << qint32(4);
    for (long i = 0; i < n; ++i) {
        CRemoteControlsDragData read(array);
        benchKeep(read.remoteControls().size());
    }
});
