#pragma once
// The input gain tab of the four-channel family: per input (A1 to A4, D1 to D4) the signal
// and overload LEDs of its status and its gain in dB; the main bar switches input gain on
// and clears the device's input-gain indicators.

#include "Gui/DetailsViews/CDeviceDetailsPageInputGain.h"

#include <QList>

class QGraphicsLineItem;

namespace quorvel::Gui::Graphics::Items {
class CGraphicsSimpleTextLayoutItem;
}

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageInputGainLx : public CDeviceDetailsPageInputGain
{
    Q_OBJECT

public:
    enum : int { F_GainEnable = 49, F_Clear = 50, F_Isp = 52, F_Ovl = 60, F_Gain = 68, InputPositions = 8 };

    CDeviceDetailsPageInputGainLx(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    // The status level from which the LED of the function lights: 2 for the signal column,
    // 4 for the overload column, 0 for other functions.
    static double ledThreshold(int function);
    // Input position 0 to 7: its record number and name ("A1" to "A4", "D1" to "D4").
    static int recordOf(int position) { return position % 4 + 1; }
    static QString inputNameOf(int position);
    // The row's y: two rows of headroom, the digital inputs 15 pixels below the analog ones.
    static qreal rowY(int position, qreal rowHeight) { return (position < 4 ? 0 : 15) + (position + 2) * rowHeight; }

    const QList<QGraphicsSimpleTextItem *> &inputNames() const { return m_inputNames; }
    QList<quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem *> headers() const
    {
        return { m_headerIsp, m_headerOvl, m_headerInput, m_headerGain };
    }

    void layoutContent() override;

protected:
    void createMainBar() override;
    void createContent() override;

protected Q_SLOTS:
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;

private:
    bool supported(const char *property) const;

    quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem *m_enableLabel = nullptr;
    quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem *m_headerIsp = nullptr;
    quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem *m_headerOvl = nullptr;
    quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem *m_headerInput = nullptr;
    quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem *m_headerGain = nullptr;
    QGraphicsLineItem *m_lineLower = nullptr;
    QGraphicsLineItem *m_lineUpper = nullptr;
    QList<QGraphicsSimpleTextItem *> m_inputNames;
};

} // namespace P7742::GUI::DetailsViews
