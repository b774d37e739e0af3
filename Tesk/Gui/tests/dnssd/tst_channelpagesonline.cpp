// The channel pages against simulated amplifiers, one of each network: inside the private
// mDNS namespace of scripts/in-dnssd-ns.sh a Tovan (OCA, found by DNS-SD) and a Mirra (CAN,
// behind a simulated Ethernet box) are online through the application's own remote library;
// in Tuning mode the frequency generator's, Stavik's and Diagnostics' controls, the large EQ
// opened from the EQ page with its band handle dragged, and a channel strip's level are
// operated with the mouse and the keyboard, and every value is read back at the amplifier.
#include "ChoiceControls.h"
#include "ControllerFixture.h"
#include "OnlinePageSupport.h"
#include "SimProcess.h"
#include "TeskGuiTest.h"

#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemoteManager.h"
#include "DataModel/userPreferences.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "Graphics/CGraphicsEqGraphEditor.h"
#include "Graphics/CFrequencyGrabberItem.h"
#include "Graphics/CPeqGrabberItem.h"
#include "Graphics/CQualityWidget.h"
#include "Graphics/Items/graphicsChannel.h"
#include "dataTypes/CEqFilter.h"
#include "Graphics/Items/graphicsComboBox.h"
#include "Graphics/Items/graphicsDigital.h"
#include "Graphics/Items/graphicsEq64BandOverview.h"
#include "Graphics/Items/graphicsEqControl.h"
#include "Graphics/Items/graphicsEq_.h"
#include "Graphics/Items/graphicsFader.h"
#include "Graphics/Items/graphicsProxyDigital.h"
#include "Gui/CCentralWidget.h"
#include "Gui/CGuiInterface.h"
#include "Gui/DetailsViews/CChannelDetailsPageDiagnostics.h"
#include "Gui/DetailsViews/CChannelDetailsPageEq.h"
#include "Gui/DetailsViews/CDetailsInfoBar.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/Views/RemoteView/CLargeEqView.h"
#include "Gui/Views/deviceTable/CDevicesTablePlainTextModel.h"
#include "Controller/CProjectManager.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "Graphics/Items/graphicsRadioButton.h"
#include "Graphics/Items/graphicsSwitch.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CRemId.h"
#include "remoteControl/ARemoteControl.h"

#include <QElapsedTimer>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsView>
#include <QMainWindow>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace P7742;
using namespace onlinePages;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::Gui::Graphics::Items::CGraphicsDigital;

Q_DECLARE_METATYPE(quint16 *)

namespace {

// The amplifier's value, as the simulator gives it.
struct AtAmp
{
    SimProcess *sim;
    int amp;
    QString get(const QString &name, int channel, int record = 0) const { return sim->get(amp, name, channel, record); }
    // Until the amplifier holds value (within 1e-6); false when it does not within the bound.
    bool reaches(const QString &name, int channel, int record, double value, QString *held) const
    {
        return waitUntil(
            [&] {
                *held = get(name, channel, record);
                bool ok = false;
                return qAbs(held->toDouble(&ok) - value) < 1e-6 && ok;
            },
            kValueMs);
    }
};

// Amplifier 1 of the simulator refuses every write (and read) of the object on the channel, in
// each simulator's own words, until the guard goes.
struct RefusingFault
{
    RefusingFault(SimProcess *simulator, bool oca, const QString &name, int channel)
        : sim(simulator)
        , set(sim->commandOk(oca ? QStringLiteral("fault 1 status %1 %2 5").arg(name).arg(channel)
                                 : QStringLiteral("fault 1 status %1 0x0005").arg(name)))
    {
    }
    ~RefusingFault() { sim->commandOk(QStringLiteral("clear 1")); }
    RefusingFault(const RefusingFault &) = delete;
    RefusingFault &operator=(const RefusingFault &) = delete;
    SimProcess *sim;
    bool set;
};

// The item read from the amplifier, then the user's Up (or Down) key in its entry field,
// opened by the pointer over it; the value it then shows.
double stepWithKey(QGraphicsView *view, CGraphicsDigital *digital, Qt::Key key, bool sceneHover = false)
{
    if (sceneHover) {
        // A plain view's scene does not pass the pointer on as hovering: the event it would give.
        QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
        enter.setScenePos(static_cast<Item *>(digital)->graphicsItem()->sceneBoundingRect().center());
        view->scene()->sendEvent(static_cast<Item *>(digital)->graphicsItem(), &enter);
    } else {
        hover(view, viewPoint(view, digital));
    }
    if (!waitUntil([&] { return digital->entryField() != nullptr; }, kValueMs)) {
        QGraphicsItem *g = static_cast<Item *>(digital)->graphicsItem();
        qWarning() << "no entry field at" << viewPoint(view, digital) << g->sceneBoundingRect() << g->isEnabled()
                   << g->acceptHoverEvents() << view->itemAt(viewPoint(view, digital)) << g << int(digital->workMode());
        return qQNaN();
    }
    QTest::keyClick(digital->entryField()->spinBox(), key);
    return digital->entryField()->spinBox()->value();
}

// With TESK_SHOTS set, the widget kept as <TESK_SHOTS>/<name>.png, to look at.
void keepShot(QWidget *widget, const QString &name)
{
    if (qEnvironmentVariableIsSet("TESK_SHOTS"))
        widget->grab().save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("TESK_SHOTS"), name));
}

} // namespace

class TestChannelPagesOnline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void writeAsSoonAsFound_data();
    void writeAsSoonAsFound();
    void generatorWrite_data();
    void generatorWrite();
    void diagnosticsErrors_data();
    void diagnosticsErrors();
    void refusedWrite_data();
    void refusedWrite();
    // Both amplifiers taken into the project, as an engineer's rig is: the cases below need it
    // (Stavik and the large EQ are offered to the project's channels only).
    void intoTheProject();
    void stavikWrite_data();
    void stavikWrite();
    void largeEqFromTheEqPage_data();
    void largeEqFromTheEqPage();
    void channelStripLevel_data();
    void channelStripLevel();
    void inputModeOneValue_data();
    void inputModeOneValue();
    void refusedProjectSetting_data();
    void refusedProjectSetting();
    // Last: the project saved and opened again gives both amplifiers new ids.
    void inputModeAfterReopen();

