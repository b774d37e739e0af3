// The web update hub: the offer of a newer application, its download with the progress
// dialog, the release notes and the relayed errors.
#include "Controller/WebUpdate/CWebUpdate.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CController.h"
#include "Controller/CProgressHandler.h"
#include "Controller/WebUpdate/CAppUpdateManager.h"

#include <QApplication>

namespace P7742::Controller::WebUpdate {

using quorvel::CoreLib::WebUpdate::CDownloadProperty;
using quorvel::CoreLib::WebUpdate::LocationLocal;
using quorvel::CoreLib::WebUpdate::LocationWeb;

namespace {

bool isGuiApplication()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void CWebUpdate::on_appDialogNewVersionAvailable(bool newVersion)
{
    AGuiInterface *gui = m_controller ? m_controller->gui() : nullptr;
    if (!newVersion || !isGuiApplication() || !gui)
        return;
    const QChar bullet(0x00B7);
    AGuiInterface::AppUpdateOffer offer;
    offer.title = tr("Update");
    offer.text = tr("A new version of %1 (%2) is available.")
                     .arg(QCoreApplication::applicationName(), m_appUpdate->m_version);
    offer.detailedText = m_appUpdate->m_notice;
    offer.informativeText = tr("Select one of the following options:\n%1 Click 'Now' to download and install the "
                               "update.\n%1 Click 'Rel. notes' to download and display the release notes.\n%1 "
                               "Click 'Cancel' to proceed without updating.")
                                .arg(bullet);
    offer.now = [this] { on_appUpdateDlgNowClicked(); };
    offer.releaseNotes = [this] { on_appUpdateRelNotesClicked(); };
    emit gui->displayApplicationUpdate(offer);
}

void CWebUpdate::on_appDialogNewVersionAvailableAlsoNoNewVersion(bool newVersion)
{
    AGuiInterface *gui = m_controller ? m_controller->gui() : nullptr;
    if (newVersion || !gui)
        return;
    GUI::CMessageBoxButtons::StandardButtons buttons = GUI::CMessageBoxButtons::Close;
    emit gui->displayMessage(tr("No new version available."), tr("Check for updates"), buttons,
                             AGuiInterface::MT_Information);
}

void CWebUpdate::on_appUpdateDlgNowClicked()
{
    if (!m_controller)
        return;
    AController::ResetProjectRejectCode code = AController::RPRC_None;
    m_controller->isResetProjectPossible(code);
    if (code == AController::RPRC_Modified) {
        // Without a main window to ask, nothing is downloaded.
        GUI::CMessageBoxButtons::StandardButtons answer = GUI::CMessageBoxButtons::Cancel;
        if (AGuiInterface *gui = m_controller->gui())
            emit gui->saveModifiedProjectRequest(answer);
        if (answer == GUI::CMessageBoxButtons::Cancel)
            return;
    }
    m_downloadCancelled = false;
    appUpdateDownload();
    if (!m_downloadCancelled)
        QCoreApplication::processEvents();
}

void CWebUpdate::appUpdateDownload()
{
    if (!isGuiApplication())
        return;
    bindAppUpdate();
    if (m_appUpdate->m_location == LocationLocal) {
        m_appUpdate->startDownload();
        return;
    }
    if (m_appUpdate->m_location != LocationWeb)
        return;
    CProgressHandler *progress = m_controller ? m_controller->progressHandler() : nullptr;
    if (progress) {
        progress->setAbortButtonState(BS_Enabled);
        progress->setAbortButtonText(tr("Cancel"));
        progress->setCurrentValue(0);
        progress->setMinValue(0);
        progress->setModal(true);
        progress->setTitle(tr("Update"));
        progress->setStatusText(
            tr("Downloading %1 version %2 .").arg(QCoreApplication::applicationName(), m_appUpdate->m_version));
        connect(progress, &CProgressHandler::progressAborted, m_appUpdate, &CAppUpdateManager::cancelDownload);
        connect(progress, &CProgressHandler::progressAborted, this, [this] { m_downloadCancelled = true; });
    }
    connect(m_appUpdate, &CDownloadProperty::downloadProgressFileTotal, this, &CWebUpdate::setProgressMaxValue,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(m_appUpdate, &CDownloadProperty::downloadProgressFileReceived, this, &CWebUpdate::setProgressValue,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(m_appUpdate, &CAppUpdateManager::readyForUpdate, this, &CWebUpdate::on_progressFinished,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(m_appUpdate, &CDownloadProperty::downloadProgressFileReset, this, &CWebUpdate::on_progressFinished,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    m_appUpdate->startDownload();
}

void CWebUpdate::setProgressMaxValue(int value)
{
    if (CProgressHandler *progress = m_controller ? m_controller->progressHandler() : nullptr) {
        progress->setMaxValue(value);
        progress->progressStart();
    }
}

void CWebUpdate::setProgressValue(int value)
{
    if (CProgressHandler *progress = m_controller ? m_controller->progressHandler() : nullptr) {
        progress->setCurrentValue(value);
        progress->progressUpdate();
    }
}

void CWebUpdate::finishProgress()
{
    CProgressHandler *progress = m_controller ? m_controller->progressHandler() : nullptr;
    if (!progress)
        return;
    if (progress->progressState() != CProgressHandler::PS_Idle) {
        progress->progressFinish(true);
        return;
    }
    // A download that never showed its progress leaves its abort connections.
    disconnect(progress, &CProgressHandler::progressAborted, this, nullptr);
    disconnect(progress, &CProgressHandler::progressAborted, m_appUpdate, nullptr);
}

void CWebUpdate::on_progressFinished()
{
    CProgressHandler *progress = m_controller ? m_controller->progressHandler() : nullptr;
    if (!progress || progress->progressState() != CProgressHandler::PS_Aborted) {
        if (!m_downloadCancelled)
            m_appUpdate->startAppUpdate(false);
    }
    finishProgress();
}

void CWebUpdate::on_appUpdateManagerErrorMsg(const QString &message)
{
    QCoreApplication::processEvents();
    finishProgress();
    emit webSearchError(message);
}

void CWebUpdate::on_appUpdateRelNotesClicked()
{
    m_appUpdate->on_showInfo();
}

void CWebUpdate::on_appShowReleaseNotes()
{
    m_appUpdate->on_showInfo();
}

void CWebUpdate::on_appInfoPdf(QString fileName)
{
    emit appReleaseNotesPdf(fileName);
}

void CWebUpdate::on_appInfoHtml(QString data)
{
    emit appReleaseNotesHtml(data);
}

void CWebUpdate::on_appInfoTxt(QString data)
{
    emit appReleaseNotesTxt(data);
}

} // namespace P7742::Controller::WebUpdate
