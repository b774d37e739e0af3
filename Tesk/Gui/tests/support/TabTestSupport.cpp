#include "TabTestSupport.h"

#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "Controller/P7742Globals.h"
#include "Gui/Views/ATabWidgetContent.h"

#include "CDeviceProperty.h"
#include "Controller/CRemLib.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QDialog>
#include <QTest>

using namespace P7742;
using P7742::DataModel::ARecord;
using P7742::GUI::CMessageBoxButtons;
using P7742::GUI::Views::ATabWidgetContent;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

// The application's device id of a module's own one (the module's id when it has none).
quint16 systemDeviceId(ControllerFixture &fixture, AnnouncingModule *module, quorvel::RemLib::DeviceUniqueId local)
{
    Controller::CRemLib *remLib = fixture.controller ? fixture.controller->remLib() : nullptr;
    const quorvel::RemLib::DeviceUniqueId id = remLib ? remLib->translateModuleDeviceId(local, module) : 0;
    return quint16(id ? id : local);
}

} // namespace

// --- RecordStore ---

RecordStore::RecordStore(ControllerDouble &controller)
    : m_controller(controller)
{
    m_controller.answerRead = [this](ARecord &record) { return answer(record); };
}

RecordStore::~RecordStore()
{
    m_controller.answerRead = nullptr;
}

QString RecordStore::keyOf(const ARecord &record)
{
    return QStringLiteral("%1:%2").arg(int(record.type())).arg(record.uniqueId().toString());
}

void RecordStore::putUnreadable(ARecord::RecordType type, const QString &uniqueId)
{
    m_records.insert(QStringLiteral("%1:%2").arg(int(type)).arg(uniqueId), nullptr);
}

void RecordStore::remove(ARecord::RecordType type, const QString &uniqueId)
{
    m_records.remove(QStringLiteral("%1:%2").arg(int(type)).arg(uniqueId));
}

std::optional<bool> RecordStore::answer(ARecord &record)
{
    const auto found = m_records.constFind(keyOf(record));
    if (found == m_records.constEnd())
        return std::nullopt;
    const quint64 asked = record.validMembers();
    reads << QStringLiteral("%1 %2 0x%3").arg(int(record.type())).arg(record.uniqueId().toString()).arg(asked, 0, 16);
    if (!*found)
        return false;
    const ARecord &stored = **found;
    // The unique id stays as the reader set it.
    const quint64 given = asked & (stored.validMembers() | DataModel::VM_UniqueId);
    record.copyMembersFrom(stored, given);
    record.setValidMembers(given);
    return true;
}

// --- TabJournal ---

TabJournal::TabJournal(GuiFixture &fixture)
    : m_fixture(fixture)
{
    ControllerDouble &c = fixture.controller();
    c.onWrite = [this](const ARecord &record) {
        lines << QStringLiteral("setRecord %1 %2 0x%3")
                     .arg(int(record.type()))
                     .arg(record.uniqueId().toString())
                     .arg(record.validMembers(), 0, 16);
    };
    c.onRequest = [this](const QString &line) { lines << line; };
    for (AnnouncingModule *module : { fixture.base().can, fixture.base().oca }) {
        if (!module)
            continue;
        module->onCommand = [this, module](const QString &operation, quorvel::RemLib::DeviceUniqueId device,
                                           const QString &arguments) {
            const quint16 id = systemDeviceId(m_fixture.base(), module, device);
            lines << (arguments.isEmpty() ? QStringLiteral("%1 %2").arg(operation).arg(id)
                                          : QStringLiteral("%1 %2 %3").arg(operation).arg(id).arg(arguments));
        };
    }
    Controller::AGuiInterface &gui = fixture.gui();
    m_connections << QObject::connect(&gui, &Controller::AGuiInterface::scanDevices,
                                      [this] { lines << QStringLiteral("scanDevices"); });
    m_connections << QObject::connect(&gui, &Controller::AGuiInterface::scanForFirmwareUpdateBrokenDevices,
                                      [this] { lines << QStringLiteral("scanForFirmwareUpdateBrokenDevices"); });
}

TabJournal::~TabJournal()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        QObject::disconnect(connection);
    ControllerDouble &c = m_fixture.controller();
    c.onWrite = nullptr;
    c.onRequest = nullptr;
    for (AnnouncingModule *module : { m_fixture.base().can, m_fixture.base().oca }) {
        if (module)
            module->onCommand = nullptr;
    }
}

QStringList TabJournal::with(const QString &prefix) const
{
    QStringList found;
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            found << line;
    }
    return found;
}

QStringList TabJournal::take()
{
    QStringList taken;
    taken.swap(lines);
    return taken;
}

// --- TestMonitoringLedger ---

