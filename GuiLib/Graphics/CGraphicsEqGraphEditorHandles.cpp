// EQ graph editor: what the handles report while they are dragged.
#include "CGraphicsEqGraphEditor.h"

#include "CFrequencyGrabberItem.h"
#include "CGainGrabberItem.h"
#include "CGeqGrabberItem.h"
#include "CPeqGrabberItem.h"
#include "CQualityWidget.h"
#include "CSlopeWidget.h"

#include "dataTypes/CEqFilter.h"
#include "dataTypes/EqFilterType.h"

namespace quorvel::Gui::Graphics {

void CGraphicsEqGraphEditor::onGeqDragStarted(double frequency, double y, bool &success)
{
    const double gain = pixelposToGain(y - (graphRect().y() - 20));
    const bool wasVisible = m_peqGrabbersVisible;
    if (wasVisible)
        setPeqGrabbersVisible(false, false);
    emit requestNewGeqBand(frequency, gain, success);
    if (!success && wasVisible)
        setPeqGrabbersVisible(true, false);
}

void CGraphicsEqGraphEditor::onGeqGrabberPositionChanged(double, double y)
{
    emit gainChanged(pixelposToGain(y - (graphRect().y() - 20)));
}

void CGraphicsEqGraphEditor::onGeqDragFinished(double frequency, double y)
{
    emit gainChanged(pixelposToGain(y - (graphRect().y() - 20)));
    emit geqDragFinished(frequency);
    resetGeqGrabberPositions();
    setPeqGrabbersVisible(true, false);
}

void CGraphicsEqGraphEditor::requestEnableFor(double gain)
{
    if (m_filter && gain != 0.0 && m_filter->gain() == 0.0 && !m_filter->enabled())
        emit requestEnablePeq(m_filter->bandNumber(), true);
}

void CGraphicsEqGraphEditor::onMainGrabberDragStarting(double y, bool &success)
{
    success = true;
    onMainGrabberGainDragStarted(y);
}

void CGraphicsEqGraphEditor::onMainGrabberGainDragStarted(double y)
{
    const double gain = pixelposToGain(y);
    if (m_filter && gain != m_filter->gain())
        requestEnableFor(gain);
}

void CGraphicsEqGraphEditor::onMainGainDragStarted(double gain)
{
    requestEnableFor(gain);
}

bool CGraphicsEqGraphEditor::isSet1(const QObject *grabber) const
{
    return grabber == m_mainGrabber1 || grabber == m_eastFrequency1
           || grabber == m_westFrequency1 || grabber == m_northGain1 || grabber == m_southGain1;
}

void CGraphicsEqGraphEditor::movePeqBy(CEqGrabberItem *, CEqGrabberItem *item, double dx,
                                       double dy)
{
    // Without geometry reports the companion's move does not report itself.
    item->setFlag(ItemSendsGeometryChanges, false);
    item->moveBy(dx, dy);
    item->setFlag(ItemSendsGeometryChanges, true);
}

void CGraphicsEqGraphEditor::onMainGrabberMovedBy(double x, double y)
{
    auto *source = qobject_cast<CEqGrabberItem *>(sender());
    const bool first = isSet1(source);
    const QList<CEqGrabberItem *> set =
        first ? QList<CEqGrabberItem *>{m_mainGrabber1, m_eastFrequency1, m_westFrequency1,
                                        m_northGain1, m_southGain1}
              : QList<CEqGrabberItem *>{m_mainGrabber2, m_eastFrequency2, m_westFrequency2,
                                        m_northGain2, m_southGain2};
    for (CEqGrabberItem *item : set) {
        if (item != source)
            movePeqBy(source, item, x, y);
    }
    if (first) {
        m_eastQuality->moveBy(x, y);
        m_westQuality->moveBy(x, y);
    }
    const bool asymmetric = m_filter && m_filter->type() == CoreLib::DataTypes::Asymmetric;
    (!first && asymmetric ? m_secondSlope : m_firstSlope)->moveBy(x, y);
}

double CGraphicsEqGraphEditor::frequencyAtColumn(double column) const
{
    if (graphRect().width() > column + 2)
        return pixelposToFrequency(column);
    return frequencies().isEmpty() ? 0.0 : frequencies().last();
}

void CGraphicsEqGraphEditor::emitGainIfChanged(double gain)
{
    if (m_filter && gain != m_filter->gain())
        emit gainChanged(gain);
}

void CGraphicsEqGraphEditor::onMainGrabberPositionChanged(double x, double y)
{
    if (!m_filter)
        return;
    const QRectF g = graphRect();
    const double frequency = frequencyAtColumn(x - (g.x() - 20));
    emitGainIfChanged(pixelposToGain(y - (g.y() - 20)));
    if (sender() == m_mainGrabber1 && frequency != m_filter->frequency())
        emit frequencyChanged(frequency, false);
    else if (sender() == m_mainGrabber2 && frequency != m_filter->secondFrequency())
        emit frequencyChanged(frequency, true);
}

void CGraphicsEqGraphEditor::onMainGrabberFreqEastPositionChanged(double x, double)
{
    const QObject *source = sender();
    if (source != m_eastFrequency1 && source != m_eastFrequency2)
        return;
    onMainGrabberFreqPositionChanged(x - graphRect().x() - 20, source == m_eastFrequency1);
}

void CGraphicsEqGraphEditor::onMainGrabberFreqWestPositionChanged(double x, double)
{
    const QObject *source = sender();
    if (source != m_westFrequency1 && source != m_westFrequency2)
        return;
    onMainGrabberFreqPositionChanged(x - graphRect().x() + 60, source == m_westFrequency1);
}

void CGraphicsEqGraphEditor::onMainGrabberFreqPositionChanged(double x, bool first)
{
    if (!m_filter)
        return;
    const double frequency = frequencyAtColumn(x);
    if (first && frequency != m_filter->frequency())
        emit frequencyChanged(frequency, false);
    else if (!first && frequency != m_filter->secondFrequency())
        emit frequencyChanged(frequency, true);
}

void CGraphicsEqGraphEditor::onMainGrabberGainNorthPositionChanged(double, double y)
{
    emitGainIfChanged(pixelposToGain(y - graphRect().y() + 60));
}

void CGraphicsEqGraphEditor::onMainGrabberGainSouthPositionChanged(double, double y)
{
    emitGainIfChanged(pixelposToGain(y - graphRect().y() - 20));
}

void CGraphicsEqGraphEditor::onMainGrabberGainPositionChanged(double y)
{
    emitGainIfChanged(pixelposToGain(y));
}

void CGraphicsEqGraphEditor::onMainGrabberQualityChanged(double newQuality)
{
    for (CQualityWidget *strip : {m_eastQuality, m_westQuality}) {
        if (strip->isDragging())
            continue;
        strip->setQuality(newQuality);
        strip->updateGrabberPosition();
    }
    emit qualityChanged(newQuality);
}

void CGraphicsEqGraphEditor::onMainGrabberOrderChanged(int newOrder, bool isSecondOrder)
{
    emit orderChanged(newOrder, isSecondOrder);
}

} // namespace quorvel::Gui::Graphics
