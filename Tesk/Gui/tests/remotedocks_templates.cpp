// The templates dock: the tree model over the real templates manager (its user file in the
// private home), the trees' placements, drops and new templates, and the page's actions.
#include "remotedocks_support.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CTemplatesManager.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "DataModel/templateRecord.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "Gui/Views/RemoteView/Dock/CActionButton.h"
#include "Gui/Views/RemoteView/Dock/CControlsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CRemoteControlDragButton.h"
#include "Gui/Views/RemoteView/Dock/CSystemTemplatesTreeView.h"
#include "Gui/Views/RemoteView/Dock/CTemplatesDescriptionWidget.h"
#include "Gui/Views/RemoteView/Dock/CTemplatesDockElement.h"
#include "Gui/Views/RemoteView/Dock/CTemplatesTabBar.h"
#include "Gui/Views/RemoteView/Dock/CTemplatesTreeModel.h"
#include "Gui/Views/RemoteView/Dock/CTemplatesTreeModelItem.h"
#include "Gui/Views/RemoteView/Dock/CUserTemplatesTreeView.h"
#include "MessageCapture.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QDataStream>
#include <QMimeData>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoCommand>

#include <algorithm>
#include <functional>

namespace {

using namespace RemoteDocksSupport;
using P7742::Controller::CTemplatesManager;
using P7742::Controller::UndoManager::CUndoManager;
using P7742::DataModel::CRemoteControlRecord;
using P7742::DataModel::Templates::CTemplateItemRecord;
using P7742::DataModel::Templates::TT_UserTemplates;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData;

CTemplatesManager *templates()
{
    return P7742::CApplication::controller()->templatesManager();
}

// Opens the template databases as the controller's start does: the user file in the private
// home, with its root.
bool openTemplates()
{
    templates()->onInitController();
    return templates()->templateTable(TT_UserTemplates).node(1) != nullptr;
}

// A folder (joined 0) or a template of `items` switches, under parent.
unsigned addSection(quint64 parent, const QString &name, int items = 0)
{
    CTemplateItemRecord r;
    r.setParentId(parent);
    r.setDisplayName(name);
    r.setJoinedId(items ? 1 : 0);
    for (int i = 0; i < items; ++i) {
        CRemoteControlRecord item;
        item.setUniqueId(QVariant::fromValue(quint64(0)));
        item.setControlType(quorvel::Gui::RCT_Switch);
        item.setGeometry(QRectF(10 + 40 * i, 20, 30, 30));
        item.setJoinedId(1);
        r.addRemoteItem(item);
    }
    return templates()->addTemplate(r, TT_UserTemplates, true);
}

QStringList childNames(const CTemplatesTreeModel &model, const QModelIndex &parent)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
        names << model.index(row, 0, parent).data().toString();
    return names;
}

CTemplateItemRecord readTemplate(quint64 id)
{
    CTemplateItemRecord r(0x209323);
    r.setUniqueId(QVariant::fromValue(id));
    r.setTable(TT_UserTemplates);
    P7742::CApplication::controller()->getRecord(&r);
    return r;
}

