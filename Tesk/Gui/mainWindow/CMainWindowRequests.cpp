// The main window's answers to the controller: messages and dialogs (modal, answered through
// the reference arguments), the password prompt, progress, documents, the mode and data
// notifications passed on to the window's parts, the window title, and the GUI's requests
// back to the controller.
#include "Gui/mainWindow/CMainWindow.h"

#include "Controller/CApplication.h"
#include "Gui/CArrowCursor.h"
#include "Controller/CController.h"
#include "Controller/P7742Globals.h"
#include "DataModel/projectInfo.h"
#include "Gui/CCentralWidget.h"
#include "Gui/CMainToolBar.h"
#include "Gui/CDesktopLauncher.h"
#include "Gui/Views/AViewBase.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/Dialogs/CInterfaceErrorDialog.h"
#include "Gui/Dialogs/CItemConflictDialog.h"
#include "Gui/Dialogs/CPasswordDialog.h"
#include "Gui/Dialogs/CProgressDialog.h"
#include "Gui/Dialogs/CPropertiesTableMessageBox.h"
#include "Gui/Dialogs/CRemIdSelectionDialog.h"
#include "Gui/Views/RemoteView/Dock/CRemoteItemArea.h"
#include "Controller/CRemoteManager.h"
#include "Gui/Dialogs/CWebUpdateStartDialog.h"
#include "Gui/Dialogs/CApplicationUpdateDialog.h"
#include "Gui/CCollapsibleDock.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QStatusBar>
#include <QToolTip>

