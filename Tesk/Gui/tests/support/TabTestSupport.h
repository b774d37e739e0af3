#pragma once

// The tab pages' test kit, over GuiFixture (and ProjectFixture) with real tab contents:
//  - RecordStore: records the controller answers in place of the project, with only the
//    members a read asks for;
//  - TabJournal: one ordered list of what the pages asked for: record writes, resets and
//    preset commands at the modules, service-function requests and the facade's scan
//    requests;
//  - TestMonitoringLedger: a check of the monitoring the pages leave at the modules, net
//    starts minus stops per property key (device, channel, name, record): a stop without a
//    start fails the test at once, a count left at the end fails it too;
//  - MessageResponder: answers CGuiInterface::displayMessage with scripted buttons and
//    records each question;
//  - TabPump: the four data notifications, the two modes and the view's in-use and active
//    states delivered to tab contents;
//  - FakeDialogOpener: the current dialog opener while it lives, recording the dialogs
//    opened and answering scripted answers;
//  - TabScreenshot: a page's night or day golden with the check for clipped texts.

#include "Gui/ADialogOpener.h"
#include "Gui/Views/ATabWidgetContent.h"
#include "MessageBoxButtons.h"
#include "Controller/AGuiInterface.h"
#include "DataModel/record.h"
#include "ApplicationMode.h"
#include "DataType.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class ControllerFixture;
class ControllerDouble;
class GuiFixture;

class RecordStore
{
public:
    // Answers the controller double's reads of stored records from now on (until destroyed).
    explicit RecordStore(ControllerDouble &controller);
    ~RecordStore();
    RecordStore(const RecordStore &) = delete;
    RecordStore &operator=(const RecordStore &) = delete;

    // Keeps a copy of record under its type and unique id (replacing one there). A read of
    // it gets the members it asks for that the copy holds, and only those.
    template<typename Record> void put(const Record &record)
    {
        auto copy = std::make_shared<Record>(record);
        m_records.insert(keyOf(record), copy);
    }
    // Reads of the record fail from now on (until put or remove).
    void putUnreadable(P7742::DataModel::ARecord::RecordType type, const QString &uniqueId);
    void remove(P7742::DataModel::ARecord::RecordType type, const QString &uniqueId);
    void clear() { m_records.clear(); }

    // Reads answered from the store, and the members each asked for: "<type> <id> 0x<mask>".
    QStringList reads;

private:
    static QString keyOf(const P7742::DataModel::ARecord &record);
    std::optional<bool> answer(P7742::DataModel::ARecord &record);

    ControllerDouble &m_controller;
    // Null: a record that cannot be read.
    QHash<QString, std::shared_ptr<P7742::DataModel::ARecord>> m_records;
};

class TabJournal
{
public:
    // Listens to the fixture's controller double, scripted modules and facade (their
    // write, request and command hooks; it takes them for its life time).
    explicit TabJournal(GuiFixture &fixture);
    ~TabJournal();
    TabJournal(const TabJournal &) = delete;
    TabJournal &operator=(const TabJournal &) = delete;

    // In order: "setRecord <type> <id> 0x<members>", "deviceReset <module id>",
    // "objectReset <module id> <type> <channel>", "clearDevicePreset|loadDevicePreset|
    // saveDevicePreset <module id> ...", "serviceFunctionRequest <group> <ids>",
    // "scanDevices", "scanForFirmwareUpdateBrokenDevices".
    QStringList lines;
    // The lines starting with prefix.
    QStringList with(const QString &prefix) const;
    // Returns the lines and starts afresh.
    QStringList take();

private:
    GuiFixture &m_fixture;
    QList<QMetaObject::Connection> m_connections;
};

class TestMonitoringLedger
{
public:
    // Counts from now on what both modules of the fixture are asked to monitor. A property
    // monitored before the ledger began is not its business; a test that removes a device
    // holding such monitoring sees its stops as unmatched.
    explicit TestMonitoringLedger(ControllerFixture &fixture);
    // Fails the running test when a count is left (verifyBalanced at "teardown").
    ~TestMonitoringLedger();
    TestMonitoringLedger(const TestMonitoringLedger &) = delete;
    TestMonitoringLedger &operator=(const TestMonitoringLedger &) = delete;

    // The net count of the property key text.
    int count(const QString &key) const { return m_counts.value(key); }
    // The keys with a count above 0, sorted.
    QStringList held() const;
    // Starts and stops seen: "+<key>" and "-<key>", in order.
    QStringList events;
    // Called with each start (true) and stop as it comes (to look at the page's state then).
    std::function<void(bool on, const QString &key)> onEvent;
    // Where a failure goes; unset, it fails the running test (QTest::qFail).
    std::function<void(const QString &message)> onFailure;
    // The stops that had no start (each one also failed the test when it came).
    QStringList unmatched;
    // Whether nothing is held; fails the running test otherwise, naming the keys. Call it
    // where a test must be balanced; the destructor checks once more, at teardown.
    bool verifyBalanced(const char *where = "teardown");
    // Forgets the counts (for example after a case that ends with a removed device).
    void reset();

private:
    void note(bool on, const QString &key);
    void fail(const QString &message);

