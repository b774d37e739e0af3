#include "Controller/CProjectManager.h"

#include "Controller/CController.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CProjectFileSystem.h"
#include "Controller/CProjectStateWatcher.h"
#include "Controller/CRemoteManager.h"
#include "Controller/FileManager/CFileManagerTeskP.h"
#include "Controller/FileManager/CFileManagerVaro.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSettings.h"
#include "DataModel/userPreferences.h"
#include "DataModel/view.h"
#include "CWaitCursor.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QMap>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>

#include <algorithm>

#include <cerrno>
#include <optional>

#include <unistd.h>

namespace P7742::Controller {

namespace {
CProjectManager *s_instance = nullptr;

// Beside the working database while an open runs: its copy, from which the project comes back
// when the file fails after the project was closed.
const char kEarlierProjectSuffix[] = "-earlier";

using GuiButtons = GUI::CMessageBoxButtons::StandardButtons;

// A wait cursor where there is a GUI.
struct ProjectManagerBusy
{
    ProjectManagerBusy()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            cursor.emplace();
    }
    std::optional<quorvel::Gui::CWaitCursor> cursor;
};

void projectManagerMessage(AController *controller, const QString &text, const QString &title,
                           AGuiInterface::MessageType type)
{
    AGuiInterface *gui = controller ? controller->gui() : nullptr;
    if (!gui)
        return;
    GuiButtons buttons = GUI::CMessageBoxButtons::Ok;
    emit gui->displayMessage(text, title, buttons, type);
}

// A rename that failed because of the file already under the target name.
bool projectManagerTargetInTheWay(int error)
{
    return error == EEXIST || error == ENOTEMPTY || error == EISDIR || error == EBUSY || error == ETXTBSY;
}

// Runs step on a thread of its own and returns when it has finished. Meanwhile the calling
// thread serves its event loop (timers, sockets, painting); user input waits until the step is
// done, so nothing the user does lands between the save's copy and its end. A quit that ends the
// loop early still waits for the step.
template<typename Step>
void projectManagerOffMainThread(Step step)
{
    std::unique_ptr<QThread> thread(QThread::create(std::move(step)));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
}

// A modal progress from 0 to 100 without abort button, started; null without a handler.
CProgressHandler *projectManagerStartProgress(AController *controller, const QString &title)
{
    CProgressHandler *progress = controller->progressHandler();
    if (!progress)
        return nullptr;
    progress->setAbortButtonState(BS_Hidden);
    progress->setCurrentValue(0);
    progress->setMaxValue(100);
    progress->setMinValue(0);
    progress->setModal(true);
    progress->setTitle(title);
    progress->progressStart();
    return progress;
}

int projectManagerOpMode(int startMode)
{
    switch (startMode) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    default: return 3;
    }
}

// The preferences' start view (Home or Service) is the one an empty project shows, Home when
// the current mode blocks it; the first remote view keeps its place on the view bar.
void showStartView(CController *c)
{
    quint64 start = quint64(c->userPreferences()->startView());
    if (c->isViewBlockedByApplicationOperationMode(start))
        start = quint64(DataModel::VT_HomeView);
    QList<quint64> ids;
    if (!c->listValueRecordIdentifiers(DG_View, ids) || !ids.contains(start))
        return;
    std::stable_partition(ids.begin(), ids.end(), [start](quint64 id) { return id == start; });
    for (quint64 id : qAsConst(ids)) {
        DataModel::CViewPropertiesRecord view(DataModel::VM_Status);
        view.setUniqueId(QVariant::fromValue(id));
        if (!c->getRecord(&view) || view.isActive() == (id == start))
            continue;
        view.setActive(id == start);
        if (id == start)
            view.setInUse(true);
        view.setProcessModifyProject(false);
        c->setRecord(view.uniqueId(), &view);
    }
}

