// The box page's LAN parameters.
#include "CLANParametersWdgt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

namespace LanParametersParts {

const QString kHostNamePattern = QStringLiteral("^[a-zA-Z0-9][a-zA-Z0-9-.]{0,253}[a-zA-Z0-9]$");
const QString kOctet = QStringLiteral("(25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9])");

QString addressPattern()
{
    return QStringLiteral("^%1\\.%1\\.%1\\.%1$").arg(kOctet);
}

} // namespace LanParametersParts

CLANParametersWdgt::CLANParametersWdgt(QWidget *parent)
    : COstraPropertiesBaseWdgt(parent, tr("LAN Parameters"))
    , m_hostName(new QLineEdit(this))
    , m_address(new QLineEdit(this))
    , m_mask(new QLineEdit(this))
    , m_dhcp(new QPushButton(tr("DHCP"), this))
    , m_save(new QPushButton(tr("Save"), this))
{
    m_hostName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(LanParametersParts::kHostNamePattern), m_hostName));
    m_address->setValidator(
        new QRegularExpressionValidator(QRegularExpression(LanParametersParts::addressPattern()), m_address));
    m_dhcp->setCheckable(true);
    auto *note = new QLabel(tr("Values will be applied after confirming with save and a device restart"), this);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Host Name"), this), 0, 0, 1, 1);
    grid->addWidget(m_hostName, 0, 1, 1, 3);
    grid->addWidget(new QLabel(tr("IP Address"), this), 1, 0, 1, 1);
    grid->addWidget(m_address, 1, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Subnet Mask"), this), 2, 0, 1, 1);
    grid->addWidget(m_mask, 2, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Obtain an IP Address automatically"), this), 3, 0, 1, 3);
    grid->addWidget(m_dhcp, 3, 3, 1, 1);
    grid->addWidget(new QWidget(this), 0, 4, 4, 1);
    grid->addWidget(note, 0, 5, 3, 2);
    grid->addWidget(m_save, 3, 6, 1, 1, Qt::AlignRight);
    setContentLayout(grid);
    connect(m_save, &QPushButton::clicked, this, &CLANParametersWdgt::OnSaveButtonClicked);
    UpdateElements();
}

void CLANParametersWdgt::SetData(const quorvel::CoreLib::OstraHttpCom::COstraConfigLan &lan)
{
    m_lan = lan;
    UpdateElements();
}

void CLANParametersWdgt::UpdateElements()
{
    m_hostName->setText(m_lan.ownHostname);
    m_address->setText(m_lan.ipAddress.isNull() ? QString() : m_lan.ipAddress.toString());
    m_mask->setText(m_lan.networkMask.isNull() ? QString() : m_lan.networkMask.toString());
    m_dhcp->setChecked(m_lan.DHCP);
    for (QWidget *control : { static_cast<QWidget *>(m_hostName), static_cast<QWidget *>(m_address),
                              static_cast<QWidget *>(m_mask), static_cast<QWidget *>(m_dhcp),
                              static_cast<QWidget *>(m_save) })
        control->setEnabled(interactionEnabled());
}

QString CLANParametersWdgt::GetLatestHostName() const
{
    return m_hostName->text();
}

QString CLANParametersWdgt::GetLatestIPAddress() const
{
    return m_address->text();
}

QString CLANParametersWdgt::GetLatestSubNetMask() const
{
    return m_mask->text();
}

bool CLANParametersWdgt::GetLatestDHCPStatus() const
{
    return m_dhcp->isChecked();
}

void CLANParametersWdgt::OnSaveButtonClicked()
{
    emit saveLANParamsTriggered();
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
