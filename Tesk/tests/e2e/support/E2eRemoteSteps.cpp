// The remote view's steps: amplifiers into the project, a new remote view with faders bound to
// amplifiers' gains, the faders dragged and following the amplifiers, a snapshot stored and
// recalled.
#include "E2eDriver.h"

#include "BoundedWait.h"
#include "ModalDriver.h"
#include "SimProcess.h"

#include "CSlider.h"
#include "Controller/P7742Text.h"
#include "DataModel/view.h"
#include "Gui/CMiniView.h"
#include "Gui/CMiniViewManager.h"
#include "Gui/CModeSettingsWidget.h"
#include "Gui/CViewSelectBar.h"
#include "Gui/Views/Tabs/ASnapshotSelectionTabBar.h"
#include "Gui/Views/Tabs/CSnapshotPropertiesTabBar.h"
#include "Gui/Views/Tabs/CSnapshotPropertiesTabContent.h"
#include "CPushButton.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/Views/CViewHeader.h"
#include "Gui/Views/CViewHeaderNameEdit.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/Views/RemoteView/CRemoteViewContentWidget.h"
#include "Gui/Views/RemoteView/Dock/CControlsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CPropertiesDockElement.h"
#include "Gui/Views/RemoteView/Dock/CRemoteControlDragButton.h"
#include "Gui/Views/RemoteView/Dock/CTemplatesDockElement.h"
#include "Gui/Views/RemoteView/Dock/CTemplatesTreeModel.h"
#include "Gui/Views/RemoteView/Dock/CUserTemplatesTreeView.h"
#include "Gui/Views/propertyEditor/APropertiesTableModel.h"
#include "Gui/Views/propertyEditor/APropertiesTableView.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "Graphics/Items/graphicsDigital.h"
#include <QGraphicsScene>
#include "Graphics/Items/graphicsFader.h"
#include "Graphics/Items/graphicsProxyDigital.h"
#include "Graphics/Items/graphicsSlider.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QTableView>
#include <QDialog>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace e2e {

using P7742::GUI::Views::RemoteView::CRemoteView;
using quorvel::Gui::Graphics::Items::CGraphicsFader;

CRemoteView *shownRemoteView(QWidget *window)
{
    for (CRemoteView *view : window->findChildren<CRemoteView *>()) {
        if (view->isVisible())
            return view;
    }
    return nullptr;
}

QString comboTexts(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts.join(QLatin1Char(','));
}

bool chooseInCombo(QComboBox *combo, const QString &text)
{
    int wanted = -1;
    for (int i = 0; i < combo->count() && wanted < 0; ++i) {
        if (combo->itemText(i).contains(text))
            wanted = i;
    }
    if (wanted < 0)
        return false;
    if (combo->currentIndex() == wanted)
        return true;
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *list = combo->view();
    if (!waitUntil([list] { return list->isVisible(); }, 5000))
        return false;
    // The keys walk the open list from the current entry to the wanted one; Return takes it
    // (the list takes no mouse release in its first double-click interval).
    const int from = list->currentIndex().isValid() ? list->currentIndex().row() : combo->currentIndex();
    for (int step = from; step != wanted; step += wanted > step ? 1 : -1)
        QTest::keyClick(list, wanted > step ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    QPointer<QComboBox> guard(combo);
    return waitUntil([guard, list] { return guard.isNull() || !list->isVisible(); }, 5000);
}

QString chooseProperty(QWidget *window, const QString &row, const QString &entry)
{
    QComboBox *combo = nullptr;
    E2E_CHECK(waitUntil([&] { return (combo = propertyCombo(window, row)) != nullptr; }, kStepMs), row);
    E2E_CHECK(chooseInCombo(combo, entry), row + QStringLiteral(": ") + comboTexts(combo));
    // The dock refills its rows from the stored item.
    E2E_CHECK(waitUntil(
                  [&] {
                      combo = propertyCombo(window, row);
                      return combo && combo->currentText().contains(entry);
                  },
                  kStepMs),
              row + QStringLiteral(": ") + (combo ? combo->currentText() + QStringLiteral(" of ") + comboTexts(combo) : QString()));
    return QString();
}

void dragMoveTo(QWidget *target, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

namespace {

// In the device list's edit dialog: the detected amplifiers (the lower list) selected and
// added with "Add to project" (the dialog's driver then ends the editing with its "Edit amps").
QString addDetectedInEditDialog(E2eDriver &driver, QWidget *dialog, bool oca)
{
    driver.picture(QStringLiteral("device-edit-dialog"), dialog);
    QPushButton *add = shownButton(dialog, QStringLiteral("Add to project"), QStringLiteral("addButton"));
    QPushButton *edit = shownButton(dialog, QStringLiteral("Edit amps"));
    E2E_CHECK(add && edit, QStringLiteral("no Add to project or Edit amps in the dialog"));
    QAbstractItemView *detected = nullptr;
    QAbstractItemView *inProject = nullptr;
    const int addY = add->mapTo(dialog, QPoint()).y();
    for (QAbstractItemView *view : visibleTables(dialog)) {
        // Tables, not their headers.
        if (qobject_cast<QTableView *>(view) == nullptr)
            continue;
        const QPoint at = view->mapTo(dialog, QPoint());
        if (at.x() > add->mapTo(dialog, QPoint()).x())
            continue;
        (at.y() > addY ? detected : inProject) = view;
    }
    E2E_CHECK(detected && inProject, QStringLiteral("no lists beside the add button"));
    QAbstractItemModel *model = detected->model();
    // The rig's amplifiers of the one network, each by a click with Ctrl held.
    int rows = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (!rigRowMatches(rowText(model, row), oca))
            continue;
        const QModelIndex cell = model->index(row, 0);
        detected->scrollTo(cell);
        QTest::mouseClick(detected->viewport(), Qt::LeftButton, rows == 0 ? Qt::NoModifier : Qt::ControlModifier,
                          detected->visualRect(cell).center());
        ++rows;
    }
    E2E_CHECK(rows == (oca ? kOcaAmplifiers : kCanAmplifiers), tableText(model));
    // What the status cells tell a person who hovers over them, for when the button stays off.
    QStringList tips;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString tip = model->index(row, column).data(Qt::ToolTipRole).toString();
            if (!tip.isEmpty())
                tips << model->index(row, 0).data().toString() + QStringLiteral(": ") + tip;
        }
    }
    E2E_CHECK(waitUntil([add] { return add->isEnabled(); }, kStepMs),
              QStringLiteral("Add to project stays disabled; the list's tool tips: ") + tips.join(QStringLiteral("; ")));
    const int before = inProject->model()->rowCount();
    QTest::mouseClick(add, Qt::LeftButton);
    QAbstractItemModel *project = inProject->model();
    E2E_CHECK(waitUntil([project, rows, before] { return project->rowCount() >= before + rows; }, kStepMs), tableText(project));
    // The driver's next steps end the editing ("Edit amps") and answer its question.
    return QString();
}

} // namespace