// A project whose stored active view could not be shown (the mode blocks it) opens on the
// home view.
void showHomeWhenNoneActive(CController *c)
{
    QList<quint64> ids;
    if (!c->listValueRecordIdentifiers(DG_View, ids))
        return;
    for (quint64 id : qAsConst(ids)) {
        DataModel::CViewPropertiesRecord view(DataModel::VM_Status);
        view.setUniqueId(QVariant::fromValue(id));
        if (c->getRecord(&view) && view.isActive())
            return;
    }
    DataModel::CViewPropertiesRecord home(DataModel::VM_Status);
    home.setUniqueId(QVariant::fromValue(quint64(DataModel::VT_HomeView)));
    if (!c->getRecord(&home))
        return;
    home.setInUse(true);
    home.setActive(true);
    home.setProcessModifyProject(false);
    c->setRecord(home.uniqueId(), &home);
}

// The empty project File > New makes: the controller's reset, the system views and the first
// user view, the start view shown, not modified.
void emptyProject(CController *c)
{
    c->reset(0, 100);
    c->createUserViews();
    showStartView(c);
    c->setProjectModified(false);
}
} // namespace

CProjectManager::CProjectManager(CController *controller)
    : AControllerManager(controller)
    , m_fileSystem(std::make_unique<CProjectFileSystem>())
{
    if (s_instance)
        qWarning("CProjectManager: a second instance replaces the first");
    s_instance = this;
    m_project = new DataModel::CProject(this);
    if (!m_project->isValid())
        qCritical("CProjectManager: the working project could not be created (%d)", m_project->lastError());
    m_deviceSettings = std::make_unique<FileManager::CFileManagerVaro>(controller);
    m_reader = std::make_unique<FileManager::CFileManagerTeskP>(controller);
}

int CProjectManager::openDeviceProperties(const QString &path)
{
    quorvel::Gui::CWaitCursor cursor;
    if (QFileInfo(path).suffix() != QLatin1String("varo"))
        return R_Unsupported;
    if (!m_deviceSettings || !m_deviceSettings->onOpenVaroFile(path))
        return R_NotDone;
    setMRUDeviceProperties(path);
    saveMRUDeviceProperties();
    return R_Ok;
}

int CProjectManager::saveDeviceProperties(const QString &path)
{
    // Only starts the save: what it finds later is reported by the file manager itself.
    if (m_deviceSettings)
        m_deviceSettings->onSaveVaroFile(path, QStringList());
    setMRUDeviceProperties(path);
    saveMRUDeviceProperties();
    return R_Ok;
}

void CProjectManager::onDataAboutToBeRemoved(DataType dataType, const QVariant &id, const QVariant &v)
{
    if (m_deviceSettings)
        m_deviceSettings->onDataAboutToBeRemoved(dataType, id, v);
    if (m_reader)
        m_reader->onDataAboutToBeRemoved(dataType, id, v);
}

void CProjectManager::onDataAdded(DataType dataType, const QVariant &id, const QVariant &v)
{
    if (m_deviceSettings)
        m_deviceSettings->onDataAdded(dataType, id, v);
    if (m_reader)
        m_reader->onDataAdded(dataType, id, v);
}

void CProjectManager::onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &v)
{
    if (m_deviceSettings)
        m_deviceSettings->onDataChanged(dataType, id, changes, v);
    if (m_reader)
        m_reader->onDataChanged(dataType, id, changes, v);
}

bool CProjectManager::hearsEach(DataType dataType, bool added, quint64 changes) const
{
    return (m_deviceSettings && m_deviceSettings->hearsEach(dataType, added, changes))
        || (m_reader && m_reader->hearsEach(dataType, added, changes));
}

void CProjectManager::onDataRemoved(DataType dataType, const QVariant &id, const QVariant &v)
{
    if (m_deviceSettings)
        m_deviceSettings->onDataRemoved(dataType, id, v);
    if (m_reader)
        m_reader->onDataRemoved(dataType, id, v);
}

CProjectManager::~CProjectManager()
{
    saveMRUProjects();
    saveMRUDeviceProperties();
    qDeleteAll(m_recentInfo);
    m_recentInfo.clear();
    m_recentProjects.clear();
    delete m_recentWatcher;
    m_recentWatcher = nullptr;
    releaseProjectFile();
    m_deviceSettings.reset();
    m_reader.reset();
    if (s_instance == this)
        s_instance = nullptr;
}

CProjectManager *CProjectManager::getInstance()
{
    return s_instance;
}

void CProjectManager::setFileSystem(std::unique_ptr<CProjectFileSystem> fileSystem)
{
    m_fileSystem = fileSystem ? std::move(fileSystem) : std::make_unique<CProjectFileSystem>();
}