    ControllerFixture &m_fixture;
    QHash<QString, int> m_counts;
};

class MessageResponder
{
public:
    struct Question
    {
        QString text;
        QString title;
        unsigned int buttons;
        int type;
    };

    // Answers every displayMessage of the facade (a direct connection) while it lives.
    explicit MessageResponder(P7742::Controller::AGuiInterface &gui);
    ~MessageResponder();
    MessageResponder(const MessageResponder &) = delete;
    MessageResponder &operator=(const MessageResponder &) = delete;

    // The answers, taken from the front; when empty, the question is answered with
    // fallback. OK 0x400, Yes 0x4000, No 0x10000, Cancel 0x400000.
    QList<P7742::GUI::CMessageBoxButtons::StandardButton> answers;
    P7742::GUI::CMessageBoxButtons::StandardButton fallback = P7742::GUI::CMessageBoxButtons::NoButton;
    QList<Question> questions;
    // "<title>|<text>|0x<buttons>|<type>" for each question.
    QStringList texts() const;

private:
    QMetaObject::Connection m_connection;
};

class TabPump
{
public:
    // The tab contents reached, in order; they stay their owners'.
    explicit TabPump(QList<P7742::GUI::Views::ATabWidgetContent *> tabs = {});
    void add(P7742::GUI::Views::ATabWidgetContent *tab) { m_tabs.append(tab); }
    // Passes the facade's data notifications (the four, and the batches) to the tabs from now
    // on (until destroyed).
    void follow(P7742::Controller::AGuiInterface &gui);
    ~TabPump();

    void added(P7742::DataType type, const QVariant &id, const QVariant &extra = QVariant());
    void changed(P7742::DataType type, const QVariant &id, quint64 members, const QVariant &extra = QVariant());
    void aboutToBeRemoved(P7742::DataType type, const QVariant &id, const QVariant &extra = QVariant());
    void removed(P7742::DataType type, const QVariant &id, const QVariant &extra = QVariant());
    // About to be removed, then removed.
    void gone(P7742::DataType type, const QVariant &id, const QVariant &extra = QVariant());

    // Sets the global mode and tells the tabs (old, new), also when it stays the same.
    void setOpMode(P7742::ApplicationOperationMode mode);
    void setOnlineMode(P7742::ApplicationOnlineOperationMode mode);
    void setInUse(bool inUse);
    void setActive(bool active);

private:
    template<typename Call> void toTabs(Call call);

    QList<QPointer<P7742::GUI::Views::ATabWidgetContent>> m_tabs;
    QList<QMetaObject::Connection> m_connections;
};

class FakeDialogOpener : public P7742::GUI::ADialogOpener
{
public:
    // The current opener while it lives; the one before it again afterwards.
    FakeDialogOpener();
    ~FakeDialogOpener() override;
    FakeDialogOpener(const FakeDialogOpener &) = delete;
    FakeDialogOpener &operator=(const FakeDialogOpener &) = delete;

    // The answers, taken from the front; QDialog::Rejected when empty.
    QList<int> answers;
    // "<dialog> <parent class name>" for each dialog opened.
    QStringList calls;
    // Run with each call, before the answer (for example to check the state at that moment).
    std::function<void(const QString &dialog)> onOpen;

    int openServiceFunctions(QWidget *parent) override;
    // Recorded as "openServicePortInfo <port>".
    int openServicePortInfo(const QString &port, QWidget *parent) override;
    // Recorded as "openAmplifierPresetSave <slot>|<proposed name>" and "openAmplifierPresetBackup
    // <slot>|<backup slots joined by ,>"; the text entered or chosen is taken from the front
    // of texts (left unchanged when it is empty).
    int openAmplifierPresetSave(const QString &slotName, QString &presetName, QWidget *parent) override;
    int openAmplifierPresetBackup(const QString &slotName, const QStringList &backupSlots, QString &chosen,
                                  QWidget *parent) override;
    QStringList texts;
    int openFirmwareUpdate(QWidget *parent) override;

private:
    int answer(const char *dialog, QWidget *parent);

    P7742::GUI::ADialogOpener *m_previous;
};

class QWidget;

class TabScreenshot
{
public:
    // Installs the style of the colour mode (a "mode" column of addScreenshotRows) while it
    // lives; the night style again afterwards.
    explicit TabScreenshot(int colorMode);
    ~TabScreenshot();
    TabScreenshot(const TabScreenshot &) = delete;
    TabScreenshot &operator=(const TabScreenshot &) = delete;

    // Shows the widget, renders it, looks for elided or clipped texts and compares it with
    // the golden "<name>_<night|day>". Empty when all holds, else what failed.
    QString check(QWidget *widget, const QString &name) const;

private:
    int m_colorMode;
};