// The detected amplifiers added to the project through the device list's edit dialog, opened
// and closed by the amplifiers list's "Edit amps".
QString E2eDriver::amplifiersAddedToProject(bool oca)
{
    E2E_CHECK(activateView(P7742::P7742Text::viewName(P7742::DataModel::VT_DeviceManagerView)), QStringLiteral("no device manager tab"));
    // The view that was shown before may still be moving out.
    P7742::GUI::Views::CDeviceManagerView *devices = nullptr;
    E2E_CHECK(waitUntil(
                  [&] {
                      devices = window()->findChild<P7742::GUI::Views::CDeviceManagerView *>();
                      return devices && devices->isVisible() && shownRemoteView(window()) == nullptr
                          && devices->visibleRegion().boundingRect().size() == devices->size();
                  },
                  kStepMs),
              QStringLiteral("the device manager is not shown"));
    E2E_CHECK(clickTab(devices, QStringLiteral("Amplifiers")), QStringLiteral("no Amplifiers tab"));
    QPushButton *edit = shownButton(devices, QStringLiteral("Edit amps"));
    E2E_CHECK(edit, QStringLiteral("no Edit amps button"));
    E2E_CHECK(waitUntil([edit] { return edit->isEnabled(); }, kStepMs), QStringLiteral("Edit amps stays disabled"));
    QString seen;
    ModalDriver dialog(kStepMs);
    dialog.act([this, &dialog, &seen, oca](QWidget *modal) {
        seen = addDetectedInEditDialog(*this, modal, oca);
        // A dialog left open would hold the session: the driver ends it without the changes.
        if (!seen.isEmpty()) {
            picture(QStringLiteral("device-edit-dialog-fault"), modal);
            dialog.fail(seen);
        }
    });
    // The editing ended, the changes applied.
    dialog.press(QStringLiteral("Edit amps"));
    dialog.press(QStringLiteral("Yes")).titled(QStringLiteral("Device changes"));
    QTest::mouseClick(edit, Qt::LeftButton);
    E2E_CHECK(dialog.done(), dialog.faults.join(QLatin1Char('\n')));
    E2E_CHECK(seen.isEmpty(), seen);
    // The project's list: the table above the detected one, with every amplifier.
    QString listed;
    E2E_CHECK(waitUntil(
                  [&] {
                      for (QAbstractItemView *view : visibleTables(window())) {
                          QAbstractItemModel *m = view->model();
                          listed = tableText(m);
                          int found = 0;
                          for (int row = 0; row < m->rowCount(); ++row)
                              found += rigRowMatches(rowText(m, row), oca) ? 1 : 0;
                          if (found == (oca ? kOcaAmplifiers : kCanAmplifiers) && view->mapTo(window(), QPoint()).y() < edit->mapTo(window(), QPoint()).y() + 80)
                              return true;
                      }
                      return false;
                  },
                  kStepMs),
              listed);
    picture(oca ? QStringLiteral("oca-amplifiers-in-project") : QStringLiteral("can-amplifiers-in-project"));
    return QString();
}

QString E2eDriver::chooseMode(int mode)
{
    auto *modes = window()->findChild<P7742::GUI::CModeSettingsWidget *>();
    E2E_CHECK(modes, QStringLiteral("no mode buttons"));
    QRadioButton *button = mode == P7742::AOM_Edit      ? modes->configurationButton()
                           : mode == P7742::AOM_Rehearse ? modes->tuningButton()
                                                         : modes->showButton();
    if (!button->isChecked())
        QTest::mouseClick(button, Qt::LeftButton);
    E2E_CHECK(waitUntil([button] { return button->isChecked(); }, kStepMs), button->text());
    return QString();
}

