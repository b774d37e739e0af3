#pragma once
// The General tab of a device window: power, lock mode and general error in the main bar,
// the power supply's temperature and the mains voltage in the left column of the content;
// the model variants add their input sections to the right of the divider.

#include "Gui/DetailsViews/ADeviceDetailsPage.h"

#include <QGraphicsWidget>
#include <QVector>

class QGraphicsSimpleTextItem;

namespace P7742::GUI::DetailsViews {

class CDetailsControlBar;

class CDeviceDetailsPageGeneral : public ADeviceDetailsPage
{
    Q_OBJECT

public:
    // The content area: a divider line a third of the way across.
    class CContentWidget : public QGraphicsWidget
    {
    public:
        using QGraphicsWidget::QGraphicsWidget;
        void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    };

    // One entry of the main bar, in layout order.
    enum MainBarEntry { MB_Power, MB_Stretch1, MB_LockText, MB_LockLed, MB_ErrorText, MB_ErrorLed, MB_Stretch10 };

    CDeviceDetailsPageGeneral(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    // The main bar's entries for the items the device has: the power switch with the stretch
    // after it, the two texts and LEDs, a stretch of 1 inserted at index 4 and one of 10 at
    // index 7 (at the end of a layout holding fewer entries).
    static QVector<MainBarEntry> mainBarSequence(bool power, bool lockLed, bool errorLed);

    CDetailsControlBar *mainBar() const { return m_mainBar; }
    CContentWidget *contentWidget() const { return m_contentWidget; }
    QGraphicsSimpleTextItem *supplyTempLabel() const { return m_supplyTempLabel; }
    QGraphicsSimpleTextItem *mainsVoltageLabel() const { return m_mainsVoltageLabel; }
    int inputMode() const { return m_inputMode; }
    // The item made for the function number; null when none was.
    CControlData *control(int function) const { return findItem(uniqueId(function)); }

    void layoutContent() override;
    void setTemperatureUnit(UnitTemperature unit) override;

public Q_SLOTS:
    void onDevicePropertyChanged(QString key, qulonglong changes) override;
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

protected:
    void createItems() override;
    void createMainBar();
    virtual void createContent();
    virtual void createTemperatureSection();
    virtual void updateButtons();

    // The content widget's size; empty before it has one.
    QSizeF contentSize() const;
    // The property key's device is the page's.
    bool isOwnDevice(const QString &key) const;
    // A label-less item of the function, as the sections make them.
    QGraphicsItem *createBareItem(RemoteControlType type, const QString &property, int function,
                                  QGraphicsItem *parent, quint16 record = 0);

    CContentWidget *m_contentWidget = nullptr;
    CDetailsControlBar *m_mainBar = nullptr;
    QGraphicsSimpleTextItem *m_supplyTempLabel = nullptr;
    QGraphicsSimpleTextItem *m_mainsVoltageLabel = nullptr;
    int m_inputMode = 0;
};

} // namespace P7742::GUI::DetailsViews
