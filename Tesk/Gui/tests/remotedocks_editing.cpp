// The remote-view docks' suite, editing faders as a user arranges a view: the Properties dock
// over faders bound to a Tovan's channels, what the faders on the view show after each edit,
// and the dock's cells for two selected faders. Each case keeps the window as a PNG in the
// folder "editing-shots" beside the test program, to look at.
#include "remotedocks_support.h"

#include "DeviceRig.h"
#include "DeviceRoadSupport.h"
#include "FakeRemoteModule.h"

#include "CColorPalette.h"
#include "CIndexColor.h"
#include "CQuorvelStyle.h"
#include "CSlider.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "DataModel/project.h"
#include "DataModel/remoteControl.h"
#include "Graphics/Items/graphicsControlLabel.h"
#include "Graphics/Items/graphicsDigital.h"
#include "Graphics/Items/graphicsFader.h"
#include "Graphics/Items/graphicsSlider.h"
#include "Gui/Views/RemoteView/Dock/CControlsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CIconPropertiesEditor.h"
#include "Gui/Views/RemoteView/Dock/CPropertiesDockElement.h"
#include "Gui/Views/RemoteView/Dock/CRemoteControlDragButton.h"
#include "Gui/Views/RemoteView/Dock/CRemotePropertiesDelegate.h"
#include "Gui/Views/RemoteView/Dock/CRemotePropertiesTableModel.h"
#include "Gui/Views/propertyEditor/APropertiesTableView.h"
#include "Gui/Views/propertyEditor/CDoubleSpinBox.h"
#include "dataTypes/CDeviceChannelKey.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyleOptionSpinBox>