// Home's "Remote view" button adds a view; it is opened from the view bar and named in its
// header.
QString E2eDriver::remoteViewMade()
{
    E2E_CHECK(chooseMode(P7742::AOM_Edit).isEmpty(), QStringLiteral("no Configuration mode"));
    E2E_CHECK(activateView(QStringLiteral("Home")), QStringLiteral("no Home tab"));
    QPushButton *add = nullptr;
    E2E_CHECK(waitUntil([&] { return (add = shownButton(window(), QStringLiteral("Remote view"))) != nullptr; }, kStepMs),
              QStringLiteral("no Remote view button"));
    QSet<quint64> before;
    for (P7742::GUI::CMiniView *tile : window()->findChildren<P7742::GUI::CMiniView *>())
        before.insert(tile->viewId());
    QTest::mouseClick(add, Qt::LeftButton);
    // Its tile comes on Home; a click on it opens the view.
    P7742::GUI::CMiniView *tile = nullptr;
    E2E_CHECK(waitUntil(
                  [&] {
                      for (P7742::GUI::CMiniView *candidate : window()->findChildren<P7742::GUI::CMiniView *>()) {
                          if (candidate->isVisible() && !before.contains(candidate->viewId()))
                              tile = candidate;
                      }
                      return tile != nullptr;
                  },
                  kStepMs),
              QStringLiteral("no tile of the new view"));
    picture(QStringLiteral("remote-view-added"));
    QTest::mouseClick(tile, Qt::LeftButton);
    CRemoteView *view = nullptr;
    E2E_CHECK(waitUntil([&] { return (view = shownRemoteView(window())) != nullptr; }, kStepMs), QStringLiteral("the new view is not shown"));
    // Named in its header: a double-click opens the name for typing.
    auto *name = view->findChild<P7742::GUI::Views::CViewHeaderNameEdit *>();
    E2E_CHECK(name && name->isVisible(), QStringLiteral("no name in the view's header"));
    QTest::mouseDClick(name, Qt::LeftButton);
    E2E_CHECK(waitUntil([name] { return name->isEditing(); }, kStepMs), QStringLiteral("the name does not open"));
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, kViewName);
    QTest::keyClick(name, Qt::Key_Return);
    E2E_CHECK(waitUntil([name] { return !name->isEditing() && name->text() == kViewName; }, kStepMs), name->text());
    E2E_CHECK(activateView(kViewName), QStringLiteral("no tab of the view in the view bar"));
    picture(QStringLiteral("remote-view-named"));
    return QString();
}

// A fader from the palette on the session's view, bound in the properties dock to the gain of
// the amplifier's first channel (its remote id in the target's name).
QString E2eDriver::faderBound(const QString &remId, int channel)
{
    E2E_CHECK(chooseMode(P7742::AOM_Edit).isEmpty(), QStringLiteral("no Configuration mode"));
    E2E_CHECK(activateView(kViewName), QStringLiteral("no tab of the view"));
    CRemoteView *view = shownRemoteView(window());
    E2E_CHECK(view, QStringLiteral("the view is not shown"));
    auto *palette = window()->findChild<P7742::GUI::Views::RemoteView::Dock::CControlsDockElement *>();
    E2E_CHECK(palette, QStringLiteral("no controls palette"));
    QAbstractButton *faderButton = palette->button(quorvel::Gui::RCT_Fader);
    E2E_CHECK(faderButton && faderButton->isVisible(), QStringLiteral("no Fader in the palette"));
    auto faders = [view] {
        QList<CGraphicsFader *> found;
        for (QGraphicsItem *item : view->canvas()->scene()->items()) {
            if (item->type() == CGraphicsFader::Type)
                found << static_cast<CGraphicsFader *>(item);
        }
        return found;
    };
    QSet<quint64> before;
    for (CGraphicsFader *fader : faders())
        before.insert(fader->uniqueId());
    QTest::mouseClick(faderButton, Qt::LeftButton);
    E2E_CHECK(waitUntil([&] { return faders().size() == before.size() + 1; }, kStepMs), QStringLiteral("no fader came"));
    CGraphicsFader *added = nullptr;
    for (CGraphicsFader *fader : faders()) {
        if (!before.contains(fader->uniqueId()))
            added = fader;
    }
    m_faders.push_back(added->uniqueId());
    // The new fader comes selected; the dock shows its properties a moment later (until then
    // the earlier selection's), its target still unassigned.
    const quint64 addedId = added->uniqueId();
    auto addedShown = [&] {
        added = nullptr;
        for (CGraphicsFader *fader : faders())
            added = fader->uniqueId() == addedId ? fader : added;
        QComboBox *target = propertyCombo(window(), QStringLiteral("Target"));
        return added && added->isSelected() && target && target->currentText() == QLatin1String("<< UNASSIGNED >>");
    };
    if (!waitUntil(addedShown, kStepMs)) {
        picture(QStringLiteral("fader-added-fault"));
        QComboBox *target = propertyCombo(window(), QStringLiteral("Target"));
        E2E_CHECK(false, QStringLiteral("the properties do not show the new fader (selected %1, target %2)")
                             .arg(added && added->isSelected()).arg(target ? target->currentText() : QStringLiteral("none")));
    }
    // It comes a spacing below and right of the place of an earlier one, over it: moved aside
    // by its "Position x" in the dock (a drag on the canvas is a real drag and drop), clear of
    // the other items.
    if (before.size() > 0) {
        QRectF others;
        for (CGraphicsFader *fader : faders()) {
            if (fader->uniqueId() != addedId)
                others |= fader->sceneBoundingRect();
        }
        QDoubleSpinBox *x = nullptr;
        E2E_CHECK(waitUntil([&] { return (x = qobject_cast<QDoubleSpinBox *>(propertyEditor(window(), QStringLiteral("Position x"), QDoubleSpinBox::staticMetaObject))) != nullptr; }, kStepMs),
                  QStringLiteral("no Position x"));
        const double wanted = std::ceil(x->value() + others.right() - added->sceneBoundingRect().left() + 40);
        QLineEdit *edit = x->findChild<QLineEdit *>();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QString::number(wanted));
        QTest::keyClick(edit, Qt::Key_Return);
        E2E_CHECK(waitUntil([&] { return addedShown() && added->sceneBoundingRect().left() > others.right(); }, kStepMs),
                  QStringLiteral("the new fader was not moved aside to x %1").arg(wanted));
    }
    picture(QStringLiteral("fader-added-%1-%2").arg(remId).arg(channel));
    struct Choice
    {
        const char *row;
        QString entry;
    };
    const Choice choices[] = { { "Target type", QStringLiteral("Channel") },
                               { "Target", remId + QStringLiteral("/%1").arg(channel) },
                               { "Function", QStringLiteral("Level") } };
    for (const Choice &choice : choices) {
        const QString chosen = chooseProperty(window(), QLatin1String(choice.row), choice.entry);
        E2E_CHECK(chosen.isEmpty(), chosen);
    }
    picture(QStringLiteral("fader-bound-%1-%2").arg(remId).arg(channel));
    return QString();
}

