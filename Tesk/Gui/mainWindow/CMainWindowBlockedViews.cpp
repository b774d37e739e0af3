// The views an operation mode blocks: the tool tips that name the mode a view needs, and the
// status-bar line when the user chooses a blocked one (its menu item, its shortcut or its tile).
#include "Gui/mainWindow/CMainWindow.h"

#include "Controller/CController.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "DataModel/view.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>

namespace P7742::GUI {

namespace {

constexpr int kNoticeMilliseconds = 8000;

} // namespace

QString viewModeRuleText(int viewType)
{
    switch (viewType) {
    case DataModel::VT_SnapshotView:
    case DataModel::VT_TarvexView:
    case DataModel::VT_SystemCheckView:
        return CMainWindow::tr("Available in %1 mode only.").arg(P7742Text::tuning());
    case DataModel::VT_ServiceView:
        return CMainWindow::tr("Available in %1 mode only.").arg(P7742Text::configuration());
    case DataModel::VT_DeviceManagerView:
    case DataModel::VT_GroupManagerView:
        return CMainWindow::tr("Not available in %1 mode.").arg(P7742Text::show());
    case DataModel::VT_RemoteView:
    case DataModel::VT_LargeEqView:
        return CMainWindow::tr("Not available in %1 mode unless it is in use.").arg(P7742Text::show());
    default:
        return QString();
    }
}

std::vector<std::pair<QAction *, quint64>> CMainWindow::viewItems() const
{
    return { { action(AA_ViewDevices), DataModel::VT_DeviceManagerView },
             { action(AA_ViewGroups), DataModel::VT_GroupManagerView },
             { m_serviceViewAction, DataModel::VT_ServiceView },
             { action(AA_ViewSnapshots), DataModel::VT_SnapshotView },
             { m_tarvexViewAction, DataModel::VT_TarvexView },
             { m_systemCheckViewAction, DataModel::VT_SystemCheckView } };
}

void CMainWindow::createBlockedViewNotices()
{
    // The status bar is always there, its line empty between notices: a notice that comes or
    // goes never moves the window's content under the pointer.
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));

    for (const auto &[item, viewId] : viewItems()) {
        if (item == nullptr)
            continue;
        QString tip = P7742Text::viewName(int(viewId));
        if (!item->shortcut().isEmpty())
            tip += QStringLiteral(" (%1)").arg(item->shortcut().toString(QKeySequence::NativeText));
        item->setToolTip(tip + QLatin1Char('\n') + viewModeRuleText(int(viewId)));
        // A disabled action takes no shortcut: while the mode blocks the view, a shortcut of
        // the window's own says why instead.
        if (!item->shortcut().isEmpty()) {
            auto *blocked = new QShortcut(item->shortcut(), this);
            blocked->setEnabled(false);
            connect(blocked, &QShortcut::activated, this, [this, id = viewId] { showBlockedViewNotice(id); });
            m_blockedViewShortcuts.push_back({ item, blocked });
        }
    }
    if (m_viewMenu) {
        m_viewMenu->setToolTipsVisible(true);
        m_viewMenu->installEventFilter(this);
    }
}

void CMainWindow::updateBlockedViewShortcuts()
{
    for (const auto &[item, shortcut] : m_blockedViewShortcuts)
        shortcut->setEnabled(!item->isEnabled());
}

bool CMainWindow::showBlockedViewNotice(quint64 viewId)
{
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    if (controller == nullptr || !controller->isViewBlockedByApplicationOperationMode(viewId))
        return false;
    DataModel::CViewPropertiesRecord view(DataModel::VM_Type | DataModel::VM_Name);
    view.setUniqueId(viewId);
    QString name;
    int type = DataModel::VT_Unknown;
    if (controller->getRecord(&view)) {
        type = int(view.viewType());
        name = view.displayName();
    } else if (viewId < quint64(DataModel::VT_RemoteView)) {
        type = int(viewId); // a system view's id is its type
    }
    if (name.isEmpty())
        name = P7742Text::viewName(type);
    const QString mode = P7742Text::operationModeName(appOpMode);
    QString text = mode.isEmpty() ? tr("%1 cannot be opened now.").arg(name)
                                  : tr("%1 cannot be opened in %2 mode.").arg(name, mode);
    const QString rule = viewModeRuleText(type);
    if (!rule.isEmpty())
        text += QLatin1Char(' ') + rule;
    statusBar()->showMessage(text, kNoticeMilliseconds);
    return true;
}

bool CMainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A refusal that came during a drag: its tip once the last button is let go (after the
    // release is handled, which would hide it).
    if (!m_pointerNotice.isEmpty() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton) {
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, this, [this, text = m_pointerNotice] {
            QToolTip::showText(QCursor::pos(), text, nullptr, QRect(), kRefusalNoticeMs);
        });
        m_pointerNotice.clear();
    }
    // A disabled menu item takes no click: a click on one of a blocked view says why.
    if (watched == m_viewMenu && event->type() == QEvent::MouseButtonRelease) {
        const QAction *clicked = m_viewMenu->actionAt(static_cast<QMouseEvent *>(event)->pos());
        for (const auto &[item, viewId] : viewItems()) {
            if (clicked != nullptr && item == clicked && !item->isEnabled()) {
                // The closing menu clears the status bar (its items' empty status tips): the
                // line goes up once it is closed.
                m_viewMenu->close();
                QTimer::singleShot(0, this, [this, id = viewId] { showBlockedViewNotice(id); });
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace P7742::GUI
