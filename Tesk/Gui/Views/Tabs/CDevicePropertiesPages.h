#pragma once
// The device properties pages of the model families. They differ only by data: the models
// they serve, the mode sections they show, the mode tables of those sections and the
// numbering mode of the remote id.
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

    bool isSupportingModel(DeviceType type) const override;
    void bitsToInputMode(quint8 bits, DeviceInputMode &mode) const override;
    void bitsToOutputMode(quint8 bits, OutputMode &mode) const override;
    void createContentLeft() override;
    void createContentRight() override;
    void inputModeToBits(DeviceInputMode mode, quint8 &bits) const override;
    void layoutContentRight(const QRectF &column) override;
    void onInputModeChange(Function function, CRemoteActionData &data) override;
    void onOutputModeChange(Function function, CRemoteActionData &data) override;
    void outputModeToBits(OutputMode mode, quint8 &bits) const override;
};

class CDevicePropertiesMirraPage : public ADevicePropertiesPage
{
    Q_OBJECT

public:
    CDevicePropertiesMirraPage(QWidget *parent, ADetailsViewDefinition *definition, const CPageInfo &pageInfo);

    bool isSupportingModel(DeviceType type) const override;
    void bitsToInputMode(quint8 bits, DeviceInputMode &mode) const override;
    void bitsToOutputMode(quint8 bits, OutputMode &mode) const override;
    void createContentLeft() override;
    void createContentRight() override;
    void inputModeToBits(DeviceInputMode mode, quint8 &bits) const override;
    void layoutContentRight(const QRectF &column) override;
    void onInputModeChange(Function function, CRemoteActionData &data) override;
    void onOutputModeChange(Function function, CRemoteActionData &data) override;
    void outputModeToBits(OutputMode mode, quint8 &bits) const override;

protected:
    virtual void createOutputModeSection();
};

class CDevicePropertiesTovanPage : public ADevicePropertiesPage
{
    Q_OBJECT

public:
    CDevicePropertiesTovanPage(QWidget *parent, ADetailsViewDefinition *definition, const CPageInfo &pageInfo);

    bool isSupportingModel(DeviceType type) const override;
    void bitsToInputMode(quint8 bits, DeviceInputMode &mode) const override;
    void bitsToOutputMode(quint8 bits, OutputMode &mode) const override;
    void createContentLeft() override;
    void createContentRight() override;
    void inputModeToBits(DeviceInputMode mode, quint8 &bits) const override;
    void layoutContentRight(const QRectF &column) override;
    void onInputModeChange(Function function, CRemoteActionData &data) override;
    void onOutputModeChange(Function function, CRemoteActionData &data) override;
    void outputModeToBits(OutputMode mode, quint8 &bits) const override;

protected:
    virtual void createInputModeSection();
    virtual void createOutputModeSection();
};

class CDevicePropertiesWendoPage : public CDevicePropertiesTovanPage
{
    Q_OBJECT

public:
    CDevicePropertiesWendoPage(QWidget *parent, ADetailsViewDefinition *definition, const CPageInfo &pageInfo);

    bool isSupportingModel(DeviceType type) const override;
    void layoutContentRight(const QRectF &column) override;

protected:
    // No input section on these models.
    void createInputModeSection() override;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