CGraphicsFader *E2eDriver::shownFader(int fader) const
{
    CRemoteView *view = shownRemoteView(window());
    if (view == nullptr || fader < 0 || fader >= int(m_faders.size()))
        return nullptr;
    for (QGraphicsItem *item : view->canvas()->scene()->items()) {
        if (item->type() == CGraphicsFader::Type && static_cast<CGraphicsFader *>(item)->uniqueId() == m_faders[fader])
            return static_cast<CGraphicsFader *>(item);
    }
    return nullptr;
}

// The number the fader's read-out shows ("-12.5 dB"); NaN when it shows none.
double E2eDriver::faderShows(int fader) const
{
    CGraphicsFader *item = shownFader(fader);
    if (item == nullptr || item->digitalItem() == nullptr)
        return std::nan("");
    bool ok = false;
    const double shown = item->digitalItem()->text().section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    return ok ? shown : std::nan("");
}

// Press on the handle, moves with the button held down to the value's place on the groove,
// release there.
QString E2eDriver::dragFader(int fader, double value)
{
    // The view may still be moving in.
    CGraphicsFader *item = nullptr;
    waitUntil(
        [&] {
            item = shownFader(fader);
            if (item == nullptr || item->sliderItem() == nullptr || item->sliderItem()->slider() == nullptr)
                return false;
            // The handle in the visible part of the canvas.
            QGraphicsView *canvas = shownRemoteView(window())->canvas();
            const QPointF handle = item->sliderItem()->slider()->handlePath().boundingRect().center();
            const QPoint at = canvas->mapFromScene(item->sliderItem()->mapToScene(handle));
            return canvas->viewport()->visibleRegion().contains(at);
        },
        kStepMs);
    E2E_CHECK(item && item->sliderItem() && item->sliderItem()->slider(), QStringLiteral("no fader %1 on the view").arg(fader));
    quorvel::Gui::CSlider *slider = item->sliderItem()->slider();
    QGraphicsView *canvas = shownRemoteView(window())->canvas();
    canvas->ensureVisible(item);
    auto toViewport = [&](const QPointF &inSlider) {
        return canvas->mapFromScene(item->sliderItem()->mapToScene(inSlider));
    };
    const QPointF handle = slider->handlePath().boundingRect().center();
    const QPoint from = toViewport(handle);
    const QPoint to = toViewport(QPointF(handle.x(), slider->valueToPos(value)));
    QWidget *viewport = canvas->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    constexpr int kMoves = 5;
    for (int i = 1; i <= kMoves; ++i)
        dragMoveTo(viewport, from + (to - from) * i / kMoves);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    return QString();
}

// The amplifier's level as the simulator reads it; NaN when it answers none.
static double remoteStepsLevel(SimProcess *sim, int amp)
{
    bool ok = false;
    const double level = sim->get(amp, QStringLiteral("Config_PotiLevel"), 1).toDouble(&ok);
    return ok ? level : std::nan("");
}

// The fader dragged down and up: each time the amplifier's level comes to what the fader shows,
// near where it was dragged.
QString E2eDriver::faderDragged(int fader, SimProcess *sim, int amp)
{
    E2E_CHECK(chooseMode(P7742::AOM_Rehearse).isEmpty(), QStringLiteral("no Tuning mode"));
    E2E_CHECK(activateView(kViewName), QStringLiteral("no tab of the view"));
    for (double value : { -30.0, -10.0 }) {
        const QString dragged = dragFader(fader, value);
        E2E_CHECK(dragged.isEmpty(), dragged);
        double shown = 0;
        double level = 0;
        QStringList seen;
        E2E_CHECK(waitUntil(
                      [&] {
                          shown = faderShows(fader);
                          level = remoteStepsLevel(sim, amp);
                          const QString now = QStringLiteral("%1/%2").arg(shown).arg(level);
                          if (seen.isEmpty() || seen.last() != now)
                              seen << now;
                          return std::abs(shown - value) <= 1.0 && std::abs(level - shown) < 0.01;
                      },
                      kStepMs),
                  QStringLiteral("dragged to %1: the fader shows %2, the amplifier has %3 (shown/level: %4)").arg(value).arg(shown).arg(level).arg(seen.join(QLatin1Char(' '))));
    }
    picture(QStringLiteral("fader-%1-dragged").arg(fader));
    return QString();
}

// A level set at the amplifier moves the fader to it.
QString E2eDriver::faderFollowsAmplifier(int fader, SimProcess *sim, int amp)
{
    E2E_CHECK(chooseMode(P7742::AOM_Rehearse).isEmpty(), QStringLiteral("no Tuning mode"));
    E2E_CHECK(activateView(kViewName), QStringLiteral("no tab of the view"));
    const double value = -20.5;
    double shown = 0;
    E2E_CHECK(setUntilShown(sim, amp, QStringLiteral("Config_PotiLevel 1 0 %1"), value, value + 0.5,
                            [&] { return std::abs((shown = faderShows(fader)) - value) < 0.01; }, kStepMs),
              QStringLiteral("the fader shows %1 (%2)").arg(shown).arg(sim->description()));
    picture(QStringLiteral("fader-%1-follows").arg(fader));
    return QString();
}

