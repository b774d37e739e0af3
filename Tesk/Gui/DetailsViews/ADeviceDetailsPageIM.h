#pragma once
// The base of the input monitoring tabs: per audio input the pilot-tone monitoring's enable
// switch in the main bar and its error, notch, detection time, frequency, selectivity,
// threshold, detected level and pilot state in one column of the content. The variants give
// the property names and the monitoring-mode selectors.

#include "Gui/DetailsViews/ADeviceDetailsPage.h"

#include <QGraphicsWidget>

#include <QHash>
#include <QList>

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace quorvel::Gui::Graphics::Items {
class CGraphicsSimpleTextLayoutItem;
}

namespace P7742::GUI::DetailsViews {

class CDetailsControlBar;

class ADeviceDetailsPageIM : public ADeviceDetailsPage
{
    Q_OBJECT

public:
    enum : int {
        F_ModeList = 26, F_Enable = 27, F_Error = 28, F_Notch = 29, F_DetectionTime = 30, F_Frequency = 31,
        F_FrequencyFine = 32, F_Q = 33, F_Threshold = 34, F_Detected = 35, F_Pilot = 36, F_Lock = 37,
        F_DataPri = 38, F_DataSec = 39, F_AnalogView = 40, F_DigitalView = 41
    };

    ADeviceDetailsPageIM(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    // The number of input positions; 0 without controller or device object.
    virtual int inputCount() const;
    // The property of the function for an analog or digital position; empty for none.
    virtual QString propertyForFunction(int function, bool digital) const = 0;
    // The device record number of position i among n positions.
    static int recordOf(int position, int count) { return count == 1 ? 0 : position % 4 + 1; }
    // The width of an input column's items: 18 % of the content, at least 56.
    static int itemWidth(qreal contentWidth) { return qMax(56, int(0.18 * contentWidth)); }

    CDetailsControlBar *mainBar() const { return m_mainBar; }
    QGraphicsWidget *contentWidget() const { return m_contentWidget; }
    // The items made for the function, in position order (lock and data LEDs by digital input).
    QList<CControlData *> items(int function) const { return m_items.value(function); }
    QGraphicsSimpleTextItem *rowLabel(int function) const { return m_rowLabels.value(function); }
    // The notice of a device without inputs; null otherwise.
    QGraphicsSimpleTextItem *noticeText() const { return m_noInputs ? m_rowLabels.value(F_Error) : nullptr; }
    quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem *mainBarLabel() const { return m_mainBarLabel; }
    const QList<QGraphicsLineItem *> &lines() const { return m_lines; }

    void layoutContent() override;

protected:
    void createItems() override;
    virtual void createMainBar();
    virtual void createPilotLockSection() = 0;
    void createContent();
    // A bound item of the function's property for the position, filed in its list.
    CControlData *createPositionItem(RemoteControlType type, int function, int position, QGraphicsItem *parent,
                                     RangeUsage usage);

    CDetailsControlBar *m_mainBar = nullptr;
    QGraphicsWidget *m_contentWidget = nullptr;
    QHash<int, QList<CControlData *>> m_items;
    QHash<int, QGraphicsSimpleTextItem *> m_rowLabels;
    QList<QGraphicsLineItem *> m_lines;
    quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem *m_mainBarLabel = nullptr;
    bool m_noInputs = false;
};

} // namespace P7742::GUI::DetailsViews
