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

#include "Controller/P7742Globals.h"
#include "Gui/CDelegateEditor.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierModel.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierTab.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierView.h"
#include "Gui/Views/propertyEditor/CDoubleSpinBox.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QtTest>

using namespace P7742;
using P7742::GUI::Views::Tabs::PropertiesTab::CPropertiesAmplifierTab;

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
    OnlineTovan m_rig;
};

void TestServicePropertiesOnline::initTestCase()
{
    m_skip = missingRig();
    if (m_skip.isEmpty()) {
        const QString failed = m_rig.start(6, 6100000);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
}

void TestServicePropertiesOnline::cleanupTestCase()
{
    QVERIFY(m_rig.stop());
}

// Three notches over the unfocused gain field: the list scrolls, the field and the amplifier
// keep their value. Clicked into, the field takes the next notch as one step, which reaches
// the amplifier alone (the three before it never were written).
void TestServicePropertiesOnline::wheelScrollsTheListAndLeavesTheAmplifier()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QVERIFY(m_rig.device != 0);
    Controller::AController *c = m_rig.fixture->controller.get();
    const ApplicationOperationMode mode = appOpMode;
    appOpMode = AOM_Edit;
    auto modeBack = qScopeGuard([mode] { appOpMode = mode; });
    SimProcess &amp = *m_rig.amp;
    QVERIFY(c->addAmpPropertyFilter(QStringLiteral("Wheel"),
                                    { "Input_Analog_Gain", "Config_Mute", "Config_PotiLevel", "Config_Delay",
                                      "Config_Polarity", "Settings_DeviceName" }));

    CPropertiesAmplifierTab tab;
    TabPump pump{ { &tab } };
    pump.follow(*m_rig.fixture->facade);
    tab.setDevicePropertyFilter(QStringLiteral("Wheel"));
    tab.setAmplifiers({ QString::number(m_rig.device) });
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
