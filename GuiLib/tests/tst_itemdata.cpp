// Item data: factory, classification, flags, values, copies, states and the binary form.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "Graphics/Items/graphicsSelectionTracker.h"
#include "Graphics/Items/graphicsSignalImage.h"

#include <QGraphicsScene>
#include <QRegularExpression>

#include <memory>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;

Q_DECLARE_METATYPE(quorvel::Gui::Test::ControlDataFields)

namespace {

CControlData *handlerCallingBack(RemoteControlType type, const CControlData *source)
{
    return CControlData::createItem(type, source); // the built-in table, not this handler again
}

QByteArray sectionOf(CControlData &item)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    item.CControlData::serializeBinary(out, false);
    return bytes;
}

void readSection(CControlData &item, const QByteArray &bytes, QDataStream::Status *status = nullptr)
{
    QDataStream in(bytes);
    item.CControlData::serializeBinary(in, true);
    if (status)
        *status = in.status();
}

QColor pixel(const QPixmap &pixmap, int x, int y)
{
    return pixmap.toImage().pixelColor(x, y);
}

} // namespace

class TestItemData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }
    void cleanup() { removeTestKinds(); }

    void factoryRefusesTypesWithoutKind_data()
    {
        QTest::addColumn<int>("type");
        for (int type : { 0, 21, 24, 27, -1 })
            QTest::newRow(qPrintable(QString::number(type))) << type;
    }
    void factoryRefusesTypesWithoutKind()
    {
        QFETCH(int, type);
        MessageCapture capture;
        QVERIFY(!CControlData::createItem(RemoteControlType(type)));
        const QStringList warnings = capture.texts(QtWarningMsg);
        QCOMPARE(warnings.size(), 1);
        const QRegularExpression pattern(
            QStringLiteral("^Unknown remote control type %1! \\(.*controlData\\.cpp, \\d+\\)$")
                .arg(type));
        QVERIFY2(pattern.match(warnings.first()).hasMatch(), qPrintable(warnings.first()));
    }

    void handlerFirstThenBuiltIn()
    {
        installTestKinds({ RCT_Eq64BandOverview });
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Eq64BandOverview));
        QVERIFY(dynamic_cast<CTestItem *>(made.get()));
        QCOMPARE(testHandlerCalls(), 1);
        {
            MessageCapture capture; // a type the handler does not make reaches the table once
            QVERIFY(!CControlData::createItem(RCT_SwitchEqFilter));
            QCOMPARE(testHandlerCalls(), 2);
            QCOMPARE(capture.texts().size(), 1);
        }
        CControlData::setCreateHandler(handlerCallingBack);
        {
            MessageCapture capture; // calling back gets the built-in result, no recursion
            QVERIFY(!CControlData::createItem(RCT_Eq64BandOverview));
            QCOMPARE(capture.texts().size(), 1);
        }
        CControlData::setCreateHandler(nullptr);
        MessageCapture capture;
        QVERIFY(!CControlData::createItem(RCT_Eq64BandOverview));
        QCOMPARE(capture.texts().size(), 1);
    }

    void classification()
    {
        for (int type = 0; type < 18; ++type) {
            QCOMPARE(CControlData::isControlItem(RemoteControlType(type)),
                     bool(0x307FE & (1 << type)));
            QCOMPARE(CControlData::isDecorationItem(RemoteControlType(type)),
                     bool(0xF801 & (1 << type)));
        }
        MessageCapture capture;
        QVERIFY(!CControlData::isControlItem(RCT_Slider));
        QVERIFY(!CControlData::isDecorationItem(RCT_Eq16BandCurveSelLarge));
        const QStringList critical = capture.texts(QtCriticalMsg);
        QCOMPARE(critical.size(), 2);
        QVERIFY(
            QRegularExpression(
                QStringLiteral("^Unknown remote control type 18 in .*controlData\\.cpp line \\d+$"))
                .match(critical.first())
                .hasMatch());
        CTestItem picture(RCT_Picture);
        QVERIFY(picture.IsPictureItem());
    }

    void lockedReachesSubItemsAndOtherBitsStayAsPassed()
    {
        CTestItem top(RCT_SwitchMultiple, 1);
        auto *middle = new CTestItem(RCT_SwitchMultiple, 2, &top);
        auto *leaf = new CTestItem(RCT_Switch, 3, middle);
        QVERIFY(top.appendSubItem(middle));
        QVERIFY(middle->appendSubItem(leaf));
        top.setWorkMode(WM_Operate);
        const ControlFlags passed =
            ControlFlags(CF_Visible | CF_Enabled | CF_Locked | CF_Checked) | ControlFlag(0x80000);
        top.setControlFlags(passed);
        QCOMPARE(top.controlFlags(), passed);
        QVERIFY(middle->controlFlags().testFlag(CF_Locked));
        QVERIFY(leaf->controlFlags().testFlag(CF_Locked));
        QVERIFY(!leaf->controlFlags().testFlag(CF_Checked)); // only the changed bit travels
        QVERIFY(!top.isEnabled());
        QVERIFY(!leaf->isEnabled());
        top.setControlFlags(ControlFlags(CF_Visible | CF_Enabled));
        QVERIFY(!leaf->controlFlags().testFlag(CF_Locked));
        QVERIFY(top.isEnabled());
    }

    void remoteValueByKey()
    {
        CTestItem item(RCT_Fader);
        item.setRemoteValue(1, QVariant(), false);
        QCOMPARE(item.remoteValue(QVariant()), QVariant(1));
        item.setRemoteValue(2, QStringLiteral("key"), false); // no function key: not stored
        QCOMPARE(item.storedRemoteValue(), QVariant(1));
        item.setFunctionKey(QStringLiteral("key"));
        item.setRemoteValue(3, QStringLiteral("other"), false);
        QCOMPARE(item.storedRemoteValue(), QVariant(1));
        item.setRemoteValue(4, QStringLiteral("key"), false);
        QCOMPARE(item.storedRemoteValue(), QVariant(4));

        auto *sub = new CTestItem(RCT_Switch, 7, &item);
        sub->setFunctionKey(QStringLiteral("sub"));
        QVERIFY(item.appendSubItem(sub));
        item.setRemoteValue(5, QStringLiteral("sub"), false);
        QCOMPARE(sub->storedRemoteValue(), QVariant(5));
        QCOMPARE(item.remoteValue(QStringLiteral("sub")), QVariant(5));
        QCOMPARE(item.storedRemoteValue(), QVariant(4));
        QCOMPARE(item.functionKeys(), QStringList({ "key", "sub" }));
    }

    void copyKeepsTypeAndIdOnly()
    {
        installTestKinds({ RCT_Meter, RCT_Switch });
        CTestItem source(RCT_Meter, 42);
        source.setUniqueUserName(QStringLiteral("meter"));
        source.setFunctionKey(QStringLiteral("Gain"));
        source.setRemoteValue(3, QVariant(), false);
        source.setColorIndex(CControlData::CT_SubColor, 9);
        source.setControlFlags(ControlFlags(CF_Visible | CF_Horizontal) | ControlFlag(0x1000000));
        QVERIFY(source.appendSubItem(new CTestItem(RCT_Switch, 43, &source)));
        source.setItemSelected(true);
        QVERIFY(source.selectionTracker());

        std::unique_ptr<CControlData> copy(CControlData::createItem(RCT_Meter, &source));
        QCOMPARE(copy->controlType(), RCT_Meter);
        QCOMPARE(copy->uniqueId(), 42ull);
        QCOMPARE(copy->graphicsItem()->data(2).toULongLong(), 42ull);
        QCOMPARE(copy->functionKey(), QStringLiteral("Gain"));
        QCOMPARE(copy->colorIndex(CControlData::CT_SubColor), 9);
        QCOMPARE(copy->controlFlags(), source.controlFlags());
        QCOMPARE(copy->count(), 0);
        QVERIFY(!copy->selectionTracker());
        QVERIFY(copy->uniqueUserName().isEmpty());
        QVERIFY(!copy->storedRemoteValue().isValid());
    }

    void colorIndexAlwaysNotifies()
    {
        struct Probe : CTestItem
        {
            using CTestItem::CTestItem;
            QList<QPair<int, int>> calls;
            void onColorIndexChanged(ColorType type, int previous) override
            {
                calls.append({ type, previous });
            }
        } item(RCT_Fader);
        item.setColorIndex(CControlData::CT_MainColor, 1);
        item.setColorIndex(CControlData::CT_MainColor, 4);
        QCOMPARE(item.calls, (QList<QPair<int, int>> { { 0, 1 }, { 0, 1 } }));
        item.setDefaultColorIndex(CControlData::CT_MainColor, 3);
        QCOMPARE(item.defaultColorIndex(CControlData::CT_MainColor), 3);
        QCOMPARE(item.calls.size(), 2);
    }

    // A colour type outside the four is refused with a warning by every item kind: nothing
    // stored, no change reported, the four indexes as they were.
    void colorTypeOutsideTheNames_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        for (const int kind : { int(RCT_Fader), int(RCT_Led), int(RCT_SwitchMultiple) }) {
            for (const int type : valuesOutsideTheNames({ 4 }))
                QTest::addRow("kind %d, type %d", kind, type) << kind << type;
        }
    }
    void colorTypeOutsideTheNames()
    {
        QFETCH(int, kind);
        QFETCH(int, type);
        std::unique_ptr<CControlData> item(CControlData::createItem(RemoteControlType(kind)));
        QVERIFY(item);
        QList<int> before;
        for (int t = 0; t < 4; ++t)
            before << item->colorIndex(CControlData::ColorType(t));
        const auto bad = CControlData::ColorType(type);
        MessageCapture capture;
        item->setColorIndex(bad, 7);
        item->setDefaultColorIndex(bad, 7);
        QCOMPARE(capture.texts(),
                 QStringList({ QStringLiteral("Invalid ColorType %1 in setColorIndex").arg(type),
                               QStringLiteral("Invalid ColorType %1 in setDefaultColorIndex").arg(type) }));
        QCOMPARE(item->colorIndex(bad), -1);
        QCOMPARE(item->defaultColorIndex(bad), -1);
        QList<int> after;
        for (int t = 0; t < 4; ++t)
            after << item->colorIndex(CControlData::ColorType(t));
        QCOMPARE(after, before);
    }

    void dumpLogsThreeLines()
    {
        CTestItem item(RCT_Fader);
        item.QGraphicsRectItem::setPos(12.7, -3.2);
        item.QGraphicsRectItem::setRect(1, 2, 30.9, 40);
        MessageCapture capture;
        item.dump(0);
        QCOMPARE(capture.texts(),
                 QStringList({
                     "QGraphicsItem::pos:                QPointF(12, -3)",
                     "QGraphicsItem::boundingRect:       QRectF(1, 2 30x40)",
                     "rectangle:                         QRectF(12, -3 30x40)",
                 }));
    }

    void appendSubItemAnswersTheList()
    {
        CTestItem top(RCT_SwitchMultiple);
        auto *a = new CTestItem(RCT_Switch, 1, &top);
        auto *b = new CTestItem(RCT_Switch, 2, &top);
        a->setUniqueUserName(QStringLiteral("same"));
        b->setUniqueUserName(QStringLiteral("same"));
        QVERIFY(!top.appendSubItem(nullptr));
        QVERIFY(top.appendSubItem(a));
        QVERIFY(!top.appendSubItem(b));
        QCOMPARE(top.subItemsAdded, QList<CControlData *>({ a }));
        QCOMPARE(top.count(), 1);
        delete b;
    }

    // States.

    void enabledByModeAndFlags_data()
    {
        QTest::addColumn<int>("flag");
        QTest::newRow("locked") << int(CF_Locked);
        QTest::newRow("conflicted") << int(CF_Conflicted);
        QTest::newRow("disabled") << 0;
    }
    void enabledByModeAndFlags()
    {
        QFETCH(int, flag);
        CTestItem item(RCT_Fader);
        if (flag)
            item.setControlFlag(ControlFlag(flag));
        else
            item.removeControlFlag(CF_Enabled);
        QVERIFY(item.isEnabled());
        item.setWorkMode(WM_Operate);
        QVERIFY(!item.isEnabled());
        item.setWorkMode(WM_Edit);
        QVERIFY(item.isEnabled());
        QVERIFY(item.flags() & QGraphicsItem::ItemIsMovable);
    }

    void stateImageComposesIcons()
    {
        CTestItem item(RCT_Fader);
        item.setWorkMode(WM_Operate);
        item.setState(StateFlags(SF_DifferentValues | SF_Warning));
        CGraphicsSignalImage *image = item.signalImage();
        QVERIFY(image);
        QVERIFY(image->isVisible());
        const QPixmap pixmap = image->pixmap();
        QCOMPARE(pixmap.size(), QSize(18, 15));
        const QImage different(CQuorvelStyle::resourcePath(
            QStringLiteral(":/quorvel/signalIcons/images/ic_status_differentValues_15x15.png")));
        const QImage warning(QStringLiteral(":quorvel/icons/images/ic_status_warning_15x15.png"));
        QCOMPARE(different.size(), QSize(15, 15));
        QCOMPARE(warning.size(), QSize(15, 15));
        // Column 17 shows only the different-values icon (its column 14), column 0 the warning
        // icon, which lies over the other.
        for (int y = 0; y < 15; ++y) {
            QCOMPARE(pixel(pixmap, 17, y).rgba(), different.pixelColor(14, y).rgba());
            if (warning.pixelColor(1, y).alpha() == 255)
                QCOMPARE(pixel(pixmap, 1, y).rgba(), warning.pixelColor(1, y).rgba());
        }
        QCOMPARE(image->pos(), QPointF(100 - 18, 0));

        item.setWorkMode(WM_Edit);
        QVERIFY(!image->isVisible());
        item.setState(StateFlags());
        QVERIFY(!item.signalImage());
    }

    void subItemSelectionAndTrackerColour()
    {
        QGraphicsScene scene;
        auto *top = new CTestItem(RCT_SwitchMultiple, 1);
        scene.addItem(top);
        auto *sub = new CTestItem(RCT_Switch, 2, top);
        QVERIFY(top->appendSubItem(sub));
        top->setWorkMode(WM_Edit);
        sub->setFlag(QGraphicsItem::ItemIsSelectable, true);
        sub->setSelected(true);
        QVERIFY(!sub->isItemSelected());
        sub->setItemSelected(true); // directly set, deselecting through the scene clears it
        sub->setSelected(false);
        QVERIFY(!sub->isItemSelected());

        top->setSelected(true);
        QVERIFY(top->isItemSelected());
        AGraphicsSelectionTracker *tracker = top->selectionTracker();
        QVERIFY(tracker);
        const QPalette palette = QApplication::palette();
        QCOMPARE(tracker->brush().color(), palette.color(QPalette::Button));
        top->currentItemChanged(true);
        QCOMPARE(tracker->brush().color(), palette.color(QPalette::Text));
        QCOMPARE(tracker->pen().color(), palette.color(QPalette::Text));
        top->currentItemChanged(false);
        QCOMPARE(tracker->brush().color(), palette.color(QPalette::Button));
    }

    void sizeLimitsCompareFuzzily()
    {
        CTestItem item(RCT_Fader);
        item.setMinimumSize(QSizeF(8 + 1e-13, 8));
        QCOMPARE(item.sizeMinMaxChanges, 0);
        item.setItemSelected(true);
        item.setMinimumSize(QSizeF(20, 10));
        item.setMaximumSize(QSizeF(300, 200));
        QCOMPARE(item.sizeMinMaxChanges, 2);
        QCOMPARE(item.selectionTracker()->m_minimumSize, QSizeF(20, 10));
        QCOMPARE(item.selectionTracker()->m_maximumSize, QSizeF(300, 200));
    }

    // Binary form.

    void writesVersion8FieldByField()
    {
        CTestItem item(RCT_Meter, 0x1122334455ull);
        item.setTargetType(TT_Snapshot);
        item.setControlFlags(ControlFlags(CF_Visible | CF_Horizontal) | ControlFlag(0x800));
        item.setUniqueUserName(QStringLiteral("name"));
        item.setActionType(AT_Value);
        item.setFunctionKey(QStringLiteral("Gain"));
        item.setMinimumSize(QSizeF(10, 12));
        item.setColorIndex(CControlData::CT_LabelColor, 5);
        item.setJoinedId(7);
        item.setSpeakerWayCount(quint8(3));
        item.setState(StateFlags(SF_TimeOut | SF_TvConflicted));
        item.setCurrentFlags(1);
        item.setExternalDragEnabled(true);
        ControlDataFields f;
        f.type = RCT_Meter;
        f.uniqueId = 0x1122334455;
        f.targetType = TT_Snapshot;
        f.controlFlags = int(CF_Visible | CF_Horizontal | 0x800);
        f.userName = QStringLiteral("name");
        f.actionType = AT_Value;
        f.functionKey = QStringLiteral("Gain");
        f.minimumSize = QSizeF(10, 12);
        f.colorPairs[2] = { 1, 5 };
        f.joinedId = 7;
        f.wayCount = 3;
        f.state = SF_TimeOut | SF_TvConflicted;
        f.currentFlags = 1;
        f.externalDrag = 1;
        Bytes expected;
        expected << f;
        QCOMPARE(sectionOf(item), expected.bytes());

        CTestItem back(RCT_Unknown);
        readSection(back, expected.bytes());
        QCOMPARE(sectionOf(back), expected.bytes());
        QCOMPARE(back.orientation(), Qt::Horizontal);
        QVERIFY(back.externalDragEnabled());
        QCOMPARE(back.speakerWayCount(), quint8(3));
        QCOMPARE(back.graphicsItem()->data(2).toULongLong(), 0ull); // data keys are the caller's
    }

    void readsOlderVersions_data()
    {
        QTest::addColumn<ControlDataFields>("fields");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("labelColor");
        QTest::addColumn<int>("state");
        ControlDataFields v1;
        v1.version = 1;
        v1.colorPairs = { { 2, 3 }, { 4, 5 } };
        QTest::newRow("1: two colour pairs") << v1 << false << 11 << 0;
        ControlDataFields v5;
        v5.version = 5;
        v5.orientation = Qt::Horizontal;
        v5.state = SF_Critical;
        QTest::newRow("5: orientation field") << v5 << true << 1 << int(SF_Critical);
        ControlDataFields v7 = v5;
        v7.version = 7;
        v7.orientation = Qt::Vertical;
        v7.controlFlags = int(CF_Visible | CF_Enabled | CF_Horizontal);
        v7.externalDrag = 1;
        QTest::newRow("7: orientation wins over the flag") << v7 << false << 1 << int(SF_Critical);
    }
    void readsOlderVersions()
    {
        QFETCH(ControlDataFields, fields);
        QFETCH(bool, horizontal);
        QFETCH(int, labelColor);
        QFETCH(int, state);
        CTestItem item(RCT_Fader);
        item.setColorIndex(CControlData::CT_LabelColor, 11);
        Bytes bytes;
        bytes << fields;
        QDataStream::Status status;
        readSection(item, bytes.bytes(), &status);
        QCOMPARE(status, QDataStream::Ok);
        QCOMPARE(item.orientation() == Qt::Horizontal, horizontal);
        QCOMPARE(item.colorIndex(CControlData::CT_LabelColor), labelColor);
        QCOMPARE(int(item.state()), state);
        if (fields.version == 1)
            QCOMPARE(item.colorIndex(CControlData::CT_SubColor), 5);
        QCOMPARE(item.externalDragEnabled(), fields.externalDrag != 0);
    }

    void foreignTypeIdConsumesOnlyTheString()
    {
        CTestItem item(RCT_Fader, 5);
        Bytes bytes;
        bytes << QStringLiteral("CSomethingElse") << qint32(8) << qint32(2);
        QDataStream in(bytes.bytes());
        item.CControlData::serializeBinary(in, true);
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(in.device()->pos(), qint64(4 + 2 * 14));
        QCOMPARE(item.uniqueId(), 5ull);
    }

    void damagedSectionLeavesTheItem()
    {
        CTestItem item(RCT_Fader, 5);
        ControlDataFields f;
        f.uniqueId = 99;
        Bytes bytes;
        bytes << f;
        QDataStream::Status status;
        readSection(item, bytes.bytes().left(bytes.bytes().size() - 3), &status);
        QCOMPARE(status, QDataStream::ReadPastEnd);
        QCOMPARE(item.uniqueId(), 5ull);
        f.minimumSize = QSizeF(-1, 8);
        Bytes negative;
        negative << f;
        readSection(item, negative.bytes(), &status);
        QCOMPARE(status, QDataStream::ReadCorruptData);
        QCOMPARE(item.uniqueId(), 5ull);
    }
};

PENVIK_GUI_TEST_MAIN(TestItemData)
#include "tst_itemdata.moc"