TestMonitoringLedger::TestMonitoringLedger(ControllerFixture &fixture)
    : m_fixture(fixture)
{
    for (AnnouncingModule *module : { fixture.can, fixture.oca }) {
        if (!module)
            continue;
        module->onMonitored = [this, module](bool on, const quorvel::RemLib::RemoteDriver::CDeviceProperty &property) {
            CDevicePropertyKey key = property.key();
            key.setDeviceId(systemDeviceId(m_fixture, module, key.deviceId()));
            note(on, key.toString());
        };
    }
}

TestMonitoringLedger::~TestMonitoringLedger()
{
    for (AnnouncingModule *module : { m_fixture.can, m_fixture.oca }) {
        if (module)
            module->onMonitored = nullptr;
    }
    verifyBalanced("teardown");
}

void TestMonitoringLedger::note(bool on, const QString &key)
{
    events << (on ? QLatin1Char('+') : QLatin1Char('-')) + key;
    if (onEvent)
        onEvent(on, key);
    int &count = m_counts[key];
    if (on) {
        ++count;
        return;
    }
    if (count == 0) {
        unmatched << key;
        fail(QStringLiteral("monitoring stopped without a start: %1").arg(key));
        return;
    }
    if (--count == 0)
        m_counts.remove(key);
}

QStringList TestMonitoringLedger::held() const
{
    QStringList keys;
    for (auto it = m_counts.constBegin(); it != m_counts.constEnd(); ++it) {
        if (it.value() > 0)
            keys << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
    }
    keys.sort();
    return keys;
}

bool TestMonitoringLedger::verifyBalanced(const char *where)
{
    const QStringList left = held();
    if (left.isEmpty())
        return true;
    fail(QStringLiteral("monitoring left at %1: %2").arg(QLatin1String(where), left.join(", ")));
    return false;
}

void TestMonitoringLedger::fail(const QString &message)
{
    if (onFailure)
        onFailure(message);
    else
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

void TestMonitoringLedger::reset()
{
    m_counts.clear();
    events.clear();
    unmatched.clear();
}

// --- MessageResponder ---

MessageResponder::MessageResponder(Controller::AGuiInterface &gui)
{
    m_connection = QObject::connect(
        &gui, &Controller::AGuiInterface::displayMessage, &gui,
        [this](QString text, QString title, CMessageBoxButtons::StandardButtons &buttons,
               Controller::AGuiInterface::MessageType type) {
            questions << Question { text, title, uint(buttons), int(type) };
            buttons = answers.isEmpty() ? fallback : answers.takeFirst();
        },
        Qt::DirectConnection);
}

MessageResponder::~MessageResponder()
{
    QObject::disconnect(m_connection);
}

QStringList MessageResponder::texts() const
{
    QStringList lines;
    for (const Question &q : questions)
        lines << QStringLiteral("%1|%2|0x%3|%4").arg(q.title, q.text).arg(q.buttons, 0, 16).arg(q.type);
    return lines;
}

// --- TabPump ---

TabPump::TabPump(QList<ATabWidgetContent *> tabs)
{
    for (ATabWidgetContent *tab : tabs)
        m_tabs.append(tab);
}

TabPump::~TabPump()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        QObject::disconnect(connection);
}

template<typename Call> void TabPump::toTabs(Call call)
{
    for (const QPointer<ATabWidgetContent> &tab : qAsConst(m_tabs)) {
        if (tab)
            call(tab.data());
    }
}

void TabPump::follow(Controller::AGuiInterface &gui)
{
    using G = Controller::AGuiInterface;
    m_connections << QObject::connect(&gui, &G::dataAdded, [this](DataType t, QVariant id, QVariant v) {
        added(t, id, v);
    });
    m_connections << QObject::connect(&gui, &G::dataChanged,
                                      [this](DataType t, QVariant id, qulonglong c, QVariant v) { changed(t, id, c, v); });
    m_connections << QObject::connect(&gui, &G::dataAddedList, [this](DataType t, QVariantList ids) {
        toTabs([&](ATabWidgetContent *tab) { tab->onDataAddedList(t, ids); });
    });
    m_connections << QObject::connect(&gui, &G::dataChangedList, [this](DataType t, QVariantList ids, qulonglong c) {
        toTabs([&](ATabWidgetContent *tab) { tab->onDataChangedList(t, ids, c); });
    });
    m_connections << QObject::connect(&gui, &G::dataAboutToBeRemoved, [this](DataType t, QVariant id, QVariant v) {
        aboutToBeRemoved(t, id, v);
    });
    m_connections << QObject::connect(&gui, &G::dataRemoved, [this](DataType t, QVariant id, QVariant v) {
        removed(t, id, v);
    });
}

void TabPump::added(DataType type, const QVariant &id, const QVariant &extra)
{
    toTabs([&](ATabWidgetContent *tab) { tab->onDataAdded(type, id, extra); });
}