private:
    void addAmplifierRows();
    // The channel window of channel 1 of the row's amplifier, opened by the manager.
    P7742::GUI::DetailsViews::ADetailsWidget *openChannel(quint16 device);
    // The device window of the amplifier, opened by the manager.
    P7742::GUI::DetailsViews::ADetailsWidget *openDevice(quint16 device);
    // The input mode's item on the amplifier's General page, its value read; null when not.
    Item *inputModeOnPage(quint16 device, const QString &property);
    AtAmp atAmp(quint16 device) const;
    // The loudspeaker set at the amplifier's channel 1 until the project takes it.
    bool useSpeaker(quint16 device, quint16 speaker);

    QString m_skip;
    std::unique_ptr<SimProcess> m_oca;
    std::unique_ptr<SimProcess> m_can;
    std::unique_ptr<ControllerFixture> m_fixture;
    std::unique_ptr<P7742::GUI::DetailsViews::CDetailsWidgetManager> m_manager;
    quint16 m_tovan = 0;
    quint16 m_mirra = 0;
    ApplicationOperationMode m_mode = AOM_Edit;
    QStringList m_tried;
};

void TestChannelPagesOnline::initTestCase()
{
    m_skip = missingRig();
    if (!m_skip.isEmpty())
        return;
    m_oca = announcedTovan(QStringLiteral("1.05"), 7000000);
    QVERIFY2(m_oca->start(), qPrintable(m_oca->description()));
    m_can = std::make_unique<SimProcess>(QStringLiteral(AMPSIM_PROGRAM),
                                         QStringList({ QStringLiteral("--rig"), QStringLiteral("Mirra:2.01:1"),
                                                       QStringLiteral("--bind"), kBoxAddress,
                                                       QStringLiteral("--ident"), kBoxAddress }));
    QVERIFY2(m_can->start(), qPrintable(m_can->description()));

    m_fixture = onlineGuiFixture();
    Controller::AController *c = m_fixture->controller.get();
    DataModel::CUserPreferences wanted(*c->userPreferences());
    wanted.setDedicatedOstraAddrList({ DataModel::CDedicatedOstraAddress(kBoxAddress, QString()) });
    c->updateUserPreferences(&wanted);
    const QString online = goOnline(c, true);
    QVERIFY2(online.isEmpty(), qPrintable(online));
    Controller::CDeviceManager *devices = c->deviceManager();
    QVERIFY2(waitUntil(
                 [&] {
                     m_tovan = devices->deviceId(CRemId(1, 5));
                     m_mirra = devices->deviceId(CRemId(2, 1));
                     return channelCount(c, m_tovan) == 4 && channelCount(c, m_mirra) > 0;
                 },
                 kFoundMs),
             "the Tovan at 1.05 and the Mirra at 2.01 were not both found with their channels");
}

void TestChannelPagesOnline::cleanupTestCase()
{
    QVERIFY(endOnline(m_fixture, { m_oca.get(), m_can.get() }));
}

// Each case in Tuning, with a details-window manager wired to the remote manager as the main
// window wires it.
void TestChannelPagesOnline::init()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QVERIFY(m_tovan != 0 && m_mirra != 0);
    m_mode = appOpMode;
    appOpMode = AOM_Rehearse;
    m_manager = std::make_unique<GUI::DetailsViews::CDetailsWidgetManager>();
    Controller::CRemoteManager *remote = m_fixture->controller->remoteManager();
    using Manager = GUI::DetailsViews::CDetailsWidgetManager;
    QObject::connect(m_manager.get(), &Manager::tryAction, remote, &Controller::CRemoteManager::remoteTryAction,
                     Qt::DirectConnection);
    QObject::connect(m_manager.get(), &Manager::action, remote, &Controller::CRemoteManager::remoteAction,
                     Qt::DirectConnection);
    QObject::connect(m_fixture->facade.get(), &Controller::AGuiInterface::dataChanged, m_manager.get(),
                     &Manager::onDataChanged);
    QObject::connect(m_fixture->facade.get(), &Controller::AGuiInterface::propertyWriteRefused, m_manager.get(),
                     &Manager::onPropertyWriteRefused);
    m_tried.clear();
    QObject::connect(m_manager.get(), &Manager::tryAction, m_manager.get(), [this](quorvel::Gui::CRemoteActionData &data) {
        m_tried << QStringLiteral("%1=%2->%3/%4").arg(data.functionKey, data.value.toString()).arg(data.result).arg(data.value.toString());
    }, Qt::DirectConnection);
}