// For the benchmark: drags of the fader to new values in Tuning mode, each timed from the mouse
// release to the amplifier's level matching what the fader shows; the times in milliseconds.
QString E2eDriver::faderDragLatencies(int fader, SimProcess *sim, int amp, int drags, QVector<double> *ms)
{
    E2E_CHECK(chooseMode(P7742::AOM_Rehearse).isEmpty(), QStringLiteral("no Tuning mode"));
    E2E_CHECK(activateView(kViewName), QStringLiteral("no tab of the view"));
    for (int i = 0; i < drags; ++i) {
        // Down and up over the upper half of the range, never the value it has.
        const double value = -5.0 - 0.5 * ((i * 7) % 40);
        const QString dragged = dragFader(fader, value);
        E2E_CHECK(dragged.isEmpty(), dragged);
        QElapsedTimer released;
        released.start();
        double shown = 0;
        double level = 0;
        E2E_CHECK(waitUntil(
                      [&] {
                          shown = faderShows(fader);
                          level = remoteStepsLevel(sim, amp);
                          return std::abs(level - shown) < 0.01;
                      },
                      kStepMs),
                  QStringLiteral("drag %1: the fader shows %2, the amplifier has %3").arg(i).arg(shown).arg(level));
        ms->append(released.nsecsElapsed() / 1e6);
    }
    return QString();
}

// A snapshot of the session's view stored in the snapshot view, the faders dragged elsewhere,
// the snapshot recalled through its Recall: each amplifier's level comes back to the stored one.
QString E2eDriver::snapshotStoredAndRecalled(const QVector<FaderAt> &faders)
{
    using namespace P7742::GUI::Views::Tabs::SnapshotTabs;
    E2E_CHECK(chooseMode(P7742::AOM_Rehearse).isEmpty(), QStringLiteral("no Tuning mode"));
    E2E_CHECK(activateView(kViewName), QStringLiteral("no tab of the view"));
    QVector<double> stored;
    for (const FaderAt &at : faders) {
        stored << faderShows(at.fader);
        E2E_CHECK(std::abs(remoteStepsLevel(at.sim, at.amp) - stored.last()) < 0.01,
                  QStringLiteral("amplifier of fader %1 is not at its %2").arg(at.fader).arg(stored.last()));
    }
    const quint64 viewId = shownRemoteView(window())->viewId();
    E2E_CHECK(chooseMenu(QStringLiteral("View"), QStringLiteral("Snapshots")), QStringLiteral("View > Snapshots"));
    ASnapshotSelectionTabBar *list = nullptr;
    CSnapshotPropertiesTabBar *bar = nullptr;
    CSnapshotPropertiesTabContent *content = nullptr;
    const bool listed = waitUntil(
        [&] {
            list = nullptr;
            for (auto *candidate : window()->findChildren<ASnapshotSelectionTabBar *>()) {
                if (candidate->isVisible() && candidate->addButton()->text() == QLatin1String("Snapshot"))
                    list = list ? list : candidate;
            }
            return list && list->addButton()->isEnabled();
        },
        kStepMs);
    if (!listed)
        picture(QStringLiteral("snapshot-view-fault"));
    E2E_CHECK(listed, QStringLiteral("no Snapshot button to add one"));
    QTest::mouseClick(list->addButton(), Qt::LeftButton);
    const bool shown = waitUntil(
        [&] {
            bar = nullptr;
            for (auto *candidate : window()->findChildren<CSnapshotPropertiesTabBar *>())
                bar = candidate->isVisible() ? candidate : bar;
            content = nullptr;
            for (auto *candidate : window()->findChildren<CSnapshotPropertiesTabContent *>())
                content = candidate->isVisible() ? candidate : content;
            return bar && content;
        },
        kStepMs);
    if (!shown)
        picture(QStringLiteral("snapshot-added-fault"));
    E2E_CHECK(shown, QStringLiteral("no properties of the new snapshot"));
    // The new snapshot is the selected one: its name opens for typing.
    QLineEdit *name = nullptr;
    E2E_CHECK(waitUntil(
                  [&] {
                      name = content->findChild<QLineEdit *>();
                      return name && name->isVisible() && name->isEnabled();
                  },
                  kStepMs),
              QStringLiteral("no name of a new snapshot"));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, kSnapshotName);
    QTest::keyClick(name, Qt::Key_Return);
    // The view's tile comes enabled once every control on it has been read from its amplifier
    // (a control just bound may still wait for its first value).
    P7742::GUI::CMiniView *tile = nullptr;
    const bool storableView = waitUntil(
        [&] {
            tile = content->tiles()->miniView(viewId);
            return tile && tile->isVisible() && tile->isEnabled();
        },
        kStepMs);
    if (!storableView)
        picture(QStringLiteral("snapshot-tile-fault"));
    E2E_CHECK(storableView, tile ? QStringLiteral("the view's tile stays disabled") : QStringLiteral("no tile of the view"));
    QPushButton *all = shownButton(content, QStringLiteral("Select all"));
    E2E_CHECK(all, QStringLiteral("no Select all"));
    QTest::mouseClick(all, Qt::LeftButton);
    E2E_CHECK(waitUntil([tile] { return tile->isChecked(); }, kStepMs), QStringLiteral("Select all leaves the view's tile off"));
    QPushButton *store = bar->storeButton();
    const bool storable = waitUntil([store] { return store->isEnabled(); }, kStepMs);
    if (!storable)
        picture(QStringLiteral("snapshot-store-fault"));
    E2E_CHECK(storable, QStringLiteral("Store stays disabled"));
    QTest::mouseClick(store, Qt::LeftButton);
    QPushButton *recall = bar->recallButton();
    E2E_CHECK(waitUntil([recall] { return recall->isEnabled(); }, kStepMs), QStringLiteral("Recall stays disabled after Store"));
    picture(QStringLiteral("snapshot-stored"));
    // The gains changed by the faders.
    E2E_CHECK(activateView(kViewName), QStringLiteral("no tab of the view"));
    for (int i = 0; i < faders.size(); ++i) {
        const FaderAt &at = faders[i];
        const QString dragged = dragFader(at.fader, stored[i] - 15.0);
        E2E_CHECK(dragged.isEmpty(), dragged);
        double level = 0;
        E2E_CHECK(waitUntil(
                      [&] {
                          level = remoteStepsLevel(at.sim, at.amp);
                          return std::abs(level - faderShows(at.fader)) < 0.01 && std::abs(level - stored[i]) > 5;
                      },
                      kStepMs),
                  QStringLiteral("amplifier of fader %1 has %2 after the drag").arg(at.fader).arg(level));
    }
    picture(QStringLiteral("gain-changed"));
    // Recalled, confirmed in its question.
    E2E_CHECK(chooseMenu(QStringLiteral("View"), QStringLiteral("Snapshots")), QStringLiteral("View > Snapshots"));
    E2E_CHECK(waitUntil([recall] { return recall->isVisible() && recall->isEnabled(); }, kStepMs), QStringLiteral("Recall is not there"));
    ModalDriver confirm(kStepMs);
    confirm.press(QStringLiteral("OK"));
    QTest::mouseClick(recall, Qt::LeftButton);
    E2E_CHECK(confirm.done(), confirm.faults.join(QLatin1Char('\n')));
    for (int i = 0; i < faders.size(); ++i) {
        const FaderAt &at = faders[i];
        double level = 0;
        E2E_CHECK(waitUntil([&] { return std::abs((level = remoteStepsLevel(at.sim, at.amp)) - stored[i]) < 0.01; }, kStepMs),
                  QStringLiteral("after the recall the amplifier of fader %1 has %2, stored was %3").arg(at.fader).arg(level).arg(stored[i]));
    }
    picture(QStringLiteral("snapshot-recalled"));
    return QString();
}

} // namespace e2e

