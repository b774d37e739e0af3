#pragma once
// EQ graph with mouse editing: graphic-EQ handles on the 0 dB row, the handle set of the
// selected band and band-number markers. Edits are reported by signals; the host answers with
// the setters.

#include "CGraphicsEqGraph.h"

#include <QHash>

#include <memory>

namespace quorvel::Gui::Graphics {

class CEqGrabberItem;
class CFrequencyGrabberItem;
class CGainGrabberItem;
class CGeqGrabberItem;
class CGraphicsCurveNumberItem;
class CPeqGrabberItem;
class CQualityWidget;
class CSlopeWidget;

class PENVIK_EXPORT CGraphicsEqGraphEditor : public CGraphicsEqGraph
{
    Q_OBJECT

public:
    // Nominal one-third-octave centre frequencies, 31.5 Hz to 16 kHz.
    static const double normfrequenzen[28];

    explicit CGraphicsEqGraphEditor(QGraphicsItem *parent = nullptr);
    CGraphicsEqGraphEditor(const QRectF &rect, QGraphicsItem *parent = nullptr);
    CGraphicsEqGraphEditor(qreal x, qreal y, qreal w, qreal h, QGraphicsItem *parent = nullptr);
    ~CGraphicsEqGraphEditor() override;

    // The editor's own copy of the selected band's filter; null without a selection.
    const CoreLib::DataTypes::CEqFilter *filter() const { return m_filter.get(); }
    void gainEditRange(double &min, double &max) const;
    bool numbersVisible() const { return m_numbersVisible; }
    bool geqGrabbersEnabled() const { return m_geqGrabbersEnabled; }
    bool geqGrabbersVisible() const { return m_geqGrabbersVisible; }
    bool peqGrabbersVisible() const { return m_peqGrabbersVisible; }
    void setGeqGrabbersVisible(bool visible);
    void setPeqGrabbersVisible(bool visible, bool unused);

    // The handles, for hosts and tests; owned by the editor.
    const QVector<CGeqGrabberItem *> &geqGrabbers() const { return m_geqGrabbers; }
    CPeqGrabberItem *mainGrabber(int set) const { return set == 2 ? m_mainGrabber2 : m_mainGrabber1; }
    CFrequencyGrabberItem *eastFrequencyGrabber(int set) const;
    CFrequencyGrabberItem *westFrequencyGrabber(int set) const;
    CGainGrabberItem *northGainGrabber(int set) const;
    CGainGrabberItem *southGainGrabber(int set) const;
    CQualityWidget *eastQualityWidget() const { return m_eastQuality; }
    CQualityWidget *westQualityWidget() const { return m_westQuality; }
    CSlopeWidget *firstSlopeWidget() const { return m_firstSlope; }
    CSlopeWidget *secondSlopeWidget() const { return m_secondSlope; }
    CGraphicsCurveNumberItem *numberItem(CurveNumberKey key) const { return m_numbers.value(key); }
    int numberItemCount() const { return m_numbers.size(); }

    CGraphicsCurveNumberItem *createNumberItem(unsigned int key);
    QPointF preferredNumberPosition(CGraphicsCurveNumberItem *item);
    void updateNumberItemsClipRect();
    void updateGrabberDraggingLimits();
    void resetGeqGrabberPositions();
    void movePeqBy(CEqGrabberItem *source, CEqGrabberItem *item, double dx, double dy);
    void onMainGainDragStarted(double gain);
    void onMainGrabberFreqPositionChanged(double x, bool first);
    void onMainGrabberGainPositionChanged(double y);

signals:
    void frequencyChanged(double newFrequency, bool secondFrequency);
    void gainChanged(double newGain);
    void qualityChanged(double newQuality);
    void orderChanged(int newOrder, bool isSecondOrder);
    void requestNewGeqBand(double frequency, double gain, bool &success);
    void geqDragPermitted(double frequency, bool &permitted);
    void geqDragFinished(double frequency);

public slots:
    void clearNumberFrequency(quorvel::Gui::Graphics::CurveNumberKey key) override;
    void clearNumbering() override;
    void setCurve(const quorvel::Gui::Graphics::CCurveData &curve, int index,
                  bool redraw = true) override;
    void setFilter(const quorvel::CoreLib::DataTypes::CEqFilter *filter) override;
    void setNumberFrequency(quorvel::Gui::Graphics::CurveNumberKey key, double frequency,
                            int curveIndex) override;
    void setNumbersVisible(bool visible) override;
    void updateNumberPositions(int curveIndex) override;
    void updateStyleSettings() override;

