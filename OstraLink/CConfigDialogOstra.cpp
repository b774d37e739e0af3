// Configuration dialog of the Ethernet box.
#include "CConfigDialogOstra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorvel::Carnit {

const char *const CConfigDialogOstra::m_objName = "CConfigDialogOstra";

CConfigDialogOstra::CConfigDialogOstra(const CConfigParamOstra &param, QWidget *parent,
                                       Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_param(param)
{
    setupUi();
    retranslateUi();
}

CConfigDialogOstra::~CConfigDialogOstra() = default;

void CConfigDialogOstra::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QLatin1String(m_objName));
    resize(300, 200);
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("dialogMainVBoxLayout"));
    main->setSpacing(6);
    main->setContentsMargins(9, 9, 9, 9);
    auto *grid = new QGridLayout;
    int row = 0;
    auto add = [&](QLabel *&label, QWidget *widget) {
        label = new QLabel(this);
        grid->addWidget(label, row, 0);
        grid->addWidget(widget, row, 1);
        ++row;
    };

    m_hostnameEdit = new QLineEdit(this);
    m_hostnameEdit->setObjectName(QStringLiteral("hostnameEdit"));
    m_hostnameEdit->setMaxLength(28);
    m_hostnameEdit->setText(m_param.hostname());
    add(m_hostnameLabel, m_hostnameEdit);

    m_serviceCombo = new QComboBox(this);
    m_serviceCombo->setObjectName(QStringLiteral("serviceCombo"));
    m_serviceCombo->setEditable(false);
    add(m_serviceLabel, m_serviceCombo);

    m_protocolCombo = new QComboBox(this);
    m_protocolCombo->setObjectName(QStringLiteral("protocolCombo"));
    m_protocolCombo->setEditable(false);
    add(m_protocolLabel, m_protocolCombo);

    m_ipEdit = new QLineEdit(this);
    m_ipEdit->setObjectName(QStringLiteral("ipEdit"));
    m_ipEdit->setInputMask(QStringLiteral("000.000.000.000"));
    m_ipEdit->setText(m_param.ipAddress().toString());
    add(m_ipLabel, m_ipEdit);

    m_autoIpCheck = new QCheckBox(this);
    m_autoIpCheck->setObjectName(QStringLiteral("autoIpCheck"));
    m_autoIpCheck->setChecked(m_param.autoIpUpdate());
    add(m_autoIpLabel, m_autoIpCheck);

    m_portEdit = new QLineEdit(this);
    m_portEdit->setObjectName(QStringLiteral("portEdit"));
    m_portEdit->setInputMask(QStringLiteral("00000;"));
    m_portEdit->setText(QString::number(m_param.port()));
    add(m_portLabel, m_portEdit);

    m_localIpEdit = new QLineEdit(this);
    m_localIpEdit->setObjectName(QStringLiteral("localIpEdit"));
    m_localIpEdit->setInputMask(QStringLiteral("000.000.000.000"));
    m_localIpEdit->setText(m_param.localIpAddress().toString());
    add(m_localIpLabel, m_localIpEdit);

    m_anyIpCheck = new QCheckBox(this);
    m_anyIpCheck->setObjectName(QStringLiteral("anyIpCheck"));
    m_anyIpCheck->setChecked(m_param.udpBindAnyIp());
    add(m_anyIpLabel, m_anyIpCheck);

    m_baudCombo = new QComboBox(this);
    m_baudCombo->setObjectName(QStringLiteral("baudCombo"));
    m_baudCombo->setEditable(true);
    const QStringList rates = {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("125"),
                               QStringLiteral("250"), QStringLiteral("500"),
                               QStringLiteral("1000")};
    m_baudCombo->addItems(rates);
    m_baudCombo->setCurrentIndex(rates.indexOf(QString::number(m_param.canBaudrate())));
    add(m_baudLabel, m_baudCombo);

    m_pollSpin = new QSpinBox(this);
    m_pollSpin->setObjectName(QStringLiteral("pollSpin"));
    m_pollSpin->setRange(100, 3000);
    m_pollSpin->setSingleStep(1);
    m_pollSpin->setValue(int(m_param.busloadPollTime()));
    add(m_pollLabel, m_pollSpin);

    m_intervalSpin = new QSpinBox(this);
    m_intervalSpin->setObjectName(QStringLiteral("intervalSpin"));
    m_intervalSpin->setRange(100, 3000);
    m_intervalSpin->setSingleStep(1);
    m_intervalSpin->setValue(int(m_param.busloadMeasureInterval()));
    add(m_intervalLabel, m_intervalSpin);

    main->addLayout(grid);
    main->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    main->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CConfigDialogOstra::accepted);
    connect(buttons, &QDialogButtonBox::rejected, this, &CConfigDialogOstra::rejected);
}

