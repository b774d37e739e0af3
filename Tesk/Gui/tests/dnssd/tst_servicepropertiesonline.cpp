// The service view's property comparison of an amplifier found on the network: inside the
// private mDNS namespace of scripts/in-dnssd-ns.sh a simulated OCA Tovan is announced and found
// through the application's own remote library, and the comparison tab lists its properties
// under monitoring, each value cell with its live control. The mouse wheel over a control the
// user has not clicked into scrolls the list and writes nothing to the amplifier.
#include "BoundedWait.h"
#include "ControllerFixture.h"
#include "GuiTestSupport.h"
#include "OnlinePageSupport.h"
#include "SimProcess.h"
#include "TabTestSupport.h"
#include "TeskGuiTest.h"

#include "Controller/CDeviceManager.h"
#include "Controller/P7742Globals.h"
#include "Gui/CDelegateEditor.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierModel.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierTab.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierView.h"
#include "Gui/Views/propertyEditor/CDoubleSpinBox.h"
#include "dataTypes/CRemId.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QtTest>

using namespace P7742;
using P7742::GUI::Views::Tabs::PropertiesTab::CPropertiesAmplifierTab;
using quorvel::CoreLib::DataTypes::CRemId;

using namespace onlinePages;

class TestServicePropertiesOnline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void wheelScrollsTheListAndLeavesTheAmplifier();

private:
    QString m_skip;
    std::unique_ptr<SimProcess> m_amp;
    std::unique_ptr<ControllerFixture> m_fixture;
    quint16 m_tovan = 0;
};

void TestServicePropertiesOnline::initTestCase()
{
    m_skip = missingRig();
    if (!m_skip.isEmpty())
        return;
    m_amp = announcedTovan(QStringLiteral("1.06"), 6100000);
    QVERIFY2(m_amp->start(), qPrintable(m_amp->description()));

    m_fixture = onlineGuiFixture();
    Controller::AController *c = m_fixture->controller.get();
    const QString online = goOnline(c, false);
    QVERIFY2(online.isEmpty(), qPrintable(online));
    Controller::CDeviceManager *devices = c->deviceManager();
    QVERIFY2(waitUntil(
                 [&] {
                     m_tovan = devices->deviceId(CRemId(1, 6));
                     return channelCount(c, m_tovan) == 4;
                 },
                 kFoundMs),
             "the Tovan at 1.06 was not found with its four channels");
}

void TestServicePropertiesOnline::cleanupTestCase()
{
    if (m_fixture) {
        CApplication::instance()->installGuiInterface(nullptr);
        m_fixture->controller->onRequestAppOnlineModeChange(AOOM_Offline);
    }
    m_fixture.reset();
    if (m_amp)
        QVERIFY(m_amp->stop());
}