void TestChannelPagesOnline::cleanup()
{
    if (m_manager) {
        m_manager->saveAndCloseAll();
        m_manager.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    appOpMode = m_mode;
}

void TestChannelPagesOnline::addAmplifierRows()
{
    QTest::addColumn<quint16 *>("device");
    QTest::newRow("Tovan (OCA)") << &m_tovan;
    QTest::newRow("Mirra (CAN)") << &m_mirra;
}

GUI::DetailsViews::ADetailsWidget *TestChannelPagesOnline::openChannel(quint16 device)
{
    GUI::CChannelDetailsViewDefinition definition;
    if (!m_fixture->controller->deviceManager()->channelDetailsViewDefinition(CDeviceChannelKey(device, 1), definition))
        return nullptr;
    m_manager->append(&definition, 0, nullptr);
    m_manager->show(quorvel::CoreLib::DataTypes::CKey());
    return m_manager->find(CDeviceChannelKey(device, 1));
}

bool TestChannelPagesOnline::useSpeaker(quint16 device, quint16 speaker)
{
    Controller::AController *c = m_fixture->controller.get();
    const AtAmp amp = atAmp(device);
    const auto taken = [&] {
        DataModel::CDeviceChannelRecord channel(DataModel::CDeviceChannelRecord::M_SpeakerSetup);
        channel.setDeviceChannelId(CDeviceChannelKey(device, 1));
        return c->getRecord(&channel) && channel.speakerSetupId() == speaker;
    };
    QElapsedTimer resend;
    return waitUntil(
        [&] {
            if (!resend.isValid() || resend.elapsed() > 1000) {
                amp.sim->set(amp.amp, QStringLiteral("Config_SpeakerId 1 0 %1").arg(speaker == 71 ? 68 : 25));
                amp.sim->set(amp.amp, QStringLiteral("Config_SpeakerId 1 0 %1").arg(speaker));
                resend.start();
            }
            return taken();
        },
        kFoundMs);
}

GUI::DetailsViews::ADetailsWidget *TestChannelPagesOnline::openDevice(quint16 device)
{
    GUI::CDeviceDetailsViewDefinition definition;
    const quorvel::CoreLib::DataTypes::CDeviceKey key(device);
    if (!m_fixture->controller->deviceManager()->deviceDetailsViewDefinition(key, definition))
        return nullptr;
    m_manager->append(&definition, 0, nullptr);
    m_manager->show(quorvel::CoreLib::DataTypes::CKey());
    return m_manager->find(key);
}

Item *TestChannelPagesOnline::inputModeOnPage(quint16 device, const QString &property)
{
    Page *general = currentPage(openDevice(device), GUI::DDVP_General);
    Item *item = general ? itemOf(general, CDevicePropertyKey(device, 0, property)) : nullptr;
    return item && waitUntil([item] { return valueRead(item); }, kValueMs) ? item : nullptr;
}

AtAmp TestChannelPagesOnline::atAmp(quint16 device) const
{
    return AtAmp { device == m_tovan ? m_oca.get() : m_can.get(), 1 };
}

void TestChannelPagesOnline::writeAsSoonAsFound_data()
{
    QTest::addColumn<quint16 *>("device");
    QTest::newRow("Mirra (CAN)") << &m_mirra;
}

// A value written to a CAN amplifier as soon as it is found, before its channel's loudspeaker
// is known, lands all the same.
void TestChannelPagesOnline::writeAsSoonAsFound()
{
    QFETCH(quint16 *, device);
    const quint16 id = *device;
    const AtAmp amp = atAmp(id);
    m_fixture->controller->setProperty(CDevicePropertyKey(id, 1, QStringLiteral("Config_PotiLevel")), -2.5);
    QString held;
    QVERIFY2(amp.reaches(QStringLiteral("Config_PotiLevel"), 1, 0, -2.5, &held),
             qPrintable(QStringLiteral("the amplifier holds %1").arg(held)));
}

void TestChannelPagesOnline::generatorWrite_data()
{
    addAmplifierRows();
}

// The generator's mode chosen with the keyboard in its list, its frequency and level stepped
// with the Up key, its mute clicked: each lands at the amplifier as the page shows it.
void TestChannelPagesOnline::generatorWrite()
{
    QFETCH(quint16 *, device);
    using quorvel::Gui::Graphics::Items::CGraphicsComboBox;
    using quorvel::Gui::Graphics::Items::CGraphicsFader;
    const quint16 id = *device;
    const AtAmp amp = atAmp(id);
    GUI::DetailsViews::ADetailsWidget *window = openChannel(id);
    QVERIFY(window);
    const auto key = [id](const char *name) { return CDevicePropertyKey(id, 1, QString::fromLatin1(name)); };
    QString held;

    Page *generator = currentPage(window, GUI::CDVP_FrequencyGenerator);
    QVERIFY(generator);
    auto *mode = dynamic_cast<CGraphicsComboBox *>(itemOf(generator, key("Config_FreqGenMode")));
    auto *frequency = dynamic_cast<CGraphicsDigital *>(itemOf(generator, key("Config_FreqGenFreq")));
    auto *level = dynamic_cast<CGraphicsFader *>(itemOf(generator, key("Config_FreqGenLevel")));
    Item *mute = itemOf(generator, key("Config_Mute"));
    QVERIFY(mode && frequency && level && mute);
    QVERIFY(waitUntil([&] { return valueRead(mode) && valueRead(frequency) && valueRead(level) && valueRead(mute); },
                      kValueMs));

    // Mode: the list's entries walked with the Down key to "Sine".
    const int sine = mode->comboBox()->findText(QStringLiteral("Sine"));
    QVERIFY2(sine >= 0, qPrintable(QStringLiteral("%1 entries").arg(mode->count())));
    mode->comboBox()->setFocus();
    for (int guard = 0; mode->comboBox()->currentIndex() != sine && guard < mode->count(); ++guard)
        QTest::keyClick(mode->comboBox(), mode->comboBox()->currentIndex() < sine ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(mode->comboBox()->currentIndex(), sine);
    QString text;
    QVariant sineValue;
    QVERIFY(mode->valueAt(sine, text, sineValue, QString()));
    QVERIFY2(amp.reaches(QStringLiteral("Config_FreqGenMode"), 1, 0, sineValue.toDouble(), &held),
             qPrintable(QStringLiteral("mode %1 at the amplifier, the page chose %2; %3").arg(held, sineValue.toString(), m_tried.join(' '))));

    const double frequencyShown = stepWithKey(generator, frequency, Qt::Key_Up);
    QVERIFY2(amp.reaches(QStringLiteral("Config_FreqGenFreq"), 1, 0, frequencyShown, &held),
             qPrintable(QStringLiteral("frequency %1 at the amplifier, the page shows %2").arg(held).arg(frequencyShown)));
    const double levelShown = stepWithKey(generator, level->digitalItem(), Qt::Key_Down);
    QVERIFY2(amp.reaches(QStringLiteral("Config_FreqGenLevel"), 1, 0, levelShown, &held),
             qPrintable(QStringLiteral("level %1 at the amplifier, the page shows %2").arg(held).arg(levelShown)));
    const int muteBefore = amp.get(QStringLiteral("Config_Mute"), 1).toInt();
    QTest::mouseClick(generator->viewport(), Qt::LeftButton, {}, viewPoint(generator, mute));
    QVERIFY2(amp.reaches(QStringLiteral("Config_Mute"), 1, 0, 1 - muteBefore, &held), qPrintable(held));
    QTest::mouseClick(generator->viewport(), Qt::LeftButton, {}, viewPoint(generator, mute));
    QVERIFY2(amp.reaches(QStringLiteral("Config_Mute"), 1, 0, muteBefore, &held), qPrintable(held));

}

void TestChannelPagesOnline::diagnosticsErrors_data()
{
    addAmplifierRows();
}

// "Clear error" clicked sends the acknowledgement; the amplifier's general error lights the
// "General error" LED and goes out with it.
void TestChannelPagesOnline::diagnosticsErrors()
{
    QFETCH(quint16 *, device);
    const quint16 id = *device;
    const AtAmp amp = atAmp(id);
    Page *diagnostics = currentPage(openChannel(id), GUI::CDVP_Diagnostics);
    QVERIFY(diagnostics);
    Item *clear = itemOf(diagnostics, CDevicePropertyKey(id, 1, QStringLiteral("ChErr_Acknowledge")));
    // The main bar's LED (the device bar below shows the same error).
    Item *general = nullptr;
    for (Item *led : diagnostics->remoteScene()->itemList().itemsByKey(
             CDevicePropertyKey(id, 0, QStringLiteral("Error_GnrlErr")).toString())) {
        if (led->uniqueId() == diagnostics->uniqueId(GUI::DetailsViews::CChannelDetailsPageDiagnostics::kGeneralErrorFunction))
            general = led;
    }
    QVERIFY(clear && general);
    QCOMPARE(general->label(), QStringLiteral("General error"));
    QVERIFY(waitUntil([&] { return valueRead(clear) && valueRead(general); }, kValueMs));
    QVERIFY(amp.sim->set(1, QStringLiteral("ChErr_Acknowledge 1 0 0")));
    QTest::mouseClick(diagnostics->viewport(), Qt::LeftButton, {}, viewPoint(diagnostics, clear));
    QString held;
    QVERIFY2(amp.reaches(QStringLiteral("ChErr_Acknowledge"), 1, 0, 1, &held),
             qPrintable(QStringLiteral("ChErr_Acknowledge %1 at the amplifier").arg(held)));

    // The amplifier's general error on and off: the LED follows (an unchanged value is not
    // reported again, so each try sets the other value first).
    for (int value : { 1, 0 }) {
        QElapsedTimer resend;
        const bool shown = waitUntil(
            [&] {
                if (!resend.isValid() || resend.elapsed() > 1000) {
                    amp.sim->set(1, QStringLiteral("Error_GnrlErr 0 0 %1").arg(1 - value));
                    amp.sim->set(1, QStringLiteral("Error_GnrlErr 0 0 %1").arg(value));
                    resend.start();
                }
                const QVariant lit = general->remoteValue(QVariant());
                return lit.isValid() && lit.toInt() == value;
            },
            kValueMs);
        QVERIFY2(shown, qPrintable(QStringLiteral("general error %1: the LED shows %2")
                                       .arg(value)
                                       .arg(general->remoteValue(QVariant()).toString())));
    }
}

void TestChannelPagesOnline::refusedWrite_data()
{
    addAmplifierRows();
}

// The General page's delay stepped up with the Up key while the amplifier refuses every write
// of it: the page goes back to what the amplifier holds, and its window's info bar says so,
// as the log does.
void TestChannelPagesOnline::refusedWrite()
{
    QFETCH(quint16 *, device);
    const quint16 id = *device;
    const AtAmp amp = atAmp(id);
    const QString name = QStringLiteral("ChStatus_MsDelay");
    GUI::DetailsViews::ADetailsWidget *window = openChannel(id);
    QVERIFY(window);
    Page *general = currentPage(window, GUI::CDVP_General);
    QVERIFY(general);
    auto *delay = dynamic_cast<CGraphicsDigital *>(itemOf(general, CDevicePropertyKey(id, 1, name)));
    QVERIFY(delay);
    const auto shows = [delay](double value) {
        const QVariant shown = delay->remoteValue(QVariant());
        return shown.isValid() && qAbs(shown.toDouble() - value) < 1e-6;
    };
    // A value of the amplifier's own, read by the page (an unchanged value is not reported
    // again, so each try sets another value first).
    const double held = 2.7;
    QElapsedTimer resend;
    QVERIFY2(waitUntil(
                 [&] {
                     if (!resend.isValid() || resend.elapsed() > 1000) {
                         amp.sim->set(1, QStringLiteral("%1 1 0 1.5").arg(name));
                         amp.sim->set(1, QStringLiteral("%1 1 0 %2").arg(name).arg(held));
                         resend.start();
                     }
                     return shows(held);
                 },
                 kValueMs),
             qPrintable(QStringLiteral("the page shows %1, the amplifier holds %2")
                            .arg(delay->remoteValue(QVariant()).toString())
                            .arg(held)));

    const RefusingFault fault(amp.sim, id == m_tovan, name, 1);
    QVERIFY(fault.set);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused the change of .* on channel A")));
    const double stepped = stepWithKey(general, delay, Qt::Key_Up);
    QVERIFY2(stepped > held, qPrintable(QString::number(stepped)));
    QVERIFY2(waitUntil([&] { return !window->infoBar()->notice().isEmpty() && shows(held); }, kValueMs),
             qPrintable(QStringLiteral("the page shows %1 (entry field %2), the amplifier holds %3; notice \"%4\"")
                            .arg(delay->remoteValue(QVariant()).toString())
                            .arg(delay->entryField() ? delay->entryField()->spinBox()->value() : qQNaN())
                            .arg(amp.get(name, 1), window->infoBar()->notice())));
    QCOMPARE(amp.get(name, 1).toDouble(), held);
    if (delay->entryField())
        QCOMPARE(delay->entryField()->spinBox()->value(), held);
    QVERIFY2(window->infoBar()->notice().contains(QStringLiteral("refused")), qPrintable(window->infoBar()->notice()));
    keepShot(window, QStringLiteral("refused-%1").arg(id));
}

void TestChannelPagesOnline::intoTheProject()
{
    Controller::AController *c = m_fixture->controller.get();
    for (quint16 id : { m_tovan, m_mirra })
        c->deviceManager()->setDeviceInProject(id, Controller::IPA_Add);
    QVERIFY(waitUntil(
        [&] {
            for (quint16 id : { m_tovan, m_mirra }) {
                DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Status | DataModel::CDeviceRecord::M_Flags);
                device.setUniqueId(id);
                DataModel::CDeviceChannelRecord channel(DataModel::CDeviceChannelRecord::M_Flags);
                channel.setDeviceChannelId(CDeviceChannelKey(id, 1));
                if (!c->getRecord(&device) || !device.isInitialized() || !c->getRecord(&channel) || !channel.isInProject())
                    return false;
            }
            return true;
        },
        kValueMs));
}

void TestChannelPagesOnline::stavikWrite_data()
{
    addAmplifierRows();
}

// Stavik's switch clicked, its speaker count and cable length stepped with the keyboard: each
// lands at the amplifier as the page shows it.
void TestChannelPagesOnline::stavikWrite()
{
    QFETCH(quint16 *, device);
    const quint16 id = *device;
    const AtAmp amp = atAmp(id);
    const auto key = [id](const char *name) { return CDevicePropertyKey(id, 1, QString::fromLatin1(name)); };
    QString held;
    // Stavik needs a loudspeaker that has it: one set at the amplifier and taken, then the
    // window opened on it.
    const quint16 speaker = id == m_tovan ? 71 : 7;
    QVERIFY2(useSpeaker(id, speaker), qPrintable(QStringLiteral("speaker %1 not taken").arg(speaker)));
    GUI::DetailsViews::ADetailsWidget *window = openChannel(id);
    QVERIFY(window);
    Page *stavik = currentPage(window, GUI::CDVP_Stavik);
    QVERIFY(stavik);
    Item *enable = itemOf(stavik, key("Config_StavikEnable"));
    QStringList keys;
    for (Item *item : stavik->remoteScene()->itemList().items())
        keys << item->functionKey();
    QVERIFY2(enable, qPrintable(keys.join(' ')));
    QVERIFY(waitUntil([&] { return valueRead(enable); }, kValueMs));
    const int enabled = amp.get(QStringLiteral("Config_StavikEnable"), 1).toInt();
    QTest::mouseClick(stavik->viewport(), Qt::LeftButton, {}, viewPoint(stavik, enable));
    QVERIFY2(amp.reaches(QStringLiteral("Config_StavikEnable"), 1, 0, 1 - enabled, &held), qPrintable(held));
    QCoreApplication::sendPostedEvents(stavik, QEvent::Polish);
    for (const char *name : { "Config_StavikSpeakerCount", "Config_StavikCableLength" }) {
        auto *digital = dynamic_cast<CGraphicsDigital *>(itemOf(stavik, key(name)));
        QVERIFY2(digital, name);
        QVERIFY2(waitUntil([&] { return valueRead(digital); }, kValueMs), name);
        const double before = amp.get(QString::fromLatin1(name), 1).toDouble();
        const double shown = stepWithKey(stavik, digital, before < digital->limitMaximum(QString()).toDouble()
                                                               ? Qt::Key_Up : Qt::Key_Down);
        QVERIFY2(shown != before, name);
        QVERIFY2(amp.reaches(QString::fromLatin1(name), 1, 0, shown, &held),
                 qPrintable(QStringLiteral("%1 %2 at the amplifier, the page shows %3").arg(name, held).arg(shown)));
    }
    keepShot(window, QStringLiteral("stavik-%1").arg(id));
}

void TestChannelPagesOnline::largeEqFromTheEqPage_data()
{
    addAmplifierRows();
}

// The EQ page's large-EQ button, clicked, shows the large EQ in the main window on the page's
// channel and EQ; its band handle dragged up and to the right raises the band's gain and
// frequency at the amplifier, as the large EQ's fields show them; the Q strip's handle
// dragged changes the band's Q there. The Tovan's page opens on its overview of both EQs,
// which has no large-EQ button of its own: its EQ 1 "Edit" shows EQ 1, which has.
void TestChannelPagesOnline::largeEqFromTheEqPage()
{
    QFETCH(quint16 *, device);
    using quorvel::Gui::Graphics::Items::AGraphicsEq;
    using quorvel::Gui::Graphics::CGraphicsEqGraphEditor;
    const quint16 id = *device;
    const AtAmp amp = atAmp(id);
    const bool tovan = id == m_tovan;
    Controller::CRemoteManager *remote = m_fixture->controller->remoteManager();

    // A main window whose central widget follows the facade, as the application's does.
    QMainWindow window;
    auto *gui = qobject_cast<GUI::CGuiInterface *>(m_fixture->facade.get());
    QVERIFY(gui);
    auto *central = new GUI::CCentralWidget(gui, &window);
    window.setCentralWidget(central);
    window.resize(1280, 800);
    CApplication::instance()->setMainWindow(&window);
    using A = Controller::AGuiInterface;
    QObject::connect(gui, &A::dataAdded, central, &GUI::CCentralWidget::onDataAdded);
    QObject::connect(gui, &A::dataAboutToBeRemoved, central, &GUI::CCentralWidget::onDataAboutToBeRemoved);
    QObject::connect(gui, &A::dataRemoved, central, &GUI::CCentralWidget::onDataRemoved);
    QObject::connect(gui, &A::dataChanged, central, &GUI::CCentralWidget::onDataChanged);
    // Remote items reach the views as the main window passes them on.
    QObject::connect(gui, &A::dataAdded, central, [central](DataType type, QVariant id, QVariant v) {
        if (type == DT_RemoteItem)
            central->onRemoteItemAdded(id.toULongLong(), v);
    });
    QObject::connect(gui, &A::dataAboutToBeRemoved, central, [central](DataType type, QVariant id, QVariant v) {
        if (type == DT_RemoteItem)
            central->onRemoteItemAboutToBeRemoved(id.toULongLong(), v);
    });
    QObject::connect(central, &GUI::CCentralWidget::tryAction, remote, &Controller::CRemoteManager::remoteTryAction,
                     Qt::DirectConnection);
    QObject::connect(central, &GUI::CCentralWidget::action, remote, &Controller::CRemoteManager::remoteAction,
                     Qt::DirectConnection);
    window.show();
    struct MainWindowGone
    {
        GUI::CCentralWidget *central;
        ~MainWindowGone()
        {
            central->clearLargeEqViews();
            CApplication::instance()->setMainWindow(nullptr);
        }
    } gone { central };

    // The EQ page, on EQ 1 through the Tovan's overview; its large-EQ button clicked.
    auto *page = qobject_cast<GUI::DetailsViews::CChannelDetailsPageEq *>(currentPage(openChannel(id), GUI::CDVP_Eq));
    QVERIFY(page);
    if (tovan) {
        QCOMPARE(int(page->activePageIndex()), 0);
        QVERIFY(page->overviewItem());
        QVERIFY(page->overviewItem()->control(48) == nullptr);
        Item *edit = page->overviewItem()->control(15);
        QVERIFY(edit && edit->graphicsItem()->isVisible());
        QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, viewPoint(page, edit));
        QTRY_COMPARE_WITH_TIMEOUT(int(page->activePageIndex()), 1, kValueMs);
    }
    QVERIFY(page->eqControl1() && static_cast<Item *>(page->eqControl1())->graphicsItem()->isVisible());
    AGraphicsEq *small = page->eqControl1()->eqControl();
    QVERIFY(small);
    Item *button = small->control(48);
    QVERIFY(button && button->graphicsItem()->isVisible());
    QStringList sent;
    QObject::connect(page, &GUI::DetailsViews::ADetailsPage::tryAction, page, [&sent](quorvel::Gui::CRemoteActionData &data) {
        sent << QStringLiteral("%1=%2 (%3) -> %4").arg(data.functionKey, data.value.toString(), data.additionalValue.toString()).arg(data.result);
    });
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, viewPoint(page, button));
    QVERIFY2(waitUntil([&] { return central->firstLargeEqView() != nullptr; }, kValueMs), qPrintable(sent.join(' ')));
    GUI::Views::RemoteView::CLargeEqView *large = central->firstLargeEqView();
    const QString eq = tovan ? QStringLiteral("X_Eq1AB") : QStringLiteral("X_Eq");
    QCOMPARE(large->target(), quorvel::CoreLib::DataTypes::CKey(CDevicePropertyKey(id, 1, eq)));
    QCOMPARE(central->activeViewId(), large->viewId());
    QVERIFY2(waitUntil([&] { return large->getEqControl() && large->getEqControl()->eqControl(); }, kValueMs),
             qPrintable(QStringLiteral("target %1, %2 items in the view's records, control %3")
                            .arg(large->target().toString())
                            .arg(remote->remoteItemCount(large->viewId()))
                            .arg(large->getEqControl() ? "made" : "missing")));
    AGraphicsEq *bigEq = large->getEqControl()->eqControl();
    auto *editor = dynamic_cast<CGraphicsEqGraphEditor *>(bigEq->graph());
    QVERIFY(editor);
    QVERIFY(waitUntil([&] { return editor->isVisible() && editor->graphRect().width() > 100; }, kValueMs));

    // Band 1 chosen with its button, read from the amplifier, its handle shown.
    QGraphicsView *view = editor->scene()->views().value(0);
    QVERIFY(view);
    Item *band1 = bigEq->control(17);
    QVERIFY(band1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, viewPoint(view, band1));
    QVERIFY2(waitUntil([&] { return editor->filter() && editor->mainGrabber(1)->isVisible(); }, kValueMs),
             qPrintable(QStringLiteral("band %1 selected, handle %2")
                            .arg(bigEq->selectedBand())
                            .arg(editor->mainGrabber(1)->isVisible() ? "shown" : "hidden")));
    const quint16 band = quint16(editor->filter()->bandNumber());
    const double gainBefore = amp.get(QStringLiteral("Eq_Vdb"), 1, band).toDouble();
    const double frequencyBefore = amp.get(QStringLiteral("Eq_Fg"), 1, band).toDouble();

    // Dragged up by 40 and right by 60 pixels.
    const QPointF centre = editor->mainGrabber(1)->sceneBoundingRect().center();
    const QPoint from = view->mapFromScene(centre);
    drag(view, from, from + QPoint(60, -40));
    QString gainHeld;
    QString frequencyHeld;
    const bool landed = waitUntil(
        [&] {
            gainHeld = amp.get(QStringLiteral("Eq_Vdb"), 1, band);
            frequencyHeld = amp.get(QStringLiteral("Eq_Fg"), 1, band);
            // Raised, and what the large EQ's fields show (the drag's last step, not one on the way).
            return gainHeld.toDouble() > gainBefore && frequencyHeld.toDouble() > frequencyBefore
                && qFuzzyCompare(bigEq->control(44)->remoteValue(QVariant()).toDouble(), gainHeld.toDouble())
                && qFuzzyCompare(bigEq->control(41)->remoteValue(QVariant()).toDouble(), frequencyHeld.toDouble());
        },
        kValueMs);
    QVERIFY2(landed, qPrintable(QStringLiteral("band %1: gain %2 -> %3, frequency %4 -> %5 at the amplifier; the fields %6 dB %7 Hz")
                                    .arg(band)
                                    .arg(gainBefore)
                                    .arg(gainHeld)
                                    .arg(frequencyBefore)
                                    .arg(frequencyHeld)
                                    .arg(bigEq->control(44)->remoteValue(QVariant()).toString(),
                                         bigEq->control(41)->remoteValue(QVariant()).toString())));
    // The Q strip's handle right of the band dragged outwards: the Q lands at the amplifier.
    const double qualityBefore = amp.get(QStringLiteral("Eq_Q"), 1, band).toDouble();
    quorvel::Gui::Graphics::CQualityWidget *strip = editor->eastQualityWidget();
    QVERIFY(strip && strip->isVisible() && strip->grabber());
    const QPoint onStrip = view->mapFromScene(strip->grabber()->sceneBoundingRect().center());
    const int outwards = strip->grabber()->sceneBoundingRect().center().x() > strip->sceneBoundingRect().center().x() ? -30 : 30;
    drag(view, onStrip, onStrip + QPoint(outwards, 0));
    QString qualityHeld;
    QVERIFY2(waitUntil(
                 [&] {
                     qualityHeld = amp.get(QStringLiteral("Eq_Q"), 1, band);
                     return qualityHeld.toDouble() != qualityBefore && !qualityHeld.isEmpty() && qualityHeld != "?";
                 },
                 kValueMs),
             qPrintable(QStringLiteral("band %1: Q %2 -> %3 at the amplifier").arg(band).arg(qualityBefore).arg(qualityHeld)));
    keepShot(&window, QStringLiteral("largeeq-") + eq);
}