int CProjectManager::newProject()
{
    if (m_project)
        return R_ProjectExists;
    m_project = new DataModel::CProject(this);
    return R_Ok;
}

int CProjectManager::newFile()
{
    CController *c = controller();
    if (refusedWhileSaving())
        return R_NotDone;
    if (c) {
        CProgressHandler *progress = projectManagerStartProgress(c, tr("Create new project"));
        emptyProject(c);
        if (progress) {
            progress->progressUpdate();
            progress->progressFinish(true);
        }
    }
    return R_Ok;
}

bool CProjectManager::newStartProject()
{
    CController *c = controller();
    if (c == nullptr || m_project == nullptr)
        return false;
    DataModel::CViewPropertiesRecord home(DataModel::VM_Type);
    home.setUniqueId(quint64(DataModel::VT_HomeView));
    if (c->getRecord(&home))
        return false;
    emptyProject(c);
    return true;
}

int CProjectManager::openProject(const QString &path)
{
    ProjectManagerBusy busy;
    CController *c = controller();
    if (refusedWhileSaving())
        return R_NotDone;
    if (!m_project || !c) {
        projectManagerMessage(c, tr("Internal error opening the project %1.").arg(path), tr("Error"),
                              AGuiInterface::MT_Critical);
        return R_NotDone;
    }
    const QString suffix = QFileInfo(path).suffix();
    const bool teskp = suffix.compare(QLatin1String("teskp"), Qt::CaseInsensitive) == 0;
    const bool plx2 = suffix.compare(QLatin1String("plx2"), Qt::CaseInsensitive) == 0;
    if (!teskp && !plx2) {
        projectManagerMessage(c, tr("Failed to open project %1.\nThe file format is not supported.").arg(path),
                              tr("Error"), AGuiInterface::MT_Critical);
        return R_Unsupported;
    }
    // Nothing of the project that is open is closed before the file is known to be one this
    // version reads and its password is given: a refusal here leaves that project as it was,
    // unsaved changes included.
    OpenedProject opened;
    int result = checkBeforeClosing(c, path, opened);
    if (result != R_Ok) {
        showOpenFailure(c, path, opened);
        return result;
    }
    // Should the file still fail once the project is closed, a copy of that project brings
    // it back.
    const EarlierProject earlier = keepEarlierProject(c);
    const auto dropCopy = qScopeGuard([&earlier] {
        if (!earlier.copy.isEmpty())
            QFile::remove(earlier.copy);
    });
    CProgressHandler *progress = projectManagerStartProgress(c, tr("Open project"));
    c->reset(0, 50);
    // The file holds the system views' states (the active one among them): they need
    // their views, which a program that has opened nothing yet does not have.
    c->createSystemViews();
    bool broughtBack = false;
    {
        CProjectStateWatcher state(c, DataModel::CProjectInfoRecord::PS_Opening);
        result = m_reader->openTeskPFile(path);
        if (result != R_Ok) {
            opened.error = m_reader->lastErrorString();
        } else {
            if (!opened.password.isEmpty())
                c->unlockPassword(opened.password);
            if (CRemoteManager *remote = c->remoteManager())
                remote->syncRemoteItemsWithDriver();
            c->emitDataChanged(DataType(10), QVariant(0), 0x16B001013ULL);
            c->emitDataChanged(DataType(19), QVariant(0), 0x3F800000ULL);
            result = admitProtectedProject(c, opened);
            if (result == R_Ok) {
                showHomeWhenNoneActive(c);
                if (teskp)
                    lockProjectFile(true, path);
            }
        }
        if (result != R_Ok)
            broughtBack = bringBackEarlierProject(c, earlier);
        // The window shows the project again when the opening state goes, and lays out and
        // paints all of it: that comes in a turn of its own, not after the file's last rows.
        if (progress)
            progress->turnNow();
    }
    if (progress) {
        progress->setCurrentValue(100);
        progress->progressUpdate();
        progress->progressFinish(true);
    }
    if (result != R_Ok) {
        // What loading changed is no user edit; the project that came back is as modified as
        // it was (the empty project that follows when none came back is not).
        QTimer::singleShot(1, c, [c, modified = broughtBack && earlier.modified] { c->setProjectModified(modified); });
        showOpenFailure(c, path, opened);
        return result;
    }
    addToMRUProjects(path);
    saveMRUProjects();
    for (const QString &notice : m_reader->lastNotificationStrings())
        projectManagerMessage(c, notice, tr("Notification"), AGuiInterface::MT_Information);
    if (AGuiInterface *gui = c->gui())
        gui->refreshViewIcons();
    QTimer::singleShot(1, c, &AController::clearProjectModified);
    DataModel::CProjectSettingsRecord settings(DataModel::CProjectSettingsRecord::M_StartMode);
    if (c->getRecord(&settings)) {
        if (!opened.modeApplied) {
            c->onConfigDelayedAppOpModeChange(0, projectManagerOpMode(settings.startMode()));
            QTimer::singleShot(10, c, &AController::onConfigDelayedAppOpModeChangeTrigger);
        }
        QTimer::singleShot(20, m_reader.get(), &FileManager::CFileManagerTeskP::onActivateFirstRemoteView);
    }
    return result;
}

