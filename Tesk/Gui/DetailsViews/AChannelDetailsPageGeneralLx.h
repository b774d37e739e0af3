#pragma once
// The General page of the amplifier family (eight inputs A1 to A4 and D1 to D4): in place of
// the input list a grid of input switches with, where the device has them, the fallback and
// override LEDs; it follows the device's fallback and override modes and the names of the
// digital streams.

#include "Gui/DetailsViews/AChannelDetailsPageGeneral.h"

#include <QPointF>

class QGraphicsSimpleTextItem;

namespace P7742::GUI::DetailsViews {

class AChannelDetailsPageGeneralLx : public AChannelDetailsPageGeneral
{
    Q_OBJECT

public:
    enum ModeBit : quint8 { MB_Fallback = 0x1, MB_Override = 0x2 };

    // What the grid layout needs: the content size, whether the fallback LED exists and the
    // widths of the "Regular" and group captions' texts.
    struct GridMetrics
    {
        qreal width = 0;
        qreal height = 0;
        bool fallback = false;
        int regularTextWidth = 0;
        int groupTextWidth = 0;
    };
    // The places of the grid: the input switches (A1 to A4, D1 to D4) with their width, the
    // captions' top-left corners and the LEDs' rectangles.
    struct GridPlaces
    {
        int switchWidth = 0;
        QPointF switches[8];
        QPointF routingCaption, row12Caption, row34Caption, regularCaption, groupCaption;
        QRectF fallbackLed, overrideLed;
        bool shortFallbackLabel = false; // just "Fallback" below a width of 480
    };
    // The grid rule; false for a non-positive width or height.
    static bool gridPlaces(const GridMetrics &metrics, GridPlaces &places);

    // What the fallback and override items show for the mode bits.
    struct FallbackDisplay
    {
        bool fallbackLed = false;
        bool overrideLed = false;
        bool regularCaption = false;
        bool groupCaption = false;
        QString groupText;
    };
    static FallbackDisplay fallbackDisplay(quint8 modeBits);

    AChannelDetailsPageGeneralLx(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo);
    ~AChannelDetailsPageGeneralLx() override;

    quint8 modeBits() const { return m_modeBits; }
    QGraphicsSimpleTextItem *regularCaption() const { return m_regularCaption; }
    QGraphicsSimpleTextItem *groupCaption() const { return m_groupCaption; }

    void layoutContent() override;
    // Shows and hides the fallback and override items by the mode bits, then lays out again.
    virtual void updateFallbackControls();

public Q_SLOTS:
    void onDevicePropertyChanged(QString id, qulonglong changes) override;

protected:
    void createInputRoutingSection() override;
    // Whether the notice is of the page's own device (any channel) and carries a wanted member.
    bool isOwnDeviceChange(const QString &id, qulonglong changes, qulonglong wanted) const;

private:
    QGraphicsSimpleTextItem *caption(const QString &text);
    void onStreamNameChanged(const QString &id, int record);
    void onModeChanged(const QString &id, ModeBit bit);

    QGraphicsSimpleTextItem *m_routingCaption = nullptr;
    QGraphicsSimpleTextItem *m_row12Caption = nullptr;
    QGraphicsSimpleTextItem *m_row34Caption = nullptr;
    QGraphicsSimpleTextItem *m_regularCaption = nullptr;
    QGraphicsSimpleTextItem *m_groupCaption = nullptr;
    quint8 m_modeBits = 0;
};

} // namespace P7742::GUI::DetailsViews
