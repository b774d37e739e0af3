// The undo stack of remote-item editing: announced steps, limit, merging, blocked views,
// dumps and the pictures of changed items.
#include "ControllerFixture.h"
#include "Controller/CResourceManager.h"
#include "Controller/CViewManager.h"
#include "Controller/P7742Globals.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/UndoManager/CAddRemoteItemCommand.h"
#include "Controller/UndoManager/CChangeRemoteItemCommand.h"
#include "Controller/UndoManager/CRemoveRemoteItemCommand.h"
#include "Controller/UndoManager/CChangeRemoteItemCommandProperties.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "DataModel/picture.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/remoteControl.h"
#include "DataModel/view.h"
#include "MessageCapture.h"
#include "RemoteControlTypes.h"
#include "CPictureData.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsPicture.h"

#include <QPixmap>
#include <QSignalSpy>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::Controller::UndoManager;
using namespace P7742::DataModel;

namespace {

using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsPicture;

// The remote manager's registry as the commands see it: items straight into the project.
class FakeRegistry : public AControllerManager, public ARemoteItemHooks
{
public:
    FakeRegistry(CController *c, QStringList *log)
        : AControllerManager(c)
        , m_log(log)
    { }
    void onSpeakerAboutToChange(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &, quint16, quint16) override {}
    void validateOnDataChanged(DataType, const QVariant &, quint64, const QVariant &) override {}
    bool addRemoteItem(const CRemoteControlRecord &record) override
    {
        m_log->append(QStringLiteral("add %1 view %2 day %3")
                          .arg(record.uniqueId().toULongLong())
                          .arg(record.viewId())
                          .arg(record.pictureIdDayMode()));
        return controller()->currentProject()->dataSet().addRemoteItem(record);
    }
    void removeRemoteItem(quint64 id) override
    {
        m_log->append(QStringLiteral("remove %1").arg(id));
        controller()->currentProject()->dataSet().removeRecord(DG_RemoteItem, QVariant::fromValue(id));
    }

private:
    QStringList *m_log;
};

ControllerFixture::Options withRegistry(QStringList *log)
{
    ControllerFixture::Options options;
    options.adjustSetup = [log](AController::Setup &setup) {
        setup.managers.factories[MS_Remote] = [log](CController *c) { return std::make_unique<FakeRegistry>(c, log); };
    };
    return options;
}

struct Rig
{
    QStringList registry;
    ControllerFixture f{withRegistry(&registry)};
    CUndoManager *undo = nullptr;
    quint64 view = 0;

    Rig()
    {
        undo = qobject_cast<CUndoManager *>(f.controller->slotObject(MS_Undo));
        CRemoteViewPropertiesRecord record;
        record.setViewType(VT_RemoteView);
        record.setDisplayName(QStringLiteral("View"));
        record.setInUse(false);
        view = f.controller->viewManager()->addView(&record);
    }
    void addItem(quint64 id, quint64 picture = 0, quint64 inView = 0)
    {
        CRemoteControlRecord item;
        item.setUniqueId(QVariant::fromValue(id));
        item.setViewId(inView ? inView : view);
        item.setControlType(quorvel::Gui::RCT_Picture);
        item.setDisplayName(QStringLiteral("0"));
        item.setPictureIdDayMode(picture);
        item.setPictureIdNightMode(0);
        QVERIFY(f.controller->currentProject()->dataSet().addRemoteItem(item));
    }
    quint64 addPicture(const QString &name)
    {
        CPictureRecord picture;
        picture.setName(name);
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::blue);
        picture.setPicture(pixmap);
        return f.controller->resourceManager()->addPicture(&picture);
    }
    QString name(quint64 id) const
    {
        CRemoteControlRecord item(VM_Name);
        item.setUniqueId(QVariant::fromValue(id));
        return f.controller->getRecord(&item) ? item.displayName() : QStringLiteral("<none>");
    }
    quint64 dayPicture(quint64 id) const
    {
        CRemoteControlRecord item(CRemoteControlRecord::VM_Extras);
        item.setUniqueId(QVariant::fromValue(id));
        return f.controller->getRecord(&item) ? item.pictureIdDayMode() : quint64(-1);
    }
    bool hasPicture(quint64 id) const
    {
        QList<quint64> ids;
        f.controller->listValueRecordIdentifiers(DG_Picture, ids);
        return ids.contains(id);
    }
    CRemoteControlRecord named(quint64 id, const QString &text, quint64 inView = 0) const
    {
        CRemoteControlRecord r;
        r.setUniqueId(QVariant::fromValue(id));
        r.setViewId(inView ? inView : view);
        r.setDisplayName(text);
        return r;
    }
    CRemoteControlRecord pictured(quint64 id, quint64 day) const
    {
        CRemoteControlRecord r;
        r.setUniqueId(QVariant::fromValue(id));
        r.setViewId(view);
        r.setPictureIdDayMode(day);
        r.setPictureIdNightMode(0);
        return r;
    }
    // Renames the item from its number to the next, as the editor pushes it.
    CChangeRemoteItemCommand *rename(quint64 id, int from, int to, bool merge = false) const
    {
        auto *command = new CChangeRemoteItemCommand(named(id, QString::number(to)), named(id, QString::number(from)));
        command->setText(QStringLiteral("rename"));
        command->setMergeEnabled(merge);
        return command;
    }
};

