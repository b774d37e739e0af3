#pragma once

// CInterfacesPropertiesOstraWdgt: the Ethernet-to-CAN box's configuration: it loads the box's
// device information, LAN and CAN pages in turn, shows them in five sections and posts the
// user's actions as forms. One box client at a time, for one exchange; a failed or silent
// exchange ends the load (loadFinished(false)) and shows its text in the error line.

#include "ostraHttp/COstraHttpSocket.h"

#include <QScrollArea>
#include <QTimer>

#include <memory>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

class CAdvancedDisclaimerWdgt;
class CDeviceInfoWdgt;
class CLANParametersWdgt;
class COnlineErrorStatusWdgt;
class CPaletteAwareWdgt;
class CRestartRestoreWdgt;

// The reply the widget expects next.
enum ERequestType : int {
    RT_None = 0,
    RT_SetParam = 1,
    RT_DeviceCommand = 2,
    RT_DeviceInfo = 3,
    RT_LanParam = 4,
    RT_CanParam = 5,
    RT_LoadComplete = 6,
    RT_Reload = 7,
};

class CInterfacesPropertiesOstraWdgt : public QScrollArea
{
    Q_OBJECT

public:
    using Socket = quorvel::CoreLib::OstraHttpCom::COstraHttpSocket;

    static constexpr int DefaultPort = 80;
    static constexpr int ReloadDelayMs = 6000;
    static constexpr int ReplyTimeoutMs = 10000;
    // A post that does not wait runs at most this long (connect plus reply window).
    static constexpr int ExchangeBoundMs = 1000;

    explicit CInterfacesPropertiesOstraWdgt(QWidget *parent = nullptr);
    ~CInterfacesPropertiesOstraWdgt() override;

    void SetHost(const QString &host);
    QString GetHost() const { return m_host; }
    void PostRequest(const QString &host, Socket::ContentType page, const QByteArray &formData,
                     ERequestType expected, bool wait);
    void EnableUIInteraction(bool enable);
    // Shows the text in the error line at the top (cleared by the next reload).
    void DialogError(const QString &text);

    // The box's port (80; tests give a fixture's) and how long an exchange may go without a
    // complete reply.
    void setPort(int port) { m_port = port; }
    void setReplyTimeout(int ms) { m_replyTimer.setInterval(ms); }

    ERequestType expectedReply() const { return m_expected; }
    bool hasClient() const { return bool(m_client); }
    const QTimer &reloadTimer() const { return m_reloadTimer; }
    QLabel *errorLine() const { return m_errorLine; }
    CDeviceInfoWdgt *deviceInfo() const { return m_deviceInfo; }
    COnlineErrorStatusWdgt *errorStatus() const { return m_errorStatus; }
    CLANParametersWdgt *lanParameters() const { return m_lan; }
    CAdvancedDisclaimerWdgt *advanced() const { return m_advanced; }
    CRestartRestoreWdgt *restartRestore() const { return m_restartRestore; }

signals:
    void loadStarted();
    void loadProgress(int percent);
    void loadFinished(bool ok);
    void queryReload();

public slots:
    void OnReloadQueried();
    void OnNetworkReply(quorvel::CoreLib::OstraHttpCom::COstraHttpSocket::ContentType page);
    void OnSocketError(quorvel::CoreLib::OstraHttpCom::COstraHttpSocket::SocketError error);
    void OnClearErrorsTriggered();
    void OnSaveLANParamsTriggered();
    void OnRestartTriggered();
    void OnRestoreTriggered();

protected:
    void HandleReplyForSetParam(const QByteArray &data);
    void HandleReplyForGetDeviceInfo(const QByteArray &data);
    void HandleReplyForGetLanParam(const QByteArray &data);
    void HandleReplyForGetCanParam(const QByteArray &data);
    void resizeEvent(QResizeEvent *event) override;

private:
    void createClient(const QString &host);
    void dropClient();
    // Keeps the client until its exchange has ended (its signal, else the exchange's bound).
    void retireClient();
    void failLoad(const QString &text);
    void startAction();

    QVBoxLayout *m_layout;
    CPaletteAwareWdgt *m_content;
    QLabel *m_errorLine;
    CDeviceInfoWdgt *m_deviceInfo;
    COnlineErrorStatusWdgt *m_errorStatus;
    CLANParametersWdgt *m_lan;
    CAdvancedDisclaimerWdgt *m_advanced;
    CRestartRestoreWdgt *m_restartRestore;
    QTimer m_reloadTimer;
    QTimer m_replyTimer;
    std::unique_ptr<Socket> m_client;
    quint64 m_clientSerial = 0; // of m_client; replies of other clients are ignored
    std::vector<std::pair<quint64, std::unique_ptr<Socket>>> m_retired;
    QString m_host;
    ERequestType m_expected = RT_None;
    int m_port = DefaultPort;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