void TestChannelPagesOnline::channelStripLevel_data()
{
    addAmplifierRows();
}

// A remote view's channel strip on channel 1: its level "−" and "+" (Down and Up keys in the
// entry field over it) step by 0.5 dB from what the amplifier holds and land there, "−"
// enabled at 0 dB (the amplifier's top).
void TestChannelPagesOnline::channelStripLevel()
{
    QFETCH(quint16 *, device);
    using quorvel::Gui::Graphics::Items::AGraphicsChannel;
    using quorvel::Gui::Graphics::Items::CGraphicsChannel;
    const quint16 id = *device;
    const AtAmp amp = atAmp(id);
    Controller::CRemoteManager *remote = m_fixture->controller->remoteManager();
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    view.resize(400, 300);
    auto *strip = new CGraphicsChannel(quorvel::Gui::ARemoteControl::nextUniqueId(true));
    scene.addItem(strip);
    view.show();
    QApplication::setActiveWindow(&view);
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QCoreApplication::processEvents();
    strip->setFunctionKey(CDeviceChannelKey(id, 1).toString());
    strip->setWorkMode(quorvel::Gui::Graphics::WM_Operate);
    QObject::connect(strip, &AGraphicsChannel::tryAction, remote, &Controller::CRemoteManager::remoteTryAction,
                     Qt::DirectConnection);
    QObject::connect(strip, &AGraphicsChannel::action, remote, &Controller::CRemoteManager::remoteAction,
                     Qt::DirectConnection);
    auto *level = dynamic_cast<CGraphicsDigital *>(strip->subItem(AGraphicsChannel::SI_Level));
    QVERIFY(level);
    const QString levelKey = CDevicePropertyKey(id, 1, QStringLiteral("Config_PotiLevel")).toString();
    QCOMPARE(level->functionKey(), levelKey);
    QString held;
    // From 0 dB: "−" is offered and lands; then from what the amplifier holds, "+".
    QVERIFY(amp.sim->set(1, QStringLiteral("Config_PotiLevel 1 0 0")));
    const struct { Qt::Key key; double step; } presses[] = { { Qt::Key_Down, -0.5 }, { Qt::Key_Down, -0.5 }, { Qt::Key_Up, 0.5 } };
    for (const auto &press : presses) {
        const double before = amp.get(QStringLiteral("Config_PotiLevel"), 1).toDouble();
        // The amplifier's value as the remote view hands it to the strip.
        strip->setRemoteValue(before, levelKey, true);
        QVERIFY2(level->StepEnabled() & (press.step < 0 ? 2 : 1), qPrintable(QString::number(before)));
        const double shown = stepWithKey(&view, level, press.key, true);
        QCOMPARE(shown, before + press.step);
        QVERIFY2(amp.reaches(QStringLiteral("Config_PotiLevel"), 1, 0, shown, &held),
                 qPrintable(QStringLiteral("the amplifier holds %1, the strip shows %2").arg(held).arg(shown)));
        QCOMPARE(level->entryField()->spinBox()->value(), shown);
        keepShot(&view, QStringLiteral("strip-%1").arg(id));
        level->DestroyWidget();
    }
}

