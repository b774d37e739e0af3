// The slider item and the fader built from a slider and a digital value: limits that widen,
// units, attempts and their answers, the fader's layout, what it passes to its children and
// the records.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"
#include "CSlider.h"
#include "Graphics/Items/graphicsDigital.h"
#include "Graphics/Items/graphicsFader.h"
#include "Graphics/Items/graphicsSlider.h"
#include "Graphics/Items/keyboardState.h"

#include <QSignalSpy>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;

namespace {

bool doubling(QVariant &value, bool toDevice)
{
    if (value.userType() == QMetaType::QString) {
        value = QStringLiteral("Hz");
        return true;
    }
    value = toDevice ? value.toDouble() / 2 : value.toDouble() * 2;
    return true;
}

Qt::KeyboardModifiers controlHeld()
{
    return Qt::ControlModifier;
}

QStringList callLog;

class LoggingSlider : public CGraphicsSlider
{
public:
    using CGraphicsSlider::CGraphicsSlider;
    void setLimitMinimum(const QVariant &v, const QString &k) override
    {
        callLog << QStringLiteral("slider minimum");
        CGraphicsSlider::setLimitMinimum(v, k);
    }
    void setLimitMaximum(const QVariant &v, const QString &k) override
    {
        callLog << QStringLiteral("slider maximum");
        CGraphicsSlider::setLimitMaximum(v, k);
    }
    void setStep(const QVariant &v, const QString &k) override
    {
        callLog << QStringLiteral("slider step");
        CGraphicsSlider::setStep(v, k);
    }
};

class LoggingDigital : public CGraphicsDigital
{
public:
    using CGraphicsDigital::CGraphicsDigital;
    void setLimitMinimum(const QVariant &v, const QString &k) override
    {
        callLog << QStringLiteral("display minimum");
        CGraphicsDigital::setLimitMinimum(v, k);
    }
    void setLimitMaximum(const QVariant &v, const QString &k) override
    {
        callLog << QStringLiteral("display maximum");
        CGraphicsDigital::setLimitMaximum(v, k);
    }
    void setStep(const QVariant &v, const QString &k) override
    {
        callLog << QStringLiteral("display step");
        CGraphicsDigital::setStep(v, k);
    }
};

CControlData *loggingKinds(RemoteControlType type, const CControlData *source)
{
    if (!source && type == RCT_Slider)
        return new LoggingSlider(0);
    if (!source && type == RCT_Digital)
        return new LoggingDigital(quint64(0));
    return CControlData::createItem(type, source);
}

// A slider in operate mode that sends, answered by script.
struct SliderFixture
{
    SliderFixture()
    {
        slider.setActionType(AT_Value);
        slider.setWorkMode(WM_Operate);
        QObject::connect(&slider, &CProxyWidgetData::tryAction, &script,
                         &ActionScript::onTryAction);
    }
    double shown() const { return slider.slider()->value(); }
    CGraphicsSlider slider { 3 };
    ActionScript script;
};

// A fader in operate mode that sends, answered by script.
struct FaderFixture
{
    FaderFixture()
    {
        fader.setActionType(AT_Value);
        fader.setWorkMode(WM_Operate);
        fader.setRemoteValue(10.0, QVariant(), false);
        QObject::connect(&fader, &CControlDataWidget::tryAction, &script,
                         &ActionScript::onTryAction);
    }
    CGraphicsFader fader { 8 };
    ActionScript script;
};

} // namespace

