// The project's steps: a new project, its settings, the file saved, opened and the
// application's end, and what a person sees of the project (its fingerprint).
#include "E2eDriver.h"

#include "Gui/Views/Tabs/ASnapshotSelectionTab.h"

#include "BoundedWait.h"
#include "ModalDriver.h"

#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "DataModel/view.h"
#include "Gui/CProjectInfoWidget.h"
#include "Gui/CViewSelectBar.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/Views/RemoteView/CRemoteViewContentWidget.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Gui/Views/RemoteView/Dock/CPropertiesDockElement.h"
#include "Gui/Views/RemoteView/Dock/CRemotePropertiesTableModel.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "Graphics/Items/controlData.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGridLayout>
#include <QLabel>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <QTimer>

#include <algorithm>
#include <csignal>

namespace e2e {

using quorvel::Gui::Graphics::Items::CControlData;

namespace {

// Types into the file dialog's name field as a person does; the completion list that typing
// opens (once the folder is read) would take the next click, so it is closed.
bool fileDialogType(QLineEdit *edit, const QString &text)
{
    // The field has the focus, as after a click into it: without it the dialog keeps the
    // folders met along the typed path selected (and its button reads "Open").
    QApplication::setActiveWindow(edit->window());
    edit->setFocus(Qt::MouseFocusReason);
    if (!waitUntil([edit] { return edit->hasFocus(); }, 2000))
        return false;
    edit->selectAll();
    QTest::keyClicks(edit, text);
    waitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 1000);
    if (QWidget *popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    return waitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 2000);
}

// The accept button of a file dialog (Qt's own); null when none.
QAbstractButton *acceptButton(QWidget *modal)
{
    auto *buttons = modal->findChild<QDialogButtonBox *>();
    for (QAbstractButton *candidate : buttons ? buttons->buttons() : QList<QAbstractButton *>()) {
        if (buttons->buttonRole(candidate) == QDialogButtonBox::AcceptRole)
            return candidate;
    }
    return nullptr;
}

} // namespace

// The file dialog (Qt's own) answered with the path typed into its name field and a click on
// its button once it reads button: while the dialog reads the folders of a typed path, the
// button may read "Open" in a save dialog. The click comes from the dialog's own loop, so a
// question it asks is met by the driver (a fault quoting it) instead of holding the session.
ModalDriver &answerFileDialog(ModalDriver &driver, const QString &title, const QString &path, const QString &button)
{
    const auto edit = [](QWidget *modal) { return modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); };
    driver
        .act([&driver, edit, path](QWidget *modal) {
            if (!fileDialogType(edit(modal), path))
                driver.fail(QStringLiteral("the name field takes no focus, or its completion list stays"));
        })
        .when([edit](QWidget *modal) {
            return edit(modal) && acceptButton(modal) ? QString() : QStringLiteral("has no name field or button");
        })
        .titled(title);
    return driver
        .act([&driver](QWidget *modal) {
            QPointer<QAbstractButton> accept(acceptButton(modal));
            driver.post([accept] {
                // A completion list that came late would take the click: closed first, as a
                // person does.
                if (QWidget *popup = QApplication::activePopupWidget())
                    QTest::keyClick(popup, Qt::Key_Escape);
                if (accept)
                    QTest::mouseClick(accept, Qt::LeftButton);
            });
        })
        .when([button](QWidget *modal) {
            QAbstractButton *accept = acceptButton(modal);
            if (accept == nullptr)
                return QStringLiteral("has no button");
            return shownText(accept->text()) == button && accept->isEnabled()
                ? QString()
                : QStringLiteral("has its button reading \"%1\"%2").arg(accept->text(), accept->isEnabled() ? QString() : QStringLiteral(", disabled"));
        })
        .titled(title);
}

namespace {

// The project's name as the tool bar shows it (the whole name when it is elided).
QString shownProjectName(QWidget *window)
{
    auto *info = window->findChild<P7742::GUI::CProjectInfoWidget *>();
    if (info == nullptr)
        return QString();
    // The name is the label beside the project symbol: the grid's row 1, column 1.
    auto *grid = qobject_cast<QGridLayout *>(info->layout());
    QLayoutItem *item = grid ? grid->itemAtPosition(1, 1) : nullptr;
    auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    if (label == nullptr)
        return QString();
    return label->toolTip().isEmpty() ? label->text() : label->toolTip();
}

// The file's name in the window's title ("<file>[*] - <application>").
QString titleFile(QWidget *window)
{
    return window->windowTitle().section(QStringLiteral("[*]"), 0, 0);
}

// A click on an empty place of the canvas: nothing selected any more.
void clearSelectionByClick(QGraphicsView *canvas)
{
    const QRect inside = canvas->viewport()->rect().adjusted(4, 4, -4, -4);
    for (const QPoint &at : { inside.bottomRight(), inside.bottomLeft(), inside.topRight(), inside.topLeft() }) {
        if (canvas->itemAt(at) == nullptr) {
            QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, at);
            return;
        }
    }
}

} // namespace