namespace {

// The Amplifiers list's "Input mode" cell of the device.
QString inputModeCell(quint16 device)
{
    using namespace P7742::GUI::Views::DeviceTable;
    CDevicesTablePlainTextModel model(P7742::GUI::TID_AmplifiersInProject);
    model.setColumnOrder({ ACOL_Name, ACOL_InputMode });
    model.setIds({ QString::number(device) });
    return model.index(0, 1).data().toString();
}

} // namespace

void TestChannelPagesOnline::inputModeOneValue_data()
{
    QTest::addColumn<quint16 *>("device");
    QTest::addColumn<QString>("property");
    QTest::newRow("Tovan (OCA)") << &m_tovan << "Settings_InputModes";
    QTest::newRow("Mirra (CAN)") << &m_mirra << "Settings_InputMode";
}

// The input mode switched on the amplifier's General page, to digital and back: the page,
// the amplifier and the Amplifiers list's cell show the same mode each time.
void TestChannelPagesOnline::inputModeOneValue()
{
    QFETCH(quint16 *, device);
    QFETCH(QString, property);
    const quint16 id = *device;
    const AtAmp amp = atAmp(id);
    Item *mode = inputModeOnPage(id, property);
    QVERIFY(mode);
    QString held;
    for (int value : { 2, 1 }) {
        QVERIFY2(chooseValue(mode, value), qPrintable(QStringLiteral("no choice %1 on the page").arg(value)));
        QVERIFY2(amp.reaches(property, 0, 0, value, &held),
                 qPrintable(QStringLiteral("the amplifier holds %1 after the page chose %2").arg(held).arg(value)));
        QString cell;
        QVERIFY2(waitUntil(
                     [&] {
                         cell = inputModeCell(id);
                         return mode->remoteValue(QVariant()).toInt() == value && cell == shownChoice(mode, QVariant());
                     },
                     kValueMs),
                 qPrintable(QStringLiteral("the amplifier holds %1, the page shows %2, the list %3")
                                .arg(held, shownChoice(mode, QVariant()), cell)));
    }
}

