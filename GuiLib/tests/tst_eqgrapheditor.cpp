// EQ graph editor: handle sets per filter type, drags and their reports, markers, goldens.
#include "EqGraphTestSupport.h"
#include "GuiTestSupport.h"

#include "Graphics/CFrequencyGrabberItem.h"
#include "Graphics/CGainGrabberItem.h"
#include "Graphics/CGeqGrabberItem.h"
#include "Graphics/CGraphicsCurveNumberItem.h"
#include "Graphics/CGraphicsEqGraphEditor.h"
#include "Graphics/COrderGrabberItem.h"
#include "Graphics/CPeqGrabberItem.h"
#include "Graphics/CQualityWidget.h"
#include "Graphics/CSlopeWidget.h"
#include "Graphics/EqResponse.h"

#include "dataTypes/CFilterAsymmetric.h"
#include "dataTypes/CFilterHiShelf.h"
#include "dataTypes/CFilterLoShelf.h"
#include "dataTypes/CFilterNotch.h"
#include "dataTypes/CFilterPeq.h"

#include <QGraphicsView>
#include <QMouseEvent>
#include <QSignalSpy>

#include <cmath>
#include <limits>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Test;
using namespace quorvel::CoreLib::DataTypes;
namespace R = quorvel::Gui::Graphics::EqResponse;

// A PEQ of a class the meta-type system does not know.
class UnregisteredPeq : public CFilterPeq
{
    Q_OBJECT
public:
    using CFilterPeq::CFilterPeq;
};

namespace {

struct EditorFixture
{
    explicit EditorFixture(const QSizeF &size = QSizeF(800, 400))
        : editor(new CGraphicsEqGraphEditor(0, 0, size.width(), size.height()))
    {
        scene.addItem(editor);
    }
    QImage render() { return renderScene(scene, editor->rect(), Qt::black); }
    QRectF g() const { return editor->graphRect(); }
    double row(double gain) const { return editor->gainToPixelpos(gain); }
    double column(double f) const { return editor->indexOfFrequency(f); }

    QGraphicsScene scene;
    CGraphicsEqGraphEditor *editor;
};

QList<QGraphicsWidget *> set2Of(const CGraphicsEqGraphEditor *e)
{
    return {e->mainGrabber(2), e->eastFrequencyGrabber(2), e->westFrequencyGrabber(2),
            e->northGainGrabber(2), e->southGainGrabber(2), e->secondSlopeWidget()};
}

double angleOf(const CSlopeWidget *slope, const COrderGrabberItem *grabber)
{
    const QPointF d = grabber->centerPos() - slope->boundingRect().center();
    return std::atan2(std::abs(d.y()), std::abs(d.x())) * 180 / M_PI;
}

QString modeName(int mode)
{
    return mode == CQuorvelStyle::CM_Day ? QStringLiteral("day") : QStringLiteral("night");
}

// The filled response of a filter handed to the editor as curve 0.
void showCurve(CGraphicsEqGraphEditor *editor, const CEqFilter &filter)
{
    QVector<double> response;
    R::calculateFilter(response, &filter, editor->frequencies());
    CCurveData curve;
    curve.setPoints(R::calculateCurvePoints(editor, response));
    const QColor fill(70, 130, 200, 150);
    curve.setBrush(fill);
    curve.setPen(QPen(fill, 1));
    editor->setCurve(curve, 0);
}

} // namespace

class TestEqGraphEditor : public QObject
{
    Q_OBJECT

private slots:
    void init() { installStyle(CQuorvelStyle::CM_Night); }

    void geqHandlesAfterFirstPaint()
    {
        EditorFixture f;
        f.render();
        const QVector<CGeqGrabberItem *> &geq = f.editor->geqGrabbers();
        QCOMPARE(geq.size(), 28);
        QCOMPARE(geq.first()->frequency(), 31.5);
        QCOMPARE(geq.last()->frequency(), 16000.0);
        for (CGeqGrabberItem *grabber : geq) {
            QVERIFY(grabber->isVisible());
            QCOMPARE(grabber->centerPos(), QPointF(f.g().x() + f.column(grabber->frequency()),
                                                   f.g().y() + f.row(0)));
        }
        QList<QGraphicsWidget *> hidden = set2Of(f.editor);
        hidden << f.editor->mainGrabber(1) << f.editor->eastQualityWidget();
        for (QGraphicsWidget *item : hidden)
            QVERIFY(!item->isVisible());
        f.editor->hideGeqGrabbers();
        QVERIFY(!geq[5]->isVisible());
        f.editor->setGeqGrabbersEnabled(false);
        QVERIFY(!geq[5]->isEnabled());
    }

