#pragma once
// The floating details window of one device: its pages chosen by page id and device type,
// title and info bar from the device's name, model and remote id.

#include "Gui/DetailsViews/ADetailsWidget.h"
#include "dataTypes/DeviceType.h"

namespace P7742::GUI {
class CDeviceDetailsViewDefinition;
}

namespace P7742::GUI::DetailsViews {

class ADeviceDetailsPage;

class CDeviceDetailsWidget : public ADetailsWidget
{
    Q_OBJECT

public:
    // A device page of the window's definition; the factory table's cells.
    using PageMaker = ADeviceDetailsPage *(*)(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                              const CPageInfo &pageInfo);

    explicit CDeviceDetailsWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Tool);

    CDeviceDetailsViewDefinition *info() const;

    // The maker of the page id for the device type; null for a page id outside 18 to 27.
    // A type without a page class of its own gets the not-available page.
    static PageMaker pageMaker(int pageId, quorvel::CoreLib::DeviceType type);

protected Q_SLOTS:
    void updateInfo() override;

protected:
    QWidget *createPage(const CPageInfo &pageInfo) override;
};

} // namespace P7742::GUI::DetailsViews