QString shownBinding(QWidget *window, QGraphicsView *canvas, CControlData *control, QString &fault)
{
    QGraphicsItem *item = control->graphicsItem();
    canvas->ensureVisible(item);
    const QPoint at = canvas->mapFromScene(item->sceneBoundingRect().center());
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, at);
    if (!waitUntil([item] { return item->isSelected(); }, kStepMs)) {
        fault = QStringLiteral("a click at %1,%2 does not select the control \"%3\"").arg(at.x()).arg(at.y()).arg(control->label());
        return QString();
    }
    // The dock follows a selection a moment later; until then it shows the one before.
    auto *dock = window->findChild<P7742::GUI::Views::RemoteView::Dock::CPropertiesDockElement *>();
    const quint64 id = control->uniqueId();
    auto shown = [dock, id] {
        if (dock == nullptr || dock->propertiesModel() == nullptr)
            return false;
        const QList<QVariant> &ids = dock->propertiesModel()->columnIds();
        return ids.size() == 1 && ids.first().toULongLong() == id;
    };
    if (!waitUntil(shown, kStepMs)) {
        fault = QStringLiteral("the properties dock does not show the selected control \"%1\"").arg(control->label());
        return QString();
    }
    QStringList parts;
    for (const char *row : { "Target type", "Target", "Function" }) {
        QComboBox *combo = nullptr;
        // A control of a kind without a binding has no such rows.
        waitUntil([&] { return (combo = propertyCombo(window, QLatin1String(row))) != nullptr; }, parts.isEmpty() ? kCheckScanMs : kStepMs);
        if (combo == nullptr && parts.isEmpty())
            return QStringLiteral("target: none");
        if (combo == nullptr) {
            fault = QStringLiteral("the properties show no \"%1\" beside \"Target type\"").arg(QLatin1String(row));
            return QString();
        }
        parts << combo->currentText().trimmed();
    }
    return QStringLiteral("target: ") + parts.join(QStringLiteral(" / "));
}

// A new project through the File menu, its settings answered in their own dialog.
QString E2eDriver::newProject()
{
    ModalDriver settings(kStepMs);
    settings.typeAndPress(kProjectName, QStringLiteral("OK"), QStringLiteral("projectEdit"))
        .titled(QStringLiteral("Project settings"));
    E2E_CHECK(chooseMenu(QStringLiteral("File"), QStringLiteral("New")), QStringLiteral("File > New"));
    E2E_CHECK(settings.done(), settings.faults.join(QLatin1Char('\n')));
    E2E_CHECK(settings.titles == QStringList({ QStringLiteral("Project settings") }), settings.titles.join(QLatin1Char(',')));
    E2E_CHECK(waitUntil([this] { return shownProjectName(window()) == kProjectName; }, kStepMs),
              shownProjectName(window()));
    picture(QStringLiteral("new-project"));
    return QString();
}

QString E2eDriver::renameProject(const QString &name)
{
    ModalDriver settings(kStepMs);
    settings.typeAndPress(name, QStringLiteral("OK"), QStringLiteral("projectEdit")).titled(QStringLiteral("Project settings"));
    E2E_CHECK(chooseMenu(QStringLiteral("File"), QStringLiteral("Project settings")), QStringLiteral("File > Project settings"));
    E2E_CHECK(settings.done(), settings.faults.join(QLatin1Char('\n')));
    E2E_CHECK(waitUntil([this, name] { return shownProjectName(window()) == name; }, kStepMs), shownProjectName(window()));
    E2E_CHECK(window()->isWindowModified(), QStringLiteral("renamed, but not marked modified: %1").arg(window()->windowTitle()));
    picture(QStringLiteral("project-renamed"));
    return QString();
}

QString E2eDriver::projectPath() const
{
    return QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("Projects/%1.teskp").arg(kProjectName));
}

namespace {

// A File menu entry whose file dialog is answered with path; the title then names the file,
// unmodified.
QString fileByDialog(E2eDriver &driver, const QString &entry, const QString &title, const QString &button,
                     const QString &path)
{
    ModalDriver dialog(kStepMs);
    answerFileDialog(dialog, title, path, button);
    E2E_CHECK(driver.chooseMenu(QStringLiteral("File"), entry), QStringLiteral("File > %1").arg(entry));
    E2E_CHECK(dialog.done(), dialog.faults.join(QLatin1Char('\n')));
    const QString file = QFileInfo(path).fileName();
    QWidget *window = driver.window();
    E2E_CHECK(waitUntil([&] { return titleFile(window) == file && !window->isWindowModified(); }, kStepMs),
              window->windowTitle());
    return QString();
}

} // namespace

