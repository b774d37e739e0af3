// The box page's configuration widget: its sections, the load sequence and the form posts.
#include "CInterfacesPropertiesOstraWdgt.h"

#include "CAdvancedDisclaimerWdgt.h"
#include "CDeviceInfoWdgt.h"
#include "CLANParametersWdgt.h"
#include "COnlineErrorStatusWdgt.h"
#include "CPaletteAwareWdgt.h"
#include "CRestartRestoreWdgt.h"
#include "CSolidHLineWdgt.h"

#include "ostraHttp/COstraConfigCan.h"
#include "ostraHttp/COstraPageAnalyse.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

using quorvel::CoreLib::OstraHttpCom::COstraConfigCan;
using quorvel::CoreLib::OstraHttpCom::COstraConfigDevInfo;
using quorvel::CoreLib::OstraHttpCom::COstraConfigLan;
using quorvel::CoreLib::OstraHttpCom::COstraPageAnalyse;

CInterfacesPropertiesOstraWdgt::CInterfacesPropertiesOstraWdgt(QWidget *parent)
    : QScrollArea(parent)
    , m_content(new CPaletteAwareWdgt(this))
    , m_errorLine(new QLabel(m_content))
    , m_deviceInfo(new CDeviceInfoWdgt(m_content))
    , m_errorStatus(new COnlineErrorStatusWdgt(m_content))
    , m_lan(new CLANParametersWdgt(m_content))
    , m_advanced(new CAdvancedDisclaimerWdgt(m_content))
    , m_restartRestore(new CRestartRestoreWdgt(m_content))
{
    m_layout = new QVBoxLayout(m_content);
    m_errorLine->setObjectName(QStringLiteral("errorLine"));
    m_errorLine->setWordWrap(true);
    m_errorLine->hide();
    m_layout->addWidget(m_errorLine);
    const QList<QWidget *> sections = { m_deviceInfo, m_errorStatus, m_lan, m_advanced, m_restartRestore };
    for (int i = 0; i < sections.size(); ++i) {
        if (i > 0)
            m_layout->addWidget(new CSolidHLineWdgt(m_content));
        m_layout->addWidget(sections.at(i));
    }
    auto *filler = new QWidget(m_content);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout->addWidget(filler);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_content->setAutoFillBackground(true);
    setWidget(m_content);
    setWidgetResizable(true);

    m_reloadTimer.setInterval(ReloadDelayMs);
    m_replyTimer.setSingleShot(true);
    m_replyTimer.setInterval(ReplyTimeoutMs);
    connect(m_errorStatus, &COnlineErrorStatusWdgt::clearErrorsTriggered, this,
            &CInterfacesPropertiesOstraWdgt::OnClearErrorsTriggered, Qt::QueuedConnection);
    connect(m_lan, &CLANParametersWdgt::saveLANParamsTriggered, this,
            &CInterfacesPropertiesOstraWdgt::OnSaveLANParamsTriggered, Qt::QueuedConnection);
    connect(m_restartRestore, &CRestartRestoreWdgt::restartTriggered, this,
            &CInterfacesPropertiesOstraWdgt::OnRestartTriggered, Qt::QueuedConnection);
    connect(m_restartRestore, &CRestartRestoreWdgt::restoreTriggered, this,
            &CInterfacesPropertiesOstraWdgt::OnRestoreTriggered, Qt::QueuedConnection);
    connect(&m_reloadTimer, &QTimer::timeout, this, &CInterfacesPropertiesOstraWdgt::OnReloadQueried,
            Qt::QueuedConnection);
    connect(this, &CInterfacesPropertiesOstraWdgt::queryReload, this, &CInterfacesPropertiesOstraWdgt::OnReloadQueried,
            Qt::QueuedConnection);
    connect(&m_replyTimer, &QTimer::timeout, this,
            [this] { failLoad(tr("No complete reply received!")); });
}

CInterfacesPropertiesOstraWdgt::~CInterfacesPropertiesOstraWdgt() = default;

void CInterfacesPropertiesOstraWdgt::SetHost(const QString &host)
{
    m_host = host;
    for (COstraPropertiesBaseWdgt *section : { static_cast<COstraPropertiesBaseWdgt *>(m_deviceInfo),
                                               static_cast<COstraPropertiesBaseWdgt *>(m_errorStatus),
                                               static_cast<COstraPropertiesBaseWdgt *>(m_lan),
                                               static_cast<COstraPropertiesBaseWdgt *>(m_advanced),
                                               static_cast<COstraPropertiesBaseWdgt *>(m_restartRestore) })
        section->SetHost(host);
    emit queryReload();
}

