// Drag payload, the checked stream readers and the hostile-bytes sweep over payloads and lists.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "Graphics/Items/graphicsChannel.h"
#include "Graphics/Items/graphicsChannel2Way.h"
#include "Graphics/Items/graphicsChannel2WayTV.h"
#include "Graphics/Items/graphicsChannelTV.h"
#include "Graphics/Items/graphicsComboBox.h"
#include "Graphics/Items/graphicsDigital.h"
#include "Graphics/Items/graphicsDisplay.h"
#include "Graphics/Items/graphicsEdit.h"
#include "Graphics/Items/graphicsFader.h"
#include "Graphics/Items/graphicsMeter.h"
#include "Graphics/Items/graphicsSlider.h"
#include "Graphics/Items/graphicsFrame.h"
#include "Graphics/Items/graphicsItemList.h"
#include "Graphics/Items/graphicsLed.h"
#include "Graphics/Items/graphicsLine.h"
#include "Graphics/Items/graphicsLogo.h"
#include "Graphics/Items/graphicsMultiSwitch.h"
#include "Graphics/Items/graphicsPicture.h"
#include "Graphics/Items/graphicsRadioButton.h"
#include "Graphics/Items/graphicsSimpleText.h"
#include "Graphics/Items/graphicsSwitch.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "remoteControl/CBinarySection.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QLinearGradient>

#include <limits>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;