namespace RemoteDockEditing {

using namespace RemoteDocksSupport;
using Record = DataModel::CRemoteControlRecord;
namespace QG = quorvel::Gui;
using quorvel::Gui::Graphics::Items::CGraphicsFader;

namespace {

// The docks' window over a Tovan at 1.05 whose channels offer the level as fader function,
// in Configuration mode with the remote view being edited and the Properties dock shown with
// its table.
struct FaderRig
{
    explicit FaderRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : h(true, driver)
    {
        answerAsAmplifier(h.f.base(), DeviceRig::kTovan.guid, 4);
        holdDevices(h.f.base());
        device = DeviceRig::addDevice(h.f.base(), DeviceRig::kTovan, 1, 5, true);
        for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(h.f.base().can),
                                          static_cast<FakeRemoteModule *>(h.f.base().oca) }) {
            module->answers.insert(QStringLiteral("controlFunctionInfo.Config_PotiLevel"), QVariantList({ 3, -1, 0 }));
            module->answers.insert(QStringLiteral("listPropertiesForControls.list"), QStringList({ "Config_PotiLevel" }));
        }
        ready = device && h.editOnScreen();
        h.window->propertiesDock()->show();
        dock = h.remoteArea()->propertiesDock();
        // The dock builds its table a moment after it is made.
        ready = ready && QTest::qWaitFor([this] { return dock->propertiesModel() != nullptr; }, 2000);
    }
    // The view 1000 x 600, room for items to move.
    void widenView()
    {
        DataModel::CRemoteViewPropertiesRecord view(0);
        view.setUniqueId(QVariant::fromValue<qulonglong>(h.viewId));
        view.setResolution(QSize(1000, 600));
        h.f.controller().setRecord(view.uniqueId(), &view);
    }
    QString channel(int n) const { return quorvel::CoreLib::DataTypes::CDeviceChannelKey(device, n).toString(); }
    // A new fader from the palette, as the user clicks it.
    quint64 newFader()
    {
        h.controlArea()->controlsDock()->button(QG::RCT_Fader)->click();
        return h.remote()->canvas()->remoteScene()->itemList().last()->uniqueId();
    }
    CGraphicsFader *fader(quint64 id) const
    {
        for (auto *item : h.remote()->canvas()->remoteScene()->itemList().items()) {
            if (item->uniqueId() == id)
                return dynamic_cast<CGraphicsFader *>(item);
        }
        return nullptr;
    }
    Record stored(quint64 id, quint64 members) const
    {
        Record record(members);
        record.setUniqueId(QVariant::fromValue<qulonglong>(id));
        h.f.controller().getRecord(&record);
        return record;
    }
    // The view's selection handed over to the dock: no selection waits for its timer (the
    // timers still running then find nothing to hand over, and the dock keeps its editors).
    bool handedOver() const
    {
        const CRemoteItemArea *area = h.remoteArea();
        return area && QTest::qWaitFor([area] { return !area->selectionPending(); }, 3000);
    }
    // The items selected in the view, as the user selects them, and shown in the dock once the
    // selection has reached it (in the view's order); null when it does not.
    CRemotePropertiesTableModel *show(const QList<quint64> &ids)
    {
        h.remote()->setSelectedItems(ids, 0);
        CRemotePropertiesTableModel *model = handedOver() ? dock->propertiesModel() : nullptr;
        if (!model || model->columnIds().count() != ids.count())
            return nullptr;
        for (const QVariant &shown : model->columnIds()) {
            if (!ids.contains(shown.toULongLong()))
                return nullptr;
        }
        return model;
    }
    // The first item the dock shows.
    quint64 firstShown() const
    {
        CRemotePropertiesTableModel *model = dock->propertiesModel();
        return model && !model->columnIds().isEmpty() ? model->columnIds().first().toULongLong() : 0;
    }
    QModelIndex cell(PropertiesTableRow row) const
    {
        CRemotePropertiesTableModel *model = dock->propertiesModel();
        return model->index(model->mapTableRowToIndexRow(row), 1);
    }
    // What the user picks or types into the row's cell, through the table.
    bool edit(PropertiesTableRow row, const QVariant &value)
    {
        return dock->propertiesModel()->setData(cell(row), value, Qt::EditRole);
    }
    QWidget *control(PropertiesTableRow row) const
    {
        auto *editor = qobject_cast<CIconPropertiesEditor *>(dock->remoteDelegate()->editorAt(cell(row)));
        return editor ? editor->control() : nullptr;
    }
    // A fader on the channel's level, its function's defaults taken, shown in the dock; 0 when
    // the dock does not show it. (The edits of its target select it anew on the view.)
    quint64 boundFader(int channelNumber)
    {
        const quint64 id = newFader();
        if (!show({ id }) || !edit(PTR_TargetType, int(QG::TT_DirectAccess)) || !edit(PTR_Target, channel(channelNumber))
            || !edit(PTR_Function, QStringLiteral("Config_PotiLevel")) || !handedOver() || firstShown() != id)
            return 0;
        return id;
    }
    // Two faders on channels 1 and 2 in the widened view; false when one is not made.
    bool twoBoundFaders(quint64 &first, quint64 &second)
    {
        widenView();
        first = boundFader(1);
        second = boundFader(2);
        return first != 0 && second != 0;
    }
    // The window kept as editing-shots/<name>.png.
    void shoot(const QString &name) const
    {
        QCoreApplication::processEvents();
        const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/editing-shots"));
        shots.mkpath(QStringLiteral("."));
        h.window->grab().save(shots.filePath(name + QStringLiteral(".png")));
    }

    DockHost h;
    quint16 device = 0;
    bool ready = false;
    CPropertiesDockElement *dock = nullptr;
};

QColor paletteColor(int index)
{
    auto *style = qobject_cast<QG::CQuorvelStyle *>(QApplication::style());
    return style ? style->colorPalette()->colorPair(index).fillColor() : QColor();
}

} // namespace