    void notchHandles()
    {
        EditorFixture f;
        f.render();
        CFilterNotch notch(3, 1000, 2, true);
        f.editor->setFilter(&notch);
        CPeqGrabberItem *main = f.editor->mainGrabber(1);
        QVERIFY(main->isVisible());
        QCOMPARE(main->moveDirections(), quorvel::CoreLib::East | quorvel::CoreLib::West);
        QCOMPARE(main->centerPos(), QPointF(f.g().x() + f.column(1000), f.g().y() + f.g().height() - 23));
        QVERIFY(f.editor->eastFrequencyGrabber(1)->isVisible());
        QVERIFY(f.editor->westFrequencyGrabber(1)->isVisible());
        QVERIFY(f.editor->eastQualityWidget()->isVisible());
        QVERIFY(f.editor->westQualityWidget()->isVisible());
        QVERIFY(!f.editor->northGainGrabber(1)->isVisible());
        QVERIFY(!f.editor->southGainGrabber(1)->isVisible());
        QVERIFY(!f.editor->firstSlopeWidget()->isVisible());
        for (QGraphicsWidget *item : set2Of(f.editor))
            QVERIFY(!item->isVisible());
        QCOMPARE(f.editor->eastQualityWidget()->quality(), 2.0);
        QCOMPARE(f.editor->eastFrequencyGrabber(1)->pos(), main->pos() + QPointF(40, 0));
        QCOMPARE(f.editor->westQualityWidget()->pos(), main->pos() - QPointF(312, 0));

        // Back to a PEQ: all four directions again; no selection: nothing shows.
        CFilterPeq peq(3, 1000, 6, 1, true, false);
        f.editor->setFilter(&peq);
        QCOMPARE(main->moveDirections(), quorvel::CoreLib::Directions(quorvel::CoreLib::AllDirections));
        QVERIFY(f.editor->northGainGrabber(1)->isVisible());
        QCOMPARE(main->centerPos(), QPointF(f.g().x() + f.column(1000), f.g().y() + f.row(6)));
        f.editor->setFilter(nullptr);
        QVERIFY(!main->isVisible());
        QVERIFY(!f.editor->eastQualityWidget()->isVisible());
    }

