#pragma once

#include "COcaDevice.h"
#include "COcaDeviceServiceDescriptor.h"
#include "CZemoUpdate.h"

#include "CQuorvelStyle.h"
#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/CRemId.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QMessageBox>
#include <QPointer>

#include <memory>

class QProcess;

namespace quorvel::CoreLib::PowerMgmt {
class CPowerMgmt;
}

namespace quorvel::TovanUpdate {

class CMainWindow;
class COcaCtrl;
struct CUpdateArguments;

// The update tool's hub: command line, settings, help viewer, the device list of the
// amplifiers found, the OCA controller, the update engine and the main window. The OCA and
// browse threads reach it only through its queued signals.
class CApplication : public QApplication
{
    Q_OBJECT

public:
    CApplication(int &argc, char **argv);
    ~CApplication() override;

    void setMainWindow(CMainWindow *window);
    CMainWindow *mainWindow() const;
    Gui::CQuorvelStyle::ColorMode colorMode() const { return m_colorMode; }

    bool startupOca();
    bool shutdownOca();
    quint16 connectToDevice(const QString &ipAddress, quint16 port, bool secure,
                            const QString &name);
    void disconnectFromDevice(quint16 sessionId);

    // Shows a modal message box through the main window; dropped without a window. The
    // clicked button comes back in buttons.
    void displayMessage(const QString &message, const QString &title,
                        QMessageBox::StandardButtons &buttons, QMessageBox::Icon icon);

    bool openHelpViewerOnStartUp() const { return m_openHelpViewerOnStartup; }
    void setOpenHelpViewerOnStartup(bool open);
    void openHelpViewer();
    void closeHelpViewer();
    bool isHelpViewerRunning() const;

    bool blockAutoSleep();
    bool allowAutoSleep();
    bool isAutoSleepBlocked() const;

    bool isUpdateActive() const;
    bool setFwPackageDir(const QDir &dir);
    bool setTftpServerWorkingDir(const QDir &dir);
    CZemoUpdate &zemoUpdate() { return m_zemoUpdate; }

    // The device list (any thread may queue, the rest runs on the main thread).
    void queueAddService(const COcaDeviceServiceDescriptor &descr);
    void queueRemoveService(const COcaDeviceServiceDescriptor &descr);
    void queueConnectionLost(quint16 sessionId);
    COcaDevice *findDeviceOnRemId(const CoreLib::DataTypes::CRemId &remId) const;
    COcaDevice *findDeviceOnSessionId(quint16 sessionId) const;
    const QHash<QString, COcaDevice *> &deviceList() const { return m_deviceList; }
    const QHash<QString, COcaDevice *> &devicesUnderUpdate() const { return m_devicesUnderUpdate; }
    const QHash<CoreLib::DataTypes::CRemId, int> &requestedRemIds() const { return m_requestedRemIds; }
    static bool needsZemoUpdate(const CoreLib::DataTypes::CDeviceGuid &guid);
    void updateNeedsUpdateFlag();
    void updateRemIdConflicts();
    bool remIdConflict() const { return m_remIdConflict; }
    void startUpdate(const QList<QString> &ipAddresses);
    void cancelUpdate();

    // "V<a>.<b>.<c> <word>" into three numbers; a number is written as soon as it parses.
    static bool parseFirmwareVersionString(const QString &text, uint &major, uint &minor,
                                           uint &build);
    // Makes fileName end in extension (see the case sensitivity).
    static void forceFileNameExtension(QString &fileName, const QString &extension,
                                       Qt::CaseSensitivity sensitivity);
    // A GUID record as a GUID; false (no exception) for text that is not hexadecimal.
    static bool parseGuid(const QString &text, CoreLib::DataTypes::CDeviceGuid &guid);
    // The URL of a help page: "" the start page, "/x" a page of the manual, else as given.
    static QString helpPageUrl(const QString &content);

signals:
    void addService(quorvel::TovanUpdate::COcaDeviceServiceDescriptor descr);
    void removeService(quorvel::TovanUpdate::COcaDeviceServiceDescriptor descr);
    void ocaConnectionLost(ushort sessionId);

public slots:
    void onHelpRequest(QString content);

private slots:
    void onAddService(quorvel::TovanUpdate::COcaDeviceServiceDescriptor descr);
    void onRemoveService(quorvel::TovanUpdate::COcaDeviceServiceDescriptor descr);
    void onOcaConnectionLost(ushort sessionId);
    void onZemoUpdateFinished(QList<QString> devicesSuccess, QList<QString> devicesFailed);
    void onUpdateFailedForDevice(QString ipAddress);
    void onZemoUpdateProgress(QString ipAddress, int progress);
    void onZemoUpdateDisplayMessage(int msgType, QString title, QString msg);

private:
    void applyArguments(const CUpdateArguments &arguments);
    void readSettings();
    void writeSettings();
    // Opens a session when it has none and tells the engine, with the remote id announced.
    void connectDevice(COcaDevice *device, const CoreLib::DataTypes::CDeviceGuid &guid,
                       const CoreLib::DataTypes::CRemId &announcedRemId);
    // A session to the announced service of a device under update, which refuses connections
    // while it restarts: a failure is written to the update log, not shown in a message box.
    quint16 connectRestartingDevice(const COcaDeviceServiceDescriptor &descr);
    // The engine and the window hear of the device's (new) session.
    void reportSession(COcaDevice *device, const CoreLib::DataTypes::CDeviceGuid &guid,
                       const CoreLib::DataTypes::CRemId &announcedRemId);
    bool takeReturningDevice(const COcaDeviceServiceDescriptor &descr,
                             const CoreLib::DataTypes::CDeviceGuid &guid);
    void logUpdateLine(const QString &line);
    void insertRequestedDevice(const COcaDeviceServiceDescriptor &descr,
                               const CoreLib::DataTypes::CDeviceGuid &guid,
                               const CoreLib::DataTypes::CRemId &remId);
    void dropDevice(COcaDevice *device);
    // Re-keys an unconnected device that is announced at another address; false (nothing
    // changed) while it is under update or when a record that stays listed holds the address.
    bool moveDevice(COcaDevice *device, const QString &ipAddress);
    // Under update or with a final result: the record stays listed when its service goes.
    bool staysListed(const COcaDevice *device) const;

    QPointer<CMainWindow> m_mainWindow;
    std::unique_ptr<COcaCtrl> m_ocaCtrl;
    bool m_ocaStarted = false;
    QHash<QString, COcaDevice *> m_deviceList;
    QHash<QString, COcaDevice *> m_devicesUnderUpdate;
    QHash<CoreLib::DataTypes::CRemId, int> m_requestedRemIds;
    bool m_remIdConflict = false;
    CZemoUpdate m_zemoUpdate;
    std::unique_ptr<CoreLib::PowerMgmt::CPowerMgmt> m_powerMgmt;
    std::unique_ptr<QProcess> m_helpViewer;
    bool m_openHelpViewerOnStartup = true;
    Gui::CQuorvelStyle::ColorMode m_colorMode = Gui::CQuorvelStyle::CM_Night;
};

} // namespace quorvel::TovanUpdate