namespace {

// The test kinds of the sweep; every later item issue adds its kinds here.
const QSet<int> sweptKinds = { RCT_Fader, RCT_Meter, RCT_Picture };

// The built-in item kinds of the sweep, one configured item each, owned by the caller.
QList<CControlData *> builtInItems()
{
    auto *frame = new CGraphicsFrame(31, QRectF(5, 6, 150, 80));
    frame->setLabel(QStringLiteral("Stage"), Qt::AlignBottom);
    frame->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *text = new CGraphicsSimpleText(32, QStringLiteral("Main hall"));
    text->setColorIndex(CControlData::CT_LabelFont, 3);
    text->setRect(QRectF(40, 8, 120, 24));
    auto *edit = new CGraphicsEdit(33);
    edit->setLabel(QStringLiteral("Name"), Qt::AlignTop);
    edit->lineEdit()->setText(QStringLiteral("typed"));
    auto *sw = new CGraphicsSwitch(34, QStringLiteral("Mute"));
    sw->SetDrawBorders(DB_Top);
    sw->setConfirmationMessage(CControlData::CMT_On, QStringLiteral("Sure?"));
    auto *led = new CGraphicsLed(35);
    led->setSpeakerWayCount(quint8(3));
    led->setThreshold(0.5, -1);
    led->setLabel(QStringLiteral("Clip"), Qt::AlignTop);
    auto *line = new CGraphicsLine(36);
    line->setRect(QRectF(5, 6, -40, 30));
    line->setPen(QPen(Qt::red, 3, Qt::DashLine));
    auto *logo = new CGraphicsLogo(37);
    logo->setRect(QRectF(9, 8, 94, 94));
    auto *picture = new CGraphicsPicture(38);
    QPixmap day(30, 20);
    day.fill(Qt::blue);
    CPictureData data;
    data.setPixmap(day);
    data.setId(77);
    data.setName(QStringLiteral("stage"));
    picture->setPicture(data, CGraphicsPicture::PM_Day);
    auto *multi = CGraphicsMultiSwitch::createItem(nullptr);
    multi->setUniqueId(39);
    multi->setValue(1);
    auto *radio = new CGraphicsRadioButton(40, QStringLiteral("Mode"));
    radio->appendValue(QStringLiteral("Off"), 0, QString());
    return { frame, text, edit, sw, led, line, logo, picture, multi, radio };
}

// The picture is a built-in kind while it lives, not a test kind.
struct BuiltInPicture
{
    BuiltInPicture() { installTestKinds(QSet<int>(sweptKinds).subtract({ RCT_Picture })); }
    ~BuiltInPicture() { installTestKinds(sweptKinds); }
};

CTestItem *make(RemoteControlType type, quint64 id, QPointF pos, QSizeF size = QSizeF(100, 24))
{
    auto *item = new CTestItem(type, id);
    item->setRect(QRectF(pos, size));
    return item;
}

// Items whose tails use every checked reader.
QList<CTestItem *> richItems()
{
    CTestItem *a = make(RCT_Fader, 11, QPointF(10, 20));
    a->setFunctionKey(QStringLiteral("Gain"));
    a->values = { QVariant(),          true,           7, 8u, qint64(-9), quint64(10), 2.5,
                  QStringLiteral("x"), QByteArray("y") };
    QPen pen(Qt::red, 2.5, Qt::DashLine, Qt::RoundCap, Qt::BevelJoin);
    a->tailPen = pen;
    QLinearGradient gradient(0, 0, 10, 10);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    a->tailBrush = QBrush(gradient);
    CTestItem *b = make(RCT_Meter, 12, QPointF(-5, 40), QSizeF(30, 60));
    b->setUniqueUserName(QStringLiteral("meter"));
    b->tailBrush = QBrush(Qt::green, Qt::Dense3Pattern);
    QPen dashed(Qt::blue);
    dashed.setDashPattern({ 1, 2, 3, 4 });
    b->tailPen = dashed;
    return { a, b, make(RCT_Picture, 13, QPointF(0, 0), QSizeF(16, 14)) };
}

// The value kinds, one configured item each, owned by the caller; each is swept alone.
CControlData *valueItem(RemoteControlType type)
{
    switch (type) {
    case RCT_Digital: {
        auto *digital = new CGraphicsDigital(41);
        digital->setDecimals(1);
        digital->setSuffix(QStringLiteral("dB"));
        digital->setLimitMaximum(12.0, QString());
        return digital;
    }
    case RCT_List: {
        auto *list = new CGraphicsComboBox(42, QStringLiteral("Mode"));
        list->appendValue(QStringLiteral("Low"), 1, QString());
        list->appendValue(QStringLiteral("Auto"), QStringLiteral("auto"), QString());
        return list;
    }
    case RCT_Display: {
        auto *display = new CGraphicsDisplay(43);
        display->setSpeakerWayCount({ QStringLiteral("LF"), QStringLiteral("HF") });
        display->setRemoteValue(QStringLiteral("on"), QVariant(), false);
        return display;
    }
    case RCT_Slider: {
        auto *slider = new CGraphicsSlider(44);
        slider->setLimits(-10, 10, 0.5, QString());
        return slider;
    }
    case RCT_Fader: {
        auto *fader = new CGraphicsFader(45);
        fader->setLimits(-60, 10, 1, QString());
        fader->setPrefix(QStringLiteral("G"));
        return fader;
    }
    default: {
        auto *meter = new CGraphicsMeter(46);
        meter->setSpeakerWayCount({ QStringLiteral("LF"), QStringLiteral("MF"), QStringLiteral("HF") });
        meter->setThreshold(-6, -1);
        return meter;
    }
    }
}

// The rich items with the meter as hot spot and the drag started at (3, 4).
void fill(CGraphicsRemoteItemMimeData &payload)
{
    const QList<CTestItem *> items = richItems();
    for (CTestItem *item : items)
        payload.append(item);
    payload.setHotSpotItem(items[1]);
    payload.setDragStartPoint(QPointF(3, 4));
    qDeleteAll(items);
}

QByteArray richPayload()
{
    CGraphicsRemoteItemMimeData payload;
    fill(payload);
    return payload.data();
}

QByteArray richList()
{
    CGraphicsItemList list;
    for (CTestItem *item : richItems())
        list.append(item);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    list.serializeBinary(out, false);
    return bytes;
}

template<typename T> QByteArray written(const T &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    return bytes;
}

// Qt writes it, the checked reader reads it back whole.
template<typename T> void checkRoundTrip(const T &value, bool (*reader)(QDataStream &, T &))
{
    const QByteArray bytes = written(value);
    QDataStream in(bytes);
    T back;
    QVERIFY(reader(in, back));
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(back, value);
    QCOMPARE(written(back), bytes);
}

// Every damaged form of a good payload is read within 200 ms and, when refused, yields no item.
void checkHostileSweep(const QByteArray &good)
{
    for (const HostileCase &c : hostileCases(good)) {
        ThreadCpuTimer timer;
        CGraphicsRemoteItemMimeData damaged(c.bytes);
        QVERIFY2(timer.elapsedMs() < 200, qPrintable(c.name));
        if (damaged.readFailed())
            QVERIFY2(damaged.remoteItems().isEmpty(), qPrintable(c.name));
    }
}

} // namespace

