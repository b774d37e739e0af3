#pragma once
// The General tab of the sensor product: laser mode, angle, temperature and humidity in a
// grid of three sections between two separators, each item only where the device has it.

#include "Gui/DetailsViews/CDeviceDetailsPageNotAvailable.h"

namespace quorvel::Gui::Graphics::Items {
class CGraphicsSimpleTextLayoutItem;
}

namespace P7742::GUI::DetailsViews {

class CGraphicsLineLayoutItem;

class CDeviceDetailsPageGeneralVantor : public CDeviceDetailsPageNotAvailable
{
    Q_OBJECT

public:
    using TextItem = quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem;

    CDeviceDetailsPageGeneralVantor(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                    const CPageInfo &pageInfo);

    CGraphicsLineLayoutItem *separatorLeft() const { return m_separatorLeft; }
    CGraphicsLineLayoutItem *separatorRight() const { return m_separatorRight; }
    // The headings and labels made (null where the item is missing): laser, angle,
    // environment, temperature, humidity.
    QList<TextItem *> texts() const
    {
        return { m_laserLabel, m_angleLabel, m_environmentLabel, m_temperatureLabel, m_humidityLabel };
    }

public Q_SLOTS:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

protected:
    void createContent() override;

private:
    TextItem *m_laserLabel = nullptr;
    TextItem *m_angleLabel = nullptr;
    TextItem *m_environmentLabel = nullptr;
    TextItem *m_temperatureLabel = nullptr;
    TextItem *m_humidityLabel = nullptr;
    CGraphicsLineLayoutItem *m_separatorLeft = nullptr;
    CGraphicsLineLayoutItem *m_separatorRight = nullptr;
};

} // namespace P7742::GUI::DetailsViews
