// EQ graph editor: construction, the selected filter and the placement of the handles.
#include "CGraphicsEqGraphEditor.h"

#include "CFrequencyGrabberItem.h"
#include "CGainGrabberItem.h"
#include "CGeqGrabberItem.h"
#include "CGraphicsCurveNumberItem.h"
#include "CPeqGrabberItem.h"
#include "CQualityWidget.h"
#include "CSlopeWidget.h"
#include "COrderGrabberItem.h"

#include "CQuorvelStyle.h"

#include "dataTypes/CEqFilter.h"
#include "dataTypes/EqFilterType.h"

#include <QApplication>

namespace quorvel::Gui::Graphics {

using CoreLib::DataTypes::CEqFilter;
namespace FilterType = CoreLib::DataTypes;

const double CGraphicsEqGraphEditor::normfrequenzen[28] = {
    31.5, 40,   50,   63,   80,   100,  125,  160,  200,  250,   315,   400,   500,   630,
    800,  1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000};

CGraphicsEqGraphEditor::CGraphicsEqGraphEditor(QGraphicsItem *parent)
    : CGraphicsEqGraph(parent)
{
    construct();
}

CGraphicsEqGraphEditor::CGraphicsEqGraphEditor(const QRectF &rect, QGraphicsItem *parent)
    : CGraphicsEqGraph(rect, parent)
{
    construct();
}

CGraphicsEqGraphEditor::CGraphicsEqGraphEditor(qreal x, qreal y, qreal w, qreal h,
                                               QGraphicsItem *parent)
    : CGraphicsEqGraph(x, y, w, h, parent)
{
    construct();
}

CGraphicsEqGraphEditor::~CGraphicsEqGraphEditor()
{
    // Children go while the editor is whole, so that none reports to a half-destroyed owner.
    qDeleteAll(m_numbers);
    m_numbers.clear();
    qDeleteAll(m_geqGrabbers);
    m_geqGrabbers.clear();
    for (QGraphicsWidget *item : peqItems())
        delete item;
}

QList<QGraphicsWidget *> CGraphicsEqGraphEditor::peqItems() const
{
    return {m_mainGrabber1,   m_mainGrabber2,   m_eastFrequency1, m_eastFrequency2,
            m_westFrequency1, m_westFrequency2, m_northGain1,     m_northGain2,
            m_southGain1,     m_southGain2,     m_eastQuality,    m_westQuality,
            m_firstSlope,     m_secondSlope};
}

void CGraphicsEqGraphEditor::construct()
{
    m_gainEditMinimum = -18.0;
    m_gainEditMaximum = 12.0;
    m_geqGrabbersEnabled = true;
    m_numbersVisible = true;
    const QRectF limits = graphRect();

    for (double frequency : normfrequenzen) {
        auto *grabber = new CGeqGrabberItem(this);
        grabber->setFrequency(frequency);
        grabber->setDraggingLimits(limits);
        connect(grabber, &CEqGrabberItem::positionChanged, this,
                &CGraphicsEqGraphEditor::onGeqGrabberPositionChanged, Qt::DirectConnection);
        connect(grabber, &CGeqGrabberItem::dragFinished, this,
                &CGraphicsEqGraphEditor::onGeqDragFinished, Qt::QueuedConnection);
        connect(grabber, &CGeqGrabberItem::dragPermitted, this,
                &CGraphicsEqGraphEditor::geqDragPermitted, Qt::DirectConnection);
        connect(grabber, &CGeqGrabberItem::dragStarted, this,
                &CGraphicsEqGraphEditor::onGeqDragStarted);
        m_geqGrabbers.append(grabber);
    }

    m_mainGrabber1 = new CPeqGrabberItem(this);
    m_mainGrabber2 = new CPeqGrabberItem(this);
    for (CPeqGrabberItem *main : {m_mainGrabber1, m_mainGrabber2}) {
        main->setDraggingLimits(limits);
        connect(main, &CEqGrabberItem::positionChanged, this,
                &CGraphicsEqGraphEditor::onMainGrabberPositionChanged, Qt::QueuedConnection);
        connect(main, &CPeqGrabberItem::dragStarting, this,
                &CGraphicsEqGraphEditor::onMainGrabberDragStarting);
        connect(main, &CEqGrabberItem::movedBy, this,
                &CGraphicsEqGraphEditor::onMainGrabberMovedBy);
    }

    m_westQuality = new CQualityWidget(false, this);
    m_eastQuality = new CQualityWidget(true, this);
    for (CQualityWidget *strip : {m_westQuality, m_eastQuality})
        connect(strip, &CQualityWidget::qualityChanged, this,
                &CGraphicsEqGraphEditor::onMainGrabberQualityChanged);

    m_secondSlope = new CSlopeWidget(true, true, this);
    m_firstSlope = new CSlopeWidget(false, false, this);
    for (CSlopeWidget *slope : {m_secondSlope, m_firstSlope}) {
        slope->setOrderRange(1, 4);
        connect(slope, &CSlopeWidget::orderChanged, this,
                &CGraphicsEqGraphEditor::onMainGrabberOrderChanged);
    }

    m_eastFrequency1 = new CFrequencyGrabberItem(true, this);
    m_eastFrequency2 = new CFrequencyGrabberItem(true, this);
    m_westFrequency1 = new CFrequencyGrabberItem(false, this);
    m_westFrequency2 = new CFrequencyGrabberItem(false, this);
    for (CFrequencyGrabberItem *grabber :
         {m_eastFrequency1, m_eastFrequency2, m_westFrequency1, m_westFrequency2}) {
        connect(grabber, &CEqGrabberItem::movedBy, this,
                &CGraphicsEqGraphEditor::onMainGrabberMovedBy);
        const bool east = grabber == m_eastFrequency1 || grabber == m_eastFrequency2;
        connect(grabber, &CEqGrabberItem::positionChanged, this,
                east ? &CGraphicsEqGraphEditor::onMainGrabberFreqEastPositionChanged
                     : &CGraphicsEqGraphEditor::onMainGrabberFreqWestPositionChanged,
                Qt::QueuedConnection);
    }

    m_northGain1 = new CGainGrabberItem(true, this);
    m_northGain2 = new CGainGrabberItem(true, this);
    m_southGain1 = new CGainGrabberItem(false, this);
    m_southGain2 = new CGainGrabberItem(false, this);
    for (CGainGrabberItem *grabber : {m_northGain1, m_northGain2, m_southGain1, m_southGain2}) {
        connect(grabber, &CEqGrabberItem::movedBy, this,
                &CGraphicsEqGraphEditor::onMainGrabberMovedBy);
        const bool north = grabber == m_northGain1 || grabber == m_northGain2;
        connect(grabber, &CEqGrabberItem::positionChanged, this,
                north ? &CGraphicsEqGraphEditor::onMainGrabberGainNorthPositionChanged
                      : &CGraphicsEqGraphEditor::onMainGrabberGainSouthPositionChanged,
                Qt::QueuedConnection);
        connect(grabber, &CGainGrabberItem::dragStarting, this,
                &CGraphicsEqGraphEditor::onMainGrabberGainDragStarted);
    }

    updateStyleSettings();
    setGeqGrabbersVisible(true);
    setPeqGrabbersVisible(true, false);
}

CFrequencyGrabberItem *CGraphicsEqGraphEditor::eastFrequencyGrabber(int set) const
{
    return set == 2 ? m_eastFrequency2 : m_eastFrequency1;
}

CFrequencyGrabberItem *CGraphicsEqGraphEditor::westFrequencyGrabber(int set) const
{
    return set == 2 ? m_westFrequency2 : m_westFrequency1;
}

CGainGrabberItem *CGraphicsEqGraphEditor::northGainGrabber(int set) const
{
    return set == 2 ? m_northGain2 : m_northGain1;
}

CGainGrabberItem *CGraphicsEqGraphEditor::southGainGrabber(int set) const
{
    return set == 2 ? m_southGain2 : m_southGain1;
}

void CGraphicsEqGraphEditor::setPeqGrabbersVisible(bool visible, bool)
{
    m_peqGrabbersVisible = visible;
    const int type = m_filter ? m_filter->type() : 0;
    if (!visible || type < FilterType::Peq || type > FilterType::Asymmetric) {
        // No selection (or a type without handles) shows no handles either.
        for (QGraphicsWidget *item : peqItems())
            item->hide();
        return;
    }
    const bool gain = type != FilterType::Notch;
    const bool quality = type == FilterType::Peq || type == FilterType::Notch;
    const bool slope = type >= FilterType::LoShelf;
    const bool second = type == FilterType::Asymmetric;
    m_mainGrabber1->show();
    m_eastFrequency1->show();
    m_westFrequency1->show();
    m_northGain1->setVisible(gain);
    m_southGain1->setVisible(gain);
    m_eastQuality->setVisible(quality);
    m_westQuality->setVisible(quality);
    m_firstSlope->setVisible(slope);
    for (QGraphicsWidget *item : {static_cast<QGraphicsWidget *>(m_mainGrabber2),
                                  static_cast<QGraphicsWidget *>(m_eastFrequency2),
                                  static_cast<QGraphicsWidget *>(m_westFrequency2),
                                  static_cast<QGraphicsWidget *>(m_northGain2),
                                  static_cast<QGraphicsWidget *>(m_southGain2),
                                  static_cast<QGraphicsWidget *>(m_secondSlope)})
        item->setVisible(second);
}

void CGraphicsEqGraphEditor::setFilter(const CEqFilter *filter)
{
    const int previousType = m_filter ? m_filter->type() : 0;
    if (!filter) {
        m_filter.reset();
    } else {
        if (m_filter && m_filter->type() != filter->type())
            m_filter.reset();
        if (!m_filter)
            m_filter.reset(CEqFilter::createFilter(filter));
        if (m_filter)
            m_filter->setFilter(filter, true);
    }
    if (m_filter) {
        for (CQualityWidget *strip : {m_eastQuality, m_westQuality}) {
            strip->setQuality(m_filter->quality());
            strip->updateGrabberPosition();
        }
    }
    updatePeqPosition();

    const int type = m_filter ? m_filter->type() : 0;
    switch (type) {
    case FilterType::LoShelf:
    case FilterType::HiShelf:
        m_secondSlope->setCenterGrabber(nullptr);
        m_firstSlope->setCenterGrabber(m_mainGrabber1);
        m_firstSlope->setOrder(m_filter->order());
        m_firstSlope->setGain(m_filter->gain());
        m_firstSlope->setPaintEast(type == FilterType::LoShelf);
        m_firstSlope->setIsSecondOrder(false);
        break;
    case FilterType::Asymmetric:
        m_secondSlope->setCenterGrabber(m_mainGrabber2);
        m_firstSlope->setCenterGrabber(m_mainGrabber1);
        m_firstSlope->setOrder(m_filter->order());
        m_secondSlope->setOrder(m_filter->secondOrder());
        m_firstSlope->setGain(m_filter->gain());
        m_secondSlope->setGain(m_filter->gain());
        m_firstSlope->setIsSecondOrder(false);
        m_firstSlope->setPaintEast(false);
        m_secondSlope->setPaintEast(true);
        break;
    default:
        m_firstSlope->setCenterGrabber(nullptr);
        m_secondSlope->setCenterGrabber(nullptr);
        break;
    }
    setPeqGrabbersVisible(m_peqGrabbersVisible, false);
    if (type != previousType)
        m_mainGrabber1->setMoveDirections(type == FilterType::Notch
                                              ? CoreLib::Directions(CoreLib::East | CoreLib::West)
                                              : CoreLib::Directions(CoreLib::AllDirections));
    updatePeqPosition();
}

void CGraphicsEqGraphEditor::editFilter(void (CEqFilter::*setter)(double, bool), double value)
{
    if (!m_filter)
        return;
    (m_filter.get()->*setter)(value, true);
    updatePeqPosition();
}

void CGraphicsEqGraphEditor::setFrequency(double frequency)
{
    editFilter(&CEqFilter::setFrequency, frequency);
}

void CGraphicsEqGraphEditor::setGain(double gain)
{
    editFilter(&CEqFilter::setGain, gain);
}

void CGraphicsEqGraphEditor::setQuality(double quality)
{
    editFilter(&CEqFilter::setQuality, quality);
}

void CGraphicsEqGraphEditor::setSecondFrequency(double frequency)
{
    editFilter(&CEqFilter::setSecondFrequency, frequency);
}

void CGraphicsEqGraphEditor::setOrder(int order)
{
    if (!m_filter)
        return;
    m_filter->setOrder(quint8(order), true);
    const int type = m_filter->type();
    if (type == FilterType::LoShelf || type == FilterType::HiShelf
        || type == FilterType::Asymmetric)
        m_firstSlope->setOrder(order);
    updatePeqPosition();
}

void CGraphicsEqGraphEditor::setSecondOrder(int order)
{
    if (!m_filter)
        return;
    m_filter->setSecondOrder(quint8(order), true);
    if (m_filter->type() == FilterType::Asymmetric)
        m_secondSlope->setOrder(order);
    updatePeqPosition();
}

void CGraphicsEqGraphEditor::setGainEditRange(double min, double max)
{
    if (min > max)
        return;
    m_gainEditMinimum = min;
    m_gainEditMaximum = max;
    updateGrabberDraggingLimits();
}

void CGraphicsEqGraphEditor::gainEditRange(double &min, double &max) const
{
    min = m_gainEditMinimum;
    max = m_gainEditMaximum;
}

void CGraphicsEqGraphEditor::setGeqGrabbersEnabled(bool enabled)
{
    if (enabled == m_geqGrabbersEnabled)
        return;
    m_geqGrabbersEnabled = enabled;
    for (CGeqGrabberItem *grabber : qAsConst(m_geqGrabbers))
        grabber->setEnabled(enabled);
}

void CGraphicsEqGraphEditor::setGeqGrabbersVisible(bool visible)
{
    if (visible == m_geqGrabbersVisible)
        return;
    m_geqGrabbersVisible = visible;
    for (CGeqGrabberItem *grabber : qAsConst(m_geqGrabbers))
        grabber->setVisible(visible);
}

void CGraphicsEqGraphEditor::showGeqGrabbers()
{
    setGeqGrabbersVisible(true);
}

void CGraphicsEqGraphEditor::hideGeqGrabbers()
{
    setGeqGrabbersVisible(false);
}

void CGraphicsEqGraphEditor::placeSet(CPeqGrabberItem *main, const QPointF &position,
                                      CFrequencyGrabberItem *east, CFrequencyGrabberItem *west,
                                      CGainGrabberItem *north, CGainGrabberItem *south)
{
    for (CEqGrabberItem *grabber : {static_cast<CEqGrabberItem *>(main),
                                    static_cast<CEqGrabberItem *>(east),
                                    static_cast<CEqGrabberItem *>(west),
                                    static_cast<CEqGrabberItem *>(north),
                                    static_cast<CEqGrabberItem *>(south)}) {
        if (grabber->isDragging())
            return;
    }
    // Placed as companions are moved, so that no handle drags the others along.
    const auto place = [this, main](CEqGrabberItem *item, const QPointF &to) {
        movePeqBy(main, item, to.x() - item->x(), to.y() - item->y());
    };
    place(main, position);
    place(east, position + QPointF(40, 0));
    place(west, position + QPointF(-40, 0));
    place(north, position + QPointF(0, -40));
    place(south, position + QPointF(0, 40));
    if (main == m_mainGrabber1) {
        m_eastQuality->setPos(position + QPointF(70, 0));
        m_westQuality->setPos(position.x() - 312, position.y());
    }
}

void CGraphicsEqGraphEditor::updatePeqPosition()
{
    if (!m_filter)
        return;
    const QRectF g = graphRect();
    const int type = m_filter->type();
    const auto columnX = [&](double frequency) {
        const int column = indexOfFrequency(frequency);
        return column < 0 ? 0.0 : g.x() + column - 20;
    };
    const double y = type == FilterType::Notch ? g.y() + g.height() - 43
                                               : g.y() + gainToPixelpos(m_filter->gain()) - 20;
    placeSet(m_mainGrabber1, QPointF(columnX(m_filter->frequency()), y), m_eastFrequency1,
             m_westFrequency1, m_northGain1, m_southGain1);
    placeSet(m_mainGrabber2,
             QPointF(columnX(m_filter->secondFrequency()), type == FilterType::Asymmetric ? y : 0.0),
             m_eastFrequency2, m_westFrequency2, m_northGain2, m_southGain2);
    for (CSlopeWidget *slope : {m_firstSlope, m_secondSlope}) {
        slope->recalculatePosition();
        slope->updateGrabberPositions();
    }
}

void CGraphicsEqGraphEditor::updateGrabberDraggingLimits()
{
    const QRectF g = graphRect();
    const QRectF c(g.x() + 1, g.y(), g.width() - 2, g.height() - 3);
    const double top = g.y() + gainToPixelpos(m_gainEditMaximum);
    const double bottom = gainToPixelpos(m_gainEditMinimum) + 4;
    for (CGeqGrabberItem *grabber : qAsConst(m_geqGrabbers))
        grabber->setDraggingLimits(c.x(), top, c.x() + c.width(), bottom);
    for (CPeqGrabberItem *main : {m_mainGrabber1, m_mainGrabber2}) {
        main->setDraggingLimits(c.x(), top, c.x() + c.width(), bottom);
        main->setClipRect(c);
    }
    for (CFrequencyGrabberItem *east : {m_eastFrequency1, m_eastFrequency2}) {
        east->setDraggingLimits(c.x() + 40, c.y(), c.x() + c.width() + 40, c.y() + c.height());
        east->setClipRect(c);
    }
    for (CFrequencyGrabberItem *west : {m_westFrequency1, m_westFrequency2}) {
        west->setDraggingLimits(c.x() - 40, c.y(), c.x() + c.width() - 40, c.y() + c.height());
        west->setClipRect(c);
    }
    for (CGainGrabberItem *north : {m_northGain1, m_northGain2}) {
        north->setDraggingLimits(c.x(), top - 40, c.x() + c.width(), bottom - 39);
        north->setClipRect(c);
    }
    for (CGainGrabberItem *south : {m_southGain1, m_southGain2}) {
        south->setDraggingLimits(c.x(), top + 40, c.x() + c.width(), bottom + 41);
        south->setClipRect(c);
    }
    m_eastQuality->setClipRect(c);
    m_westQuality->setClipRect(c);
    m_firstSlope->setClipRect(c);
    m_secondSlope->setClipRect(c);
}

void CGraphicsEqGraphEditor::resetGeqGrabberPositions()
{
    const QRectF g = graphRect();
    const double y = g.y() + gainToPixelpos(0.0) - 20;
    for (int i = 0; i < m_geqGrabbers.size(); ++i) {
        const int column = indexOfFrequency(normfrequenzen[i]);
        m_geqGrabbers[i]->setPos(column != -1 ? g.x() + column - 20 : 0.0, y);
    }
}

void CGraphicsEqGraphEditor::graphRectHasChanged(const QRectF &previous)
{
    updateNumberItemsClipRect();
    CGraphicsEqGraph::graphRectHasChanged(previous);
    updateGrabberDraggingLimits();
    resetGeqGrabberPositions();
    updatePeqPosition();
}

void CGraphicsEqGraphEditor::updateStyleSettings()
{
    if (!m_mainGrabber1)
        return;
    const QPalette application = QApplication::palette();
    for (CGeqGrabberItem *grabber : qAsConst(m_geqGrabbers))
        grabber->setPalette(application);

    QPalette main = m_mainGrabber1->palette();
    const auto *style = qobject_cast<const CQuorvelStyle *>(QApplication::style());
    main.setBrush(QPalette::All, QPalette::Mid,
                  style ? QBrush(style->buttonOnColor(), Qt::SolidPattern)
                        : application.brush(QPalette::Button));
    for (QGraphicsWidget *item : {static_cast<QGraphicsWidget *>(m_mainGrabber1),
                                  static_cast<QGraphicsWidget *>(m_mainGrabber2),
                                  static_cast<QGraphicsWidget *>(m_eastQuality),
                                  static_cast<QGraphicsWidget *>(m_westQuality),
                                  static_cast<QGraphicsWidget *>(m_firstSlope),
                                  static_cast<QGraphicsWidget *>(m_secondSlope)})
        item->setPalette(main);

    QPalette companion = main;
    companion.setBrush(QPalette::All, QPalette::Mid, application.brush(QPalette::Text));
    for (QGraphicsWidget *item : {static_cast<QGraphicsWidget *>(m_eastFrequency1),
                                  static_cast<QGraphicsWidget *>(m_eastFrequency2),
                                  static_cast<QGraphicsWidget *>(m_westFrequency1),
                                  static_cast<QGraphicsWidget *>(m_westFrequency2),
                                  static_cast<QGraphicsWidget *>(m_northGain1),
                                  static_cast<QGraphicsWidget *>(m_northGain2),
                                  static_cast<QGraphicsWidget *>(m_southGain1),
                                  static_cast<QGraphicsWidget *>(m_southGain2)})
        item->setPalette(companion);
}

} // namespace quorvel::Gui::Graphics
