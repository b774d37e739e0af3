// The box page's device information section.
#include "CDeviceInfoWdgt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

CDeviceInfoWdgt::CDeviceInfoWdgt(QWidget *parent)
    : COstraPropertiesBaseWdgt(parent, tr("Device Info"))
{
    auto *grid = new QGridLayout;
    const QString captions[4] = { tr("Device Name"), tr("Own MAC Address"), tr("Hardware Version"),
                                  tr("Firmware Version") };
    for (int i = 0; i < 4; ++i) {
        m_fields[i] = new QLineEdit(this);
        m_fields[i]->setReadOnly(true);
        const int row = i % 2, column = (i / 2) * 2;
        grid->addWidget(new QLabel(captions[i], this), row, column);
        grid->addWidget(m_fields[i], row, column + 1);
    }
    setContentLayout(grid);
    UpdateElements();
}

void CDeviceInfoWdgt::SetData(const quorvel::CoreLib::OstraHttpCom::COstraConfigDevInfo &info)
{
    m_info = info;
    UpdateElements();
}

void CDeviceInfoWdgt::UpdateElements()
{
    const QString texts[4] = { m_info.deviceName, m_info.macAddress, m_info.hardwareVersion, m_info.softwareVersion };
    for (int i = 0; i < 4; ++i) {
        m_fields[i]->setText(texts[i]);
        m_fields[i]->setEnabled(interactionEnabled());
    }
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