class TestItemPayload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
        installTestKinds(sweptKinds);
    }

    void roundTrip()
    {
        CGraphicsRemoteItemMimeData payload;
        fill(payload);
        const CGraphicsRemoteItemMimeData back(payload.data());
        QVERIFY(!back.readFailed());
        QCOMPARE(back.remoteItems().size(), 3);
        QList<QPair<int, quint64>> kinds;
        for (CControlData *item : back.remoteItems())
            kinds.append({ item->controlType(), item->uniqueId() });
        QCOMPARE(kinds,
                 (QList<QPair<int, quint64>> {
                     { RCT_Fader, 11 }, { RCT_Meter, 12 }, { RCT_Picture, 13 } }));
        QCOMPARE(back.dragStartPoint(), QPointF(3, 4));
        QCOMPARE(back.initialPosition(12), QPointF(-5, 40));
        QCOMPARE(back.hotSpotItem(), back.remoteItems()[1]);
        auto *fader = dynamic_cast<CTestItem *>(back.remoteItems()[0]);
        QCOMPARE(fader->values.size(), 9);
        QCOMPARE(fader->values[6], QVariant(2.5));
        QCOMPARE(fader->tailPen.style(), Qt::DashLine);
        QCOMPARE(fader->tailBrush.style(), Qt::LinearGradientPattern);
        QCOMPARE(back.data(), payload.data());
        QCOMPARE(CGraphicsRemoteItemMimeData::mimeFormat(),
                 QStringLiteral("GraphicsRemoteControls"));
    }

    // The list names each item's kind before the item's section, which names it again: an item
    // of one kind whose section names another is refused, not made a logo that calls itself a
    // meter.
    void sectionOfAnotherKindRefused()
    {
        CGraphicsLogo logo(37);
        CGraphicsRemoteItemMimeData payload;
        payload.append(&logo);
        QByteArray bytes = payload.data();
        const QByteArray marker = written(QStringLiteral("CControlData"));
        const int kindAt = bytes.indexOf(marker) + marker.size() + 4; // past the section's version
        QVERIFY(kindAt > marker.size());
        QCOMPARE(bytes.mid(kindAt, 4), written(qint32(RCT_Logo)));
        const CGraphicsRemoteItemMimeData good(bytes);
        QVERIFY(!good.readFailed());
        QCOMPARE(good.remoteItems().size(), 1);
        QCOMPARE(good.remoteItems()[0]->controlType(), RCT_Logo);

        bytes.replace(kindAt, 4, written(qint32(RCT_Meter)));
        const CGraphicsRemoteItemMimeData other(bytes);
        QVERIFY(other.readFailed());
        QVERIFY(other.remoteItems().isEmpty());
    }

    // A slider's limits become its range in operation: a limit beyond the range's bounds, or
    // not a number, refuses the payload as such a range does, instead of reading into a slider
    // whose payload no longer reads back.
    void sliderLimitsChecked()
    {
        CGraphicsSlider slider(44);
        CGraphicsRemoteItemMimeData payload;
        payload.append(&slider);
        const QByteArray good = payload.data();
        QVERIFY(!CGraphicsRemoteItemMimeData(good).readFailed());
        // The limits (maximum, then minimum) end the slider's section, the payload's last.
        const auto withLimit = [&good](int fromEnd, double value) {
            QByteArray bytes = good;
            bytes.replace(bytes.size() - fromEnd, 8, written(value));
            return bytes;
        };
        QCOMPARE(withLimit(8, 0.0), good); // the default minimum
        for (const double bad : { -1e12, std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN() }) {
            for (const int fromEnd : { 16, 8 }) {
                const CGraphicsRemoteItemMimeData read(withLimit(fromEnd, bad));
                QVERIFY2(read.readFailed(), qPrintable(QStringLiteral("%1 at -%2").arg(bad).arg(fromEnd)));
                QVERIFY(read.remoteItems().isEmpty());
            }
        }
    }

    void emptyPayloadIs32Bytes()
    {
        CGraphicsRemoteItemMimeData payload;
        Bytes expected;
        expected << 0.0 << 0.0 << quint64(0) << quint32(0) << qint32(0);
        QCOMPARE(payload.data(), expected.bytes());
        QCOMPARE(payload.data().size(), 32);
    }

    void hotSpotWithoutItemIsIdZero()
    {
        CGraphicsRemoteItemMimeData payload;
        CTestItem zero(RCT_Fader, 0), other(RCT_Meter, 5);
        payload.append(&other);
        payload.append(&zero);
        payload.setHotSpotItem(&other);
        CTestItem stranger(RCT_Fader, 99);
        payload.setHotSpotItem(&stranger); // unknown id: unchanged
        QCOMPARE(payload.hotSpotItem()->uniqueId(), 5ull);
        payload.setHotSpotItem(nullptr);
        const CGraphicsRemoteItemMimeData back(payload.data());
        QCOMPARE(back.hotSpotItem(), back.remoteItems()[1]);
    }

    void boundingRects()
    {
        CGraphicsRemoteItemMimeData payload;
        std::unique_ptr<CTestItem> empty(make(RCT_Fader, 1, QPointF(500, 500), QSizeF(0, 0)));
        std::unique_ptr<CTestItem> a(make(RCT_Fader, 2, QPointF(10, 10), QSizeF(20, 10)));
        std::unique_ptr<CTestItem> b(make(RCT_Fader, 3, QPointF(40, 5), QSizeF(10, 10)));
        QCOMPARE(payload.boundingRect(QPointF(1, 1)), QRectF(0, 0, 0, 0));
        payload.append(empty.get()); // replaced by the next copy's rectangle
        payload.append(a.get());
        payload.append(b.get());
        payload.setDragStartPoint(QPointF(100, 100));
        QCOMPARE(payload.boundingRect(QPointF(100, 100)), QRectF(10, 5, 40, 15));
        QCOMPARE(payload.boundingRect(QPointF(110, 105)), QRectF(20, 10, 40, 15));
        QCOMPARE(payload.hotSpotBoundingRect(QPointF(110, 105)), QRectF());
        payload.setHotSpotItem(b.get());
        QCOMPARE(payload.hotSpotBoundingRect(QPointF(110, 105)), QRectF(50, 10, 10, 10));
        payload.setFunctionKey(3, QStringLiteral("Mute"));
        QCOMPARE(payload.hotSpotItem()->functionKey(), QStringLiteral("Mute"));
        payload.clear();
        QVERIFY(payload.remoteItems().isEmpty());
        QCOMPARE(payload.initialPosition(2), QPointF(10, 10));
    }

    // The checked readers.

    void readersFollowQt()
    {
        for (const QVariant &v :
             { QVariant(), QVariant(true), QVariant(-3), QVariant(3u), QVariant(-(qint64(1) << 40)),
               QVariant(quint64(1) << 63), QVariant(0.1), QVariant(QStringLiteral("text")),
               QVariant(QString()), QVariant(QByteArray("\0x", 2)), QVariant::fromValue(short(-2)),
               QVariant::fromValue(ushort(2)), QVariant::fromValue(char('c')),
               QVariant::fromValue(uchar(200)), QVariant::fromValue(long(-5)),
               QVariant::fromValue(ulong(5)), QVariant::fromValue(static_cast<signed char>(-4)) })
            checkRoundTrip(v, CBinarySection::readVariant);

        QRadialGradient radial(5, 5, 10, 2, 2);
        radial.setColorAt(0.3, QColor(10, 20, 30, 40));
        radial.setSpread(QGradient::ReflectSpread);
        QLinearGradient manyStops(0, 0, 1, 1); // a count checked at the exact size of a stop
        for (int i = 0; i <= 200; ++i)
            manyStops.setColorAt(i / 200.0, QColor(i, 0, 0));
        QConicalGradient conical(3, 3, 45);
        conical.setCoordinateMode(QGradient::ObjectBoundingMode);
        QBrush transformed(Qt::red, Qt::CrossPattern);
        transformed.setTransform(QTransform::fromScale(2, 3));
        for (const QBrush &b :
             { QBrush(), QBrush(Qt::red), transformed, QBrush(radial), QBrush(manyStops),
               QBrush(conical), QBrush(QColor::fromHsv(120, 30, 40)) })
            checkRoundTrip(b, CBinarySection::readBrush);

        QPen custom(QBrush(radial), 3.5, Qt::CustomDashLine, Qt::SquareCap, Qt::SvgMiterJoin);
        custom.setDashPattern({ 2, 1, 4, 1 });
        custom.setDashOffset(1.5);
        custom.setCosmetic(true);
        custom.setMiterLimit(4);
        for (const QPen &p : { QPen(), QPen(Qt::NoPen), QPen(Qt::green, 0), custom })
            checkRoundTrip(p, CBinarySection::readPen);

        QImage picture(16, 14, QImage::Format_ARGB32);
        picture.fill(QColor(10, 200, 30, 128));
        for (const QImage &i : { QImage(), picture })
            checkRoundTrip(i, CBinarySection::readImage);
    }

    void readersRefuse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("reader"); // 0 variant, 1 brush, 2 pen, 3 variants, 4 image
        QTest::newRow("variant of a colour") << written(QVariant(QColor(Qt::red))) << 0;
        QTest::newRow("variant of a point") << written(QVariant(QPoint(1, 2))) << 0;
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QTest::newRow("texture brush") << written(QBrush(image)) << 1;
        QTest::newRow("pen width 2000") << written(QPen(Qt::red, 2000)) << 2;
        QPen longDash(Qt::red);
        longDash.setDashPattern(QVector<qreal>(20002, 1.0));
        QTest::newRow("dash count above the cap") << written(longDash) << 2;
        Bytes claims;
        claims << quint32(0xFFFFFFFF) << quint32(QMetaType::Int) << qint8(0) << qint32(1);
        QTest::newRow("variant list claiming 0xFFFFFFFF") << claims.bytes() << 3;
        QTest::newRow("nan pen width") << written(QPen(Qt::red, qQNaN())) << 2;
        QByteArray wide = written(image); // header says 9000 pixels wide
        const QByteArray side = QByteArray::fromHex("00002328");
        wide.replace(4 + 16, 4, side);
        QTest::newRow("picture 9000 wide") << wide << 4;
    }
    void readersRefuse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, reader);
        QDataStream in(bytes);
        QVariant variant(42);
        QBrush brush(Qt::yellow);
        QPen pen(Qt::yellow);
        QVector<QVariant> variants = { 1 };
        QImage picture(2, 2, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        const QImage before = picture;
        bool ok = true;
        switch (reader) {
        case 0:
            ok = CBinarySection::readVariant(in, variant);
            break;
        case 1:
            ok = CBinarySection::readBrush(in, brush);
            break;
        case 2:
            ok = CBinarySection::readPen(in, pen);
            break;
        case 3:
            ok = CBinarySection::readVariants(in, variants);
            break;
        default:
            ok = CBinarySection::readImage(in, picture);
            break;
        }
        QVERIFY(!ok);
        QCOMPARE(in.status(), QDataStream::ReadCorruptData);
        QCOMPARE(variant, QVariant(42));
        QCOMPARE(brush, QBrush(Qt::yellow));
        QCOMPARE(pen, QPen(Qt::yellow));
        QCOMPARE(variants, (QVector<QVariant> { 1 }));
        QCOMPARE(picture, before);
    }

    // Hostile bytes: each read is complete or refused whole, quickly.

    void hostilePayloads()
    {
        const QByteArray good = richPayload();
        QList<HostileCase> cases = hostileCases(good);
        for (int type : { 0, 21, 27 }) {
            QByteArray bytes = good; // the first item's type follows the 32-byte head + map
            const int at = good.indexOf(written(qint32(RCT_Fader)), 32);
            QVERIFY(at > 0);
            bytes.replace(at, 4, written(qint32(type)));
            cases.append({ QStringLiteral("unknown type %1").arg(type), bytes });
        }
        Bytes huge;
        huge << 0.0 << 0.0 << quint64(0) << quint32(0) << qint32(2147483647) << qint32(RCT_Fader);
        cases.append({ QStringLiteral("count 2147483647"), huge.bytes() });
        MessageCapture quiet;
        for (const HostileCase &c : cases) {
            ThreadCpuTimer timer;
            CGraphicsRemoteItemMimeData payload(c.bytes);
            QVERIFY2(timer.elapsedMs() < 200, qPrintable(c.name));
            if (payload.readFailed()) {
                QVERIFY2(payload.remoteItems().isEmpty(), qPrintable(c.name));
                QVERIFY2(!payload.hotSpotItem(), qPrintable(c.name));
                QCOMPARE(payload.dragStartPoint(), QPointF());
            } else {
                QCOMPARE(payload.remoteItems().size() <= 3, true);
            }
        }
        QVERIFY(CGraphicsRemoteItemMimeData(good).remoteItems().size() == 3);
    }

    void hostileLists()
    {
        const QByteArray good = richList();
        QList<HostileCase> cases = hostileCases(good);
        Bytes huge;
        huge << QStringLiteral("CGraphicsItemList") << qint32(1) << qint32(2147483647)
             << qint32(RCT_Fader);
        cases.append({ QStringLiteral("count 2147483647"), huge.bytes() });
        MessageCapture quiet;
        for (const HostileCase &c : cases) {
            CGraphicsItemList list;
            CTestItem *kept = new CTestItem(RCT_Meter, 500);
            list.append(kept);
            ThreadCpuTimer timer;
            QDataStream in(c.bytes);
            list.serializeBinary(in, true);
            QVERIFY2(timer.elapsedMs() < 200, qPrintable(c.name));
            if (in.status() != QDataStream::Ok)
                QVERIFY2(list.size() == 1 && list.items().first() == kept, qPrintable(c.name));
            else
                QVERIFY2(list.size() <= 4, qPrintable(c.name));
        }
    }

    // The value kinds: round trip through a payload, then the hostile-bytes sweep.
    void valueKinds_data()
    {
        QTest::addColumn<int>("type");
        for (RemoteControlType type :
             { RCT_Digital, RCT_List, RCT_Display, RCT_Slider, RCT_Fader, RCT_Meter })
            QTest::newRow(qPrintable(QString::number(type))) << int(type);
    }
    void valueKinds()
    {
        QFETCH(int, type);
        // The built-in kinds, not the test kinds that share their types.
        removeTestKinds();
        const auto restore = qScopeGuard([] { installTestKinds(sweptKinds); });
        std::unique_ptr<CControlData> item(valueItem(RemoteControlType(type)));
        CGraphicsRemoteItemMimeData payload;
        payload.append(item.get());
        const QByteArray good = payload.data();
        const CGraphicsRemoteItemMimeData back(good);
        QVERIFY(!back.readFailed());
        QCOMPARE(back.remoteItems().size(), 1);
        CControlData *read = back.remoteItems().first();
        QCOMPARE(int(read->controlType()), type);
        QCOMPARE(read->uniqueId(), item->uniqueId());
        QCOMPARE(itemBytes(*read), itemBytes(*item));

        MessageCapture quiet;
        checkHostileSweep(good);
    }

    // Built-in kinds: round trip through a payload, then the hostile-bytes sweep.
    void builtInKinds()
    {
        BuiltInPicture builtIn;
        const QList<CControlData *> items = builtInItems();
        CGraphicsRemoteItemMimeData payload;
        for (CControlData *item : items)
            payload.append(item);
        const QByteArray good = payload.data();
        const CGraphicsRemoteItemMimeData back(good);
        QVERIFY(!back.readFailed());
        QCOMPARE(back.remoteItems().size(), items.size());
        auto *frame = dynamic_cast<CGraphicsFrame *>(back.remoteItems().value(0));
        QVERIFY(frame);
        QCOMPARE(frame->label(), QStringLiteral("Stage"));
        QCOMPARE(frame->geometry(), QRectF(5, 6, 150, 80));
        QCOMPARE(int(frame->alignment()), 130);
        auto *text = dynamic_cast<CGraphicsSimpleText *>(back.remoteItems().value(1));
        QVERIFY(text);
        QCOMPARE(text->label(), QStringLiteral("Main hall"));
        QCOMPARE(text->geometry(), QRectF(40, 8, 120, 24));
        QCOMPARE(text->font().toString(),
                 static_cast<CGraphicsSimpleText *>(items[1])->font().toString());
        auto *edit = dynamic_cast<CGraphicsEdit *>(back.remoteItems().value(2));
        QVERIFY(edit);
        QCOMPARE(edit->label(), QStringLiteral("Name"));
        QCOMPARE(edit->labelAlignment(), Qt::AlignTop);
        auto *sw = dynamic_cast<CGraphicsSwitch *>(back.remoteItems().value(3));
        QVERIFY(sw);
        QCOMPARE(sw->label(), QStringLiteral("Mute"));
        QCOMPARE(int(sw->GetDrawBorders()), int(DB_Top));
        QCOMPARE(sw->confirmationMessage(CControlData::CMT_On), QStringLiteral("Sure?"));
        auto *led = dynamic_cast<CGraphicsLed *>(back.remoteItems().value(4));
        QVERIFY(led);
        QCOMPARE(int(led->speakerWayCount()), 3);
        QCOMPARE(led->lamp(3)->uniqueId(), 3ull);
        QCOMPARE(led->threshold(1), 0.5);
        QCOMPARE(led->label(), QStringLiteral("Clip"));
        auto *line = dynamic_cast<CGraphicsLine *>(back.remoteItems().value(5));
        QVERIFY(line);
        QCOMPARE(line->pos(), QPointF(5, 6));
        QCOMPARE(line->line(), QLineF(0, 0, -40, 30));
        QCOMPARE(line->pen().style(), Qt::DashLine);
        auto *logo = dynamic_cast<CGraphicsLogo *>(back.remoteItems().value(6));
        QVERIFY(logo);
        QCOMPARE(logo->logoRect(), QRectF(9, 8, 94, 94));
        auto *picture = dynamic_cast<CGraphicsPicture *>(back.remoteItems().value(7));
        QVERIFY(picture);
        QCOMPARE(picture->picture(CGraphicsPicture::PM_Day).size(), QSize(30, 20));
        QCOMPARE(picture->dayModeId(), 77ull);
        auto *multi = dynamic_cast<CGraphicsMultiSwitch *>(back.remoteItems().value(8));
        QVERIFY(multi);
        QCOMPARE(multi->uniqueId(), 39ull);
        QCOMPARE(multi->value(), 1ull);
        auto *radio = dynamic_cast<CGraphicsRadioButton *>(back.remoteItems().value(9));
        QVERIFY(radio);
        QCOMPARE(radio->uniqueId(), 40ull);
        QCOMPARE(radio->label(), QStringLiteral("Mode"));
        QCOMPARE(radio->count(), 0); // choices are not stored
        QCOMPARE(back.data(), good);

        // The sweep runs per kind, so that each damaged payload builds one item only.
        MessageCapture quiet;
        for (CControlData *item : items) {
            CGraphicsRemoteItemMimeData single;
            single.append(item);
            checkHostileSweep(single.data());
        }
        qDeleteAll(items);
    }

    // Channel strips of every class come back as one-way strips with their data; then the sweep.
    void channelStrips()
    {
        const QString key = CDeviceChannelKey(7, 3).toString();
        std::vector<std::unique_ptr<AGraphicsChannel>> strips;
        strips.emplace_back(new CGraphicsChannel(61, QPointF(10, 20)));
        strips.emplace_back(new CGraphicsChannel2Way(62, 30, 40));
        strips.emplace_back(new CGraphicsChannelTV(63));
        strips.emplace_back(new CGraphicsChannel2WayTV(64));
        MessageCapture quiet;
        for (const auto &strip : strips) {
            strip->setFunctionKey(key);
            strip->setChannelName(QStringLiteral("Front"));
            strip->setSpeakerType(QStringLiteral("Top12"));
            strip->setError(true);
            strip->setTvConflicted(true);
            CGraphicsRemoteItemMimeData payload;
            payload.append(strip.get());
            const QByteArray good = payload.data();
            const CGraphicsRemoteItemMimeData back(good);
            QVERIFY(!back.readFailed());
            QCOMPARE(back.remoteItems().size(), 1);
            auto *read = dynamic_cast<CGraphicsChannel *>(back.remoteItems().first());
            QVERIFY(read);
            QCOMPARE(read->uniqueId(), strip->uniqueId());
            QCOMPARE(read->functionKey(), key);
            QCOMPARE(read->pos(), strip->pos());
            QCOMPARE(read->channelName(), QStringLiteral("Front"));
            QCOMPARE(read->speakerType(), QStringLiteral("Top12"));
            QCOMPARE(read->statusBits(), quint8(AGraphicsChannel::SB_Error |
                                                AGraphicsChannel::SB_TvConflicted));
            QCOMPARE(back.data(), good);

            checkHostileSweep(good);
        }
    }

    // A picture whose header claims 100,000 x 100,000 pixels is refused before decoding.
    void hugePicture()
    {
        BuiltInPicture builtIn;
        CGraphicsPicture picture(5);
        QPixmap night(16, 14);
        night.fill(Qt::red);
        CPictureData data;
        data.setPixmap(night);
        picture.setPicture(data, CGraphicsPicture::PM_Night);
        CGraphicsRemoteItemMimeData payload;
        payload.append(&picture);
        QByteArray bytes = payload.data();
        const int png = bytes.indexOf(QByteArray("\x89PNG", 4));
        QVERIFY(png > 0);
        bytes.replace(png + 16, 8, QByteArray::fromHex("000186a0000186a0"));
        MessageCapture quiet;
        ThreadCpuTimer timer;
        const CGraphicsRemoteItemMimeData damaged(bytes);
        QVERIFY(timer.elapsedMs() < 200);
        QVERIFY(damaged.readFailed());
        QVERIFY(damaged.remoteItems().isEmpty());
    }
};

PENVIK_GUI_TEST_MAIN(TestItemPayload)
#include "tst_itempayload.moc"