QString E2eDriver::saveAs(const QString &path)
{
    // The engineer's project folder exists; the dialog is the application's own.
    E2E_CHECK(QDir().mkpath(QFileInfo(path).absolutePath()), path);
    const QString fault = fileByDialog(*this, QStringLiteral("Save as..."), QStringLiteral("Save as"), QStringLiteral("Save"), path);
    E2E_CHECK(fault.isEmpty(), fault);
    E2E_CHECK(QFileInfo(path).size() > 0, QStringLiteral("%1 is missing or empty").arg(path));
    picture(QStringLiteral("saved-as"));
    return QString();
}

QString E2eDriver::openByMenu(const QString &path)
{
    const QString fault = fileByDialog(*this, QStringLiteral("Open..."), QStringLiteral("Open"), QStringLiteral("Open"), path);
    E2E_CHECK(fault.isEmpty(), fault);
    picture(QStringLiteral("opened"));
    return QString();
}

QString E2eDriver::stepsProjectPath() const
{
    return QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("Steps/E2E steps.teskp"));
}

QString E2eDriver::saveProjectTo(const QString &path)
{
    if (titleFile(window()) != QFileInfo(path).fileName())
        return saveAs(path);
    // Save writes the file whether or not the title shows a change.
    E2E_CHECK(chooseMenu(QStringLiteral("File"), QStringLiteral("Save")), QStringLiteral("File > Save"));
    E2E_CHECK(waitUntil([this] { return !window()->isWindowModified(); }, kStepMs), window()->windowTitle());
    return QString();
}

QString E2eDriver::save()
{
    E2E_CHECK(window()->isWindowModified(), QStringLiteral("nothing to save: %1").arg(window()->windowTitle()));
    E2E_CHECK(chooseMenu(QStringLiteral("File"), QStringLiteral("Save")), QStringLiteral("File > Save"));
    E2E_CHECK(waitUntil([this] { return !window()->isWindowModified(); }, kStepMs), window()->windowTitle());
    return QString();
}