// Three notches over the unfocused gain field: the list scrolls, the field and the amplifier
// keep their value. Clicked into, the field takes the next notch as one step, which reaches
// the amplifier alone (the three before it never were written).
void TestServicePropertiesOnline::wheelScrollsTheListAndLeavesTheAmplifier()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QVERIFY(m_tovan != 0);
    Controller::AController *c = m_fixture->controller.get();
    const ApplicationOperationMode mode = appOpMode;
    appOpMode = AOM_Edit;
    auto modeBack = qScopeGuard([mode] { appOpMode = mode; });
    SimProcess &amp = *m_amp;
    QVERIFY(c->addAmpPropertyFilter(QStringLiteral("Wheel"),
                                    { "Input_Analog_Gain", "Config_Mute", "Config_PotiLevel", "Config_Delay",
                                      "Config_Polarity", "Settings_DeviceName" }));

    CPropertiesAmplifierTab tab;
    TabPump pump{ { &tab } };
    pump.follow(*m_fixture->facade);
    tab.setDevicePropertyFilter(QStringLiteral("Wheel"));
    tab.setAmplifiers({ QString::number(m_tovan) });
    pump.setInUse(true);
    tab.resize(700, 400);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));

    auto *model = tab.model();
    QTableView *view = tab.view();
    // The gain row (one for the property, on the record it shows).
    const auto gainRow = [model] {
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->uniqueId(r).startsWith(QLatin1String("0/Input_Analog_Gain/")))
                return r;
        }
        return -1;
    };
    GUI::CDoubleSpinBox *gain = nullptr;
    QVERIFY2(waitUntil(
                 [&] {
                     const int row = gainRow();
                     auto *editor = row < 0 ? nullptr
                                            : qobject_cast<GUI::CDelegateEditor *>(view->indexWidget(model->index(row, 3)));
                     gain = editor ? qobject_cast<GUI::CDoubleSpinBox *>(editor->control()) : nullptr;
                     return gain != nullptr && model->rowCount() >= 8;
                 },
                 kValueMs),
             qPrintable(QStringLiteral("%1 rows, no gain field: %2").arg(model->rowCount()).arg([&] {
                 QStringList rows;
                 for (int r = 0; r < model->rowCount(); ++r) {
                     auto *e = qobject_cast<GUI::CDelegateEditor *>(view->indexWidget(model->index(r, 3)));
                     rows << model->uniqueId(r) + QLatin1Char(' ') + model->index(r, 3).data().toString() + QLatin1Char(' ')
                                 + (e && e->control() ? QString::fromLatin1(e->control()->metaObject()->className()) : QStringLiteral("-"));
                 }
                 return rows.join(QStringLiteral("; "));
             }())));
    const int row = gainRow();
    const int record = model->uniqueId(row).section(QLatin1Char('/'), 2).toInt();
    const QString before = amp.get(1, QStringLiteral("Input_Analog_Gain"), 0, record);
    QVERIFY(waitUntil([&] { return qFuzzyCompare(gain->value() + 1000, before.toDouble() + 1000); }, kValueMs));
    const double shown = gain->value();
    const double step = gain->singleStep();
    QVERIFY(step > 0);

    // A list a few rows high, the gain row at its top, more rows below it.
    tab.resize(700, view->verticalHeader()->defaultSectionSize() * 3 + (tab.height() - view->viewport()->height()));
    view->scrollTo(model->index(row, 3), QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    QScrollBar *scroll = view->verticalScrollBar();
    QVERIFY2(scroll->value() < scroll->maximum(), "nothing to scroll to below the gain row");
    view->setFocus();
    QVERIFY(!gain->hasFocus());

    const int scrolledFrom = scroll->value();
    QVERIFY(gain->isVisible());
    const QPoint centre = gain->rect().center();
    for (int notch = 0; notch < 3; ++notch)
        quorvel::Gui::Test::userWheel(gain, centre, -120);
    QVERIFY2(scroll->value() > scrolledFrom, qPrintable(QString::number(scroll->value())));
    QCOMPARE(gain->value(), shown);
    QVERIFY(!gain->hasFocus());

    // Clicked into (back in view), the field takes the wheel: one notch up, one step.
    view->scrollTo(model->index(row, 3), QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    QTest::mouseClick(gain->findChild<QLineEdit *>(), Qt::LeftButton);
    QVERIFY(gain->hasFocus());
    quorvel::Gui::Test::userWheel(gain, gain->rect().center(), 120);
    const double wanted = shown + step;
    QCOMPARE(gain->value(), wanted);
    QString atAmp;
    QVERIFY2(waitUntil(
                 [&] {
                     atAmp = amp.get(1, QStringLiteral("Input_Analog_Gain"), 0, record);
                     return qAbs(atAmp.toDouble() - before.toDouble()) > step / 2;
                 },
                 kValueMs),
             qPrintable(QStringLiteral("the amplifier holds %1").arg(atAmp)));
    // One step, not four (the amplifier keeps its own rounding).
    QVERIFY2(qAbs(atAmp.toDouble() - wanted) < step / 10,
             qPrintable(QStringLiteral("the amplifier holds %1, one step is %2").arg(atAmp).arg(wanted)));

    // Back as it was.
    QVERIFY(amp.set(1, QStringLiteral("Input_Analog_Gain 0 %1 %2").arg(record).arg(before)));
    pump.setInUse(false);
}

TESK_GUI_TEST_MAIN(TestServicePropertiesOnline)

#include "tst_servicepropertiesonline.moc"