void selectIds(CTemplatesTreeView *tree, const QList<quint64> &ids)
{
    tree->selectionModel()->clearSelection();
    for (quint64 id : ids)
        tree->selectionModel()->select(tree->templatesModel()->indexFromId(id),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// A synthetic drop from another process (null source) at the row of node.
bool dropAt(CUserTemplatesTreeView *tree, quint64 node, const QByteArray &bytes, bool onEmptySpace = false)
{
    QMimeData data;
    data.setData(CGraphicsRemoteItemMimeData::mimeFormat(), bytes);
    const QPoint pos = onEmptySpace ? QPoint(5, tree->viewport()->height() - 2)
                                    : tree->visualRect(tree->templatesModel()->indexFromId(node)).center();
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &enter);
    QDropEvent drop(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &drop);
    return drop.isAccepted() && enter.isAccepted();
}

// What the trees' drags carried: the formats and the payload of each drag run, and a drop
// the test sends back into the user tree while its own drag runs.
struct TemplateDrags
{
    QList<QStringList> formats;
    QList<QByteArray> payloads;
    std::function<void()> whileRunning;
};
TemplateDrags g_templateDrags;

int recordTemplateDrag(QDrag *drag)
{
    const QMimeData *data = drag->mimeData();
    g_templateDrags.formats << (data ? data->formats() : QStringList());
    g_templateDrags.payloads << (data ? data->data(CGraphicsRemoteItemMimeData::mimeFormat()) : QByteArray());
    if (g_templateDrags.whileRunning)
        g_templateDrags.whileRunning();
    delete drag;
    return int(Qt::CopyAction);
}

} // namespace