QString E2eDriver::fingerprint(QString &seen)
{
    // In Configuration mode, which an offline process keeps, whatever mode each process is in.
    E2E_CHECK(chooseMode(P7742::AOM_Edit).isEmpty(), QStringLiteral("no Configuration mode"));
    // Looking changes nothing: the project stays as modified as it was.
    const bool modified = window()->isWindowModified();
    QStringList lines;
    lines << QStringLiteral("project: %1").arg(shownProjectName(window()));
    auto *bar = window()->findChild<P7742::GUI::CViewSelectBar *>();
    E2E_CHECK(bar, QStringLiteral("no view bar"));
    const QStringList views = bar->tabTexts();
    const QString active = bar->tabText(bar->currentIndex());
    lines << QStringLiteral("views: %1").arg(views.join(QStringLiteral(" | "))) << QStringLiteral("active: %1").arg(active);
    // The views a project brings of its own: the remote views and the snapshot list.
    QStringList system;
    for (int type : { P7742::DataModel::VT_HomeView, P7742::DataModel::VT_DeviceManagerView,
                      P7742::DataModel::VT_GroupManagerView, P7742::DataModel::VT_ServiceView,
                      P7742::DataModel::VT_TarvexView, P7742::DataModel::VT_SystemCheckView })
        system << P7742::GUI::TranslateAmpersand(P7742::P7742Text::viewName(type));
    const QString snapshots = P7742::GUI::TranslateAmpersand(P7742::P7742Text::viewName(P7742::DataModel::VT_SnapshotView));
    using P7742::GUI::Views::RemoteView::CRemoteViewContentWidget;
    for (const QString &view : views) {
        if (system.contains(view))
            continue;
        const QString plain = shownText(view);
        E2E_CHECK(activateView(plain), QStringLiteral("view %1 cannot be activated").arg(view));
        if (view == snapshots)
            continue;
        // The remote view that comes with the tab: the visible one of the tab's view id.
        const quint64 viewId = bar->ViewId(views.indexOf(view));
        P7742::GUI::Views::RemoteView::CRemoteView *remote = nullptr;
        waitUntil(
            [&] {
                for (auto *candidate : window()->findChildren<P7742::GUI::Views::RemoteView::CRemoteView *>()) {
                    if (candidate->isVisible() && candidate->viewId() == viewId)
                        remote = candidate;
                }
                return remote != nullptr;
            },
            kStepMs / 10);
        if (remote == nullptr) {
            lines << QStringLiteral("view %1: not a remote view").arg(view);
            continue;
        }
        CRemoteViewContentWidget *content = remote->canvas();
        // The controls in reading order, each with its type, place, size and label.
        QList<CControlData *> controls;
        for (QGraphicsItem *item : content->scene()->items()) {
            CControlData *control = CControlData::topLevelControl(item);
            if (control && !controls.contains(control))
                controls << control;
        }
        auto place = [](CControlData *c) { return c->graphicsItem()->sceneBoundingRect(); };
        std::sort(controls.begin(), controls.end(), [&](CControlData *a, CControlData *b) {
            const QRectF ra = place(a), rb = place(b);
            return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
        });
        lines << QStringLiteral("view %1: %2 controls").arg(view).arg(controls.size());
        for (CControlData *c : controls) {
            const QRect r = place(c).toRect();
            lines << QStringLiteral("  type %1 at %2,%3 size %4x%5 label \"%6\"")
                         .arg(int(c->controlType()))
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height())
                         .arg(c->label());
            // What it is bound to, as the properties dock shows the selected control.
            QString fault;
            const QString binding = shownBinding(window(), content, c, fault);
            E2E_CHECK(fault.isEmpty(), fault);
            lines << QStringLiteral("    ") + binding;
        }
        if (!controls.isEmpty()) {
            picture(QStringLiteral("fingerprint-bindings"));
            clearSelectionByClick(content);
        }
    }
    // The snapshot list, in Tuning mode through the View menu, as a person opens it.
    E2E_CHECK(chooseMode(P7742::AOM_Rehearse).isEmpty(), QStringLiteral("no Tuning mode"));
    if (chooseMenu(QStringLiteral("View"), QStringLiteral("Snapshots"))) {
        using P7742::GUI::Views::Tabs::SnapshotTabs::ASnapshotSelectionTab;
        QList<ASnapshotSelectionTab *> shown;
        waitUntil(
            [&] {
                shown.clear();
                for (auto *tab : window()->findChildren<ASnapshotSelectionTab *>()) {
                    if (tab->isVisible() && tab->view() && tab->view()->model() && tab->view()->model()->rowCount() > 0)
                        shown << tab;
                }
                return !shown.isEmpty();
            },
            kStepMs / 10);
        picture(QStringLiteral("fingerprint-snapshots"));
        for (ASnapshotSelectionTab *tab : shown)
            lines << QStringLiteral("snapshots: %1").arg(tableText(tab->view()->model()).replace(QLatin1Char('\n'), QStringLiteral(" / ")));
    } else {
        lines << QStringLiteral("snapshots: no View > Snapshots");
    }
    E2E_CHECK(chooseMode(P7742::AOM_Edit).isEmpty(), QStringLiteral("no Configuration mode"));
    if (!active.isEmpty())
        E2E_CHECK(activateView(shownText(active)), active);
    E2E_CHECK(window()->isWindowModified() == modified,
              QStringLiteral("looking at the project changed its modified mark: %1").arg(window()->windowTitle()));
    seen = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return QString();
}

QString E2eDriver::recordFingerprint(const QString &name)
{
    QString seen;
    const QString fault = fingerprint(seen);
    E2E_CHECK(fault.isEmpty(), fault);
    QFile file(QDir(m_out).filePath(name));
    E2E_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(seen.toUtf8()) == seen.toUtf8().size(),
              file.fileName());
    return QString();
}

// SIGTERM ends the application's event loop in order: its result 0, then the orderly end of
// the start-up's objects. The rig goes first: its programs are children of this process's
// event loop.
QString E2eDriver::quitBySigterm()
{
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    const int result = runUntilEnd(kStepMs);
    E2E_CHECK(result == 0, QStringLiteral("the event loop ended with %1").arg(result));
    const QString rig = stopRig();
    E2E_CHECK(rig.isEmpty(), rig);
    endApplication();
    return QString();
}

// The File menu's Quit inside the application's event loop; a question about unsaved work
// is answered No, as someone who saved already does.
QString E2eDriver::quitByMenu()
{
    // Asked only about unsaved work.
    ModalDriver question(kStepMs);
    if (window()->isWindowModified())
        question.press(QStringLiteral("No")).titled(QStringLiteral("Save modifications?"));
    bool chosen = false;
    QTimer::singleShot(0, [this, &chosen] { chosen = chooseMenu(QStringLiteral("File"), QStringLiteral("Quit")); });
    const int result = runUntilEnd(kStepMs);
    E2E_CHECK(chosen, QStringLiteral("File > Quit"));
    E2E_CHECK(result == 0, QStringLiteral("the event loop ended with %1").arg(result));
    const QString rig = stopRig();
    E2E_CHECK(rig.isEmpty(), rig);
    endApplication();
    return QString();
}

} // namespace e2e
