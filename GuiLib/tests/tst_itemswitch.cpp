// The switch item: defaults, the click table, answers, remote values, flags, labels, its tail
// and goldens.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"
#include "RecordingPaintDevice.h"

#include "CQuorvelStyle.h"
#include "CStyleOptionRemoteButton.h"
#include "Graphics/Items/graphicsSplitButton.h"
#include "Graphics/Items/graphicsSwitch.h"
#include "Graphics/Items/graphicsSwitchEqFilter.h"
#include "Graphics/Items/graphicsSwitchWithLineColor.h"

#include <QGraphicsSceneHoverEvent>
#include <QKeyEvent>
#include <QPainter>

#include <QPointer>
#include <QSignalSpy>


using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;

namespace {

class Probe : public CGraphicsSwitch
{
public:
    using CGraphicsSwitch::CGraphicsSwitch;
    using CGraphicsSwitch::sizeHint;
};

// A switch in operate mode, in an active scene, whose devices disagree.
struct SplitFixture
{
    explicit SplitFixture(int icon)
    {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&scene, &activate);
        sw = new CGraphicsSwitch(5, QStringLiteral("Mute"));
        scene.addItem(sw);
        sw->setActionType(AT_Value);
        sw->SetSplitButtonIcon(icon);
        sw->setWorkMode(WM_Operate);
        sw->SetHasDifferentValues(true);
        QObject::connect(sw, &CGraphicsSwitch::tryAction, &script, &ActionScript::onTryAction);
    }
    void hover()
    {
        QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
        scene.sendEvent(sw, &enter);
    }
    void key(QGraphicsItem *item, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        scene.sendEvent(item, &press);
    }
    QGraphicsScene scene;
    CGraphicsSwitch *sw = nullptr;
    ActionScript script;
};

} // namespace

