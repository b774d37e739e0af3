#pragma once

// CLANParametersWdgt: the box's host name, IP address, subnet mask and DHCP, and "Save". The
// host name and address fields refuse what cannot become valid while typing; the mask takes
// any text.

#include "COstraPropertiesBaseWdgt.h"

#include "ostraHttp/COstraConfigLan.h"

class QLineEdit;
class QPushButton;

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

class CLANParametersWdgt : public COstraPropertiesBaseWdgt
{
    Q_OBJECT

public:
    explicit CLANParametersWdgt(QWidget *parent = nullptr);

    void SetData(const quorvel::CoreLib::OstraHttpCom::COstraConfigLan &lan);
    void UpdateElements() override;

    QString GetLatestHostName() const;
    QString GetLatestIPAddress() const;
    QString GetLatestSubNetMask() const;
    bool GetLatestDHCPStatus() const;

    QLineEdit *hostNameField() const { return m_hostName; }
    QLineEdit *addressField() const { return m_address; }
    QLineEdit *maskField() const { return m_mask; }
    QPushButton *dhcpButton() const { return m_dhcp; }
    QPushButton *saveButton() const { return m_save; }

signals:
    void saveLANParamsTriggered();

public slots:
    void OnSaveButtonClicked();

private:
    quorvel::CoreLib::OstraHttpCom::COstraConfigLan m_lan;
    QLineEdit *m_hostName;
    QLineEdit *m_address;
    QLineEdit *m_mask;
    QPushButton *m_dhcp;
    QPushButton *m_save;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