void TestChannelPagesOnline::refusedProjectSetting_data()
{
    QTest::addColumn<quint16 *>("device");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("channel");
    QTest::newRow("input mode, Mirra (CAN)") << &m_mirra << "Settings_InputMode" << 0;
    QTest::newRow("input mode, Tovan (OCA)") << &m_tovan << "Settings_InputModes" << 0;
    QTest::newRow("device name, Mirra (CAN)") << &m_mirra << "Settings_DeviceName" << 0;
    QTest::newRow("channel name, Tovan (OCA)") << &m_tovan << "Config_ChannelName" << 1;
}

// A setting the project keeps, changed while the amplifier refuses every write of it (the
// input mode on the General page, the name and the channel name as Edit amps writes them):
// the page, the Amplifiers list, the records and the saved file go back to what the amplifier
// holds, the amplifier gets no more than one write after the user's in 5 s, and the notice
// names the amplifier as it holds it, the channel by its letter and the reason by its name.
void TestChannelPagesOnline::refusedProjectSetting()
{
    QFETCH(quint16 *, device);
    QFETCH(QString, property);
    QFETCH(int, channel);
    const quint16 id = *device;
    const AtAmp amp = atAmp(id);
    Controller::AController *c = m_fixture->controller.get();
    const bool inputMode = property.startsWith(QLatin1String("Settings_InputMode"));
    const bool deviceName = property == QLatin1String("Settings_DeviceName");
    // The project's value: the device record's mode or name, the channel record's name.
    const auto projectValue = [&]() -> QString {
        if (channel > 0) {
            DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_ChannelName);
            record.setDeviceChannelId(CDeviceChannelKey(id, channel));
            return c->getRecord(&record) ? record.channelName() : QStringLiteral("?");
        }
        DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_Name | DataModel::CDeviceRecord::M_InputMode);
        record.setUniqueId(id);
        if (!c->getRecord(&record))
            return QStringLiteral("?");
        return deviceName ? record.name() : QString::number(record.inputMode2());
    };
    // The simulators quote texts.
    const auto atAmplifier = [&] {
        QString held = amp.get(property, channel);
        if (held.size() >= 2 && held.startsWith(QLatin1Char('"')) && held.endsWith(QLatin1Char('"')))
            held = held.mid(1, held.size() - 2);
        return held;
    };
    Item *mode = inputMode ? inputModeOnPage(id, property) : nullptr;
    QVERIFY(!inputMode || mode);
    QVERIFY2(waitUntil([&] { return projectValue() == atAmplifier(); }, kValueMs),
             qPrintable(QStringLiteral("the project holds \"%1\", the amplifier \"%2\"").arg(projectValue(), atAmplifier())));
    const QString held = atAmplifier();
    DataModel::CDeviceRecord named(DataModel::CDeviceRecord::M_Name);
    named.setUniqueId(id);
    QVERIFY(c->getRecord(&named));
    const QString amplifierName = named.name();

    const RefusingFault fault(amp.sim, id == m_tovan, property, channel);
    QVERIFY(fault.set);
    QSignalSpy notices(m_fixture->facade.get(), &Controller::AGuiInterface::propertyWriteRefused);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused the change of")));
    const QString wanted = deviceName ? QStringLiteral("Refused name") : QStringLiteral("Left");
    if (inputMode) {
        QVERIFY(chooseValue(mode, held.toInt() == 2 ? 1 : 2));
    } else if (deviceName) {
        QVERIFY(c->setValue(wanted, Controller::DG_Device, 2, quorvel::CoreLib::DataTypes::CDeviceKey(id).toString()));
    } else {
        QVERIFY(c->setValue(wanted, Controller::DG_DeviceChannel, 5, CDeviceChannelKey(id, channel).toString()));
    }
    QVERIFY2(waitUntil([&] { return !notices.isEmpty(); }, kValueMs), "no refusal reported");
    // Five seconds for writes that should not come.
    QElapsedTimer span;
    span.start();
    waitUntil([&] { return span.elapsed() >= 5000; }, 6000);
    const int writes = amp.sim->refusedWrites(amp.amp, property, channel);
    QVERIFY2(writes >= 1 && writes <= 2, qPrintable(QStringLiteral("%1 writes refused in 5 s").arg(writes)));
    QCOMPARE(atAmplifier(), held);
    QCOMPARE(projectValue(), held);
    if (inputMode) {
        QCOMPARE(mode->remoteValue(QVariant()).toInt(), held.toInt());
        QCOMPARE(inputModeCell(id), shownChoice(mode, QVariant()));
    }
    if (deviceName) {
        using namespace P7742::GUI::Views::DeviceTable;
        CDevicesTablePlainTextModel list(P7742::GUI::TID_AmplifiersInProject);
        list.setColumnOrder({ ACOL_Name });
        list.setIds({ QString::number(id) });
        QCOMPARE(list.index(0, 0).data().toString(), held);
    }
    const QString notice = notices.last().value(1).toString();
    QVERIFY2(notice.contains(amplifierName) && !notice.contains(wanted), qPrintable(notice));
    QVERIFY2(notice.contains(id == m_tovan ? QStringLiteral("BadONo") : QStringLiteral("0x0005")), qPrintable(notice));
    if (channel > 0)
        QVERIFY2(notice.contains(QStringLiteral("on channel A")), qPrintable(notice));

    // The saved file holds what the amplifier holds.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Refused.teskp"));
    QCOMPARE(c->projectManager()->saveProject(path), int(Controller::CProjectManager::R_Ok));
    QString saved;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refused-read"));
        file.setDatabaseName(path);
        QVERIFY(file.open());
        QSqlQuery query(file);
        const QString select = channel > 0
            ? QStringLiteral("SELECT Name FROM DeviceChannels WHERE DeviceId = %1 AND DeviceChannel = %2").arg(id).arg(channel)
            : QStringLiteral("SELECT %1 FROM Devices WHERE Id = %2").arg(deviceName ? "Name" : "InputMode").arg(id);
        QVERIFY2(query.exec(select) && query.next(), qPrintable(query.lastError().text()));
        saved = query.value(0).toString();
        file.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("refused-read"));
    QCOMPARE(saved, held);
}