void TabPump::changed(DataType type, const QVariant &id, quint64 members, const QVariant &extra)
{
    toTabs([&](ATabWidgetContent *tab) { tab->onDataChanged(type, id, members, extra); });
}

void TabPump::aboutToBeRemoved(DataType type, const QVariant &id, const QVariant &extra)
{
    toTabs([&](ATabWidgetContent *tab) { tab->onDataAboutToBeRemoved(type, id, extra); });
}

void TabPump::removed(DataType type, const QVariant &id, const QVariant &extra)
{
    toTabs([&](ATabWidgetContent *tab) { tab->onDataRemoved(type, id, extra); });
}

void TabPump::gone(DataType type, const QVariant &id, const QVariant &extra)
{
    aboutToBeRemoved(type, id, extra);
    removed(type, id, extra);
}

void TabPump::setOpMode(ApplicationOperationMode mode)
{
    const ApplicationOperationMode old = appOpMode;
    appOpMode = mode;
    toTabs([&](ATabWidgetContent *tab) { tab->onAppOpModeChanged(old, mode); });
}

void TabPump::setOnlineMode(ApplicationOnlineOperationMode mode)
{
    const ApplicationOnlineOperationMode old = appOnlineMode;
    appOnlineMode = mode;
    toTabs([&](ATabWidgetContent *tab) { tab->onAppOnlineModeChanged(old, mode); });
}

void TabPump::setInUse(bool inUse)
{
    toTabs([&](ATabWidgetContent *tab) { tab->onViewInUseChanged(inUse); });
}

void TabPump::setActive(bool active)
{
    toTabs([&](ATabWidgetContent *tab) { tab->onViewActiveChanged(active); });
}

// --- FakeDialogOpener ---

FakeDialogOpener::FakeDialogOpener()
    : m_previous(ADialogOpener::setCurrent(this))
{
}

FakeDialogOpener::~FakeDialogOpener()
{
    ADialogOpener::setCurrent(m_previous);
}

int FakeDialogOpener::answer(const char *dialog, QWidget *parent)
{
    const QString name = QLatin1String(dialog);
    calls << QStringLiteral("%1 %2").arg(name, parent ? QLatin1String(parent->metaObject()->className())
                                                      : QStringLiteral("null"));
    if (onOpen)
        onOpen(name);
    return answers.isEmpty() ? int(QDialog::Rejected) : answers.takeFirst();
}

int FakeDialogOpener::openServiceFunctions(QWidget *parent)
{
    return answer("openServiceFunctions", parent);
}

TabScreenshot::TabScreenshot(int colorMode)
    : m_colorMode(colorMode)
{
    quorvel::Gui::Test::installStyle(quorvel::Gui::CQuorvelStyle::ColorMode(colorMode));
}

TabScreenshot::~TabScreenshot()
{
    quorvel::Gui::Test::installStyle(quorvel::Gui::CQuorvelStyle::CM_Night);
}

QString TabScreenshot::check(QWidget *widget, const QString &name) const
{
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget))
        return QStringLiteral("%1 not exposed").arg(name);
    QCoreApplication::processEvents();
    const QImage shot = quorvel::Gui::Test::renderWidget(widget);
    const QStringList faults = quorvel::Gui::Test::widgetTextFaults(widget);
    if (!faults.isEmpty())
        return faults.join(QLatin1Char('\n'));
    QString report;
    const QString golden = name + QLatin1Char('_')
        + quorvel::Gui::Test::colorModeName(quorvel::Gui::CQuorvelStyle::ColorMode(m_colorMode));
    return quorvel::Gui::Test::matchesGolden(shot, golden, &report) ? QString() : report;
}

int FakeDialogOpener::openAmplifierPresetSave(const QString &slotName, QString &presetName, QWidget *parent)
{
    const int result =
        answer(QStringLiteral("openAmplifierPresetSave %1|%2").arg(slotName, presetName).toUtf8().constData(), parent);
    if (!texts.isEmpty())
        presetName = texts.takeFirst();
    return result;
}

int FakeDialogOpener::openAmplifierPresetBackup(const QString &slotName, const QStringList &backupSlots,
                                                QString &chosen, QWidget *parent)
{
    const int result = answer(
        QStringLiteral("openAmplifierPresetBackup %1|%2").arg(slotName, backupSlots.join(QLatin1Char(','))).toUtf8().constData(),
        parent);
    if (!texts.isEmpty())
        chosen = texts.takeFirst();
    return result;
}

int FakeDialogOpener::openFirmwareUpdate(QWidget *parent)
{
    return answer("openFirmwareUpdate", parent);
}

int FakeDialogOpener::openServicePortInfo(const QString &port, QWidget *parent)
{
    return answer(QByteArray("openServicePortInfo " + port.toUtf8()).constData(), parent);
}