    void shelfSlopes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("paintEast");
        QTest::addColumn<int>("firstQuadrant");
        QTest::addColumn<int>("secondQuadrant");
        QTest::newRow("low shelf") << int(LoShelf) << true << 2 << 4;
        QTest::newRow("high shelf") << int(HiShelf) << false << 1 << 3;
    }

    void shelfSlopes()
    {
        QFETCH(int, type);
        QFETCH(bool, paintEast);
        QFETCH(int, firstQuadrant);
        QFETCH(int, secondQuadrant);
        EditorFixture f;
        f.render();
        std::unique_ptr<CEqFilter> shelf(CEqFilter::createFilter(EqFilterType(type)));
        shelf->setFrequency(500, false);
        shelf->setGain(6, false);
        shelf->setOrder(1, false);
        f.editor->setFilter(shelf.get());
        CSlopeWidget *slope = f.editor->firstSlopeWidget();
        QVERIFY(slope->isVisible());
        QVERIFY(!f.editor->secondSlopeWidget()->isVisible());
        QVERIFY(!f.editor->eastQualityWidget()->isVisible());
        QCOMPARE(slope->isPaintEast(), paintEast);
        QCOMPARE(slope->firstGrabber()->quadrant(), firstQuadrant);
        QCOMPARE(slope->secondGrabber()->quadrant(), secondQuadrant);
        QCOMPARE(slope->mapToParent(QPointF(100, 100)), f.editor->mainGrabber(1)->centerPos());

        f.editor->setOrder(3);
        QCOMPARE(f.editor->filter()->order(), quint8(3));
        QVERIFY(std::abs(angleOf(slope, slope->firstGrabber()) - 60) < 1e-6);
        QVERIFY(std::abs(angleOf(slope, slope->secondGrabber()) - 60) < 1e-6);
        f.editor->setOrder(7); // the copy takes it, the square keeps its range
        QCOMPARE(f.editor->filter()->order(), quint8(7));
        QCOMPARE(slope->order(), 3);
    }

    void asymmetricSets()
    {
        EditorFixture f;
        f.render();
        CFilterAsymmetric asym(5, 200, 4000, 2, 3, -4, true, false);
        f.editor->setFilter(&asym);
        CPeqGrabberItem *main1 = f.editor->mainGrabber(1);
        CPeqGrabberItem *main2 = f.editor->mainGrabber(2);
        QList<QGraphicsWidget *> shown = set2Of(f.editor);
        shown << main1 << f.editor->firstSlopeWidget();
        for (QGraphicsWidget *item : shown)
            QVERIFY(item->isVisible());
        QVERIFY(!f.editor->eastQualityWidget()->isVisible());
        QCOMPARE(main1->centerPos(), QPointF(f.g().x() + f.column(200), f.g().y() + f.row(-4)));
        QCOMPARE(main2->centerPos(), QPointF(f.g().x() + f.column(4000), f.g().y() + f.row(-4)));
        CSlopeWidget *first = f.editor->firstSlopeWidget();
        CSlopeWidget *second = f.editor->secondSlopeWidget();
        QCOMPARE(first->mapToParent(QPointF(100, 100)), main1->centerPos());
        QCOMPARE(second->mapToParent(QPointF(100, 100)), main2->centerPos());
        QCOMPARE(first->order(), 2);
        QCOMPARE(second->order(), 3);
        QVERIFY(!first->isPaintEast());
        QVERIFY(second->isPaintEast());
        QVERIFY(second->isSecondOrder());
        f.editor->setSecondOrder(4);
        QVERIFY(std::abs(angleOf(second, second->firstGrabber()) - 90) < 1e-6);
    }

    void mainHandleAtRightEdge()
    {
        EditorFixture f;
        f.render();
        // On a column frequency, so that a vertical move keeps it.
        CFilterPeq peq(2, f.editor->frequencies()[300], 0, 1, false, false);
        f.editor->setFilter(&peq);
        QSignalSpy frequency(f.editor, &CGraphicsEqGraphEditor::frequencyChanged);
        QSignalSpy gain(f.editor, &CGraphicsEqGraphEditor::gainChanged);
        QSignalSpy enable(f.editor, &CGraphicsEqGraph::requestEnablePeq);
        CPeqGrabberItem *main = f.editor->mainGrabber(1);
        const QPointF start = main->centerPos();
        sendMouse(f.scene, QEvent::GraphicsSceneMousePress, start, QPoint(0, 0));
        sendMouse(f.scene, QEvent::GraphicsSceneMouseMove, start + QPointF(0, -40), QPoint(0, -40));
        // A drag away from 0 dB asks to switch the disabled band on.
        QCOMPARE(enable.count(), 1);
        QCOMPARE(enable.at(0).at(0).value<EqBandNumber>(), EqBandNumber(2));
        QCoreApplication::processEvents();
        QCOMPARE(gain.count(), 1);
        QCOMPARE(gain.at(0).at(0).toDouble(), f.editor->pixelposToGain(main->centerPos().y() - f.g().y()));
        QCOMPARE(frequency.count(), 0);
        // Companions followed the main handle.
        QCOMPARE(f.editor->northGainGrabber(1)->pos(), main->pos() + QPointF(0, -40));
        QCOMPARE(f.editor->eastQualityWidget()->pos(), main->pos() + QPointF(70, 0));

        const QPointF edge(f.g().right() - 2.5, main->centerPos().y());
        sendMouse(f.scene, QEvent::GraphicsSceneMouseMove, edge, (edge - start).toPoint());
        QCoreApplication::processEvents();
        QVERIFY(frequency.count() >= 1);
        QVERIFY(frequency.last().at(0).toDouble() < 20000.0);
        sendMouse(f.scene, QEvent::GraphicsSceneMouseMove, edge + QPointF(500, 0), (edge - start).toPoint() + QPoint(500, 0));
        QCoreApplication::processEvents();
        sendMouse(f.scene, QEvent::GraphicsSceneMouseRelease, edge, QPoint(0, 0));
        QCOMPARE(frequency.last().at(0).toDouble(), 20000.0);
        QCOMPARE(frequency.last().at(1).toBool(), false);
        QCOMPARE(main->centerPos().x(), f.g().x() + f.g().width() - 1);
    }

    void eastFrequencyHandleMovesSet()
    {
        EditorFixture f;
        f.render();
        CFilterPeq peq(2, 1000, 6, 1, true, false);
        f.editor->setFilter(&peq);
        QSignalSpy frequency(f.editor, &CGraphicsEqGraphEditor::frequencyChanged);
        QSignalSpy gain(f.editor, &CGraphicsEqGraphEditor::gainChanged);
        CFrequencyGrabberItem *east = f.editor->eastFrequencyGrabber(1);
        CPeqGrabberItem *main = f.editor->mainGrabber(1);
        const QPointF mainBefore = main->pos();
        const QPointF stripBefore = f.editor->westQualityWidget()->pos();
        drag(f.scene, east->centerPos(), {east->centerPos() + QPointF(30, 25)});
        QCoreApplication::processEvents();
        QCOMPARE(main->pos(), mainBefore + QPointF(30, 0));
        QCOMPARE(f.editor->westFrequencyGrabber(1)->pos(), mainBefore + QPointF(-10, 0));
        QCOMPARE(f.editor->southGainGrabber(1)->pos(), mainBefore + QPointF(30, 40));
        QCOMPARE(f.editor->westQualityWidget()->pos(), stripBefore + QPointF(30, 0));
        QCOMPARE(frequency.count(), 1);
        QCOMPARE(frequency.at(0).at(0).toDouble(), f.editor->frequencies()[int(f.column(1000)) + 30]);
        QCOMPARE(frequency.at(0).at(1).toBool(), false);
        QCOMPARE(gain.count(), 0);

        // The host answers with the value; a move that keeps the frequency reports nothing.
        f.editor->setFrequency(frequency.at(0).at(0).toDouble());
        frequency.clear();
        drag(f.scene, east->centerPos(), {east->centerPos() + QPointF(0, 30)});
        QCoreApplication::processEvents();
        QCOMPARE(frequency.count(), 0);
    }

    void qualityStripsFollowEachOther()
    {
        EditorFixture f(QSizeF(1200, 400));
        f.render();
        CFilterPeq peq(2, 1000, 6, 1, true, false);
        f.editor->setFilter(&peq);
        QSignalSpy quality(f.editor, &CGraphicsEqGraphEditor::qualityChanged);
        CQualityWidget *east = f.editor->eastQualityWidget();
        CQualityWidget *west = f.editor->westQualityWidget();
        const QPointF handle = east->grabber()->mapToScene(east->grabber()->boundingRect().center());
        drag(f.scene, handle, {handle + QPointF(-60, 0)});
        QCoreApplication::processEvents();
        QCOMPARE(quality.count(), 1);
        QVERIFY(east->quality() > 1.0);
        QCOMPARE(west->quality(), east->quality());
        QVERIFY(std::abs(west->grabber()->pos().x() - (west->DragWidth() - west->qualityToDistance(east->quality()))) < 1e-9);
        // The editor's setQuality leaves the strips where they are.
        f.editor->setQuality(10);
        QCOMPARE(f.editor->filter()->quality(), 10.0);
        QCOMPARE(west->quality(), east->quality());
    }

    void geqDrags()
    {
        EditorFixture f;
        f.render();
        CFilterPeq peq(2, 1000, 6, 1, true, false);
        f.editor->setFilter(&peq);
        bool answer = false;
        QList<QPair<double, double>> requests;
        connect(f.editor, &CGraphicsEqGraphEditor::requestNewGeqBand, this,
                [&](double frequency, double gain, bool &success) {
                    requests.append({frequency, gain});
                    QVERIFY(!f.editor->mainGrabber(1)->isVisible());
                    success = answer;
                });
        CGeqGrabberItem *geq = f.editor->geqGrabbers()[15]; // 1 kHz
        const QPointF start = geq->centerPos();
        drag(f.scene, start, {start + QPointF(0, -30)});
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].first, 1000.0);
        QCOMPARE(requests[0].second, f.editor->pixelposToGain(f.row(0)));
        QCOMPARE(geq->centerPos(), start);
        QVERIFY(f.editor->mainGrabber(1)->isVisible());
        QVERIFY(f.editor->peqGrabbersVisible());

        answer = true;
        QSignalSpy gain(f.editor, &CGraphicsEqGraphEditor::gainChanged);
        QSignalSpy finished(f.editor, &CGraphicsEqGraphEditor::geqDragFinished);
        drag(f.scene, start, {start + QPointF(5, -30)});
        QCOMPARE(geq->centerPos(), start + QPointF(0, -30));
        QVERIFY(!f.editor->mainGrabber(1)->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toDouble(), 1000.0);
        QCOMPARE(gain.last().at(0).toDouble(), f.editor->pixelposToGain(f.row(0) - 30));
        QCOMPARE(geq->centerPos(), start);
        QVERIFY(f.editor->mainGrabber(1)->isVisible());
    }

    void gainEditRange()
    {
        EditorFixture f;
        f.render();
        f.editor->setGainEditRange(6, -6);
        double min = 0;
        double max = 0;
        f.editor->gainEditRange(min, max);
        QCOMPARE(min, -18.0);
        QCOMPARE(max, 12.0);
        f.editor->setGainEditRange(-6, 6);
        f.editor->gainEditRange(min, max);
        QCOMPARE(min, -6.0);
        double l, t, r, b;
        f.editor->mainGrabber(1)->draggingLimits(l, t, r, b);
        QCOMPARE(t, f.g().y() + f.row(6) - 20);
        QCOMPARE(b, f.row(-6) + 4 - 20);
    }

    void markers()
    {
        EditorFixture f;
        // No columns yet: the marker is filed where it was made.
        f.editor->setNumberFrequency(CGraphicsCurveNumberItemKey(4, 0).key(), 1000, 0);
        CGraphicsCurveNumberItem *marker = f.editor->numberItem(4);
        QVERIFY(marker);
        QCOMPARE(marker->pos(), QPointF(0, 0));
        QCOMPARE(marker->frequency(), 1000.0);
        f.render();
        QCOMPARE(marker->clipRect(), f.g());

        CFilterPeq peq(4, 1000, 6, 1, true, false);
        showCurve(f.editor, peq);
        const int column = int(f.column(1000));
        QCOMPARE(marker->centerPos(), QPointF(f.g().x() + column, f.editor->curvePoint(0, column).y() + f.g().y()));

        f.editor->setNumberFrequency(CGraphicsCurveNumberItemKey(4, 1).key(), 30000, 0);
        f.editor->setNumberFrequency(CGraphicsCurveNumberItemKey(5, 0).key(), 20000, 0);
        QCOMPARE(f.editor->numberItem(4 + 65536)->centerPos(), f.editor->numberItem(5)->centerPos());
        QCOMPARE(f.editor->numberItem(5)->centerPos().x(), f.g().right() - 15 - 2);

        QSignalSpy selected(f.editor, &CGraphicsEqGraph::selectBand);
        drag(f.scene, marker->centerPos(), {});
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).value<EqBandNumber>(), EqBandNumber(4));

        f.editor->setNumbersVisible(false);
        QVERIFY(!marker->isVisible());
        f.editor->clearNumberFrequency(4);
        QCOMPARE(f.editor->numberItemCount(), 2);
        f.editor->clearNumbering();
        QCOMPARE(f.editor->numberItemCount(), 0);
    }

    // The band-number marker lies on its band's centre handle; a press-and-drag that starts
    // there, made with real mouse events on a view, moves the band.
    void dragFromBandCentreUnderMarker()
    {
        EditorFixture f;
        QGraphicsView view(&f.scene);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setSceneRect(f.editor->rect());
        view.resize(820, 420);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
        f.render();
        CFilterPeq peq(4, 1000, 6, 1, true, false);
        f.editor->setFilter(&peq);
        showCurve(f.editor, peq);
        f.editor->setNumberFrequency(CGraphicsCurveNumberItemKey(4, 0).key(), 1000, 0);
        CGraphicsCurveNumberItem *marker = f.editor->numberItem(4);
        CPeqGrabberItem *main = f.editor->mainGrabber(1);
        QVERIFY(marker && marker->isVisible() && main->isVisible());
        // The marker is on top of the handle at the press point.
        const QPointF centre = main->centerPos();
        QCOMPARE(f.scene.itemAt(centre, QTransform()), static_cast<QGraphicsItem *>(marker));

        QSignalSpy frequency(f.editor, &CGraphicsEqGraphEditor::frequencyChanged);
        QSignalSpy gain(f.editor, &CGraphicsEqGraphEditor::gainChanged);
        QSignalSpy selected(f.editor, &CGraphicsEqGraph::selectBand);
        QWidget *viewport = view.viewport();
        const QPoint from = view.mapFromScene(centre);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        for (const QPoint step : { QPoint(10, -5), QPoint(20, -10), QPoint(30, -15) }) {
            QMouseEvent move(QEvent::MouseMove, from + step, viewport->mapToGlobal(from + step),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, from + QPoint(30, -15));
        QCoreApplication::processEvents();
        QVERIFY(frequency.count() >= 1);
        QVERIFY(frequency.last().at(0).toDouble() > 1000.0);
        QVERIFY(gain.count() >= 1);
        QVERIFY(gain.last().at(0).toDouble() > 6.0);
        QCOMPARE(main->centerPos(), centre + QPointF(30, -15));
        QCOMPARE(selected.count(), 0);
    }

    // Hostile values from devices: no UBSan report, handles and markers stay finite.
    void hostileValues()
    {
        EditorFixture f(QSizeF(800, 2000));
        f.render();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        f.editor->setNumberFrequency(1, nan, 0);
        f.editor->setNumberFrequency(2, 1e300, 0);
        f.editor->setNumberFrequency(3, -1e300, 0);
        CFilterNotch notch(1, f.editor->frequencies()[200], 8, true);
        showCurve(f.editor, notch);
        f.editor->setFilter(&notch);
        CFilterPeq peq(1, nan, nan, nan, true, false);
        f.editor->setFilter(&peq);
        f.editor->setGain(std::numeric_limits<double>::infinity());
        f.editor->setFrequency(-5);
        CFilterAsymmetric asym(1, 0, 1e300, 0, 255, nan, true, false);
        f.editor->setFilter(&asym);
        f.editor->setOrder(-1);
        f.editor->setSecondOrder(100000);
        f.render();
        for (QGraphicsItem *item : f.editor->childItems())
            QVERIFY(std::isfinite(item->pos().x()) && std::isfinite(item->pos().y()));
    }

    void unregisteredFilterClass()
    {
        EditorFixture f;
        f.render();
        UnregisteredPeq odd(1, 1000, 6, 1, true, false);
        f.editor->setFilter(&odd);
        QVERIFY(!f.editor->filter());
        QVERIFY(!f.editor->mainGrabber(1)->isVisible());
        // From another type's selection the copy goes, and nothing takes its place.
        CFilterNotch notch(1, 1000, 2, true);
        f.editor->setFilter(&notch);
        QVERIFY(f.editor->mainGrabber(1)->isVisible());
        f.editor->setFilter(&odd);
        QVERIFY(!f.editor->filter());
        QVERIFY(!f.editor->mainGrabber(1)->isVisible());
        f.editor->setGain(3);
        f.editor->setOrder(2);
        f.render();
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("kind");
        for (int mode : {int(CQuorvelStyle::CM_Night), int(CQuorvelStyle::CM_Day)}) {
            for (const char *kind : {"asymmetric", "notch"})
                QTest::newRow(qPrintable(QString("%1 %2").arg(kind, modeName(mode)))) << mode << QString(kind);
        }
    }

    void screenshots()
    {
        QFETCH(int, mode);
        QFETCH(QString, kind);
        installStyle(CQuorvelStyle::ColorMode(mode));
        EditorFixture f;
        f.editor->updateStyleSettings();
        f.render();
        if (kind == "asymmetric") {
            CFilterAsymmetric asym(2, 150, 3000, 2, 1, 6, true, false);
            showCurve(f.editor, asym);
            f.editor->setFilter(&asym);
            f.editor->setNumberFrequency(CGraphicsCurveNumberItemKey(2, 0).key(), 150, 0);
            f.editor->setNumberFrequency(CGraphicsCurveNumberItemKey(2, 1).key(), 3000, 0);
        } else {
            CFilterNotch notch(1, 800, 3, true);
            showCurve(f.editor, notch);
            f.editor->setFilter(&notch);
            f.editor->setNumberFrequency(1, 800, 0);
        }
        PENVIK_COMPARE_GOLDEN(f.render(), "eqeditor_" + kind + "_" + modeName(mode));
    }
};

PENVIK_GUI_TEST_MAIN(TestEqGraphEditor)
#include "tst_eqgrapheditor.moc"