QList<QList<QVariant>> take(QSignalSpy &spy)
{
    QList<QList<QVariant>> calls(spy.begin(), spy.end());
    spy.clear();
    return calls;
}

} // namespace

class TestUndoManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ControllerFixture::usePrivateHome(); }
    void cleanup() { appOpMode = AOM_Undefined; }

    void limitAndAnnouncedSteps();
    void mergeOnlyWhenAllowed();
    void pairsOfOtherViewsLeftOut();
    void blockedViewWritesNothing();
    void dumpTexts();
    void changedPictures_data();
    void changedPictures();
    void resetClearsStack();
    void addAndRemoveCommands();
    void pictureIdOfAnotherPicture();
};

void TestUndoManager::limitAndAnnouncedSteps()
{
    Rig rig;
    QVERIFY(rig.undo && rig.view);
    QCOMPARE(CUndoManager::getInstance(), rig.undo);
    rig.addItem(7);
    for (int i = 0; i < 11; ++i)
        rig.undo->push(rig.rename(7, i, i + 1));
    QCOMPARE(rig.name(7), QStringLiteral("11"));
    QCOMPARE(rig.undo->count(), CUndoManager::UndoLimit);
    QVERIFY(rig.undo->canUndo(DT_RemoteItem));
    for (DataType other : {DT_View, DT_Group, DT_Picture})
        QVERIFY(!rig.undo->canUndo(other) && !rig.undo->canRedo(other));

    QSignalSpy aboutToUndo(rig.undo, &CUndoManager::aboutToUndo), undone(rig.undo, &CUndoManager::undone),
        aboutToRedo(rig.undo, &CUndoManager::aboutToRedo), redone(rig.undo, &CUndoManager::redone);
    auto quiet = [&] { return aboutToUndo.isEmpty() && undone.isEmpty() && aboutToRedo.isEmpty() && redone.isEmpty(); };
    rig.undo->setIndex(3);
    QVERIFY(quiet());
    QCOMPARE(rig.name(7), QStringLiteral("4"));

    const QList<QVariant> step{2, int(CI_ChangeItems)};
    rig.undo->undo();
    QCOMPARE(take(aboutToUndo), QList<QList<QVariant>>{step});
    QCOMPARE(take(undone), QList<QList<QVariant>>{step});
    QCOMPARE(rig.name(7), QStringLiteral("3"));
    rig.undo->redo();
    QCOMPARE(take(aboutToRedo), QList<QList<QVariant>>{step});
    QCOMPARE(take(redone), QList<QList<QVariant>>{step});
    QCOMPARE(rig.name(7), QStringLiteral("4"));

    // Back to the oldest kept command: ten undos, not eleven.
    rig.undo->setIndex(10);
    int undos = 0;
    while (rig.undo->canUndo(DT_RemoteItem)) {
        rig.undo->undo();
        ++undos;
    }
    QCOMPARE(undos, 10);
    QCOMPARE(rig.name(7), QStringLiteral("1"));
}

void TestUndoManager::mergeOnlyWhenAllowed()
{
    Rig rig;
    rig.addItem(7);
    rig.undo->push(rig.rename(7, 0, 1));
    rig.undo->push(rig.rename(7, 1, 2));
    QCOMPARE(rig.undo->count(), 2);
    rig.undo->push(rig.rename(7, 2, 3, true));
    QCOMPARE(rig.undo->count(), 2);
    // Another member does not merge, whatever the flag.
    CRemoteControlRecord after = rig.named(7, "4"), before = rig.named(7, "3");
    after.setLimitMax(5);
    before.setLimitMax(1);
    auto *other = new CChangeRemoteItemCommand(after, before);
    other->setMergeEnabled(true);
    rig.undo->push(other);
    QCOMPARE(rig.undo->count(), 3);
    rig.undo->undo();
    rig.undo->undo();
    QCOMPARE(rig.name(7), QStringLiteral("1"));
    rig.undo->redo();
    QCOMPARE(rig.name(7), QStringLiteral("3"));
}

