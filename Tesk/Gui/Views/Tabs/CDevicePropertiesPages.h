#pragma once
// The device properties pages of the model families. They differ only by data (the page data
// of ADevicePropertiesPage: models served, mode tables, remote-id numbering) and by the mode
// sections they show:
//  - default page: every type without its own page, no mode sections;
//  - Mirra: the output mode of the pair A/B;
//  - Tovan (Tovan, Pessa): the input modes of IN 1/2 and IN 3/4, the output modes of A/B, C/D;
//  - Wendo (Ulvo, Wendo): the output modes of A/B and C/D, no input section.

#include "Gui/Views/Tabs/ADevicePropertiesPage.h"

namespace P7742::GUI::Views::Tabs::DevicesTabs {

class CDevicePropertiesDefaultPage : public ADevicePropertiesPage
{
    Q_OBJECT

public:
    CDevicePropertiesDefaultPage(QWidget *parent, ADetailsViewDefinition *definition, const CPageInfo &pageInfo);

    void createContentRight() override;
    void layoutContentRight(const QRectF &column) override;
};

class CDevicePropertiesMirraPage : public ADevicePropertiesPage
{
    Q_OBJECT

public:
    CDevicePropertiesMirraPage(QWidget *parent, ADetailsViewDefinition *definition, const CPageInfo &pageInfo);

    void createContentRight() override;
    void layoutContentRight(const QRectF &column) override;

protected:
    virtual void createOutputModeSection();
};

class CDevicePropertiesTovanPage : public ADevicePropertiesPage
{
    Q_OBJECT

public:
    CDevicePropertiesTovanPage(QWidget *parent, ADetailsViewDefinition *definition, const CPageInfo &pageInfo);

    void createContentRight() override;
    void layoutContentRight(const QRectF &column) override;

protected:
    CDevicePropertiesTovanPage(QWidget *parent, ADetailsViewDefinition *definition, const CPageInfo &pageInfo,
                               const PageData &data);
    virtual void createInputModeSection();
    virtual void createOutputModeSection();
};

class CDevicePropertiesWendoPage : public CDevicePropertiesTovanPage
{
    Q_OBJECT

public:
    CDevicePropertiesWendoPage(QWidget *parent, ADetailsViewDefinition *definition, const CPageInfo &pageInfo);

    void layoutContentRight(const QRectF &column) override;

protected:
    // No input section on these models.
    void createInputModeSection() override;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