// A fader that holds no value (bound to nothing) shows one value on its knob and its read-out.
void unboundFaderAgrees(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    FaderRig r(driver);
    QVERIFY(r.ready);
    CGraphicsFader *fader = r.fader(r.newFader());
    QVERIFY(fader);
    r.shoot(QStringLiteral("unbound-fader"));
    QCOMPARE(fader->sliderItem()->slider()->value(), fader->digitalItem()->GetValue());
    QCOMPARE(fader->digitalItem()->GetValue(), 0.0);
}

// A new fader, named by its function, shows its label in the colour of its row's label-colour
// index (the palette pair's), as it does after a reopen.
void newFaderLabelColour(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    FaderRig r(driver);
    QVERIFY(r.ready);
    const quint64 id = r.boundFader(1);
    CGraphicsFader *fader = r.fader(id);
    QVERIFY(fader);
    const Record row = r.stored(id, Record::VM_LabelColor | DataModel::VM_Name);
    QVERIFY(row.labelColorIndex() >= 0);
    QVERIFY2(fader->labelItem(), qPrintable(row.displayName()));
    r.shoot(QStringLiteral("new-fader-label"));
    QCOMPARE(fader->labelItem()->color().name(), paletteColor(row.labelColorIndex()).name());
}

// A fader's lower limit typed into the dock reaches its scale at once (channel 1's level runs
// from -57.5 dB), while its knob stays on the value it holds; the read-out agrees.
void faderScaleFollowsLimits(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    FaderRig r(driver);
    QVERIFY(r.ready);
    const quint64 id = r.boundFader(1);
    CGraphicsFader *fader = r.fader(id);
    QVERIFY(fader);
    QCOMPARE(fader->sliderItem()->slider()->minimum(), -57.5);
    // The value the amplifier holds, which the knob shows while the view is arranged.
    fader->setRemoteValue(0.0, QVariant(), false);
    QCOMPARE(fader->sliderItem()->slider()->value(), 0.0);
    QVERIFY(r.edit(PTR_LimitMin, -30.0));
    QCOMPARE(r.stored(id, DataModel::VM_Min).limitMin(), -30.0);
    if (r.dock->view())
        r.dock->view()->scrollTo(r.cell(PTR_LimitMin));
    r.shoot(QStringLiteral("limit-min-edited"));
    QCOMPARE(fader->limitMinimum(QString()).toDouble(), -30.0);
    QCOMPARE(fader->sliderItem()->slider()->minimum(), -30.0);
    QCOMPARE(fader->sliderItem()->slider()->value(), fader->digitalItem()->GetValue());
}

// The wheel over a value field of the dock that the user has not clicked into scrolls the
// dock's table and leaves the item where it is.
void wheelScrollsTheDock(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    FaderRig r(driver);
    QVERIFY(r.ready);
    r.widenView();
    const quint64 id = r.boundFader(1);
    QVERIFY(id);
    auto *x = qobject_cast<GUI::CDoubleSpinBox *>(r.control(PTR_PositionX));
    APropertiesTableView *table = r.dock->view();
    QVERIFY(x && table);
    // The window laid out first (the table's height and range final), then Position x shown
    // at the table's bottom, with rows left below it.
    QCoreApplication::processEvents();
    table->scrollTo(r.cell(PTR_PositionX), QAbstractItemView::PositionAtBottom);
    QCoreApplication::processEvents();
    QVERIFY(table->viewport()->rect().contains(table->visualRect(r.cell(PTR_PositionX))));
    QScrollBar *scroll = table->verticalScrollBar();
    QVERIFY2(scroll->value() < scroll->maximum(), "nothing to scroll to below Position x");
    const int from = scroll->value();
    const QRectF before = r.stored(id, DataModel::VM_Geometry).geometry();
    for (int notch = 0; notch < 3; ++notch)
        quorvel::Gui::Test::userWheel(x, x->rect().center(), -120);
    QCOMPARE(r.stored(id, DataModel::VM_Geometry).geometry(), before);
    QVERIFY2(scroll->value() > from, qPrintable(QString::number(scroll->value())));
}