// Both amplifiers switched to digital, the project saved and opened again: offline the list
// shows the stored mode, online the mode the amplifier and its page hold, the same.
void TestChannelPagesOnline::inputModeAfterReopen()
{
    Controller::AController *c = m_fixture->controller.get();
    const struct { quint16 id; CRemId remId; QString property; } amplifiers[] = {
        { m_tovan, CRemId(1, 5), QStringLiteral("Settings_InputModes") },
        { m_mirra, CRemId(2, 1), QStringLiteral("Settings_InputMode") },
    };
    QString held;
    for (const auto &a : amplifiers) {
        c->setProperty(CDevicePropertyKey(a.id, 0, a.property), 2);
        QVERIFY2(atAmp(a.id).reaches(a.property, 0, 0, 2, &held), qPrintable(a.property + QLatin1Char(' ') + held));
        QVERIFY2(waitUntil([&] { return inputModeCell(a.id) == QLatin1String("Dig"); }, kValueMs),
                 qPrintable(a.remId.toString() + QStringLiteral(": the list shows ") + inputModeCell(a.id)));
    }
    m_manager->saveAndCloseAll();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Rig.teskp"));
    Controller::CProjectManager *projects = c->projectManager();
    QCOMPARE(projects->saveProject(path), int(Controller::CProjectManager::R_Ok));
    c->onRequestAppOnlineModeChange(AOOM_Offline);
    QCOMPARE(projects->openProject(path), int(Controller::CProjectManager::R_Ok));
    Controller::CDeviceManager *devices = c->deviceManager();
    for (const auto &a : amplifiers) {
        const quint16 id = devices->deviceId(a.remId);
        QVERIFY2(id != 0, qPrintable(a.remId.toString()));
        QVERIFY2(inputModeCell(id) == QLatin1String("Dig"),
                 qPrintable(a.remId.toString() + QStringLiteral(" offline: the list shows ") + inputModeCell(id)));
    }
    const QString online = goOnline(c, true);
    QVERIFY2(online.isEmpty(), qPrintable(online));
    for (const auto &a : amplifiers) {
        quint16 id = 0;
        QVERIFY2(waitUntil(
                     [&] {
                         id = devices->deviceId(a.remId);
                         DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Status);
                         device.setUniqueId(id);
                         return id != 0 && c->getRecord(&device) && device.isInitialized();
                     },
                     kFoundMs),
                 qPrintable(a.remId.toString() + QStringLiteral(" not initialised after the reopen")));
        Item *mode = inputModeOnPage(id, a.property);
        QVERIFY(mode);
        QString cell;
        QVERIFY2(waitUntil(
                     [&] {
                         cell = inputModeCell(id);
                         return cell == shownChoice(mode, QVariant()) && mode->remoteValue(QVariant()).toInt() == atAmp(a.id).get(a.property, 0).toInt();
                     },
                     kValueMs),
                 qPrintable(QStringLiteral("%1: the amplifier holds %2, the page shows %3, the list %4")
                                .arg(a.remId.toString(), atAmp(a.id).get(a.property, 0), shownChoice(mode, QVariant()), cell)));
        QCOMPARE(cell, QStringLiteral("Dig"));
    }
}

TESK_GUI_TEST_MAIN(TestChannelPagesOnline)
#include "tst_channelpagesonline.moc"
