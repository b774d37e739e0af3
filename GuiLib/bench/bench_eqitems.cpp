// A curve-selection EQ item in operate mode taking the 258 device values of its keys (each
// value recomputes the curve, the controls, the markers and the remaining bands), against the
// same values applied to a bare CEqData16AB. Two sets alternate so every value changes
// something.
#include "BenchRunner.h"
#include "BenchShared.h"

#include "Graphics/Items/graphicsEq16BandCurveSelection.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CEqData16AB.h"
#include "dataTypes/CEqFilter.h"

#include <QGraphicsScene>

#include <memory>
#include <vector>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using namespace quorvel::CoreLib::DataTypes;

namespace {

struct DeviceValue
{
    QString key;
    int property = -1;
    quint16 record = 0;
    QVariant value[2];
};

// The value of a property at a record in set 0 or 1.
QVariant valueFor(int property, quint16 record, int set)
{
    const int band = (record - 1) % 16 + 1;
    switch (property) {
    case 1:
    case 9:
    case 11:
    case 0:
        return true;
    case 2:
        return int(Peq);
    case 3:
        return 40.0 * band * (set ? 1.1 : 1.0);
    case 4:
        return set ? 1.4 : 0.9;
    case 5:
        return set ? -3.0 : 2.5;
    case 6:
    case 8:
        return set ? 2 : 1;
    case 7:
        return 80.0 * band;
    default:
        return 0; // curve select A
    }
}

struct EqScene
{
    EqScene()
    {
        eq = CGraphicsEq16BandCurveSelection::createItem(nullptr);
        eq->setTargetType(TT_DirectAccess);
        eq->setFunctionKey(CDevicePropertyKey(3, 1, QStringLiteral("X_Eq1AB")).toString());
        eq->setControlFlag(CF_Enabled);
        eq->setRect(QRectF(0, 0, 530, 410));
        eq->setWorkMode(WM_Operate);
        scene.addItem(eq);
        for (const QString &key : eq->functionKeys()) {
            const CDevicePropertyKey parsed(key);
            DeviceValue v;
            v.key = key;
            v.property = AGraphicsEq::propertyName2Index(parsed.propertyName());
            v.record = parsed.recordNumber();
            v.value[0] = valueFor(v.property, v.record, 0);
            v.value[1] = valueFor(v.property, v.record, 1);
            values.push_back(v);
        }
    }
    QGraphicsScene scene;
    CGraphicsEq16BandCurveSelection *eq = nullptr; // owned by the scene
    std::vector<DeviceValue> values;
};

EqScene &eqScene()
{
    return benchShared<EqScene>();
}

// What the item does to its data for one value, without anything shown.
void applyToData(CEqData16AB &data, const DeviceValue &v, int set)
{
    const QVariant &value = v.value[set];
    if (v.property == 9) {
        data.setEnabled(value.toBool());
        return;
    }
    if (v.property == 10) {
        data.setActiveCurveIndex(value.toInt(), true);
        return;
    }
    if (v.property < 1 || v.property > 8)
        return;
    const int curve = v.record > 32 ? 1 : 0;
    const CEqFilter *current = data.curve(curve).filterAtBand(qint16((v.record - 1) % 16 + 1));
    if (!current)
        return;
    std::unique_ptr<CEqFilter> f(v.property == 2 && current->type() != value.toInt()
                                         ? CEqFilter::createFilter(EqFilterType(value.toInt()))
                                         : CEqFilter::createFilter(current));
    if (v.property == 2)
        f->setFilter(current, true);
    else if (v.property == 1)
        f->setEnabled(value.toBool(), true);
    else if (v.property == 3)
        f->setFrequency(value.toDouble(), true);
    else if (v.property == 4)
        f->setQuality(value.toDouble(), true);
    else if (v.property == 5)
        f->setGain(value.toDouble(), true);
    else if (v.property == 6)
        f->setOrder(quint8(value.toInt()), true);
    else if (v.property == 7)
        f->setSecondFrequency(value.toDouble(), true);
    else
        f->setSecondOrder(quint8(value.toInt()), true);
    data.setFilter(f.get(), curve);
}

CEqData16AB &bareData()
{
    struct Bare
    {
        Bare()
        {
            for (int curve = 0; curve < 2; ++curve)
                data.setCurve(curve, eqScene().eq->eqData()->curve(curve));
        }
        CEqData16AB data;
    };
    return benchShared<Bare>().data;
}

} // namespace

BENCH_CASE("EQ item (curve selection): 258 values (ns/op = all 258)", 20, [](long n) {
    EqScene &s = eqScene();
    for (long i = 0; i < n; ++i)
        for (const DeviceValue &v : s.values)
            s.eq->setRemoteValue(v.value[i % 2], v.key, false);
    benchKeep(s.eq->selectedBand());
});

BENCH_CASE("  floor: the 258 values to its EQ data alone", 20000, [](long n) {
    const EqScene &s = eqScene();
    CEqData16AB &data = bareData();
    for (long i = 0; i < n; ++i)
        for (const DeviceValue &v : s.values)
            applyToData(data, v, int(i % 2));
    benchKeep(data.enabled());
});

BENCH_CASE("EQ item (curve selection): one value (ns/op = per value)", 5000, [](long n) {
    EqScene &s = eqScene();
    const long count = long(s.values.size());
    for (long i = 0; i < n; ++i) {
        const DeviceValue &v = s.values[size_t(i % count)];
        s.eq->setRemoteValue(v.value[(i / count) % 2], v.key, false);
    }
    benchKeep(s.eq->selectedBand());
});

BENCH_CASE("  floor: one value to its EQ data alone", 2000000, [](long n) {
    const EqScene &s = eqScene();
    CEqData16AB &data = bareData();
    const long count = long(s.values.size());
    for (long i = 0; i < n; ++i)
        applyToData(data, s.values[size_t(i % count)], int((i / count) % 2));
    benchKeep(data.enabled());
});
