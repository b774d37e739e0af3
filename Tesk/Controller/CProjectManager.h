#pragma once

// CProjectManager: keeps the one working project of the run and the lock on the current
// project file. Opening and saving files come with the project-file reader.

#include "Controller/AControllerManager.h"

#include <QFile>

namespace P7742::DataModel {
class CProject;
}

namespace P7742::Controller {

class CProjectManager : public AControllerManager
{
    Q_OBJECT

public:
    // Result codes.
    enum Result : int {
        R_Ok = 0,
        R_NotDone = -1,
        R_ProjectExists = -3,
    };

    // Creates the working project; the single instance until it is destroyed.
    explicit CProjectManager(CController *controller);
    // Releases the project-file lock.
    ~CProjectManager() override;

    // The single instance; null when there is none.
    static CProjectManager *getInstance();

    // Never null after construction.
    DataModel::CProject *currentProject() const { return m_project; }
    // The path of the current project file; empty when there is none.
    QString currentFileName() const { return m_lockFile.fileName(); }

    // R_ProjectExists: the constructor made the working project already.
    int newProject();
    // Starts an empty project: the controller's reset, the default views, not modified.
    int newFile();
    // R_NotDone until saving project files exists.
    int saveProject(const QString &path);

    // With lock: releases any lock, then holds the file at path open when it exists. Without:
    // closes the held file.
    void lockProjectFile(bool lock, const QString &path);
    void releaseProjectFile() { lockProjectFile(false, QString()); }
    bool isProjectFileLocked() const { return m_lockFile.isOpen(); }

private:
    DataModel::CProject *m_project = nullptr; // child
    QFile m_lockFile;
};

} // namespace P7742::Controller