namespace P7742::GUI {

using Controller::AGuiInterface;

namespace {

// The message box's icon of a message type; none for any other value.
CMessageBox::Icon iconOf(AGuiInterface::MessageType type)
{
    static const CMessageBox::IconFlag icons[] = {
        CMessageBox::AppIcon,  CMessageBox::Information, CMessageBox::Critical,
        CMessageBox::Question, CMessageBox::Warning,     CMessageBox::NoIcon,
    };
    const int index = int(type);
    return index >= 0 && index < int(std::size(icons)) ? CMessageBox::Icon(icons[index]) : CMessageBox::Icon();
}


} // namespace

void CMainWindow::runModal(QDialog &dialog, bool arrowCursor)
{
    QMetaObject::Connection help;
    if (auto *base = qobject_cast<Dialogs::CDialog *>(&dialog); base && m_gui)
        help = connect(base, &Dialogs::CDialog::helpRequested, m_gui, &AGuiInterface::emitHelpRequest);
    if (arrowCursor) {
        CArrowCursor arrow;
        dialog.exec();
    } else {
        dialog.exec();
    }
    disconnect(help);
}

void CMainWindow::displayMessage(QString messageText, QString title, CMessageBoxButtons::StandardButtons &buttons,
                                 AGuiInterface::MessageType type)
{
    CMessageBox box(messageText, title, iconOf(type), buttons, this);
    runModal(box, true);
    buttons = box.selectedButton();
}

void CMainWindow::displayPropertiesTable(QString messageText, QString title,
                                         CMessageBoxButtons::StandardButtons &buttons, AGuiInterface::MessageType type,
                                         QList<quorvel::CoreLib::DataTypes::CKey> properties)
{
    Dialogs::CPropertiesTableMessageBox box(messageText, title, iconOf(type), buttons, properties, this);
    runModal(box, true);
    buttons = box.selectedButton();
}

void CMainWindow::displayInterfaceError(QString interfaceName, QString errorMessage,
                                        AGuiInterface::IfcErrDialogButton &clickedButton)
{
    Dialogs::InterfaceErrorDialogs::CInterfaceErrorDialog dialog(interfaceName, errorMessage, this);
    dialog.exec();
    clickedButton = dialog.clickedButton();
}

void CMainWindow::displayRemIdSelectionRequest(CRemId &key, CRemId::RemIdMode mode,
                                               CMessageBoxButtons::StandardButtons &buttons)
{
    Dialogs::CRemIdSelectionDialog dialog(key, mode, this);
    runModal(dialog, true);
    buttons = dialog.selectedButton();
    // Whatever button was pressed: the caller decides by it.
    dialog.remId(key);
}

void CMainWindow::displayRemoteItemConflict(QList<quint64> conflictedItemList)
{
    Dialogs::ItemConflictDialog::CItemConflictDialog dialog(conflictedItemList, this);
    dialog.exec();
}

void CMainWindow::onWuPrivateNetworkSettings(Controller::WebUpdate::WebUpdateMode &updateMode, int &daysBetweenWebSearch)
{
    raise();
    Dialogs::WebUpdateStartDialog::CWebUpdateStartDialog dialog(this);
    dialog.setWebUpdateMode(updateMode);
    dialog.setDays(daysBetweenWebSearch);
    dialog.exec();
    updateMode = dialog.webUpdateMode();
    daysBetweenWebSearch = dialog.days();
}

void CMainWindow::onDisplayApplicationUpdate(const AGuiInterface::AppUpdateOffer &offer)
{
    Dialogs::ApplicationUpdateDialog::CApplicationUpdateDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(offer.title);
    dialog.setDialogText(offer.text);
    dialog.setDialogDetailedText(offer.detailedText);
    dialog.setDialogInformativeText(offer.informativeText);
    if (offer.now)
        connect(&dialog, &Dialogs::ApplicationUpdateDialog::CApplicationUpdateDialog::nowClicked, this, offer.now);
    if (offer.releaseNotes)
        connect(&dialog, &Dialogs::ApplicationUpdateDialog::CApplicationUpdateDialog::releaseNotesClicked, this,
                offer.releaseNotes);
    if (m_gui)
        connect(&dialog, &Dialogs::CDialog::helpRequested, m_gui, &AGuiInterface::emitHelpRequest);
    dialog.exec();
}

void CMainWindow::onSaveModifiedProjectRequest(CMessageBoxButtons::StandardButtons &answer)
{
    CMessageBox::StandardButton button = CMessageBox::Cancel;
    requestSaveModifiedProject(button);
    answer = CMessageBoxButtons::StandardButtons(uint(button));
}

void CMainWindow::displayPasswordRequest()
{
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    CArrowCursor arrow;
    for (;;) {
        Dialogs::PasswordDialog::CPasswordDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (controller == nullptr || controller->unlockPassword(dialog.password()))
            return;
        CMessageBoxButtons::StandardButtons buttons = CMessageBox::Retry | CMessageBox::Cancel;
        displayMessage(tr("Your password is invalid."), tr("Password protection"), buttons, AGuiInterface::MT_Critical);
        if (buttons != CMessageBox::Retry)
            return;
    }
}

void CMainWindow::showPDF(QString path)
{
    // The desktop's default viewer; nothing waits for it.
    desktopLauncher().startDetached(QStringLiteral("xdg-open"), { path }, this);
}

void CMainWindow::showHTML(QString) {}

void CMainWindow::onProgressStart()
{
    if (m_progressDialog)
        return;
    m_progressDialog = new Dialogs::ProgressDialog::CProgressDialog(this);
    m_progressDialog->start();
}

void CMainWindow::onProgressUpdate()
{
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    if (!m_progressDialog || controller == nullptr)
        return;
    Controller::CProgressInformation information;
    controller->progressInformation(information);
    m_progressDialog->setProgressInformation(information);
    m_progressDialog->updateDialog();
}

void CMainWindow::onProgressFinish()
{
    if (!m_progressDialog)
        return;
    m_progressDialog->hide();
    m_progressDialog->deleteLater();
    m_progressDialog = nullptr;
}

void CMainWindow::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    if (CCentralWidget *central = getCentralWidget())
        central->onAppOpModeChanged(oldMode, newMode);
    updateDockWidgetVisibility();
    const bool online = appOnlineMode == AOOM_Online;
    const bool wasConfiguration = oldMode == AOM_Edit;
    if (newMode == AOM_Edit && online)
        m_detailsWidgetManager->saveAndCloseAll();
    else if (wasConfiguration && newMode >= AOM_Rehearse && newMode <= AOM_ShowNLock && online)
        m_detailsWidgetManager->restoreAll();
    updateActions();
    if (m_mainToolBar)
        m_mainToolBar->OnAppOpModeChanged(oldMode, newMode);
}