void TestUndoManager::pairsOfOtherViewsLeftOut()
{
    Rig rig;
    CRemoteViewPropertiesRecord second;
    second.setViewType(VT_RemoteView);
    second.setDisplayName(QStringLiteral("Second"));
    const quint64 otherView = rig.f.controller->viewManager()->addView(&second);
    rig.addItem(7);
    rig.addItem(8, 0, otherView);
    CChangeRemoteItemCommand command(QList<CChangeRemoteItemCommand::RecordPair>{
        qMakePair(rig.named(7, "a"), rig.named(7, "0")), qMakePair(rig.named(8, "b", otherView), rig.named(8, "0", otherView))});
    QCOMPARE(command.viewKey().viewId(), rig.view);
    QCOMPARE(int(command.changes().size()), 1);
    QCOMPARE(command.appendChanges(QList<CChangeRemoteItemCommand::RecordPointerPair>{qMakePair(nullptr, nullptr)}), 0);
}

void TestUndoManager::blockedViewWritesNothing()
{
    Rig rig;
    rig.addItem(7);
    appOpMode = AOM_Show; // the view is not in use
    rig.undo->push(rig.rename(7, 0, 1));
    QCOMPARE(rig.undo->index(), 1);
    QCOMPARE(rig.name(7), QStringLiteral("0"));
    appOpMode = AOM_Edit;
    rig.undo->undo();
    rig.undo->redo();
    QCOMPARE(rig.name(7), QStringLiteral("1"));
}

void TestUndoManager::dumpTexts()
{
    Rig rig;
    rig.addItem(7);
    auto *command = rig.rename(7, 0, 1);
    rig.undo->push(command);
    auto *properties = new CChangeRemoteItemCommandProperties({qMakePair(rig.named(7, "2"), rig.named(7, "1"))},
                                                              MultiRemoteControlPropertiesData(),
                                                              MultiRemoteControlPropertiesData());
    QCOMPARE(properties->undoData().commonTargetType, quorvel::Gui::TargetType(2));
    rig.undo->push(properties);
    MessageCapture capture;
    rig.undo->dump(0);
    const auto at = [](const void *p) { return QString::asprintf("%p", p); };
    QCOMPARE(capture.texts(), (QStringList{"** A CUndoManager at " + at(rig.undo) + " **", "Count of undo commands:  2",
                                           "index:                   2", "limit:                   10"}));
    MessageCapture commands;
    command->dump(0);
    properties->dump(0);
    QCOMPARE(commands.texts(),
             (QStringList{"** A CChangeRemoteItemCommand at " + at(command) + " **",
                          QStringLiteral("viewId:                  %1").arg(rig.view), "id:                      3",
                          "text:                    rename", "Count of changes:        1",
                          "** A CChangeRemoteItemCommandProperties at " + at(properties) + " **",
                          "** A CChangeRemoteItemCommand at " + at(properties) + " **",
                          QStringLiteral("viewId:                  %1").arg(rig.view), "id:                      4",
                          "text:                    ", "Count of changes:        1"}));
}

void TestUndoManager::changedPictures_data()
{
    QTest::addColumn<bool>("shared");
    QTest::newRow("picture of this item only") << false;
    QTest::newRow("picture shared with another item") << true;
}

// Taking picture P away from an item: redo removes P from the project only when no other
// item shows it; undo gives the item P back. Undoing an added picture removes that picture.
void TestUndoManager::changedPictures()
{
    QFETCH(bool, shared);
    Rig rig;
    const quint64 p = rig.addPicture("P");
    QVERIFY(p);
    rig.addItem(7, p);
    rig.addItem(8, shared ? p : 0);
    rig.undo->push(new CChangeRemoteItemCommand(rig.pictured(7, 0), rig.pictured(7, p)));
    QCOMPARE(rig.dayPicture(7), quint64(0));
    QCOMPARE(rig.hasPicture(p), shared);
    QCOMPARE(rig.dayPicture(8), shared ? p : quint64(0));
    rig.undo->undo();
    QVERIFY(rig.hasPicture(p));
    QCOMPARE(rig.dayPicture(7), p);
    QCOMPARE(rig.dayPicture(8), shared ? p : quint64(0));

    // An added picture Q (the editor adds it, then pushes the change): undo removes Q.
    const quint64 q = rig.addPicture("Q");
    rig.undo->push(new CChangeRemoteItemCommand(rig.pictured(8, q), rig.pictured(8, rig.dayPicture(8))));
    QCOMPARE(rig.dayPicture(8), q);
    rig.undo->undo();
    QVERIFY(!rig.hasPicture(q));
    QVERIFY(rig.hasPicture(p));
    rig.undo->redo();
    QVERIFY(rig.hasPicture(q));
    QCOMPARE(rig.dayPicture(8), q);
}

