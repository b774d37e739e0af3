#pragma once

// Helpers the project manager suite's sources share (defined in tst_projectmanager.cpp, the
// save child's in projectmanager_kills.cpp).
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class ControllerFixture;
namespace P7742::Controller {
class AController;
}
namespace P7742::DataModel {
class CInterfaceRecord;
}

QByteArray projectManagerTestRead(const QString &path);
bool projectManagerTestWrite(const QString &path, const QByteArray &bytes);
// The files in a folder but the named one.
QStringList projectManagerTestOthers(const QString &folder, const QString &name);

// A device-settings file at the path with a DEVICE per remote id (subnet, device), each with
// one OBJECT unless told otherwise; its path, or empty when it cannot be written.
QString projectManagerTestVaroFile(const QString &path, const QList<QPair<int, int>> &remIds, bool withObjects = true);
// Devices added from here on get the ids first, first + 1, ...
void projectManagerTestCountIds(ControllerFixture &f, int first);
// The interface record of that name, all members; false when there is none.
bool projectManagerTestInterface(P7742::Controller::AController *c, const QString &name,
                                 P7742::DataModel::CInterfaceRecord &record);

// Whether this process is the save child of saveSurvivesKills; its run (the exit code).
bool projectManagerTestIsSaveChild();
int projectManagerTestRunSaveChild();

// The application's version as its start sets it ("2.20.2": a project's information row
// carries it), for the scope; the earlier one comes back at its end.
class ProjectManagerTestVersion
{
public:
    ProjectManagerTestVersion()
        : m_earlier(QCoreApplication::applicationVersion())
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("2.20.2"));
    }
    ~ProjectManagerTestVersion() { QCoreApplication::setApplicationVersion(m_earlier); }
    ProjectManagerTestVersion(const ProjectManagerTestVersion &) = delete;
    ProjectManagerTestVersion &operator=(const ProjectManagerTestVersion &) = delete;

private:
    const QString m_earlier;
};