void CInterfacesPropertiesOstraWdgt::EnableUIInteraction(bool enable)
{
    for (COstraPropertiesBaseWdgt *section : { static_cast<COstraPropertiesBaseWdgt *>(m_deviceInfo),
                                               static_cast<COstraPropertiesBaseWdgt *>(m_errorStatus),
                                               static_cast<COstraPropertiesBaseWdgt *>(m_lan),
                                               static_cast<COstraPropertiesBaseWdgt *>(m_advanced),
                                               static_cast<COstraPropertiesBaseWdgt *>(m_restartRestore) })
        section->SetEnableInteraction(enable);
}

void CInterfacesPropertiesOstraWdgt::DialogError(const QString &text)
{
    m_errorLine->setText(text);
    m_errorLine->setVisible(!text.isEmpty());
}

// --- the client ---

void CInterfacesPropertiesOstraWdgt::createClient(const QString &host)
{
    m_client = std::make_unique<Socket>();
    const quint64 serial = ++m_clientSerial;
    m_client->ConfigConnection(host, m_port);
    // Queued: the client signals from its worker thread. A signal of an older client (already
    // posted when it went) no longer counts.
    connect(m_client.get(), &Socket::DataAvailable, this, [this, serial](Socket::ContentType page) {
        if (serial == m_clientSerial && m_client)
            OnNetworkReply(page);
    }, Qt::QueuedConnection);
    connect(m_client.get(), &Socket::Error, this, [this, serial](Socket::SocketError error) {
        if (serial == m_clientSerial && m_client)
            OnSocketError(error);
    }, Qt::QueuedConnection);
}

void CInterfacesPropertiesOstraWdgt::dropClient()
{
    m_replyTimer.stop();
    m_client.reset();
}

void CInterfacesPropertiesOstraWdgt::retireClient()
{
    m_replyTimer.stop();
    if (!m_client)
        return;
    const quint64 serial = m_clientSerial++;
    Socket *client = m_client.get();
    m_retired.emplace_back(serial, std::move(m_client));
    const auto release = [this, serial] {
        for (auto it = m_retired.begin(); it != m_retired.end(); ++it) {
            if (it->first == serial) {
                m_retired.erase(it);
                return;
            }
        }
    };
    connect(client, &Socket::DataAvailable, this, release, Qt::QueuedConnection);
    connect(client, &Socket::Error, this, release, Qt::QueuedConnection);
    QTimer::singleShot(ExchangeBoundMs, this, release);
}

void CInterfacesPropertiesOstraWdgt::failLoad(const QString &text)
{
    dropClient();
    m_expected = RT_None;
    DialogError(text);
    emit loadFinished(false);
}

// --- requests ---

void CInterfacesPropertiesOstraWdgt::OnReloadQueried()
{
    DialogError(QString());
    EnableUIInteraction(false);
    emit loadProgress(0);
    emit loadStarted();
    PostRequest(m_host, Socket::DeviceInfoPage, QByteArray(), RT_Reload, true);
    m_reloadTimer.stop();
}

void CInterfacesPropertiesOstraWdgt::PostRequest(const QString &host, Socket::ContentType page,
                                                 const QByteArray &formData, ERequestType expected, bool wait)
{
    if (!m_client)
        createClient(host);
    if (formData.isEmpty()) {
        switch (page) {
        case Socket::DeviceInfoPage:
            m_expected = RT_DeviceInfo;
            break;
        case Socket::LanParaAdvPage:
            m_expected = RT_LanParam;
            break;
        case Socket::CanParaAdvPage:
            m_expected = RT_CanParam;
            break;
        default:
            m_expected = RT_None;
            break;
        }
        m_client->SendGetRequest(page);
    } else {
        m_expected = expected;
        const int end = formData.indexOf('\0');
        m_client->SendPostRequest(page, QString::fromLatin1(end < 0 ? formData : formData.left(end)), wait);
        EnableUIInteraction(false);
    }
    if (wait)
        m_replyTimer.start();
}

void CInterfacesPropertiesOstraWdgt::startAction()
{
    emit loadProgress(0);
    emit loadStarted();
}

void CInterfacesPropertiesOstraWdgt::OnClearErrorsTriggered()
{
    startAction();
    PostRequest(m_host, Socket::DeviceInfoPage, QByteArrayLiteral("errorStatus=0"), RT_SetParam, true);
}