class TestItemSlider : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void cleanup()
    {
        KeyboardState::setModifierSource(nullptr);
        CControlData::setCreateHandler(nullptr);
        callLog.clear();
    }

    void newSlider()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Slider));
        auto *slider = dynamic_cast<CGraphicsSlider *>(made.get());
        QVERIFY(slider);
        QCOMPARE(slider->type(), 12);
        QCOMPARE(slider->controlType(), RCT_Slider);
        QCOMPARE(slider->geometry(), QRectF(0, 0, 100, 250));
        QCOMPARE(slider->limitMinimum(QString()), QVariant(0.0));
        QCOMPARE(slider->limitMaximum(QString()), QVariant(100.0));
        QVERIFY(slider->slider()->readOnly());
        // Holding no value, it shows 0 (a read-out's value) while arranged, or the nearer
        // limit when 0 lies outside them.
        QCOMPARE(slider->slider()->value(), 0.0);
        slider->setLimits(-10, 30, 0.5, QString());
        QCOMPARE(slider->slider()->value(), 0.0);
        slider->setLimits(10, 30, 0.5, QString());
        QCOMPARE(slider->slider()->value(), 10.0);
        QCOMPARE(slider->slider()->minimum(), 10.0);
        QCOMPARE(slider->step(QString()), QVariant(0.5));
    }

    void valuesOutsideTheLimitsWiden()
    {
        SliderFixture f;
        f.slider.setRemoteValue(130, QVariant(), true);
        QCOMPARE(f.shown(), 130.0);
        QCOMPARE(f.slider.slider()->minimum(), 0.0);
        QCOMPARE(f.slider.slider()->maximum(), 130.0);
        QCOMPARE(f.slider.limitMaximum(QString()), QVariant(100.0));
        QVERIFY(f.script.calls.isEmpty());
        QVERIFY(!f.slider.slider()->readOnly());
    }

    void converterUnits()
    {
        SliderFixture f;
        f.slider.setPropertyUnitConverter(doubling);
        f.slider.setRemoteValue(10, QVariant(), true);
        QCOMPARE(f.shown(), 20.0);
        QCOMPARE(f.slider.slider()->maximum(), 200.0);
        f.slider.slider()->setValue(40.0);
        QCOMPARE(f.script.calls.size(), 1);
        QCOMPARE(f.script.calls[0].value, QVariant(20.0));
        QCOMPARE(f.script.calls[0].previousValue, QVariant(10));
        QCOMPARE(f.slider.value(), 20.0);
    }

    void answers()
    {
        SliderFixture f;
        f.slider.setRemoteValue(10, QVariant(), true);
        QSignalSpy actions(&f.slider, &CProxyWidgetData::action);
        f.script.result = 6;
        f.slider.slider()->setValue(40.0);
        QCOMPARE(f.shown(), 10.0);
        QCOMPARE(f.script.calls.size(), 1);
        QCOMPARE(actions.count(), 0);

        f.script.result = 3;
        f.script.replacement = 35.0;
        f.slider.slider()->setValue(40.0);
        QCOMPARE(f.script.calls.size(), 2);
        QCOMPARE(f.shown(), 35.0);
        QCOMPARE(actions.count(), 1);
        QCOMPARE(f.slider.storedRemoteValue(), QVariant(35.0));

        f.script.result = 0;
        f.script.replacement = QVariant();
        f.slider.slider()->setValue(20.0);
        QCOMPARE(f.slider.storedRemoteValue(), QVariant(20.0));
        QCOMPARE(actions.count(), 1);

        // Conflicted or without action type nothing is sent.
        f.slider.setItemConflicted(true);
        f.slider.slider()->setValue(25.0);
        f.slider.setItemConflicted(false);
        f.slider.setActionType(AT_None);
        f.slider.slider()->setValue(26.0);
        QCOMPARE(f.script.calls.size(), 3);
    }

    void relativeFlags_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::addColumn<bool>("control");
        QTest::addColumn<int>("flags");
        QTest::newRow("plain, control") << false << true << 0;
        QTest::newRow("relative") << true << false << 1;
        QTest::newRow("relative, control") << true << true << 3;
    }
    void relativeFlags()
    {
        QFETCH(bool, relative);
        QFETCH(bool, control);
        QFETCH(int, flags);
        SliderFixture f;
        if (relative)
            f.slider.setControlFlags(f.slider.controlFlags() | CF_Relative);
        if (control)
            KeyboardState::setModifierSource(controlHeld);
        f.slider.slider()->setValue(60.0);
        QCOMPARE(f.script.calls.size(), 1);
        QCOMPARE(f.script.calls[0].flags, flags);
    }

    void colour()
    {
        const auto *style = qobject_cast<const CQuorvelStyle *>(QApplication::style());
        QVERIFY(style);
        CGraphicsSlider slider(1);
        slider.setColorIndex(CControlData::CT_MainColor, 4);
        QCOMPARE(slider.slider()->color(), style->colorPalette()->colorPair(4).fillColor());
    }

    void sliderRecord()
    {
        CGraphicsSlider source(4);
        source.setLimits(-20, 20, 0.5, QString());
        source.slider()->setDigits(2);
        source.slider()->setShowScale(false);
        source.slider()->setColor(QColor(1, 2, 3));
        source.setLabel(QStringLiteral("Gain"), Qt::AlignTop);
        CGraphicsSlider back(5);
        QVERIFY(readItemBytes(back, itemBytes(source)));
        QCOMPARE(back.limitMinimum(QString()), QVariant(-20.0));
        QCOMPARE(back.limitMaximum(QString()), QVariant(20.0));
        QCOMPARE(back.slider()->minimum(), -20.0);
        QCOMPARE(back.slider()->maximum(), 20.0);
        QCOMPARE(back.slider()->value(), 0.0);
        QCOMPARE(back.step(QString()), QVariant(0.5));
        QCOMPARE(back.slider()->digits(), 2);
        QVERIFY(!back.slider()->showScale());
        QCOMPARE(back.slider()->color(), QColor(1, 2, 3));
        QCOMPARE(back.label(), QStringLiteral("Gain"));

        ControlDataFields item;
        item.type = RCT_Slider;
        Bytes old;
        old << item << QStringLiteral("CGraphicsSlider") << qint32(1) << -5.0 << 5.0 << 1.0 << 2.0
            << qint32(1) << true << QColor(Qt::red) << QStringLiteral("Old");
        CGraphicsSlider v1(6);
        v1.setLimitMaximum(70.0, QString());
        QVERIFY(readItemBytes(v1, old.bytes()));
        QCOMPARE(v1.limitMaximum(QString()), QVariant(70.0));
        QCOMPARE(v1.limitMinimum(QString()), QVariant(0.0));
        QCOMPARE(v1.label(), QStringLiteral("Old"));
    }

    void newFaderAndLayout()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Fader));
        auto *fader = dynamic_cast<CGraphicsFader *>(made.get());
        QVERIFY(fader);
        QCOMPARE(fader->type(), 65538);
        QCOMPARE(fader->size(), QSizeF(100, 300));
        const double h = fader->digitalItem()->effectiveSizeHint(Qt::PreferredSize,
                                                                 QSizeF(100, -1)).height();
        QCOMPARE(fader->digitalItem()->geometry(), QRectF(0, 300 - h, 100, h));
        const QRectF slider = fader->sliderItem()->geometry();
        QCOMPARE(slider.right(), 100.0);
        QCOMPARE(slider.bottom(), 300 - h - 10);
        QCOMPARE(fader->subItemRect(SUR_Slider), slider);
        QCOMPARE(fader->digitalItem()->actionType(), AT_Value);
        fader->setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
        QSignalSpy rects(fader, &CControlDataWidget::rectChanged);
        fader->setRect(QRectF(0, 0, 100, 300));
        QCOMPARE(rects.count(), 0);
        fader->setRect(QRectF(0, 0, 10, 10));
        QCOMPARE(fader->size(), QSizeF(80, 100));
        QCOMPARE(rects.count(), 1);
        MessageCapture capture;
        QCOMPARE(fader->subItemRect(SUR_ValueDisplay), fader->digitalItem()->geometry());
        QVERIFY(capture.texts().isEmpty());
        QCOMPARE(fader->subItemRect(SUR_Button), QRectF());
        QCOMPARE(capture.texts(),
                 QStringList(QStringLiteral("CGraphicsFader::subItemRect for SUR_Button not implemented!")));
    }

    // A fader being arranged (edit mode) shows the value it holds on its knob and in its
    // read-out alike, also after a round through operate mode; one that holds none shows the
    // same value on both (0, or the nearer limit).
    void faderArrangedShowsItsValue()
    {
        CGraphicsFader fader(5);
        QCOMPARE(fader.workMode(), WM_Edit);
        fader.setLimits(-60, 2, 0.5, QString());
        QCOMPARE(fader.sliderItem()->slider()->value(), 0.0);
        QCOMPARE(fader.digitalItem()->GetValue(), 0.0);
        fader.setLimits(-60, -6, 0.5, QString());
        QCOMPARE(fader.sliderItem()->slider()->value(), -6.0);
        QCOMPARE(fader.digitalItem()->GetValue(), -6.0);
        fader.setLimits(-60, 2, 0.5, QString());
        fader.setRemoteValue(-1.5, QVariant(), false);
        for (WorkMode mode : { WM_Edit, WM_Operate, WM_Edit }) {
            fader.setWorkMode(mode);
            QCOMPARE(fader.sliderItem()->slider()->value(), -1.5);
            QCOMPARE(fader.digitalItem()->GetValue(), -1.5);
            QCOMPARE(fader.value(), -1.5);
        }
        QVERIFY(fader.sliderItem()->slider()->readOnly());
    }

    void faderPassesSettingsOn()
    {
        CControlData::setCreateHandler(loggingKinds);
        CGraphicsFader fader(1);
        QVERIFY(dynamic_cast<LoggingSlider *>(fader.sliderItem()));
        callLog.clear();
        fader.setLimits(-10, 10, QVariant(), QStringLiteral("any"));
        QCOMPARE(callLog, QStringList({ "slider minimum", "display minimum", "slider maximum",
                                        "display maximum" }));
        QCOMPARE(fader.step(QString()), QVariant(1.0));
        QCOMPARE(fader.digitalItem()->step(QString()), QVariant(1.0));
        QCOMPARE(fader.limitMaximum(QStringLiteral("x")), QVariant(10.0));
        QCOMPARE(fader.digitalItem()->limitMinimum(QString()), QVariant(-10.0));
        fader.setDecimals(3);
        QCOMPARE(fader.sliderItem()->slider()->digits(), 3);
        QCOMPARE(fader.decimals(), 3);
        fader.setSuffix(QStringLiteral("dB"));
        QCOMPARE(fader.suffix(), QStringLiteral(" dB"));
        fader.setControlFlags(ControlFlags(int(0xFFFFFFFF)));
        QCOMPARE(quint32(fader.sliderItem()->controlFlags()), 0x5001803Eu);
        QCOMPARE(quint32(fader.digitalItem()->controlFlags()), 0x5001803Eu);
        QCOMPARE(quint32(fader.controlFlags()), 0xFFFFFFFFu);
        QSignalSpy keys(&fader, &CControlDataWidget::functionKeysChanged);
        fader.setFunctionKey(QStringLiteral("Gain"));
        QCOMPARE(keys.count(), 1);
        QCOMPARE(fader.sliderItem()->functionKey(), QStringLiteral("Gain"));
        QCOMPARE(fader.digitalItem()->functionKey(), QStringLiteral("Gain"));
    }

    void faderAnswers_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QVariant>("replacement");
        QTest::addColumn<double>("shown");
        QTest::newRow("refused") << 6 << QVariant() << 10.0;
        QTest::newRow("receiver's value") << 1 << QVariant(30.0) << 30.0;
        QTest::newRow("accepted") << 0 << QVariant() << 40.0;
    }
    void faderAnswers()
    {
        QFETCH(int, result);
        QFETCH(QVariant, replacement);
        QFETCH(double, shown);
        FaderFixture f;
        f.fader.setFunctionKey(QStringLiteral("Gain"));
        f.fader.setControlFlags(f.fader.controlFlags() | CF_Relative);
        f.script.result = result;
        f.script.replacement = replacement;
        f.fader.sliderItem()->slider()->setValue(40.0);
        QCOMPARE(f.script.calls.size(), 1);
        const CRemoteActionData &sent = f.script.calls[0];
        QCOMPARE(sent.senderId, QVariant(qulonglong(8)));
        QCOMPARE(sent.functionKey, QStringLiteral("Gain"));
        QCOMPARE(sent.flags & 1, 1);
        QCOMPARE(sent.value, QVariant(40.0));
        QCOMPARE(f.fader.sliderItem()->slider()->value(), shown);
        QCOMPARE(f.fader.digitalItem()->GetValue(), shown);
        QCOMPARE(f.fader.value(), shown);
    }

    void faderCopy()
    {
        CGraphicsFader source(2);
        source.setFunctionKey(QStringLiteral("Gain"));
        source.setActionType(AT_Value);
        source.setLimits(-30, 30, 2, QString());
        source.setPrefix(QStringLiteral("G"));
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Fader, &source));
        auto *copy = dynamic_cast<CGraphicsFader *>(made.get());
        QVERIFY(copy);
        QCOMPARE(copy->functionKey(), QStringLiteral("Gain"));
        QCOMPARE(copy->limitMinimum(QString()), QVariant(-30.0));
        QCOMPARE(copy->step(QString()), QVariant(2.0));
        QCOMPARE(copy->prefix(), QStringLiteral("G"));
        // The children wait for the fader's setters.
        QCOMPARE(copy->sliderItem()->functionKey(), QString());
        QCOMPARE(copy->digitalItem()->actionType(), AT_None);
    }

    void faderRecord()
    {
        CGraphicsFader source(2);
        source.setRect(QRectF(7, 8, 120, 320));
        source.setLimits(-30, 30, 2, QString());
        source.setDecimals(1);
        source.setPrefix(QStringLiteral("G"));
        source.setSuffix(QStringLiteral("dB"));
        source.setLabel(QStringLiteral("Main"), Qt::AlignTop);
        CGraphicsFader back(3);
        QVERIFY(readItemBytes(back, itemBytes(source)));
        QCOMPARE(back.uniqueId(), 2ull);
        QCOMPARE(back.geometry(), QRectF(7, 8, 120, 320));
        QCOMPARE(back.limitMinimum(QString()), QVariant(-30.0));
        QCOMPARE(back.limitMaximum(QString()), QVariant(30.0));
        QCOMPARE(back.step(QString()), QVariant(2.0));
        QCOMPARE(back.decimals(), 1);
        QCOMPARE(back.prefix(), QStringLiteral("G"));
        QCOMPARE(back.suffix(), QStringLiteral(" dB"));
        QCOMPARE(back.label(), QStringLiteral("Main"));

        // Version 2 carries the label in its own block.
        ControlDataFields item;
        item.type = RCT_Fader;
        Bytes old;
        old << item << QStringLiteral("CControlDataWidget") << qint32(1) << QString() << qint16(64)
            << QStringLiteral("CGraphicsFader") << qint32(2) << QPointF(1, 2)
            << QRectF(0, 0, 90, 200) << -6.0 << 6.0 << 1.0 << 3.0 << qint32(0)
            << QStringLiteral("ms") << QString() << QStringLiteral("Old") << qint16(Qt::AlignRight);
        CGraphicsFader v2(4);
        QVERIFY(readItemBytes(v2, old.bytes()));
        QCOMPARE(v2.label(), QStringLiteral("Old"));
        QCOMPARE(v2.labelAlignment(), Qt::AlignRight);
        QCOMPARE(v2.geometry(), QRectF(1, 2, 90, 200));
        QCOMPARE(v2.limitMaximum(QString()), QVariant(6.0));
        QCOMPARE(v2.storedRemoteValue(), QVariant(3.0));
    }
};

PENVIK_GUI_TEST_MAIN(TestItemSlider)
#include "tst_itemslider.moc"