int CProjectManager::checkBeforeClosing(CController *c, const QString &path, OpenedProject &opened)
{
    FileManager::CFileManagerTeskP::FileProtection protection;
    const int checked = m_reader->checkProjectFile(path, &protection);
    if (checked != R_Ok) {
        opened.error = m_reader->lastErrorString();
        return checked;
    }
    // A start mode of Show lets a protected project in without its password; whether that
    // mode is taken is only known once it is loaded (admitProtectedProject).
    const bool showStart = protection.startMode == DataModel::CProjectSettingsRecord::SM_Show
        || protection.startMode == DataModel::CProjectSettingsRecord::SM_ShowLocked;
    if (!protection.passwordActive || showStart)
        return R_Ok;
    const int checks = c->passwordChecks();
    opened.password = c->askPasswordOf(protection.matches);
    if (!opened.password.isEmpty())
        return R_Ok;
    opened.noPassword = c->passwordChecks() == checks;
    opened.error = tr("<p>Your password is invalid.</p>");
    return R_NotDone;
}

void CProjectManager::showOpenFailure(CController *c, const QString &path, const OpenedProject &opened)
{
    if (opened.noPassword)
        projectManagerMessage(
            c, tr("The project %1 was not opened.\nIt is protected by a password, and none was entered.").arg(path),
            tr("Open project"), AGuiInterface::MT_Information);
    else
        projectManagerMessage(c, tr("<p>An error occurred when opening project file: </p>") + opened.error,
                              tr("Error opening file"), AGuiInterface::MT_Critical);
}

int CProjectManager::admitProtectedProject(CController *c, OpenedProject &opened)
{
    if (!c->isPasswordProtectionActive(false, QVariant()))
        return R_Ok;
    DataModel::CProjectSettingsRecord settings(DataModel::CProjectSettingsRecord::M_StartMode);
    const int startMode = c->getRecord(&settings) ? settings.startMode() : -1;
    if (startMode == 2 || startMode == 3) {
        // The Show modes keep the project from edits without the password. The mode is entered
        // here, while the window shows nothing of the project yet, so that the user's answer
        // to its questions is known: declined, the project needs its password like any other.
        // What loading changed is no user edit, and would ask to save first.
        c->clearProjectModified();
        const auto mode = ApplicationOperationMode(projectManagerOpMode(startMode));
        c->onRequestAppOpModeChange(mode);
        opened.modeApplied = true;
        if (appOpMode == mode)
            return R_Ok;
    }
    const int checks = c->passwordChecks();
    if (!c->isPasswordProtectionActive(true, QVariant()))
        return R_Ok;
    opened.noPassword = c->passwordChecks() == checks;
    opened.error = tr("<p>Your password is invalid.</p>");
    return R_NotDone;
}