void CInterfacesPropertiesOstraWdgt::OnSaveLANParamsTriggered()
{
    startAction();
    // Typed values are encoded so that they cannot add fields of their own.
    const auto encoded = [](const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    const QString form = QStringLiteral("ownHostname=%1&ipAddress=%2&networkMask=%3&DHCP=%4&Save=Save")
                             .arg(encoded(m_lan->GetLatestHostName()), encoded(m_lan->GetLatestIPAddress()),
                                  encoded(m_lan->GetLatestSubNetMask()),
                                  m_lan->GetLatestDHCPStatus() ? QStringLiteral("0&DHCP=1") : QStringLiteral("0"));
    PostRequest(m_host, Socket::LanParaAdvPage, form.toUtf8(), RT_SetParam, true);
}

void CInterfacesPropertiesOstraWdgt::OnRestartTriggered()
{
    startAction();
    PostRequest(m_host, Socket::DeviceInfoPage, QByteArrayLiteral("resetDevice=0"), RT_DeviceCommand, false);
    // The box restarts without answering for sure: the command counts as answered at once.
    OnNetworkReply(Socket::DeviceInfoPage);
}

void CInterfacesPropertiesOstraWdgt::OnRestoreTriggered()
{
    startAction();
    PostRequest(m_host, Socket::DeviceInfoPage, QByteArrayLiteral("factoryReset=0"), RT_DeviceCommand, true);
}

// --- replies ---

void CInterfacesPropertiesOstraWdgt::OnNetworkReply(Socket::ContentType page)
{
    Q_UNUSED(page)
    if (!m_client)
        return;
    const QByteArray data = m_client->GetData();
    switch (m_expected) {
    case RT_SetParam:
        HandleReplyForSetParam(data);
        dropClient();
        m_expected = RT_None;
        emit queryReload();
        break;
    case RT_DeviceCommand:
        emit loadProgress(0);
        emit loadStarted();
        retireClient();
        m_expected = RT_None;
        m_reloadTimer.start(ReloadDelayMs);
        break;
    case RT_DeviceInfo:
        emit loadProgress(40);
        HandleReplyForGetDeviceInfo(data);
        dropClient();
        PostRequest(m_host, Socket::LanParaAdvPage, QByteArray(), RT_Reload, true);
        break;
    case RT_LanParam:
        emit loadProgress(70);
        HandleReplyForGetLanParam(data);
        dropClient();
        PostRequest(m_host, Socket::CanParaAdvPage, QByteArray(), RT_Reload, true);
        break;
    case RT_CanParam:
        emit loadProgress(100);
        HandleReplyForGetCanParam(data);
        m_expected = RT_LoadComplete;
        dropClient();
        emit loadFinished(true);
        EnableUIInteraction(true);
        break;
    default:
        break;
    }
}

void CInterfacesPropertiesOstraWdgt::OnSocketError(Socket::SocketError error)
{
    if (!m_client)
        return;
    // The client's text names the system call that failed: the log keeps it, the page says in
    // words what it means.
    qInfo("Interface box %s: %s", qPrintable(m_host), qPrintable(m_client->GetErrorString(error)));
    switch (error) {
    case Socket::ErrServerIp:
    case Socket::ErrInetPton:
        failLoad(tr("The address %1 of the interface box is no valid IP address.").arg(m_host));
        break;
    case Socket::ErrConnect:
    case Socket::ErrSelect:
    case Socket::ErrSend:
        failLoad(tr("The web pages of the interface box at %1 could not be reached. Check that the box is "
                    "switched on and connected to the network of this computer.")
                     .arg(m_host));
        break;
    default:
        failLoad(tr("The web pages of the interface box could not be reached: this computer could not open "
                    "a connection."));
        break;
    }
}

void CInterfacesPropertiesOstraWdgt::HandleReplyForSetParam(const QByteArray &data)
{
    if (data.isEmpty())
        DialogError(tr("Empty reply received!"));
    EnableUIInteraction(true);
}

void CInterfacesPropertiesOstraWdgt::HandleReplyForGetDeviceInfo(const QByteArray &data)
{
    if (data.isEmpty()) {
        DialogError(tr("Empty reply received!"));
        return;
    }
    COstraConfigDevInfo info;
    if (!COstraPageAnalyse::analyseDeviceInfoPage(data, info)) {
        DialogError(tr("Analysing of DeviceInfo page failed!"));
        return;
    }
    m_deviceInfo->SetData(info);
    m_errorStatus->SetData(info);
}

void CInterfacesPropertiesOstraWdgt::HandleReplyForGetLanParam(const QByteArray &data)
{
    if (data.isEmpty()) {
        DialogError(tr("Empty reply received!"));
        return;
    }
    COstraConfigLan lan;
    if (!COstraPageAnalyse::analyseLanParaAdvPage(data, lan)) {
        DialogError(tr("Analysing of LanParameter advanced page failed!"));
        return;
    }
    m_lan->SetData(lan);
}

void CInterfacesPropertiesOstraWdgt::HandleReplyForGetCanParam(const QByteArray &data)
{
    if (data.isEmpty()) {
        DialogError(tr("Empty reply received!"));
        return;
    }
    COstraConfigCan can;
    if (!COstraPageAnalyse::analyseCanParaAdvPage(data, can))
        DialogError(tr("Analysing of CanParameter advanced page failed!"));
}

void CInterfacesPropertiesOstraWdgt::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    m_content->setFixedWidth(viewport()->width());
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