void CConfigDialogOstra::retranslateUi()
{
    setWindowTitle(tr("Ostra configuration dialog"));
    m_hostnameLabel->setText(tr("Host Name"));
    m_serviceLabel->setText(tr("Socket Mode"));
    m_protocolLabel->setText(tr("Protocol Type"));
    m_ipLabel->setText(tr("IP Address"));
    m_autoIpLabel->setText(tr("Auto IP update"));
    m_portLabel->setText(tr("Port Number"));
    m_localIpLabel->setText(tr("Local IP Address"));
    m_anyIpLabel->setText(tr("UDP receive any IP Address"));
    m_baudLabel->setText(tr("CAN Baudrate [kbit/s]"));
    m_pollLabel->setText(tr("Busload poll time [ms]"));
    m_intervalLabel->setText(tr("Busload measure interval [ms]"));
    m_localIpEdit->setToolTip(tr("IP address of the PC network interface where the Ostra is "
                                 "attached.\nUsed for UDP mode."));
    m_anyIpCheck->setToolTip(tr("Used only for UDP mode. If this option is enabled we can receive "
                                "UDP messages from any Ostra\nbecause any IP address in the UDP "
                                "packet is accepted."));
    m_autoIpCheck->setToolTip(tr("If the Ostra is used in DHCP mode then it will automatically get "
                                 "an IP address from the DHCP server. If 'Auto IP update' is set "
                                 "then the new IP address after a restart will be automatically "
                                 "taken over."));

    // Items follow the settings' value tables; a value without text shows "unknown".
    const int service = m_serviceCombo->currentIndex();
    m_serviceCombo->clear();
    for (int i = 0; i < 2; ++i) {
        QString text;
        if (!CConfigParamOstra::serviceEnumToStr(CConfigParamOstra::EServiceType(i), text))
            text = tr("unknown");
        m_serviceCombo->addItem(text);
    }
    m_serviceCombo->setCurrentIndex(service >= 0 ? service : int(m_param.service()));
    const int protocol = m_protocolCombo->currentIndex();
    m_protocolCombo->clear();
    for (int i = 0; i < 2; ++i) {
        QString text;
        if (!CCommonInfo::protocolEnumToStr(CCommonInfo::EProtocolType(i), text))
            text = tr("unknown");
        m_protocolCombo->addItem(text);
    }
    m_protocolCombo->setCurrentIndex(protocol >= 0 ? protocol : int(m_param.protocol()));
}

CConfigParamOstra CConfigDialogOstra::configParam() const
{
    CConfigParamOstra p;
    p.setHostname(m_hostnameEdit->text());
    const int service = m_serviceCombo->currentIndex();
    if (service >= 0 && service <= 2)
        p.setService(CConfigParamOstra::EServiceType(service));
    const int protocol = m_protocolCombo->currentIndex();
    p.setProtocol(protocol == 0 || protocol == 1 ? CCommonInfo::EProtocolType(protocol)
                                                 : CCommonInfo::Invalid);
    p.setIpAddress(QHostAddress(m_ipEdit->text()));
    p.setLocalIpAddress(QHostAddress(m_localIpEdit->text()));
    bool ok = false;
    const uint port = m_portEdit->text().toUInt(&ok, 10);
    if (ok && port <= 0xFFFF)
        p.setPort(quint16(port));
    p.setUdpBindAnyIp(m_anyIpCheck->isChecked());
    p.setAutoIpUpdate(m_autoIpCheck->isChecked());
    p.setBusloadPollTime(quint32(m_pollSpin->value()));
    p.setBusloadMeasureInterval(quint16(m_intervalSpin->value()));
    const uint rate = m_baudCombo->currentText().toUInt(&ok, 10);
    if (ok)
        p.setCanBaudrate(rate);
    return p;
}

void CConfigDialogOstra::validateIpv4Address(const QString &name, const QString &text,
                                             QString &message, bool &ok)
{
    QString line = QStringLiteral("%1: ").arg(name);
    bool valid = true;
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) {
        bool converted = false;
        const int value = i < parts.size() ? parts.at(i).trimmed().toInt(&converted, 10) : 0;
        if (converted && value >= 0 && value <= 255) {
            line += QStringLiteral("%1").arg(value);
        } else {
            valid = false;
            line += QStringLiteral(">%1<").arg(converted ? value : 0);
        }
        if (i < 3)
            line += QLatin1Char('.');
    }
    if (valid)
        return;
    ok = false;
    if (!message.isEmpty())
        message += QLatin1Char('\n');
    message += line + tr(" not in valid range (min: %4, max: %5)").arg(0).arg(255);
}

bool CConfigDialogOstra::validateInputs()
{
    QString message;
    bool ok = true;
    bool converted = false;
    const qlonglong port = m_portEdit->text().trimmed().toLongLong(&converted, 10);
    if (!converted || port < 0 || port > 65535) {
        if (!message.isEmpty())
            message += QLatin1Char('\n');
        message += tr("%1: %2 not in valid range (min: %3, max: %4)")
                       .arg(m_portLabel->text())
                       .arg(converted ? port : 0)
                       .arg(0)
                       .arg(65535);
        ok = false;
    }
    validateIpv4Address(m_ipLabel->text(), m_ipEdit->text(), message, ok);
    validateIpv4Address(m_localIpLabel->text(), m_localIpEdit->text(), message, ok);
    if (!ok) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
        box.exec();
        return false;
    }
    return true;
}

void CConfigDialogOstra::accepted()
{
    if (validateInputs())
        done(QDialog::Accepted);
}

void CConfigDialogOstra::rejected()
{
    done(QDialog::Rejected);
}

} // namespace quorvel::Carnit