    void setFrequency(double frequency);
    void setGain(double gain);
    void setQuality(double quality);
    void setSecondFrequency(double frequency);
    void setOrder(int order);
    void setSecondOrder(int order);
    void setGainEditRange(double min, double max);
    void setGeqGrabbersEnabled(bool enabled);
    void showGeqGrabbers();
    void hideGeqGrabbers();

    void onGeqDragStarted(double frequency, double y, bool &success);
    void onGeqGrabberPositionChanged(double x, double y);
    void onGeqDragFinished(double frequency, double y);
    void onMainGrabberDragStarting(double y, bool &success);
    void onMainGrabberGainDragStarted(double y);
    void onMainGrabberMovedBy(double x, double y);
    void onMainGrabberPositionChanged(double x, double y);
    void onMainGrabberFreqEastPositionChanged(double x, double y);
    void onMainGrabberFreqWestPositionChanged(double x, double y);
    void onMainGrabberGainNorthPositionChanged(double x, double y);
    void onMainGrabberGainSouthPositionChanged(double x, double y);
    void onMainGrabberQualityChanged(double newQuality);
    void onMainGrabberOrderChanged(int newOrder, bool isSecondOrder);

protected slots:
    void updatePeqPosition();

protected:
    void graphRectHasChanged(const QRectF &previous) override;

private:
    void construct();
    // A value setter of the filter copy with change marking, then the handles follow.
    void editFilter(void (CoreLib::DataTypes::CEqFilter::*setter)(double, bool), double value);
    // Frequency of a centre column; the last column's within 2 pixels of the right edge.
    double frequencyAtColumn(double column) const;
    void emitGainIfChanged(double gain);
    // Emits requestEnablePeq when a drag to a gain switches on a disabled band at 0 dB.
    void requestEnableFor(double gain);
    bool isSet1(const QObject *grabber) const;
    void placeSet(CPeqGrabberItem *main, const QPointF &position, CFrequencyGrabberItem *east,
                  CFrequencyGrabberItem *west, CGainGrabberItem *north, CGainGrabberItem *south);
    QList<QGraphicsWidget *> peqItems() const;

    CFrequencyGrabberItem *m_eastFrequency1 = nullptr;
    CFrequencyGrabberItem *m_eastFrequency2 = nullptr;
    CFrequencyGrabberItem *m_westFrequency1 = nullptr;
    CFrequencyGrabberItem *m_westFrequency2 = nullptr;
    double m_gainEditMinimum = -18.0;
    double m_gainEditMaximum = 12.0;
    CGainGrabberItem *m_northGain1 = nullptr;
    CGainGrabberItem *m_northGain2 = nullptr;
    CGainGrabberItem *m_southGain1 = nullptr;
    CGainGrabberItem *m_southGain2 = nullptr;
    QVector<CGeqGrabberItem *> m_geqGrabbers;
    bool m_geqGrabbersEnabled = true;
    bool m_geqGrabbersVisible = false;
    std::unique_ptr<CoreLib::DataTypes::CEqFilter> m_filter;
    CPeqGrabberItem *m_mainGrabber1 = nullptr;
    CPeqGrabberItem *m_mainGrabber2 = nullptr;
    QHash<unsigned int, CGraphicsCurveNumberItem *> m_numbers;
    bool m_numbersVisible = true;
    bool m_peqGrabbersVisible = false;
    CQualityWidget *m_eastQuality = nullptr;
    CQualityWidget *m_westQuality = nullptr;
    CSlopeWidget *m_secondSlope = nullptr;
    CSlopeWidget *m_firstSlope = nullptr;
};

} // namespace quorvel::Gui::Graphics