// Two faders selected: a row whose values differ shows the mark beside the spin box's step
// buttons, not over them, and steps nothing (a step would put both at one value); two
// different targets read as the one most used (the first on a tie), marked.
void twoFadersSelected(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    FaderRig r(driver);
    QVERIFY(r.ready);
    quint64 first = 0;
    quint64 second = 0;
    QVERIFY(r.twoBoundFaders(first, second));
    Record moved(0);
    moved.setUniqueId(QVariant::fromValue<qulonglong>(second));
    moved.setGeometry(QRectF(350, 20, 100, 300));
    r.h.f.controller().setRecord(moved.uniqueId(), &moved);
    Record placed(0);
    placed.setUniqueId(QVariant::fromValue<qulonglong>(first));
    placed.setGeometry(QRectF(20, 20, 100, 300));
    r.h.f.controller().setRecord(placed.uniqueId(), &placed);

    CRemotePropertiesTableModel *model = r.show({ first, second });
    QVERIFY(model);
    QCOMPARE(model->data(r.cell(PTR_PositionX), Qt::UserRole).toBool(), true);
    r.shoot(QStringLiteral("two-faders"));

    auto *x = qobject_cast<GUI::CDoubleSpinBox *>(r.control(PTR_PositionX));
    QVERIFY(x);
    QVERIFY(x->showsDifferentValuesMark(x->isEnabled()));
    QStyleOptionSpinBox option;
    option.initFrom(x);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxEditField;
    option.frame = x->hasFrame();
    const QRect up = x->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, x);
    QVERIFY(!up.isEmpty());
    QVERIFY2(!x->differentValuesMarkRect().intersects(up),
             qPrintable(QStringLiteral("mark %1,%2 %3x%4 over the up button %5,%6 %7x%8")
                            .arg(x->differentValuesMarkRect().x()).arg(x->differentValuesMarkRect().y())
                            .arg(x->differentValuesMarkRect().width()).arg(x->differentValuesMarkRect().height())
                            .arg(up.x()).arg(up.y()).arg(up.width()).arg(up.height())));
    // The "+" clicked where the user sees it: neither item moves.
    QTest::mouseClick(x, Qt::LeftButton, {}, up.center());
    QCOMPARE(r.stored(first, DataModel::VM_Geometry).geometry().x(), 20.0);
    QCOMPARE(r.stored(second, DataModel::VM_Geometry).geometry().x(), 350.0);

    // Different targets: the channel of the first item shown (the view's order), marked.
    const QString firstChannel = r.channel(r.firstShown() == first ? 1 : 2);
    QCOMPARE(model->data(r.cell(PTR_Target), Qt::EditRole).toString(), firstChannel);
    QCOMPARE(model->data(r.cell(PTR_Target), Qt::UserRole).toBool(), true);
    auto *target = qobject_cast<QComboBox *>(r.control(PTR_Target));
    QVERIFY(target);
    QCOMPARE(target->currentData().toString(), firstChannel);
    QVERIFY(target->currentText() != QStringLiteral("<< UNASSIGNED >>"));

    // Selected as the user does, the second clicked last (the current item): the mixed
    // position is the one of the item Target names, not another item's, and marked.
    for (const quint64 current : { first, second }) {
        r.h.remote()->setSelectedItems({ first, second }, current);
        QVERIFY(r.handedOver());
        model = r.dock->propertiesModel();
        QVERIFY(model);
        const quint64 named = r.firstShown();
        const double namedX = r.stored(named, DataModel::VM_Geometry).geometry().x();
        QCOMPARE(model->data(r.cell(PTR_Target), Qt::EditRole).toString(), r.channel(named == first ? 1 : 2));
        QCOMPARE(model->data(r.cell(PTR_PositionX), Qt::EditRole).toInt(), int(namedX));
        QCOMPARE(model->data(r.cell(PTR_PositionX), Qt::UserRole).toBool(), true);
        auto *shownX = qobject_cast<GUI::CDoubleSpinBox *>(r.control(PTR_PositionX));
        QVERIFY(shownX);
        QCOMPARE(shownX->value(), namedX);
    }
    r.shoot(QStringLiteral("two-faders-current-second"));

    // The same for two faders given a channel each but no function yet.
    QList<quint64> aimed;
    for (int channel : { 3, 4 }) {
        aimed << r.newFader();
        QVERIFY(r.show({ aimed.last() }));
        QVERIFY(r.edit(PTR_TargetType, int(QG::TT_DirectAccess)));
        QVERIFY(r.edit(PTR_Target, r.channel(channel)));
        QCOMPARE(r.dock->propertiesModel()->data(r.cell(PTR_Target), Qt::EditRole).toString(), r.channel(channel));
    }
    model = r.show(aimed);
    QVERIFY(model);
    if (r.dock->view())
        r.dock->view()->scrollTo(r.cell(PTR_TargetType), QAbstractItemView::PositionAtTop);
    r.shoot(QStringLiteral("two-faders-no-function"));
    const QString firstAimed = r.channel(r.firstShown() == aimed.first() ? 3 : 4);
    QCOMPARE(model->data(r.cell(PTR_Target), Qt::EditRole).toString(), firstAimed);
    QCOMPARE(model->data(r.cell(PTR_Target), Qt::UserRole).toBool(), true);
    target = qobject_cast<QComboBox *>(r.control(PTR_Target));
    QVERIFY(target);
    QCOMPARE(target->currentData().toString(), firstAimed);
}