namespace RemoteDockTemplates {

void templatesTreeModel()
{
    DockHost h;
    QVERIFY(openTemplates());
    CTemplatesTreeModel model(TT_UserTemplates);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex root = model.index(0, 0);
    const unsigned a = addSection(1, QStringLiteral("A"));
    const unsigned t = addSection(a, QStringLiteral("T"), 2);
    const unsigned b = addSection(1, QStringLiteral("B"));
    const unsigned u = addSection(a, QStringLiteral("U"), 1);
    QVERIFY(a && t && b && u);
    // New nodes come last under their parent, in the order of the parent's children.
    QCOMPARE(childNames(model, root), QStringList({ "A", "B" }));
    QCOMPARE(childNames(model, model.indexFromId(a)), QStringList({ "T", "U" }));
    QVERIFY(model.itemFromIndex(model.indexFromId(t))->isTemplate());
    QVERIFY(model.itemFromIndex(model.indexFromId(b))->isFolder());
    QCOMPARE(model.data(model.indexFromId(t), Qt::SizeHintRole).toSize(), QSize(1, 30));
    // A rename to an empty text changes nothing and is accepted; a name arrives by notice.
    QVERIFY(model.setData(model.indexFromId(b), QString()));
    QCOMPARE(model.indexFromId(b).data().toString(), QStringLiteral("B"));
    QVERIFY(model.setData(model.indexFromId(b), QStringLiteral("Bee")));
    QCOMPARE(model.indexFromId(b).data().toString(), QStringLiteral("Bee"));
    // Editable only in modes 0 and 1, never the root, never the system tree.
    const struct { P7742::ApplicationOperationMode mode; bool editable; } modes[] = {
        { P7742::AOM_MonitoringOff, true }, { P7742::AOM_Edit, true }, { P7742::AOM_Rehearse, false },
        { P7742::AOM_ShowNLock, false }, { P7742::AOM_Undefined, false } };
    CTemplatesTreeModel system(P7742::DataModel::Templates::TT_SystemTemplates);
    for (const auto &m : modes) {
        P7742::appOpMode = m.mode;
        QCOMPARE(model.flags(model.indexFromId(a)).testFlag(Qt::ItemIsEditable), m.editable);
        QVERIFY(!model.flags(root).testFlag(Qt::ItemIsEditable));
        QVERIFY(!system.flags(system.index(0, 0)).testFlag(Qt::ItemIsEditable));
    }

    // Removing a folder with a node of its subtree also selected removes each once; the
    // root among the selection asks first, naming what goes: No keeps all, Yes empties the
    // tree and keeps the root.
    CUserTemplatesTreeView tree;
    tree.setModel(&model);
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    selectIds(&tree, { a, t });
    MessageCapture log;
    tree.removeSelection();
    QCOMPARE(childNames(model, root), QStringList({ "Bee" }));
    QCOMPARE(templates()->listTreeChildNodes(1, TT_UserTemplates, true).size(), 1);
    addSection(b, QStringLiteral("C"));
    addSection(b, QStringLiteral("D"), 1);
    QStringList texts;
    ModalDriver no;
    no.act([&texts](QWidget *modal) {
        for (QLabel *label : modal->findChildren<QLabel *>())
            texts << label->text();
    });
    no.press(QStringLiteral("No"));
    selectIds(&tree, { b, 1 });
    tree.removeSelection();
    QVERIFY2(no.done(), qPrintable(no.faults.join('\n')));
    QCOMPARE(no.titles.value(0), QStringLiteral("Delete all templates"));
    QVERIFY2(texts.contains(QStringLiteral("This deletes every user template and folder (templates: 1, folders: 2).\n"
                                           "Deleted templates cannot be restored.\n\nDelete them all?")),
             qPrintable(texts.join('|')));
    QCOMPARE(childNames(model, root), QStringList({ "Bee" }));
    QCOMPARE(templates()->listTreeChildNodes(1, TT_UserTemplates, true).size(), 3);
    ModalDriver yes;
    yes.press(QStringLiteral("Yes"));
    tree.removeSelection();
    QVERIFY2(yes.done(), qPrintable(yes.faults.join('\n')));
    QCOMPARE(model.rowCount(root), 0);
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(templates()->listTreeChildNodes(1, TT_UserTemplates, true).isEmpty());
}

void templatesPlaceAndCollect()
{
    DockHost h;
    QVERIFY(h.editOnScreen());
    QVERIFY(openTemplates());
    CUndoManager *undo = CUndoManager::getInstance();
    QVERIFY(undo);
    CTemplatesDockElement *dock = h.controlArea()->templatesDock();
    CUserTemplatesTreeView *tree = dock->userTree();
    const unsigned folder = addSection(1, QStringLiteral("F"));
    const unsigned two = addSection(folder, QStringLiteral("Two"), 2);
    tree->expandAll();

    // "Add to view": fresh ids, one step, undo restores the selection; another view's id
    // or a folder gives false.
    CControlsDockElement *palette = h.controlArea()->controlsDock();
    palette->button(quorvel::Gui::RCT_Text)->click();
    const quint64 first = h.remote()->canvas()->remoteScene()->itemList().last()->uniqueId();
    h.remote()->setSelectedItems({ first });
    const int commands = undo->count();
    QVERIFY(!tree->addTemplateToView(two, h.viewId + 1));
    QVERIFY(!tree->addTemplateToView(folder, h.viewId));
    QVERIFY(tree->addTemplateToView(two, h.viewId));
    QCOMPARE(undo->count(), commands + 1);
    QCOMPARE(undo->command(undo->count() - 1)->text(), QStringLiteral("Added one control"));
    QCOMPARE(h.itemCount(), 3);
    QSet<quint64> ids;
    for (CControlData *item : h.remote()->canvas()->remoteScene()->itemList().items())
        ids.insert(item->uniqueId());
    QCOMPARE(ids.size(), 3);
    h.remote()->setSelectedItems({});
    undo->undo(false);
    QCOMPARE(h.itemCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(h.remote()->selectedItems(), QList<quint64>({ first }), 2000);
    undo->redo(false);
    QCOMPARE(h.itemCount(), 3);

    // "Add to templates": the union moves to (0, 0); an unreadable id is skipped; none left
    // makes no template.
    QList<unsigned long long> onView;
    for (CControlData *item : h.remote()->canvas()->remoteScene()->itemList().items())
        onView << item->uniqueId();
    const unsigned made = tree->addRemoteItemsToNewTemplate(folder, onView + QList<unsigned long long>{ 999999 });
    QVERIFY(made);
    const CTemplateItemRecord stored = readTemplate(made);
    QCOMPARE(stored.displayName(), QStringLiteral("New Template"));
    QCOMPARE(stored.remoteItems().size(), 3);
    QRectF united = stored.remoteItems().first().geometry();
    for (const CRemoteControlRecord &item : stored.remoteItems())
        united = united.united(item.geometry());
    QCOMPARE(united.topLeft(), QPointF(0, 0));
    QCOMPARE(tree->addRemoteItemsToNewTemplate(folder, { 999999 }), 0u);

    // A drop on a folder: "New Template" relative to the payload's bounds, keys cut to
    // name and record, group targets turned to channel, and its name editor opens.
    std::unique_ptr<CControlData> fader(CControlData::createItem(quorvel::Gui::RCT_Fader));
    fader->setUniqueId(77);
    fader->setPos(QPointF(120, 80));
    fader->setTargetType(quorvel::Gui::TT_Group);
    fader->setFunctionKey(quorvel::CoreLib::DataTypes::CGroupPropertyKey(9, QStringLiteral("Config_Gain"), 2).toString());
    CGraphicsRemoteItemMimeData payload;
    payload.append(fader.get());
    payload.setHotSpotItem(fader.get());
    const QByteArray bytes = payload.data();
    const int before = templates()->listTreeChildNodes(folder, TT_UserTemplates, false).size();
    tree->expandAll();
    QVERIFY(dropAt(tree, folder, bytes));
    const QList<quint64> children = templates()->listTreeChildNodes(folder, TT_UserTemplates, false);
    QCOMPARE(children.size(), before + 1);
    const CTemplateItemRecord dropped = readTemplate(children.last());
    QCOMPARE(dropped.displayName(), QStringLiteral("New Template"));
    QCOMPARE(dropped.remoteItems().size(), 1);
    const CRemoteControlRecord item = dropped.remoteItems().first();
    QCOMPARE(int(item.targetType()), int(quorvel::Gui::TT_DirectAccess));
    QCOMPARE(item.functionKey().type(), quorvel::CoreLib::DataTypes::KeyType::DeviceProperty);
    QCOMPARE(item.functionKey().propertyName(), QStringLiteral("Config_Gain"));
    QCOMPARE(int(item.functionKey().recordNumber()), 2);
    QCOMPARE(int(item.functionKey().deviceId()), 0);
    QCOMPARE(item.geometry().topLeft(), QPointF(120, 80) - payload.boundingRect(payload.dragStartPoint()).topLeft());
    QLineEdit *nameEditor = tree->viewport()->findChild<QLineEdit *>();
    QVERIFY(nameEditor);
    QCOMPARE(nameEditor->text(), QStringLiteral("New Template"));
    QTest::keyClick(nameEditor, Qt::Key_Escape);

    // Nothing from drops on a template or on empty space, nor from damaged payloads.
    const QList<quint64> all = templates()->listTreeChildNodes(1, TT_UserTemplates, true);
    QVERIFY(!dropAt(tree, two, bytes));
    dropAt(tree, folder, bytes, true);
    QVERIFY(!dropAt(tree, folder, bytes.left(bytes.size() / 2)));
    // The same payload claiming far more items than it carries.
    QByteArray header;
    {
        QDataStream out(&header, QIODevice::WriteOnly);
        out << payload.dragStartPoint() << quint64(77) << QMap<quint64, QPointF>{ { 77, QPointF(120, 80) } };
    }
    QByteArray oversized = bytes;
    {
        QDataStream count(&oversized, QIODevice::WriteOnly);
        count.device()->seek(header.size());
        count << qint32(0x7fffffff);
    }
    QVERIFY(oversized.startsWith(header) && oversized.size() == bytes.size());
    QVERIFY(!dropAt(tree, folder, oversized));
    QVERIFY(!dropAt(tree, folder, QByteArray()));
    QCOMPARE(templates()->listTreeChildNodes(1, TT_UserTemplates, true), all);

    // Dragging out: one selected user template carries its items, the first the hot spot;
    // a folder or two rows start no drag; the system tree drags a selected folder without
    // item data. A drop of the tree's own drag back onto a folder is ignored.
    g_templateDrags = {};
    const CTemplatesTreeView::DragRunner oldRunner = CTemplatesTreeView::setDragRunner(recordTemplateDrag);
    const auto restoreRunner = qScopeGuard([oldRunner] {
        CTemplatesTreeView::setDragRunner(oldRunner);
        g_templateDrags = {};
    });
    bool selfDropAccepted = true;
    g_templateDrags.whileRunning = [&] { selfDropAccepted = dropAt(tree, folder, g_templateDrags.payloads.last()); };
    selectIds(tree, { two });
    QCOMPARE(tree->startDrag(), int(Qt::CopyAction));
    QCOMPARE(g_templateDrags.formats, QList<QStringList>({ { CGraphicsRemoteItemMimeData::mimeFormat() } }));
    CGraphicsRemoteItemMimeData dragged;
    dragged.setData(g_templateDrags.payloads.last());
    QVERIFY(!dragged.readFailed());
    QCOMPARE(dragged.remoteItems().size(), 2);
    QCOMPARE(dragged.hotSpotItem(), dragged.remoteItems().first());
    QVERIFY(!selfDropAccepted);
    QCOMPARE(templates()->listTreeChildNodes(1, TT_UserTemplates, true), all);
    g_templateDrags.whileRunning = nullptr;
    // Several items keep their joined id (1 here); a template's only item comes unjoined.
    QCOMPARE(dragged.remoteItems().last()->joinedId(), quint16(1));
    const unsigned one = addSection(folder, QStringLiteral("One"), 1);
    tree->expandAll();
    selectIds(tree, { one });
    QCOMPARE(tree->startDrag(), int(Qt::CopyAction));
    CGraphicsRemoteItemMimeData single;
    single.setData(g_templateDrags.payloads.last());
    QCOMPARE(single.remoteItems().size(), 1);
    QCOMPARE(single.remoteItems().first()->joinedId(), quint16(0));
    QVERIFY(templates()->removeTemplate(one, TT_UserTemplates));
    for (const QList<quint64> &refused : { QList<quint64>{ folder }, QList<quint64>{ two, made } }) {
        selectIds(tree, refused);
        QCOMPARE(tree->startDrag(), 0);
    }
    P7742::appOpMode = P7742::AOM_Show;
    selectIds(tree, { two });
    QCOMPARE(tree->startDrag(), 0);
    P7742::appOpMode = P7742::AOM_Edit;
    QCOMPARE(g_templateDrags.payloads.size(), 2);
    CTemplatesTreeModel systemModel(P7742::DataModel::Templates::TT_SystemTemplates);
    CSystemTemplatesTreeView system;
    system.setModel(&systemModel);
    system.selectionModel()->select(systemModel.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(system.startDrag(), int(Qt::CopyAction));
    QCOMPARE(g_templateDrags.formats.last(), QStringList());
}

void templatesDockActions()
{
    DockHost h;
    QVERIFY(h.editOnScreen());
    QVERIFY(openTemplates());
    CTemplatesDockElement *dock = h.controlArea()->templatesDock();
    CTemplatesTabBar *bar = dock->tabBar();
    CUserTemplatesTreeView *user = dock->userTree();
    auto enabled = [bar] {
        QString states;
        for (int i = 0; i < CTemplatesTabBar::ButtonCount; ++i)
            states += bar->buttonAt(i)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    };
    // Before focus: all off, the description read-only.
    QCOMPARE(enabled(), QStringLiteral("000000"));
    QVERIFY(dock->descriptionWidget()->isReadOnly());
    QCOMPARE(bar->buttonAt(0)->text(), QStringLiteral("Add to view"));
    QCOMPARE(bar->buttonAt(3)->toolTip(), QStringLiteral("Delete selection."));

    const unsigned a = addSection(1, QStringLiteral("A"));
    const unsigned t = addSection(a, QStringLiteral("T"), 1);
    const unsigned b = addSection(1, QStringLiteral("B"));
    const unsigned c = addSection(1, QStringLiteral("C"));
    user->expandAll();
    // The buttons in table order: view, templates, folder, delete, import, export.
    dock->eventFilter(user, std::make_unique<QFocusEvent>(QEvent::FocusIn).get());
    const struct { QList<quint64> ids; bool viewSelection; const char *states; } rows[] = {
        { { a }, false, "001111" }, { { a }, true, "011111" }, { { t }, false, "100100" }, { { a, b }, false, "000100" } };
    for (const auto &row : rows) {
        h.remote()->setSelectedItems({});
        if (row.viewSelection) {
            h.controlArea()->controlsDock()->button(quorvel::Gui::RCT_Text)->click();
            h.remote()->setSelectedItems({ h.remote()->canvas()->remoteScene()->itemList().last()->uniqueId() });
        }
        selectIds(user, row.ids);
        dock->onRemoteItemSelectionChanged(h.remote()->selectedItems());
        QCOMPARE(enabled(), QLatin1String(row.states));
    }

    // "Create new subfolder." makes "New Folder" last under the selected folder and opens
    // its name editor.
    selectIds(user, { b });
    dock->addFolder();
    const QModelIndex bIndex = user->templatesModel()->indexFromId(b);
    QCOMPARE(childNames(*user->templatesModel(), bIndex), QStringList({ "New Folder" }));
    QLineEdit *folderName = user->viewport()->findChild<QLineEdit *>();
    QVERIFY(folderName);
    QCOMPARE(folderName->text(), QStringLiteral("New Folder"));
    QTest::keyClick(folderName, Qt::Key_Escape);
    QVERIFY(templates()->removeTemplate(user->templatesModel()->itemFromIndex(
                                            user->templatesModel()->index(0, 0, bIndex))->id(), TT_UserTemplates));

    // The description is stored per keystroke for one selected user node.
    selectIds(user, { t });
    // Focusing the editor clears the tree's selection; it comes back 200 ms later.
    dock->eventFilter(dock->descriptionWidget()->editor(), std::make_unique<QFocusEvent>(QEvent::FocusIn).get());
    QVERIFY(!user->selectionModel()->hasSelection());
    QTRY_VERIFY_WITH_TIMEOUT(user->selectionModel()->hasSelection(), 2000);
    QVERIFY(!dock->descriptionWidget()->isReadOnly());
    QTest::keyClicks(dock->descriptionWidget()->editor(), QStringLiteral("ab"));
    QCOMPARE(user->templatesModel()->itemFromIndex(user->templatesModel()->indexFromId(t))->description(),
             QStringLiteral("ab"));
    // The other tree's focus clears this tree's selection; coming back restores it later.
    selectIds(user, { t });
    dock->eventFilter(dock->systemTree(), std::make_unique<QFocusEvent>(QEvent::FocusIn).get());
    QVERIFY(!user->selectionModel()->hasSelection());
    QVERIFY(dock->descriptionWidget()->isReadOnly());
    dock->eventFilter(user, std::make_unique<QFocusEvent>(QEvent::FocusIn).get());
    QTRY_VERIFY_WITH_TIMEOUT(user->selectionModel()->isSelected(user->templatesModel()->indexFromId(t)), 2000);

    // Export of two folders, then import under the third, through a real file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.tkt"));
    selectIds(user, { a, b });
    h.dialogAnswers << file;
    dock->exportSelection();
    QVERIFY(QFile::exists(file));
    QVERIFY(h.dialogCalls.last().endsWith(QStringLiteral("Tesk Template files (*.tkt)")));
    selectIds(user, { c });
    h.dialogAnswers << file;
    dock->importFromFile();
    const QModelIndex under = user->templatesModel()->indexFromId(c);
    QCOMPARE(childNames(*user->templatesModel(), under), QStringList({ "T" }));
    const quint64 copy = user->templatesModel()->itemFromIndex(user->templatesModel()->index(0, 0, under))->id();
    QCOMPARE(readTemplate(copy).remoteItems().size(), 1);
    QCOMPARE(readTemplate(copy).description(), QStringLiteral("ab"));

    MessageCapture log;
    bar->enableAction(P7742::GUI::AA_Undo, true);
    QCOMPARE(log.count(QtWarningMsg, "Invalid AppAction 49 in %s line %d", { "*" }), 1);
}


// Delete goes to the widget that has the focus: with the user's tree focused it removes the
// tree's selection (asking first for the root, as the dock's button does) and leaves the
// canvas's selected item alone, also as a key while the action is off; with the canvas
// focused it deletes the item.
void templatesTreeTakesDelete()
{
    DockHost h;
    QVERIFY(h.editOnScreen());
    h.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    QVERIFY(openTemplates());
    CTemplatesDockElement *dock = h.controlArea()->templatesDock();
    CUserTemplatesTreeView *user = dock->userTree();
    QTabWidget *tabs = h.controlArea()->tabWidget();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(dock))
            tabs->setCurrentIndex(i);
    QTRY_VERIFY(user->isVisible());
    // Beside what the suite's earlier cases left under the root.
    const unsigned a = addSection(1, QStringLiteral("Gone by the action"));
    const unsigned b = addSection(1, QStringLiteral("Gone by the key"));
    h.controlArea()->controlsDock()->button(quorvel::Gui::RCT_Text)->click();
    const int items = h.itemCount();
    QVERIFY(items > 0);
    const quint64 item = h.remote()->canvas()->remoteScene()->itemList().last()->uniqueId();
    auto selectOnCanvas = [&h](const QList<quint64> &ids) {
        h.remote()->setSelectedItems(ids);
        QVERIFY(QMetaObject::invokeMethod(h.remote(), "updateViewActions"));
    };
    QAction *remove = h.window->action(P7742::GUI::AA_Delete);
    const QModelIndex root = user->templatesModel()->indexFromId(1);
    const auto names = [user, root] { return childNames(*user->templatesModel(), root); };
    QStringList others = names();
    QVERIFY(others.removeOne(QStringLiteral("Gone by the action")));
    QVERIFY(others.removeOne(QStringLiteral("Gone by the key")));
    const auto left = [&names](const QStringList &expected) {
        QStringList now = names();
        std::sort(now.begin(), now.end());
        QStringList sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        return now == sorted;
    };

    // The action, as the menu or the shortcut gives it.
    selectOnCanvas({ item });
    QVERIFY(remove->isEnabled());
    user->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(user));
    selectIds(user, { a });
    remove->trigger();
    QVERIFY(left(others + QStringList({ "Gone by the key" })));
    QCOMPARE(h.itemCount(), items);
    ModalDriver no;
    no.press(QStringLiteral("No"));
    selectIds(user, { 1 });
    remove->trigger();
    QVERIFY2(no.done(), qPrintable(no.faults.join('\n')));
    QCOMPARE(no.titles.value(0), QStringLiteral("Delete all templates"));
    QVERIFY(left(others + QStringList({ "Gone by the key" })));
    QCOMPARE(h.itemCount(), items);

    // Nothing selected on the canvas: the action is off and the key reaches the tree.
    selectOnCanvas({});
    QVERIFY(!remove->isEnabled());
    selectIds(user, { b });
    QTest::keyClick(user, Qt::Key_Delete);
    QVERIFY(left(others));

    // The canvas focused: its selected item goes. (The question's box took the window's
    // activation with it.)
    selectOnCanvas({ item });
    h.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    h.remote()->canvas()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(h.remote()->canvas()));
    remove->trigger();
    QTRY_COMPARE(h.itemCount(), items - 1);
}

} // namespace RemoteDockTemplates
