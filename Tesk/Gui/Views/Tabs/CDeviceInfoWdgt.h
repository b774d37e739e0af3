#pragma once

// CDeviceInfoWdgt: the box's name, MAC address, hardware and firmware version, read-only.

#include "COstraPropertiesBaseWdgt.h"

#include "ostraHttp/COstraConfigDevInfo.h"

class QLineEdit;

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

class CDeviceInfoWdgt : public COstraPropertiesBaseWdgt
{
    Q_OBJECT

public:
    explicit CDeviceInfoWdgt(QWidget *parent = nullptr);

    void SetData(const quorvel::CoreLib::OstraHttpCom::COstraConfigDevInfo &info);
    void UpdateElements() override;

private:
    quorvel::CoreLib::OstraHttpCom::COstraConfigDevInfo m_info;
    QLineEdit *m_fields[4]; // name, MAC, hardware, software
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