// A position or size typed into the dock is stored as typed, in whole pixels, in the project's
// table (INTEGER columns): 450 in Position x is 450 there, for one item and for two.
void typedGeometryIsStoredAsTyped(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    FaderRig r(driver);
    QVERIFY(r.ready);
    quint64 first = 0;
    quint64 second = 0;
    QVERIFY(r.twoBoundFaders(first, second));
    // Typed as the user types it: the field's text replaced, then Return.
    auto typeInto = [&r](PropertiesTableRow row, const char *text) {
        auto *box = qobject_cast<GUI::CDoubleSpinBox *>(r.control(row));
        QLineEdit *field = box ? box->findChild<QLineEdit *>() : nullptr;
        if (!field)
            return false;
        box->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QLatin1String(text));
        QTest::keyClick(field, Qt::Key_Return);
        return r.handedOver();
    };
    // The column as the project's database holds it: "<type> <value>".
    auto column = [&r](quint64 id, const char *name) {
        const QString connection = r.h.f.controller().currentProject()->connectionName();
        QSqlQuery query(QSqlDatabase::database(connection, false));
        query.prepare(QStringLiteral("SELECT typeof(%1), %1 FROM Controls WHERE Id = ?").arg(QLatin1String(name)));
        query.addBindValue(QVariant::fromValue<qulonglong>(id));
        if (!query.exec() || !query.next())
            return query.lastError().text();
        return query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString();
    };

    QVERIFY(r.show({ first }));
    QVERIFY(typeInto(PTR_PositionX, "450"));
    QCOMPARE(r.stored(first, DataModel::VM_Geometry).geometry().x(), 450.0);
    QCOMPARE(column(first, "PosX"), QStringLiteral("integer 450"));
    QVERIFY(typeInto(PTR_Width, "120"));
    QCOMPARE(column(first, "Width"), QStringLiteral("integer 120"));
    r.shoot(QStringLiteral("typed-position"));

    QVERIFY(r.show({ first, second }));
    QVERIFY(typeInto(PTR_PositionX, "300"));
    for (const quint64 id : { first, second }) {
        QCOMPARE(r.stored(id, DataModel::VM_Geometry).geometry().x(), 300.0);
        QCOMPARE(column(id, "PosX"), QStringLiteral("integer 300"));
    }
}

} // namespace RemoteDockEditing