void CMainWindow::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode, ApplicationOnlineOperationMode newMode)
{
    if (CCentralWidget *central = getCentralWidget())
        central->onAppOnlineModeChanged(oldMode, newMode);
    if (m_mainToolBar)
        m_mainToolBar->OnAppOnlineModeChanged(oldMode, newMode);
    if (appOpMode != AOM_Edit) {
        if (newMode == AOOM_Offline)
            m_detailsWidgetManager->saveAndCloseAll();
        else if (newMode == AOOM_Online)
            m_detailsWidgetManager->restoreAll();
    }
    updateDockWidgetVisibility();
    updateActions();
}

void CMainWindow::onPasswordStateChanged(bool pwEnabled, bool lockState)
{
    if (CCentralWidget *central = getCentralWidget())
        central->onPasswordStateChanged(pwEnabled, lockState);
    if (m_mainToolBar)
        m_mainToolBar->OnPasswordStateChanged(pwEnabled, lockState);
}

void CMainWindow::onDataAdded(DataType dataType, QVariant id, QVariant v)
{
    if (dataType == DT_RemoteItem)
        emit remoteItemAdded(id.toULongLong(), v);
    else if (dataType == DT_View && m_mainToolBar)
        m_mainToolBar->OnDataAdded(dataType, id, v);
    else if (dataType == DT_Undefined)
        qWarning("Unknown DataType %d in %s, %d", int(dataType), __FILE__, __LINE__);
}

void CMainWindow::onDataAboutToBeRemoved(DataType dataType, QVariant id, QVariant v)
{
    if (dataType == DT_RemoteItem)
        emit remoteItemAboutToBeRemoved(id.toULongLong(), v);
    else if (dataType == DT_Undefined)
        qWarning("Unknown DataType %d in %s, %d", int(dataType), __FILE__, __LINE__);
}

void CMainWindow::onDataRemoved(DataType dataType, QVariant id, QVariant v)
{
    if (dataType == DT_RemoteItem)
        emit remoteItemRemoved(id.toULongLong(), v);
    else if (dataType == DT_Undefined)
        qWarning("Unknown DataType %d in %s, %d", int(dataType), __FILE__, __LINE__);
}

void CMainWindow::onDataAddedList(DataType dataType, QVariantList ids)
{
    for (const QVariant &id : qAsConst(ids))
        onDataAdded(dataType, id, QVariant());
}

void CMainWindow::onDataChangedList(DataType dataType, QVariantList ids, qulonglong changes)
{
    if (CCentralWidget *central = getCentralWidget())
        central->onDataChangedList(dataType, ids, changes);
    for (const QVariant &id : qAsConst(ids))
        windowDataChanged(dataType, id, changes, QVariant());
}

void CMainWindow::onDataChanged(DataType dataType, QVariant id, qulonglong changes, QVariant v)
{
    if (CCentralWidget *central = getCentralWidget())
        central->onDataChanged(dataType, id, changes, v);
    windowDataChanged(dataType, id, changes, v);
}

void CMainWindow::windowDataChanged(DataType dataType, const QVariant &id, qulonglong changes, const QVariant &v)
{
    if (dataType == DT_Device || dataType == DT_DeviceProperty || dataType == DT_ProjectSettings)
        m_detailsWidgetManager->onDataChanged(dataType, id, changes, v);
    if (dataType == DT_ProjectInfo) {
        using DataModel::CProjectInfoRecord;
        Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
        if ((changes & CProjectInfoRecord::M_ProjectState) && controller) {
            CProjectInfoRecord info(CProjectInfoRecord::M_ProjectState);
            if (controller->getRecord(&info)) {
                if (info.GetProjectState() == CProjectInfoRecord::PS_Closing)
                    CApplication::ClearDefaultDirectories();
                withholdProject(info.GetProjectState() == CProjectInfoRecord::PS_Opening);
            }
        }
        if ((changes & (CProjectInfoRecord::M_Modified | CProjectInfoRecord::M_Path)) && !m_projectWithheld)
            updateWindowTitle();
    }
    if (m_mainToolBar)
        m_mainToolBar->OnDataChanged(dataType, id, changes, v);
}

