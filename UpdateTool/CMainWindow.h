#pragma once

#include <QMainWindow>
#include <QMessageBox>

#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
class QTreeWidgetItem;

namespace quorvel::TovanUpdate {

class CApplication;
class COcaDevice;
class COcaDevicesTreeWidget;

// The update tool's only window: the device tree, the notice before an update, the log
// during it, the info line and the buttons. It holds no update logic.
class CMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum Column { ColumnId, ColumnIp, ColumnOca, ColumnFirmware, ColumnStatus, ColumnProgress };

    explicit CMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CMainWindow() override;

    void addDevice(const COcaDevice *device);
    void removeDevice(const COcaDevice *device);
    void updateSessionIdDevice(const COcaDevice *device);
    void updateDeviceState(const COcaDevice *device);
    void updateDeviceProgress(const COcaDevice *device);
    void updateDeviceFirmwareVersion(const COcaDevice *device);
    void updateEnabledStateDevice(const COcaDevice *device);
    void setDeviceSelected(const COcaDevice *device, bool selected);
    void updateRemIdConflicts();
    void showNoticeFrame();
    void hideNoticeFrame();
    void showLogMessageFrame();
    void hideLogMessageFrame();
    void setNoticeText(const QString &text);
    void displayMessage(const QString &message, const QString &title,
                        QFlags<QMessageBox::StandardButton> &buttons, QMessageBox::Icon icon);
    void updateOpenHelpViewerOnStartup();

signals:
    void helpRequested(const QString &content);

public slots:
    void on_updateLoggingInfo(const QString &loggingText);
    void on_updateFinished(const QList<QString> &devicesSuccess,
                           const QList<QString> &devicesFailed);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_startPushButton_clicked();
    void on_cancelOrCloseButton_clicked();
    void on_helpPushButton_clicked();
    void on_openHelpViewerOnStartPushButton_toggled(bool checked);
    void on_saveLogPushButtonClicked();
    void on_devicesTreeWidget_itemSelectionChanged();

private:
    void setupUi();
    void retranslateUi();
    void updateControlStates();
    void updateInfoLabel();
    void updateIconForOpenHelpViewerOnStartPushButton(bool checked);
    QTreeWidgetItem *findDeviceWithIpInDeviceTree(const QString &ipAddress) const;
    QTreeWidgetItem *itemOf(const COcaDevice *device) const;
    void fillDeviceItem(const COcaDevice *device, QTreeWidgetItem *item);
    CApplication *application() const;

    COcaDevicesTreeWidget *devicesTreeWidget = nullptr;
    QFrame *m_helpOnStartFrame = nullptr;
    QLabel *m_helpOnStartLabel = nullptr;
    QPushButton *openHelpViewerOnStartPushButton = nullptr;
    QFrame *m_noticeFrame = nullptr;
    QLabel *m_noticeIconLabel = nullptr;
    QLabel *m_noticeCaptionLabel = nullptr;
    QLabel *m_noticeTextLabel = nullptr;
    QFrame *m_logMessageFrame = nullptr;
    QLabel *m_logCaptionLabel = nullptr;
    QPushButton *saveLogPushButton = nullptr;
    QTextEdit *m_logTextEdit = nullptr;
    QFrame *m_infoFrame = nullptr;
    QLabel *m_infoIconLabel = nullptr;
    QLabel *m_infoTextLabel = nullptr;
    QFrame *m_buttonFrame = nullptr;
    QPushButton *startPushButton = nullptr;
    QPushButton *cancelOrCloseButton = nullptr;
    QPushButton *helpPushButton = nullptr;

    std::unique_ptr<QIcon> m_iconCritical;
    std::unique_ptr<QIcon> m_iconInformation;
    std::unique_ptr<QIcon> m_iconQuestion;
    std::unique_ptr<QIcon> m_iconWarning;
    std::unique_ptr<QIcon> m_iconActivated;
    std::unique_ptr<QIcon> m_iconWaiting;

    bool m_updateFinished = false;
};

} // namespace quorvel::TovanUpdate