CProjectManager::EarlierProject CProjectManager::keepEarlierProject(CController *c)
{
    EarlierProject earlier;
    earlier.modified = c->isProjectModified();
    // A program that has shown no project yet has nothing to keep: the empty project follows.
    DataModel::CViewPropertiesRecord home(DataModel::VM_Type);
    home.setUniqueId(quint64(DataModel::VT_HomeView));
    if (!c->getRecord(&home))
        return earlier;
    earlier.file = m_lockFile.fileName();
    DataModel::CProjectInfoRecord info(DataModel::CProjectInfoRecord::M_Path);
    if (c->getRecord(&info))
        earlier.path = info.path();
    earlier.unlocked = c->isPasswordUnlocked();
    if (earlier.unlocked)
        earlier.password = m_project->dataSet().enteredPassword();
    // The working database as a save copies it: a project file of its own.
    const QString copy = m_project->databasePath() + QLatin1String(kEarlierProjectSuffix);
    QFile::remove(copy);
    if (QFile::copy(m_project->databasePath(), copy))
        earlier.copy = copy;
    else
        qWarning("CProjectManager: no copy of the open project could be kept at %s", qPrintable(copy));
    return earlier;
}

bool CProjectManager::bringBackEarlierProject(CController *c, const EarlierProject &earlier)
{
    // Read like any project file, without the open's questions (its password was entered, or
    // it has none) and without a place in the recent list.
    bool back = false;
    if (!earlier.copy.isEmpty()) {
        c->reset(50, 100);
        c->createSystemViews();
        back = m_reader->openTeskPFile(earlier.copy) == R_Ok;
        if (!back)
            qWarning("CProjectManager: the open project could not be read back from its copy: %s",
                     qPrintable(m_reader->lastErrorString()));
    }
    if (!back) {
        emptyProject(c);
        return false;
    }
    if (CRemoteManager *remote = c->remoteManager())
        remote->syncRemoteItemsWithDriver();
    DataModel::CProjectInfoRecord info;
    info.setPath(earlier.path);
    c->setRecord(info.uniqueId(), &info, nullptr, nullptr, true);
    c->emitDataChanged(DataType(10), QVariant(0), 0x16B001013ULL);
    c->emitDataChanged(DataType(19), QVariant(0), 0x3F800000ULL);
    if (earlier.unlocked && !earlier.password.isEmpty())
        c->unlockPassword(earlier.password);
    showHomeWhenNoneActive(c);
    if (!earlier.file.isEmpty())
        lockProjectFile(true, earlier.file);
    return true;
}

bool CProjectManager::refusedWhileSaving()
{
    if (!m_saving)
        return false;
    projectManagerMessage(controller(), tr("The project is being saved. Try again when the save has finished."),
                          tr("Save project"), AGuiInterface::MT_Information);
    return true;
}

void CProjectManager::showSaveWarning(const QString &text)
{
    projectManagerMessage(controller(), tr("Failed to save project.\n") + text, tr("Save project"),
                          AGuiInterface::MT_Warning);
}

bool CProjectManager::copyWorkingDatabase(int fd)
{
    QFile source(m_project->databasePath());
    if (!source.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 1 << 20;
    QByteArray buffer(int(kChunk), Qt::Uninitialized);
    bool first = true;
    for (;;) {
        const qint64 n = source.read(buffer.data(), kChunk);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!m_fileSystem->write(fd, buffer.constData(), n))
            return false;
        if (first) {
            m_fileSystem->killPoint(CProjectFileSystem::KP_MidCopy);
            first = false;
        }
    }
}