void TestUndoManager::resetClearsStack()
{
    Rig rig;
    rig.addItem(7);
    rig.undo->push(rig.rename(7, 0, 1));
    QCOMPARE(rig.undo->count(), 1);
    rig.f.controller->reset(0, 0);
    QCOMPARE(rig.undo->count(), 0);
}

void TestUndoManager::addAndRemoveCommands()
{
    Rig rig;
    // A text item and a picture item showing a picture the project does not have yet.
    CRemoteControlRecord text;
    text.setUniqueId(QVariant::fromValue(quint64(20)));
    text.setControlType(quorvel::Gui::RCT_Text);
    text.setDisplayName(QStringLiteral("Label"));
    CControlData *textItem = nullptr;
    QVERIFY(text.toItem(&textItem));
    std::unique_ptr<CControlData> ownedText(textItem);
    std::unique_ptr<CControlData> pictureItem(CControlData::createItem(quorvel::Gui::RCT_Picture));
    pictureItem->setUniqueId(21);
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::green);
    quorvel::Gui::Graphics::Items::CPictureData data;
    data.setId(500);
    data.setName(QStringLiteral("Logo"));
    data.setPixmap(pixmap);
    dynamic_cast<CGraphicsPicture *>(pictureItem.get())->setPicture(data, CGraphicsPicture::PM_Day);

    auto *add = new CAddRemoteItemCommand({textItem, pictureItem.get(), nullptr},
                                          quorvel::CoreLib::DataTypes::CViewKey(rig.view), QStringLiteral("Add"));
    add->setSelection({7});
    QCOMPARE(int(add->items().size()), 2);
    rig.undo->push(add);
    const quint64 logo = rig.f.controller->resourceManager()->pictureId(QStringLiteral("Logo"));
    QVERIFY(logo != 0);
    QCOMPARE(rig.registry, (QStringList{QStringLiteral("add 20 view %1 day 0").arg(rig.view),
                                        QStringLiteral("add 21 view %1 day %2").arg(rig.view).arg(logo)}));
    QCOMPARE(rig.name(20), QStringLiteral("Label"));
    QCOMPARE(rig.dayPicture(21), logo);
    MessageCapture capture;
    add->dump(0);
    QCOMPARE(capture.texts().mid(1), (QStringList{QStringLiteral("viewId:                  %1").arg(rig.view),
                                                  "id:                      1", "text:                    Add",
                                                  "Count of items:          2", "Count of selected items: 1"}));
    rig.registry.clear();
    rig.undo->undo();
    QCOMPARE(rig.registry, (QStringList{"remove 20", "remove 21"}));
    rig.undo->redo();

    // Removing the text item, and putting it back.
    rig.registry.clear();
    rig.undo->push(new CRemoveRemoteItemCommand(textItem, quorvel::CoreLib::DataTypes::CViewKey(rig.view)));
    QCOMPARE(rig.name(20), QStringLiteral("<none>"));
    rig.undo->undo();
    QCOMPARE(rig.name(20), QStringLiteral("Label"));
    QCOMPARE(rig.registry, (QStringList{"remove 20", QStringLiteral("add 20 view %1 day 0").arg(rig.view)}));
    QCOMPARE(rig.undo->command(rig.undo->index())->id(), int(CI_RemoveItems));
}

// An item copy whose picture id the project now gives to another picture: its own picture
// is added under a new id, and the item does not show the other one.
void TestUndoManager::pictureIdOfAnotherPicture()
{
    Rig rig;
    const quint64 other = rig.addPicture(QStringLiteral("Other"));
    QVERIFY(other);
    std::unique_ptr<CControlData> item(CControlData::createItem(quorvel::Gui::RCT_Picture));
    item->setUniqueId(30);
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    quorvel::Gui::Graphics::Items::CPictureData data;
    data.setId(other);
    data.setName(QStringLiteral("Own"));
    data.setPixmap(pixmap);
    dynamic_cast<CGraphicsPicture *>(item.get())->setPicture(data, CGraphicsPicture::PM_Day);

    rig.undo->push(new CAddRemoteItemCommand(item.get(), quorvel::CoreLib::DataTypes::CViewKey(rig.view),
                                             QStringLiteral("Add")));
    const quint64 own = rig.f.controller->resourceManager()->pictureId(QStringLiteral("Own"));
    QVERIFY(own != 0 && own != other);
    QCOMPARE(rig.dayPicture(30), own);
    QCOMPARE(rig.f.controller->resourceManager()->pictureId(QStringLiteral("Other")), other);
}

QTEST_MAIN(TestUndoManager)
#include "tst_undomanager.moc"