// --- Delete and undo of a bound fader, a just-bound fader in Configuration mode ------------------

namespace e2e {

namespace {

// The binding's columns of the item's "Controls" row in the saved project file, read-only, as
// "<TargetType>|<TargetId>|<TargetChannel>|<TargetProperty>|<TargetRecord>|<TargetChannelGui>";
// else what was found instead, in words.
QString savedBinding(const QString &path, quint64 id)
{
    const QString connection = QStringLiteral("e2e-saved-binding");
    QString row;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        file.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        file.setDatabaseName(path);
        if (!file.open()) {
            row = QStringLiteral("%1 cannot be opened: %2").arg(path, file.lastError().text());
        } else {
            QSqlQuery query(file);
            query.prepare(QStringLiteral("SELECT TargetType, TargetId, TargetChannel, TargetProperty, TargetRecord, "
                                         "TargetChannelGui FROM Controls WHERE Id = ?"));
            query.addBindValue(QVariant::fromValue<qulonglong>(id));
            if (!query.exec()) {
                row = QStringLiteral("the Controls row cannot be read: %1").arg(query.lastError().text());
            } else if (!query.next()) {
                row = QStringLiteral("no Controls row of item %1").arg(id);
            } else {
                QStringList cells;
                for (int column = 0; column < 6; ++column)
                    cells << query.value(column).toString();
                row = cells.join(QLatin1Char('|'));
            }
        }
        file.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return row;
}

QList<CGraphicsFader *> fadersOn(CRemoteView *view)
{
    QList<CGraphicsFader *> found;
    for (QGraphicsItem *item : view->canvas()->scene()->items()) {
        if (item->type() == CGraphicsFader::Type)
            found << static_cast<CGraphicsFader *>(item);
    }
    return found;
}

// The spin box's "-" (its down button), clicked as the mouse does.
void clickDownButton(QAbstractSpinBox *spin)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.buttonSymbols = spin->buttonSymbols();
    option.frame = spin->hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect down = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, spin);
    QTest::mouseClick(spin, Qt::LeftButton, {}, down.center());
}

} // namespace

double E2eDriver::faderKnob(int fader) const
{
    CGraphicsFader *item = shownFader(fader);
    if (item == nullptr || item->sliderItem() == nullptr || item->sliderItem()->slider() == nullptr)
        return std::nan("");
    return item->sliderItem()->slider()->value();
}