int CProjectManager::saveProject(const QString &path)
{
    ProjectManagerBusy busy;
    CController *c = controller();
    if (refusedWhileSaving())
        return R_NotDone;
    if (!c || c->isPasswordProtectionActive(true, QVariant()))
        return R_NotDone;
    const QScopedValueRollback<bool> saving(m_saving, true);
    CProjectStateWatcher state(c, DataModel::CProjectInfoRecord::PS_Saving);
    if (!m_project)
        return R_NotDone;

    QString fileName = path;
    if (fileName.isEmpty())
        fileName = m_lockFile.fileName();
    if (fileName.isEmpty()) {
        DataModel::CProjectInfoRecord info(DataModel::CProjectInfoRecord::M_Path);
        if (c->getRecord(&info))
            fileName = info.path();
    }
    if (fileName.isEmpty() || QFileInfo(fileName).suffix().compare(QLatin1String("teskp"), Qt::CaseInsensitive) != 0) {
        if (AGuiInterface *gui = c->gui())
            emit gui->displaySaveAsRequest(fileName, QStringLiteral("teskp"), P7742Text::fileFilterTeskP());
        if (fileName.isEmpty())
            return R_NotDone;
    }

    const QFileInfo target(fileName);
    const QString folder = target.absolutePath();
    const QString noFolderPermission = tr("No permission to write to directory %1.").arg(folder);
    m_fileSystem->killPoint(CProjectFileSystem::KP_BeforeTemporary);
    QString tempName;
    const int fd = m_fileSystem->createTemporary(fileName, tempName);
    if (fd < 0) {
        showSaveWarning(noFolderPermission);
        return R_FileSystem;
    }
    m_fileSystem->killPoint(CProjectFileSystem::KP_AfterTemporary);
    // From here on every failure closes and removes the temporary file unless it says so.
    auto dropTemporary = [this, fd, &tempName] {
        m_fileSystem->close(fd);
        m_fileSystem->remove(tempName);
    };
    if (!m_fileSystem->isWritable(folder)) {
        dropTemporary();
        showSaveWarning(noFolderPermission);
        return R_FileSystem;
    }
    const bool exists = target.exists();
    mode_t mode = 0;
    if (exists && (!m_fileSystem->isWritable(fileName) || !m_fileSystem->modeOf(fileName, mode))) {
        dropTemporary();
        showSaveWarning(tr("No permission to replace the file %1.").arg(fileName));
        return R_FileSystem;
    }

    // A project without a name of its own (the new project's, or the one of the file it came
    // from) is named after the file it is saved as, in the file too.
    DataModel::CProjectInfoRecord named(DataModel::CProjectInfoRecord::M_ProjectName | DataModel::CProjectInfoRecord::M_Path);
    c->getRecord(&named);
    const QString oldName = named.projectName();
    const QString oldFile = m_lockFile.fileName().isEmpty() ? named.path() : m_lockFile.fileName();
    const bool nameFollowsFile = oldName.isEmpty()
        || oldName == QCoreApplication::translate("CProjectInfo", "Untitled")
        || (!oldFile.isEmpty() && oldName == QFileInfo(oldFile).completeBaseName());
    const QString newName = target.completeBaseName();
    DataModel::CProjectInfoRecord info;
    info.setAuthorDateTimeNow();
    if (nameFollowsFile && !newName.isEmpty())
        info.setProjectName(newName);
    c->setRecord(info.uniqueId(), &info, nullptr, nullptr, true);
    // Until the file is in place a failure gives the project its name back.
    bool saved = false;
    const auto restoreName = qScopeGuard([&] {
        if (saved || !info.checkValidMembers(DataModel::CProjectInfoRecord::M_ProjectName))
            return;
        DataModel::CProjectInfoRecord back;
        back.setProjectName(oldName);
        c->setRecord(back.uniqueId(), &back, nullptr, nullptr, true);
    });

    const bool copied = copyWorkingDatabase(fd) && (m_fileSystem->killPoint(CProjectFileSystem::KP_AfterCopy), true)
                        && (!exists || m_fileSystem->setMode(fd, mode));
    // The project as copied: a change made while the file is synced is not in it.
    const quint64 modificationsAtCopy = c->projectModifications();
    bool synced = false;
    bool closed = false;
    if (copied) {
        projectManagerOffMainThread([this, fd, &synced, &closed] {
            synced = m_fileSystem->sync(fd);
            if (!synced)
                return;
            m_fileSystem->killPoint(CProjectFileSystem::KP_AfterSync);
            closed = m_fileSystem->close(fd);
        });
    }
    if (!synced) {
        dropTemporary();
        showSaveWarning(tr("Error creating temporary file %1").arg(fileName));
        return R_FileSystem;
    }
    if (!closed) {
        m_fileSystem->remove(tempName);
        showSaveWarning(tr("Error creating temporary file %1").arg(fileName));
        return R_FileSystem;
    }

    const bool wasLocked = exists && m_lockFile.isOpen() && QFileInfo(m_lockFile.fileName()) == target;
    if (wasLocked)
        releaseProjectFile();
    m_fileSystem->killPoint(CProjectFileSystem::KP_AfterUnlock);
    const int renameError = m_fileSystem->rename(tempName, fileName);
    if (renameError != 0) {
        if (projectManagerTargetInTheWay(renameError)) {
            m_fileSystem->remove(tempName);
            showSaveWarning(tr("Error removing existing file."));
        } else {
            showSaveWarning(tr("Error creating file %1.").arg(fileName));
        }
        if (wasLocked)
            lockProjectFile(true, fileName);
        return R_FileSystem;
    }
    saved = true;
    m_fileSystem->killPoint(CProjectFileSystem::KP_AfterRename);
    projectManagerOffMainThread([this, &folder] {
        if (!m_fileSystem->syncFolder(folder))
            qWarning("CProjectManager: the folder %s could not be synced after saving", qPrintable(folder));
        m_fileSystem->killPoint(CProjectFileSystem::KP_AfterFolderSync);
    });
    // Changed while the event loop ran: the file lacks it, the project stays modified.
    const bool changedMeanwhile = c->projectModifications() != modificationsAtCopy;

    lockProjectFile(true, fileName);
    m_fileSystem->killPoint(CProjectFileSystem::KP_AfterRelock);
    DataModel::CProjectInfoRecord stored;
    stored.setPath(fileName);
    c->setRecord(stored.uniqueId(), &stored, nullptr, nullptr, true);
    addToMRUProjects(fileName);
    saveMRUProjects();
    if (!changedMeanwhile)
        c->setProjectModified(false);
    return R_Ok;
}

