#pragma once

// The main window's road to the project manager's file operations: new, open and save of
// projects and of device-settings files go to the project manager as it is (-1 without one).
// Tests replace the road to see what the window asks for.

#include <QString>

namespace P7742::Controller {
class AController;
}

namespace P7742::GUI {

class AProjectFiles
{
public:
    virtual ~AProjectFiles() = default;

    // 0 on success, a result code otherwise.
    virtual int newFile() = 0;
    virtual int openProject(const QString &path) = 0;
    // An empty path saves to the project's file (asking for one when it has none).
    virtual int saveProject(const QString &path) = 0;
    virtual int openDeviceProperties(const QString &path) = 0;
    virtual int saveDeviceProperties(const QString &path) = 0;
};

class CProjectFiles : public AProjectFiles
{
public:
    explicit CProjectFiles(Controller::AController *controller);

    int newFile() override;
    int openProject(const QString &path) override;
    int saveProject(const QString &path) override;
    int openDeviceProperties(const QString &path) override;
    int saveDeviceProperties(const QString &path) override;

private:
    Controller::AController *m_controller;
};

} // namespace P7742::GUI
