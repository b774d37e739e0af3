#pragma once
// The load monitoring page of a channel window: a table with one row per monitored quantity
// and one column per way of the channel's loudspeaker setup, the function's switch and
// detection time in a bar above it. Deviations are shown in % of the stored calibration.

#include "Gui/DetailsViews/AChannelDetailsPage.h"
#include "Gui/DetailsViews/CLoadMonWayInfo.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QVector>

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace quorvel::CoreLib::DataTypes {
class CSpeakerClass;
}

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageLoadMon : public AChannelDetailsPage
{
    Q_OBJECT

public:
    enum LoadMonRow : int {
        LMR_Error = 0,
        LMR_ZMax = 1,
        LMR_ZMin = 2,
        LMR_PilotLevel = 3,
        LMR_Threshold = 4,
        LMR_Calibration = 5,
        LMR_Deviation = 6,
        LMR_LastError = 7,
        LMR_ErrorTime = 8,
    };
    // Bits of a way's state byte: which of its values are read from the device.
    enum WayState : quint8 { WS_Calibration = 0x1, WS_Deviation = 0x2, WS_LastError = 0x4 };
    static constexpr int kMaxWays = 3; // the slots of the table end at 86

    // The columns for the setup's entries (their classes in order); only the first three ways.
    static QList<CLoadMonWayInfo> waysOf(const QVector<quorvel::CoreLib::DataTypes::CSpeakerClass> &entries);
    static int rowFunction(LoadMonRow row, int way);
    static LoadMonRow functionRow(int function);
    // The deviation of value from reference in %; 0 when either is 0.
    static int caluclatePercentValue(double value, double reference);
    // What a percent display shows: "Invalid calibration" for a value against a zero
    // calibration, else the percentage within ±999.
    static QVariant percentShown(double value, double calibration);

    // What the table layout needs.
    struct TableMetrics
    {
        qreal width = 0;
        qreal height = 0;
        QList<LoadMonRow> rows;
        QVector<qreal> nameWidths; // one per way
    };
    struct TablePlaces
    {
        int columnWidth = 0;
        QVector<int> columnX;
        QPointF summaryLed;
        QVector<QPointF> captions;     // per shown row
        QVector<QPointF> headings;     // per way
        QVector<QVector<QRectF>> cells; // per shown row, per way; width -1: the item keeps its width
        QVector<int> lines;             // the separators' y
    };
    static bool tablePlaces(const TableMetrics &metrics, TablePlaces &places);

    CChannelDetailsPageLoadMon(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo);
    ~CChannelDetailsPageLoadMon() override;

    CDetailsControlBar *mainBar() const { return m_mainBar; }
    QGraphicsWidget *content() const { return m_content; }
    const QList<CLoadMonWayInfo> &ways() const { return m_ways; }
    const QList<QGraphicsSimpleTextItem *> &rowCaptions() const { return m_rowCaptions; }
    const QList<QGraphicsSimpleTextItem *> &wayHeadings() const { return m_wayHeadings; }
    const QList<QGraphicsLineItem *> &separators() const { return m_lines; }
    quint8 wayState(int way) const { return m_wayStates.value(way, 0); }

    virtual QList<LoadMonRow> rows() const;
    virtual QString propertiesForMonitoring(LoadMonRow row) const;
    virtual QString propertyLabel(LoadMonRow row) const;
    void layoutContent() override;
    virtual void updateWayInfo();
    virtual void clear();
    virtual void recreateItems();

public Q_SLOTS:
    void onDevicePropertyChanged(QString id, qulonglong changes) override;

protected Q_SLOTS:
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers,
                       QVariant extra = QVariant()) override;

protected:
    void createItems() override;
    virtual void createMainBar();
    virtual void createContent();
    virtual void createErrorLed(int way);
    virtual void createThreshDigital(int way);
    virtual QGraphicsItem *createOhmItem(RemoteControlType type, const QString &propertyName, int function,
                                         unsigned short record, unsigned char channelOffset);
    // A content item of the way with an empty label; null when none was made.
    CControlData *wayItem(RemoteControlType type, const QString &property, int function, RangeUsage usage,
                          quint16 record, int channelOffset);

private:
    QGraphicsSimpleTextItem *text(const QString &text, QGraphicsItem *parent);
    void showPercent(CControlData *display, const QVariant &value, const QVariant &calibration);
    // The value of the named property of the record's device, channel and record; invalid
    // when it cannot be read.
    QVariant siblingValue(const CDevicePropertyKey &key, const QString &name) const;

    CDetailsControlBar *m_mainBar = nullptr;
    QGraphicsWidget *m_content = nullptr;
    QList<QGraphicsSimpleTextItem *> m_rowCaptions;
    QList<QGraphicsSimpleTextItem *> m_wayHeadings;
    QList<QGraphicsLineItem *> m_lines;
    QList<CLoadMonWayInfo> m_ways;
    QHash<int, quint8> m_wayStates;
};

} // namespace P7742::GUI::DetailsViews