QString E2eDriver::faderDeletedAndUndone(int fader, SimProcess *sim, int amp)
{
    E2E_CHECK(chooseMode(P7742::AOM_Edit).isEmpty(), QStringLiteral("no Configuration mode"));
    E2E_CHECK(activateView(kViewName), QStringLiteral("no tab of the view"));
    CRemoteView *view = nullptr;
    E2E_CHECK(waitUntil([&] { return (view = shownRemoteView(window())) != nullptr && shownFader(fader); }, kStepMs),
              QStringLiteral("no fader %1 on the view").arg(fader));
    QGraphicsView *canvas = view->canvas();
    CGraphicsFader *item = shownFader(fader);
    const quint64 id = item->uniqueId();
    QString fault;
    const QString bound = shownBinding(window(), canvas, item, fault);
    E2E_CHECK(fault.isEmpty(), fault);
    E2E_CHECK(bound.endsWith(QLatin1String(" / Level")), bound);
    const QString path = stepsProjectPath();
    E2E_CHECK(QDir().mkpath(QFileInfo(path).absolutePath()), path);
    QString seen = saveProjectTo(path);
    E2E_CHECK(seen.isEmpty(), seen);
    const QString row = savedBinding(path, id);
    // The channel the target shows is stored with it.
    E2E_CHECK(row.section(QLatin1Char('|'), 5, 5) == QLatin1String("1"), QStringLiteral("saved before the delete: ") + row);

    // Delete with the canvas focused (the click that selected the fader gave it the focus).
    QApplication::setActiveWindow(window());
    E2E_CHECK(waitUntil([&] { return canvas->hasFocus() || canvas->viewport()->hasFocus(); }, kStepMs),
              QStringLiteral("the canvas has no focus after the click, %1 has").arg(QLatin1String(QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing")));
    QTest::keyClick(canvas->viewport(), Qt::Key_Delete);
    E2E_CHECK(waitUntil([&] { return shownFader(fader) == nullptr; }, kStepMs), QStringLiteral("the fader stays after Delete"));
    picture(QStringLiteral("fader-deleted"));
    QSet<quint64> others;
    for (CGraphicsFader *other : fadersOn(view))
        others.insert(other->uniqueId());
    QTest::keyClick(canvas->viewport(), Qt::Key_Z, Qt::ControlModifier);
    CGraphicsFader *restored = nullptr;
    E2E_CHECK(waitUntil(
                  [&] {
                      restored = nullptr;
                      for (CGraphicsFader *candidate : fadersOn(view))
                          restored = others.contains(candidate->uniqueId()) ? restored : candidate;
                      return restored != nullptr;
                  },
                  kStepMs),
              QStringLiteral("Ctrl+Z brings no fader back"));
    m_faders[std::size_t(fader)] = restored->uniqueId();
    const QString back = shownBinding(window(), canvas, restored, fault);
    E2E_CHECK(fault.isEmpty(), fault);
    picture(QStringLiteral("fader-undone"));
    E2E_CHECK(back == bound, QStringLiteral("before the delete the dock showed \"%1\", after its undo \"%2\"").arg(bound, back));
    seen = saveProjectTo(path);
    E2E_CHECK(seen.isEmpty(), seen);
    const QString rowBack = savedBinding(path, restored->uniqueId());
    E2E_CHECK(rowBack == row, QStringLiteral("saved before the delete: %1; after its undo: %2").arg(row, rowBack));

    // Delete with the user's templates tree focused: its root asks, No keeps everything; the
    // selected fader stays.
    auto *templates = window()->findChild<P7742::GUI::Views::RemoteView::Dock::CTemplatesDockElement *>();
    E2E_CHECK(templates, QStringLiteral("no templates dock"));
    QTabWidget *tabs = nullptr;
    for (QWidget *up = templates->parentWidget(); up && tabs == nullptr; up = up->parentWidget())
        tabs = qobject_cast<QTabWidget *>(up);
    E2E_CHECK(tabs, QStringLiteral("the templates are on no tab"));
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(templates) && tabs->currentIndex() != i)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    }
    auto *tree = templates->userTree();
    E2E_CHECK(waitUntil([tree] { return tree->isVisible(); }, kStepMs), QStringLiteral("the user's templates are not shown"));
    const QModelIndex root = tree->templatesModel()->indexFromId(1);
    E2E_CHECK(root.isValid() && root.data().toString() == QLatin1String("My templates"),
              QStringLiteral("the tree's root reads \"%1\"").arg(root.data().toString()));
    E2E_CHECK(restored->isSelected(), QStringLiteral("the fader is no longer selected"));
    tree->scrollTo(root);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(root).center());
    E2E_CHECK(waitUntil([tree] { return tree->hasFocus() || tree->viewport()->hasFocus(); }, kStepMs),
              QStringLiteral("the templates tree takes no focus from a click"));
    // The root asks before it empties a tree that holds anything; an empty one has nothing to
    // remove.
    const bool asks = tree->templatesModel()->rowCount(root) > 0;
    ModalDriver question(kStepMs);
    if (asks)
        question.press(QStringLiteral("No")).titled(QStringLiteral("Delete all templates"));
    QTest::keyClick(tree->viewport(), Qt::Key_Delete);
    E2E_CHECK(question.done(), question.faults.join(QLatin1Char('\n')));
    E2E_CHECK(question.titles.isEmpty() != asks, QStringLiteral("asked: ") + question.titles.join(QLatin1Char(',')));
    E2E_CHECK(shownFader(fader) != nullptr, QStringLiteral("Delete in the templates tree took the fader away"));
    E2E_CHECK(root.isValid() && tree->templatesModel()->indexFromId(1).isValid(), QStringLiteral("the templates' root is gone"));
    picture(QStringLiteral("templates-delete-answered-no"));
    // Back to the palette's tab, where the session adds its controls.
    auto *palette = window()->findChild<P7742::GUI::Views::RemoteView::Dock::CControlsDockElement *>();
    for (int i = 0; palette && i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(palette) && tabs->currentIndex() != i)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    }
    E2E_CHECK(palette && waitUntil([palette] { return palette->isVisible(); }, kStepMs), QStringLiteral("the controls palette does not come back"));

    // It still moves the amplifier: from 0, three "-" of its number field give -1.5.
    E2E_CHECK(chooseMode(P7742::AOM_Rehearse).isEmpty(), QStringLiteral("no Tuning mode"));
    E2E_CHECK(activateView(kViewName), QStringLiteral("no tab of the view"));
    double shown = 0;
    E2E_CHECK(setUntilShown(sim, amp, QStringLiteral("Config_PotiLevel 1 0 %1"), 0.0, 0.5,
                            [&] { return std::abs(shown = faderShows(fader)) < 0.01; }, kStepMs),
              QStringLiteral("the fader shows %1 with the amplifier at 0").arg(shown));
    using quorvel::Gui::Graphics::Items::CGraphicsDigital;
    for (int click = 1; click <= 3; ++click) {
        CGraphicsFader *now = shownFader(fader);
        CGraphicsDigital *field = now ? now->digitalItem() : nullptr;
        E2E_CHECK(field, QStringLiteral("the fader has no number field"));
        // The pointer over the number opens its entry field.
        canvas->ensureVisible(field);
        const QPoint at = canvas->mapFromScene(field->sceneBoundingRect().center());
        QMouseEvent move(QEvent::MouseMove, at, canvas->viewport()->mapTo(window(), at), canvas->viewport()->mapToGlobal(at),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas->viewport(), &move);
        E2E_CHECK(waitUntil([field] { return field->entryField() != nullptr && field->entryField()->spinBox(); }, kStepMs),
                  QStringLiteral("no entry field under the pointer"));
        clickDownButton(field->entryField()->spinBox());
        const double wanted = -0.5 * click;
        double level = 0;
        E2E_CHECK(waitUntil([&] { return std::abs((level = remoteStepsLevel(sim, amp)) - wanted) < 0.01; }, kStepMs),
                  QStringLiteral("after %1 clicks on \"-\" the amplifier has %2").arg(click).arg(level));
    }
    E2E_CHECK(sim->get(amp, QStringLiteral("Config_PotiLevel"), 1).toDouble() == -1.5, sim->get(amp, QStringLiteral("Config_PotiLevel"), 1));
    picture(QStringLiteral("fader-stepped-down"));
    return QString();
}

