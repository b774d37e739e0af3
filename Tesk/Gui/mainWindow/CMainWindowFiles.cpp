// The main window's project file commands: the open and save-as dialogs every part of the
// system uses, the question before a modified project is replaced, new, open, save, save as,
// the project settings, and the device-settings files.
#include "Gui/mainWindow/CMainWindow.h"

#include "Controller/CApplication.h"
#include "Gui/CArrowCursor.h"
#include "Gui/CMainToolBar.h"
#include "Gui/CViewSelectBar.h"
#include "Controller/CController.h"
#include "Controller/P7742Text.h"
#include "DataModel/projectInfo.h"
#include "Gui/Dialogs/CProjectSettingsDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace P7742::GUI {

namespace {

const QString kProjectKind = QStringLiteral("teskp");
const QString kSettingsKind = QStringLiteral("varo");


} // namespace

QString CMainWindow::startPath(const QString &kind, bool forSave) const
{
    QString path = CApplication::GetDefaultDirectory(kind);
    if (QFileInfo(path).isDir()) {
        const QString extension = kind.isEmpty() ? kProjectKind : kind;
        path += forSave ? QStringLiteral("/Untitled.%1").arg(extension) : QStringLiteral("/.%1").arg(extension);
    }
    return path;
}

void CMainWindow::displayOpenRequest(QString &path, QString kind, QString filters)
{
    const QString chosen =
        m_services.fileDialogs->getOpenFileName(this, tr("Open"), startPath(kind, false), filters);
    if (chosen.isEmpty())
        return;
    path = chosen;
    CApplication::SetDefaultDirectory(kind, path);
}

void CMainWindow::displaySaveAsRequest(QString &path, QString kind, QString filters)
{
    QString chosen;
    {
        CArrowCursor arrow;
        chosen = m_services.fileDialogs->getSaveFileName(this, tr("Save as"), startPath(kind, true), filters);
    }
    if (!chosen.isEmpty())
        CApplication::forceFileNameExtension(chosen, QStringLiteral(".%1").arg(kind), Qt::CaseSensitive);
    path = chosen;
    if (!path.isEmpty())
        CApplication::SetDefaultDirectory(kind, path);
}

void CMainWindow::requestSaveModifiedProject(CMessageBox::StandardButton &button)
{
    // A saved project by its file's name; one never saved by the name given to it in the
    // project settings, so a named project is not asked about as "Untitled".
    QString name = tr("Untitled");
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    using DataModel::CProjectInfoRecord;
    CProjectInfoRecord info(CProjectInfoRecord::M_Path | CProjectInfoRecord::M_ProjectName);
    if (controller && controller->getRecord(&info)) {
        if (!info.path().isEmpty())
            name = QFileInfo(info.path()).fileName();
        else if (!info.projectName().trimmed().isEmpty())
            name = info.projectName();
    }
    CMessageBox box(tr("The project '%1' has been modified.\nDo you want to save the changes?").arg(name),
                    tr("Save modifications?"), CMessageBox::Warning, CMessageBox::Yes | CMessageBox::No | CMessageBox::Cancel,
                    this);
    box.exec();
    switch (box.selectedButton()) {
    case CMessageBox::Yes:
        button = fileSave() ? CMessageBox::Yes : CMessageBox::Cancel;
        break;
    case CMessageBox::No:
        button = CMessageBox::No;
        break;
    default:
        button = CMessageBox::Cancel;
        break;
    }
}

bool CMainWindow::mayReplaceProject()
{
    // Asked only when the controller says the project may not simply be dropped (modified).
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    Controller::AController::ResetProjectRejectCode code {};
    if (controller == nullptr || controller->isResetProjectPossible(code))
        return true;
    CMessageBox::StandardButton answer = CMessageBox::Cancel;
    requestSaveModifiedProject(answer);
    return answer == CMessageBox::Yes || answer == CMessageBox::No;
}

bool CMainWindow::fileNew()
{
    return mayReplaceProject() && m_services.projectFiles->newFile() == 0;
}

bool CMainWindow::fileOpen(const QString &path)
{
    return mayReplaceProject() && m_services.projectFiles->openProject(path) == 0;
}

bool CMainWindow::fileOpen()
{
    if (!mayReplaceProject())
        return false;
    QString path;
    displayOpenRequest(path, kProjectKind, P7742Text::filleFilterProjectOpen());
    return !path.isEmpty() && m_services.projectFiles->openProject(path) == 0;
}

void CMainWindow::applyPendingViewChoice()
{
    if (CViewSelectBar *bar = m_mainToolBar ? m_mainToolBar->viewSelectBar() : nullptr)
        bar->ApplyPendingActivation();
}

bool CMainWindow::fileSave()
{
    applyPendingViewChoice();
    return m_services.projectFiles->saveProject(QString()) == 0;
}

bool CMainWindow::fileSaveAs()
{
    applyPendingViewChoice();
    QString path;
    displaySaveAsRequest(path, kProjectKind, P7742Text::fileFilterTeskP());
    return !path.isEmpty() && m_services.projectFiles->saveProject(path) == 0;
}

void CMainWindow::onActionProjectNew()
{
    if (fileNew())
        openProjectSettingsDialog();
}

void CMainWindow::onActionProjectOpen()
{
    fileOpen();
}

void CMainWindow::onActionProjectSave()
{
    fileSave();
}

void CMainWindow::onActionProjectSaveAs()
{
    fileSaveAs();
}

void CMainWindow::onActionProjectSettings()
{
    if (isPasswordProtected(true, QVariant()))
        return;
    openProjectSettingsDialog();
}

void CMainWindow::openProjectSettingsDialog()
{
    Dialogs::ProjectSettingsDialog::CProjectSettingsDialog dialog(this);
    runModal(dialog, false);
}

void CMainWindow::fileAmpPropertiesOpen()
{
    QString path;
    displayOpenRequest(path, kSettingsKind, P7742Text::fileFilterVaro());
    if (!path.isEmpty())
        m_services.projectFiles->openDeviceProperties(path);
}

void CMainWindow::fileAmpPropertiesOpen(const QString &path)
{
    m_services.projectFiles->openDeviceProperties(path);
}

void CMainWindow::fileAmpPropertiesSaveAs()
{
    QString path;
    displaySaveAsRequest(path, kSettingsKind, tr("Varo files (*.%1)").arg(kSettingsKind));
    if (path.isEmpty())
        return;
    CApplication::forceFileNameExtension(path, QStringLiteral(".varo"), Qt::CaseSensitive);
    m_services.projectFiles->saveDeviceProperties(path);
}

void CMainWindow::FileOpenCommandLine(const QString &path)
{
    if (!path.isEmpty())
        fileOpen(QDir::fromNativeSeparators(path));
}

void CMainWindow::FileAmpPropertiesOpenCommandLine(const QString &path)
{
    if (!path.isEmpty())
        m_services.projectFiles->openDeviceProperties(QDir::fromNativeSeparators(path));
}

} // namespace P7742::GUI