void CMainWindow::withholdProject(bool withheld)
{
    if (withheld == m_projectWithheld)
        return;
    m_projectWithheld = withheld;
    if (QWidget *central = centralWidget())
        central->setVisible(!withheld);
    if (m_mainToolBar)
        m_mainToolBar->setProjectShown(!withheld);
    if (!withheld)
        updateWindowTitle();
}

void CMainWindow::updateWindowTitle()
{
    using DataModel::CProjectInfoRecord;
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    CProjectInfoRecord info(CProjectInfoRecord::M_Modified | CProjectInfoRecord::M_Path);
    if (controller == nullptr || !controller->getRecord(&info))
        return;
    const QFileInfo file(info.path());
    const QString name = file.fileName().isEmpty() ? tr("Untitled") : file.fileName();
    setWindowFilePath(file.fileName().isEmpty() ? QString() : file.absoluteFilePath());
    // "[*]": the modified marker the window manager shows after the name.
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(name, QCoreApplication::applicationName()));
    setWindowModified(info.modified());
}

namespace {

// Runs one step of an action; a refusal's reason is shown at the pointer, where the user
// operated the control, which falls back to the amplifier's value by itself.
void runAction(Controller::CRemoteManager *remote, quorvel::Gui::CRemoteActionData &data,
               void (Controller::CRemoteManager::*step)(quorvel::Gui::CRemoteActionData &))
{
    if (remote == nullptr)
        return;
    QString refusal;
    const QMetaObject::Connection watch = QObject::connect(
        remote, &Controller::CRemoteManager::writeRefused, remote,
        [&refusal](const QString &reason, const QString &) { refusal = reason; }, Qt::DirectConnection);
    (remote->*step)(data);
    QObject::disconnect(watch);
    if (!refusal.isEmpty())
        QToolTip::showText(QCursor::pos(), refusal);
}

} // namespace

void CMainWindow::onPropertyWriteRefused(const QString &propertyKey, const QString &text, const QString &brief)
{
    statusBar()->showMessage(m_refusalLine.add(text, brief), kRefusalNoticeMs);
    if (m_detailsWidgetManager && m_detailsWidgetManager->onPropertyWriteRefused(propertyKey, text))
        return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        // A drag under way (a fader): the tip comes where it ends.
        if (m_pointerNotice.isEmpty())
            qApp->installEventFilter(this);
        m_pointerNotice = text;
        return;
    }
    QToolTip::showText(QCursor::pos(), text, nullptr, QRect(), kRefusalNoticeMs);
}

void CMainWindow::onRemoteAction(quorvel::Gui::CRemoteActionData &data)
{
    CCentralWidget *central = getCentralWidget();
    runAction(central ? central->remoteManager() : nullptr, data, &Controller::CRemoteManager::remoteAction);
}

void CMainWindow::onRemoteTryAction(quorvel::Gui::CRemoteActionData &data)
{
    CCentralWidget *central = getCentralWidget();
    runAction(central ? central->remoteManager() : nullptr, data, &Controller::CRemoteManager::remoteTryAction);
}

void CMainWindow::onRemoteItemSelectionChanged(const QList<quint64> &ids)
{
    using Views::RemoteView::Dock::CRemoteItemArea;
    if (auto *area = qobject_cast<CRemoteItemArea *>(m_propertiesDock ? m_propertiesDock->widget() : nullptr))
        area->setSelectedRemoteItemIds(ids);
    CCentralWidget *central = getCentralWidget();
    if (Views::AViewBase *active = central ? central->activeView() : nullptr)
        active->updateViewActions();
}

void CMainWindow::onRequestAppOpModeChange(ApplicationOperationMode newMode)
{
    if (m_gui)
        emit m_gui->requestAppOpModeChange(newMode);
    // The buttons show the mode in force, whether the controller took the request or not.
    if (m_mainToolBar)
        m_mainToolBar->UpdateAppOpMode();
}

void CMainWindow::onRequestAppOnlineModeChange(bool online)
{
    if (m_gui)
        emit m_gui->requestAppOnlineModeChange(online ? AOOM_Online : AOOM_Offline);
}

} // namespace P7742::GUI