int CProjectManager::importTarvexFromFile(const QString &path)
{
    return m_reader ? m_reader->importTarvexFromFile(path) : R_NotDone;
}

int CProjectManager::listTarvexSlotsOfFile(const QString &path, QList<DataModel::CTarvexSlotRecord> &list)
{
    return m_reader ? m_reader->listTarvexSlotsOfFile(path, list) : R_NotDone;
}

int CProjectManager::listSourceGroupsOfFile(const QString &path, QList<DataModel::CSourceGroupRecord> &list)
{
    return m_reader ? m_reader->listSourceGroupsOfFile(path, list) : R_NotDone;
}

int CProjectManager::onInitController()
{
    cleanUpAutoSaveProjects();
    loadMRUDeviceProperties();
    loadMRUProjects();
    if (m_deviceSettings)
        m_deviceSettings->onInitController();
    if (m_reader)
        m_reader->onInitController();
    return AControllerManager::onInitController();
}

void CProjectManager::onMainWindowShow()
{
    if (m_deviceSettings)
        m_deviceSettings->onMainWindowShow();
    if (m_reader)
        m_reader->onMainWindowShow();
}

void CProjectManager::cleanUpAutoSaveProjects()
{
    const QDir folder = DataModel::CProject::tempProjectsPath();
    const QString keep = m_project ? QFileInfo(m_project->databasePath()).fileName() : QString();
    static const QLatin1String kCompanions[] = { QLatin1String("-journal"), QLatin1String("-wal"),
                                                 QLatin1String("-shm"), QLatin1String(kEarlierProjectSuffix),
                                                 QLatin1String(".lock") };
    // Each database with its companions, by the database's name.
    QMap<QString, QStringList> groups;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        QString base = name;
        for (const QLatin1String &companion : kCompanions) {
            if (name.endsWith(companion)) {
                base.chop(companion.size());
                break;
            }
        }
        groups[base].append(name);
    }
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (!keep.isEmpty() && it.key() == keep)
            continue;
        const QString lockName = it.key() + QStringLiteral(".lock");
        std::unique_ptr<QLockFile> lock;
        if (it.value().contains(lockName)) {
            lock = std::make_unique<QLockFile>(folder.filePath(lockName));
            lock->setStaleLockTime(0);
            if (!lock->tryLock(0))
                continue; // another running instance's database
        }
        for (const QString &name : it.value()) {
            if (name != lockName)
                QFile::remove(folder.filePath(name));
        }
        // Unlocking removes the lock file last.
    }
}

void CProjectManager::lockProjectFile(bool lock, const QString &path)
{
    if (m_lockFile.isOpen())
        m_lockFile.close();
    m_lockFile.setFileName(QString());
    if (!lock || !QFile::exists(path))
        return;
    m_lockFile.setFileName(path);
    // The open handle is the lock; a file that cannot be opened is not held.
    m_lockFile.open(QIODevice::ReadWrite);
}

} // namespace P7742::Controller