QString E2eDriver::arrangedFadersShowAmplifier(int fader, SimProcess *sim, int amp)
{
    E2E_CHECK(chooseMode(P7742::AOM_Edit).isEmpty(), QStringLiteral("no Configuration mode"));
    E2E_CHECK(activateView(kViewName), QStringLiteral("no tab of the view"));
    const auto agree = [&](int which, int channel, QString *seen) {
        bool ok = false;
        const double held = sim->get(amp, QStringLiteral("Config_PotiLevel"), channel).toDouble(&ok);
        const double shown = faderShows(which);
        const double knob = faderKnob(which);
        *seen = QStringLiteral("read-out %1, knob %2, the amplifier %3").arg(shown).arg(knob).arg(held);
        return ok && std::abs(shown - held) < 0.01 && std::abs(knob - held) < 0.01;
    };
    QString seen;
    E2E_CHECK(waitUntil([&] { return agree(fader, 1, &seen); }, kStepMs), QStringLiteral("the fader arranged: ") + seen);
    // The second channel's level, which nothing on screen has read yet, set at the amplifier.
    E2E_CHECK(sim->set(amp, QStringLiteral("Config_PotiLevel 2 0 -7.5")), sim->description());
    const QMap<int, QString> held = { { 1, sim->get(amp, QStringLiteral("Config_PotiLevel"), 1) },
                                      { 2, sim->get(amp, QStringLiteral("Config_PotiLevel"), 2) } };
    E2E_CHECK(held.value(2).toDouble() == -7.5, QStringLiteral("the amplifier's second channel holds ") + held.value(2));
    for (int channel : { 1, 2 }) {
        const QString bound = faderBound(QStringLiteral("1.01"), channel);
        E2E_CHECK(bound.isEmpty(), bound);
        const int added = int(m_faders.size()) - 1;
        const bool shown = waitUntil([&] { return agree(added, channel, &seen); }, kStepMs);
        picture(QStringLiteral("fader-just-bound-%1").arg(channel));
        E2E_CHECK(shown, QStringLiteral("the fader just bound to channel %1: ").arg(channel) + seen);
        // Binding reads the amplifier; it writes nothing to it.
        const QString now = sim->get(amp, QStringLiteral("Config_PotiLevel"), channel);
        E2E_CHECK(now == held.value(channel),
                  QStringLiteral("binding a fader to channel %1 changed the amplifier's level from %2 to %3").arg(channel).arg(held.value(channel), now));
    }
    // They go again: each selected by a click, the Delete key.
    CRemoteView *view = shownRemoteView(window());
    E2E_CHECK(view, QStringLiteral("the view is not shown"));
    QGraphicsView *canvas = view->canvas();
    while (int(m_faders.size()) > 2) {
        const int added = int(m_faders.size()) - 1;
        CGraphicsFader *item = shownFader(added);
        E2E_CHECK(item, QStringLiteral("the fader just bound is not on the view"));
        canvas->ensureVisible(item);
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, canvas->mapFromScene(item->sceneBoundingRect().center()));
        E2E_CHECK(waitUntil([&] { return (item = shownFader(added)) && item->isSelected(); }, kStepMs),
                  QStringLiteral("the fader just bound is not selected by a click"));
        QApplication::setActiveWindow(window());
        QTest::keyClick(canvas->viewport(), Qt::Key_Delete);
        E2E_CHECK(waitUntil([&] { return shownFader(added) == nullptr; }, kStepMs), QStringLiteral("the fader just bound stays"));
        m_faders.pop_back();
    }
    return QString();
}

} // namespace e2e