class TestItemSwitch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void defaults()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Switch));
        auto *sw = dynamic_cast<CGraphicsSwitch *>(made.get());
        QVERIFY(sw);
        QCOMPARE(sw->type(), 65540);
        QCOMPARE(sw->geometry(), QRectF(0, 0, 100, 24));
        QCOMPARE(sw->targetType(), TT_DirectAccess);
        QCOMPARE(sw->colorIndex(CControlData::CT_MainColor), 1);
        QVERIFY(sw->controlFlags() & ControlFlags(0x100));
        QCOMPARE(sw->workMode(), WM_Edit);
        QVERIFY(sw->IsCheckable() && sw->IsChecked());
        QCOMPARE(sw->QGraphicsLayoutItem::minimumSize(), QSizeF(24, 24));
        Probe probe(1);
        QCOMPARE(probe.sizeHint(Qt::PreferredSize), QSizeF(5, 5));
        QCOMPARE(probe.sizeHint(Qt::MinimumSize), QSizeF(5, 5));
        QVERIFY(sw->metaObject()->indexOfSignal("action(quorvel::Gui::CRemoteActionData&)") < 0);
    }

    void labelAndMessages()
    {
        CGraphicsSwitch sw(1, QStringLiteral("Mute"));
        QCOMPARE(sw.label(), QStringLiteral("Mute"));
        sw.setLabel(QStringLiteral("a\nb"), Qt::AlignLeft);
        QCOMPARE(sw.label(), QStringLiteral("a b"));
        QCOMPARE(int(sw.labelAlignment()), 132);
        sw.setConfirmationMessage(CControlData::CMT_On, QStringLiteral("Sure?"));
        QCOMPARE(sw.confirmationMessage(CControlData::CMT_On), QStringLiteral("Sure?"));
        QCOMPARE(sw.confirmationMessage(CControlData::CMT_Off), QString());
        MessageCapture capture;
        QCOMPARE(sw.confirmationMessage(CControlData::ConfirmationMessageType(2)), QString());
        QCOMPARE(capture.texts(),
                 QStringList({ QStringLiteral("Invalid ConfirmationMessageType in confirmationMessage") }));
        sw.setFunctionKey(QStringLiteral("Mute"));
        QCOMPARE(sw.data(0).toString(), QStringLiteral("Mute"));
    }

    // A message type outside on and off: the getter and the setter refuse it with a warning,
    // and both messages stay as they were.
    void confirmationTypeOutsideTheNames_data()
    {
        addOutsideTheNamesRows("type", { 2 });
    }
    void confirmationTypeOutsideTheNames()
    {
        QFETCH(int, type);
        CGraphicsSwitch sw(1, QStringLiteral("Mute"));
        sw.setConfirmationMessage(CControlData::CMT_On, QStringLiteral("On?"));
        sw.setConfirmationMessage(CControlData::CMT_Off, QStringLiteral("Off?"));
        const auto bad = CControlData::ConfirmationMessageType(type);
        MessageCapture capture;
        sw.setConfirmationMessage(bad, QStringLiteral("Other"));
        QCOMPARE(sw.confirmationMessage(bad), QString());
        QCOMPARE(capture.texts(),
                 QStringList({ QStringLiteral("Invalid ConfirmationMessageType in setConfirmationMessage"),
                               QStringLiteral("Invalid ConfirmationMessageType in confirmationMessage") }));
        QCOMPARE(sw.confirmationMessage(CControlData::CMT_On), QStringLiteral("On?"));
        QCOMPARE(sw.confirmationMessage(CControlData::CMT_Off), QStringLiteral("Off?"));
    }

    void clicks_data()
    {
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<bool>("operate");
        QTest::addColumn<int>("actionType");
        QTest::addColumn<bool>("startChecked");
        QTest::addColumn<int>("tries");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("confirmation");
        QTest::newRow("toggle on") << 0x100u << true << 1 << false << 1 << 1.0 << 0;
        QTest::newRow("toggle off") << 0x100u << true << 1 << true << 1 << 0.0 << 0;
        QTest::newRow("momentary") << 0u << true << 1 << false << 1 << 0.0 << 0;
        QTest::newRow("momentary 0x1000") << 0x1000u << true << 1 << false << 1 << 1.0 << 0;
        QTest::newRow("on with 0x400") << 0x500u << true << 1 << false << 1 << 1.0 << 4;
        QTest::newRow("off with only 0x400") << 0x500u << true << 1 << true << 1 << 0.0 << 0;
        QTest::newRow("off with 0x800") << 0x900u << true << 1 << true << 1 << 0.0 << 4;
        QTest::newRow("action type 0") << 0x100u << true << 0 << false << 0 << 0.0 << 0;
        QTest::newRow("edit mode") << 0x100u << false << 1 << false << 0 << 0.0 << 0;
    }

    void clicks()
    {
        QFETCH(quint32, flags);
        QFETCH(bool, operate);
        QFETCH(int, actionType);
        QFETCH(bool, startChecked);
        QFETCH(int, tries);
        QFETCH(double, value);
        QFETCH(int, confirmation);
        CGraphicsSwitch sw(9, QStringLiteral("On"));
        sw.setFunctionKey(QStringLiteral("Power"));
        sw.setControlFlags(ControlFlags(flags) | CF_Visible | CF_Enabled);
        sw.setActionType(ActionType(actionType));
        sw.setRemoteValue(startChecked, QVariant(), false);
        sw.setWorkMode(operate ? WM_Operate : WM_Edit);
        ActionScript script;
        connect(&sw, &CGraphicsSwitch::tryAction, &script, &ActionScript::onTryAction);
        QSignalSpy clicked(&sw, &AGraphicsButton::Clicked);
        sw.Click();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(script.calls.size(), tries);
        QCOMPARE(sw.storedRemoteValue(), tries ? QVariant(value) : QVariant(startChecked));
        if (tries) {
            QCOMPARE(script.calls[0].value, QVariant(value));
            QCOMPARE(script.calls[0].flags & 4, confirmation);
            QCOMPARE(script.calls[0].functionKey, QStringLiteral("Power"));
            QCOMPARE(script.calls[0].senderId, QVariant(qulonglong(9)));
        }
    }

    // A work mode outside edit and operate, as a stored item may carry: kept, and a click
    // sends nothing to the amplifier, as in edit mode.
    void workModeOutsideTheNames_data()
    {
        addOutsideTheNamesRows("mode", { 2 });
    }
    void workModeOutsideTheNames()
    {
        QFETCH(int, mode);
        CGraphicsSwitch sw(9, QStringLiteral("On"));
        sw.setFunctionKey(QStringLiteral("Power"));
        sw.setControlFlags(CF_Visible | CF_Enabled);
        sw.setActionType(AT_Value);
        sw.setRemoteValue(false, QVariant(), false);
        sw.setWorkMode(WorkMode(mode));
        QCOMPARE(int(sw.workMode()), mode);
        ActionScript script;
        connect(&sw, &CGraphicsSwitch::tryAction, &script, &ActionScript::onTryAction);
        sw.Click();
        QVERIFY(script.calls.isEmpty());
        QCOMPARE(sw.storedRemoteValue(), QVariant(false));
    }

    // 0x8000 is also the conflicted flag of the item data, which disables the item in operate
    // mode: a click then does nothing at all.
    void noActionFlag()
    {
        CGraphicsSwitch sw(9);
        sw.setActionType(AT_Value);
        sw.setControlFlags(sw.controlFlags() | ControlFlags(0x8000));
        ActionScript script;
        connect(&sw, &CGraphicsSwitch::tryAction, &script, &ActionScript::onTryAction);
        sw.Click(); // edit mode: enabled, clicked, nothing sent
        sw.setWorkMode(WM_Operate);
        sw.Click();
        QVERIFY(script.calls.isEmpty());
    }

    void answers()
    {
        CGraphicsSwitch sw(9);
        sw.setActionType(AT_Value);
        sw.setRemoteValue(false, QVariant(), false);
        sw.setWorkMode(WM_Operate);
        QVERIFY(!sw.IsChecked());
        ActionScript script;
        connect(&sw, &CGraphicsSwitch::tryAction, &script, &ActionScript::onTryAction);
        script.result = 6;
        sw.Click();
        QVERIFY(!sw.IsChecked()); // restored from the remote value
        script.result = 3;
        script.replacement = 0.0;
        sw.Click();
        QVERIFY(!sw.IsChecked()); // the receiver's value
        QCOMPARE(sw.storedRemoteValue(), QVariant(0.0));
        script.result = 0;
        script.replacement = QVariant();
        sw.Click();
        QVERIFY(sw.IsChecked());
        QCOMPARE(sw.storedRemoteValue(), QVariant(1.0));
    }

    void remoteValuesAndModes()
    {
        CGraphicsSwitch sw(9);
        sw.setRemoteValue(false, QVariant(), false);
        QVERIFY(sw.IsChecked()); // edit mode shows on
        sw.setWorkMode(WM_Operate);
        QVERIFY(!sw.IsChecked());
        sw.setRemoteValue(true, QVariant(), true);
        QVERIFY(sw.IsChecked());
        QCOMPARE(sw.property("remoteValue"), QVariant(true));
        sw.setWorkMode(WM_Edit);
        QVERIFY(sw.IsCheckable() && sw.IsChecked());
    }

    void toggleFlagInEditMode()
    {
        CGraphicsSwitch a(1);
        a.removeControlFlag(ControlFlag(0x100));
        a.setControlFlag(ControlFlag(0x100));
        QVERIFY(!a.IsCheckable());
        CGraphicsSwitch b(2);
        b.setControlFlags(b.controlFlags() | ControlFlags(0x100));
        QVERIFY(b.IsCheckable());
        b.SetSeparator(true);
        QVERIFY(b.HasSeparator());
        QVERIFY(b.GetDrawBorderMid());
        b.setControlFlags(b.controlFlags() & ~ControlFlags(CF_Visible));
        QVERIFY(!b.isVisible());
    }

    void geometry()
    {
        CGraphicsSwitch sw(3);
        QSignalSpy spy(&sw, &CGraphicsSwitch::rectChanged);
        sw.setRect(QRectF(10.4, 20.6, 99.5, 24.2));
        QCOMPARE(sw.geometry(), QRectF(10, 21, 100, 24));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(sw.subItemRect(SUR_All), QRectF(0, 0, 100, 24));
        QCOMPARE(sw.subItemRect(SUR_Label), QRectF());
    }

    void tail()
    {
        CGraphicsSwitch source(4, QStringLiteral("Mute"));
        source.SetDrawBorders(DB_Top);
        source.SetRoundCorners(RC_TopLeft);
        source.setRect(QRectF(5, 6, 80, 30));
        source.setConfirmationMessage(CControlData::CMT_Off, QStringLiteral("Off?"));
        const QByteArray bytes = itemBytes(source);
        Bytes tail;
        tail << QStringLiteral("CControlData") << qint32(8) << qint32(DB_Top) << qint32(RC_TopLeft)
             << qint32(132) << QStringLiteral("Mute") << QRectF(5, 6, 80, 30) << QString()
             << QStringLiteral("Off?");
        QVERIFY(bytes.endsWith(tail.bytes()));
        CGraphicsSwitch fresh(1);
        QVERIFY(readItemBytes(fresh, bytes));
        QCOMPARE(fresh.label(), QStringLiteral("Mute"));
        QCOMPARE(fresh.geometry(), QRectF(5, 6, 80, 30));
        QCOMPARE(int(fresh.GetDrawBorders()), int(DB_Top));
        QCOMPARE(fresh.confirmationMessage(CControlData::CMT_Off), QStringLiteral("Off?"));

        QByteArray v3 = bytes;
        v3.chop(tail.bytes().size());
        v3 += (Bytes() << QStringLiteral("CControlData") << qint32(3) << qint32(DB_Left)
                       << qint32(RC_All) << qint32(132) << QStringLiteral("Old"))
                  .bytes();
        CGraphicsSwitch older(1);
        older.setRect(QRectF(1, 2, 60, 30));
        QVERIFY(readItemBytes(older, v3));
        QCOMPARE(older.label(), QStringLiteral("Old"));
        QCOMPARE(int(older.GetDrawBorders()), int(DB_Left));
        QCOMPARE(older.geometry(), QRectF(1, 2, 60, 30));
        QCOMPARE(older.confirmationMessage(CControlData::CMT_Off), QString());

        MessageCapture quiet;
        for (const HostileCase &c : hostileCases(bytes)) {
            CGraphicsSwitch damaged(1);
            readItemBytes(damaged, c.bytes);
            QVERIFY2(qAbs(damaged.geometry().x()) <= 1000000, qPrintable(c.name));
        }
    }

    void halfButtons_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("halves");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 1;
        QTest::newRow("4") << 4 << 1;
        QTest::newRow("7") << 7 << 2;
    }

    void halfButtons()
    {
        QFETCH(int, icon);
        QFETCH(int, halves);
        SplitFixture f(icon);
        f.hover();
        QCOMPARE(f.sw->SplitButtons().size(), halves);
        for (AGraphicsButton *half : f.sw->SplitButtons())
            QVERIFY(!static_cast<CGraphicsSplitButton *>(half)->GetIcon().isNull());
    }

    void offHalfSendsAndGoes()
    {
        SplitFixture f(4);
        f.hover();
        const QList<AGraphicsButton *> halves = f.sw->SplitButtons();
        QCOMPARE(halves.size(), 1);
        QPointer<AGraphicsButton> off = halves[0];
        off->Click();
        QCOMPARE(f.script.calls.size(), 1);
        QCOMPARE(f.script.calls[0].value, QVariant(0.0));
        QVERIFY(f.sw->SplitButtons().isEmpty());
        QVERIFY(!f.sw->state().testFlag(SF_DifferentValues));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!off);
    }

    void arrowKeysAndBacktab()
    {
        SplitFixture f(1);
        f.hover();
        const QList<AGraphicsButton *> halves = f.sw->SplitButtons();
        QCOMPARE(halves.size(), 2);
        halves[0]->setFocus(Qt::OtherFocusReason);
        QCOMPARE(f.scene.focusItem(), halves[0]);
        f.key(halves[0], Qt::Key_Left);
        QCOMPARE(f.scene.focusItem(), halves[0]);
        f.key(halves[0], Qt::Key_Right);
        QCOMPARE(f.scene.focusItem(), halves[1]);
        f.key(halves[1], Qt::Key_Right);
        QCOMPARE(f.scene.focusItem(), halves[1]);
        f.key(halves[1], Qt::Key_Backtab);
        QVERIFY(f.sw->SplitButtons().isEmpty());
    }

    void pressedIcon()
    {
        CGraphicsSplitButton half(3, nullptr);
        QPixmap a(8, 8), b(8, 8);
        a.fill(Qt::red);
        b.fill(Qt::blue);
        half.SetIcons(QIcon(a), QIcon(b));
        half.setWorkMode(WM_Operate);
        half.SetCheckable(true);
        half.SetChecked(true);
        CStyleOptionRemoteButton option;
        half.initStyleOption(&option);
        QCOMPARE(option.icon.pixmap(8, 8).toImage().pixel(1, 1), QColor(Qt::blue).rgb());
        half.SetChecked(false);
        CStyleOptionRemoteButton plain;
        half.initStyleOption(&plain);
        QCOMPARE(plain.icon.pixmap(8, 8).toImage().pixel(1, 1), QColor(Qt::red).rgb());
    }

    void lineBar_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QRectF>("bar");
        QTest::newRow("9 x 13") << QSizeF(9, 13) << QRectF(1, 6, 3, 1);
        QTest::newRow("8 wide") << QSizeF(8, 40) << QRectF();
        QTest::newRow("12 high") << QSizeF(40, 12) << QRectF();
        QTest::newRow("60 x 24") << QSizeF(60, 24) << QRectF(52, 6, 3, 12);
    }

    void lineBar()
    {
        QFETCH(QSizeF, size);
        QFETCH(QRectF, bar);
        CGraphicsSwitchWithLineColor sw(1, Qt::green, QStringLiteral("A"));
        sw.setRect(QRectF(QPointF(3, 3), size));
        if (bar.isNull())
            QCOMPARE(sw.lineRect().width(), 0.0);
        else
            QCOMPARE(sw.lineRect(), bar);
    }

    void lineStyle()
    {
        CGraphicsSwitchWithLineColor sw(1, Qt::green, QStringLiteral("A"));
        QCOMPARE(sw.linePen().color(), QColor(Qt::green));
        sw.setWorkMode(WM_Edit);
        QCOMPARE(sw.linePen().style(), Qt::DotLine); // checked, but edited
        sw.setWorkMode(WM_Operate);
        sw.setRemoteValue(true, QVariant(), false);
        QCOMPARE(sw.linePen().style(), Qt::SolidLine);
        sw.setRemoteValue(false, QVariant(), false);
        QCOMPARE(sw.linePen().style(), Qt::DotLine);
    }

    void filterSwitch()
    {
        QGraphicsScene scene;
        auto *filter = new CGraphicsSwitchEqFilter(3);
        scene.addItem(filter);
        filter->setRect(QRectF(0, 0, 80, 60));
        QCOMPARE(filter->type(), 65540);
        QCOMPARE(filter->controlType(), RCT_SwitchEqFilter);
        QCOMPARE(filter->usedBands(), uchar(1));
        QSignalSpy changed(&scene, &QGraphicsScene::changed);
        QTest::qWait(50);
        changed.clear();
        filter->setUsedBands(1);
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);
        filter->setUsedBands(3);
        QCoreApplication::processEvents();
        QVERIFY(changed.count() > 0);

        // An empty caption: only the icon, 3 units below the font height.
        QPixmap red(51, 25);
        red.fill(Qt::red);
        filter->SetIcon(QIcon(red));
        QImage image(80, 60, QImage::Format_ARGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            filter->paint(&painter, nullptr, nullptr);
        }
        const int h = QFontMetrics(filter->font()).height();
        QStyleOptionButton probe;
        probe.rect = QRect(0, 0, 80, 60);
        const QRect r =
            QApplication::style()->subElementRect(CQuorvelStyle::SE_ButtonText, &probe, nullptr);
        const int shift = QApplication::style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &probe);
        const int top = h + 3 + (filter->IsChecked() ? shift : 0);
        const int left = r.left() + 25 + (filter->IsChecked() ? QApplication::style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &probe) : 0);
        QCOMPARE(QColor(image.pixel(left, top + 1)), QColor(Qt::red));
        QCOMPARE(QColor(image.pixel(left, top + 23)), QColor(Qt::red));
        QVERIFY(QColor(image.pixel(left, top - 1)) != QColor(Qt::red));
        QVERIFY(QColor(image.pixel(left, top + 26)) != QColor(Qt::red));

        CStyleOptionRemoteButton option;
        filter->SetText(QStringLiteral("HP"));
        filter->initStyleOption(&option);
        QVERIFY(option.text.isEmpty());
        QVERIFY(option.icon.isNull());
        std::unique_ptr<CGraphicsSwitchEqFilter> copy(CGraphicsSwitchEqFilter::createItem(filter));
        QCOMPARE(copy->usedBands(), uchar(3));
        QVERIFY(!CControlData::createItem(RCT_SwitchEqFilter));
    }

    // The width a switch asks for shows its caption whole as the style paints it, checked or
    // not, with an icon too; a pixel less is elided. Run again at the fractional scales.
    void wholeTextWidth_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("icon");
        QTest::newRow("dual") << QStringLiteral("Dual Channel") << false << false;
        QTest::newRow("mix_checked") << QStringLiteral("Mix Top/Sub") << true << false;
        QTest::newRow("twoway") << QStringLiteral("2-Way Active") << false << false;
        QTest::newRow("short_checked") << QStringLiteral("Off") << true << false;
        QTest::newRow("icon") << QStringLiteral("Analog") << false << true;
    }
    void wholeTextWidth()
    {
        QFETCH(QString, caption);
        QFETCH(bool, checked);
        QFETCH(bool, icon);
        installStyle(CQuorvelStyle::CM_Night);
        ItemScene scene;
        auto *sw = new CGraphicsSwitch(1, caption);
        scene.addItem(sw);
        if (icon) {
            QPixmap red(12, 12);
            red.fill(Qt::red);
            sw->SetIcon(QIcon(red));
        }
        scene.setWorkMode(WM_Operate);
        sw->setRemoteValue(checked, QVariant(), false);
        QCOMPARE(sw->wholeTextWidth() > 0, true);
        const auto painted = [&](int width) {
            sw->setRect(QRectF(0, 0, width, 24));
            RecordingPaintDevice recording(QSize(width, 24));
            {
                QPainter painter(&recording);
                sw->paint(&painter, nullptr, nullptr);
            }
            return recording.textList().join(QLatin1Char('|'));
        };
        QCOMPARE(painted(sw->wholeTextWidth()), caption);
        QVERIFY2(painted(sw->wholeTextWidth() - 1) != caption, qPrintable(painted(sw->wholeTextWidth() - 1)));
        QCOMPARE(CGraphicsSwitch(2, QString()).wholeTextWidth(), 0);
    }

    void screenshot_data()
    {
        addScreenshotRows({ "checked", "unchecked", "halves", "filter", "linesolid", "linedotted" });
    }
    void screenshot()
    {
        QFETCH(int, mode);
        QFETCH(QString, widget);
        const auto colorMode = CQuorvelStyle::ColorMode(mode);
        installStyle(colorMode);
        ItemScene scene;
        CGraphicsSwitch *sw = nullptr;
        if (widget == QLatin1String("filter")) {
            auto *filter = new CGraphicsSwitchEqFilter(1, QStringLiteral("Low shelf"));
            QPixmap icon(51, 25);
            icon.fill(Qt::transparent);
            QPainter painter(&icon);
            painter.setPen(QPen(QColor(230, 180, 40), 2));
            painter.drawLine(2, 20, 20, 20);
            painter.drawLine(20, 20, 30, 5);
            painter.drawLine(30, 5, 49, 5);
            painter.end();
            filter->SetIcon(QIcon(icon));
            sw = filter;
        } else if (widget.startsWith(QLatin1String("line"))) {
            sw = new CGraphicsSwitchWithLineColor(1, QColor(40, 200, 90), QStringLiteral("EQ A"));
        } else {
            sw = new CGraphicsSwitch(1, QStringLiteral("Mute"));
        }
        scene.addItem(sw);
        sw->setRect(QRectF(10, 10, 100, widget == QLatin1String("filter") ? 60 : 24));
        sw->setRemoteValue(widget == QLatin1String("checked") || widget == QLatin1String("linesolid"),
                           QVariant(), false);
        scene.setWorkMode(WM_Operate);
        if (widget == QLatin1String("halves")) {
            sw->SetSplitButtonIcon(1);
            sw->SetHasDifferentValues(true);
            QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
            scene.sendEvent(sw, &enter);
            QCOMPARE(sw->SplitButtons().size(), 2);
            QCoreApplication::processEvents(); // the halves' layout
        }
        const QColor background = QApplication::palette().color(QPalette::Window);
        const QImage image = renderScene(&scene, QRectF(0, 0, 120, 80), background);
        PENVIK_COMPARE_GOLDEN(image, QStringLiteral("item_switch_") + widget + QLatin1Char('_') +
                                  colorModeName(colorMode));
        installStyle(CQuorvelStyle::CM_Night);
    }
};

PENVIK_GUI_TEST_MAIN(TestItemSwitch)
#include "tst_itemswitch.moc"
