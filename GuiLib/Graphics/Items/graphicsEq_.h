#pragma once
// The base of every EQ item: it owns the EQ data, the selected band, the curve colours, the
// header, graph, band and parameter rows, and turns edits into property writes.

#include "graphicsContainer.h"
#include "penvik_global.h"

#include "Graphics/EqGraphTypes.h"

#include <QBrush>
#include <QHash>
#include <QMargins>
#include <QVector>

#include <functional>
#include <memory>

class QGraphicsSimpleTextItem;

namespace quorvel::CoreLib::DataTypes {
class CEqCurve;
class CEqData;
class CEqFilter;
class CKey;
} // namespace quorvel::CoreLib::DataTypes

namespace quorvel::Gui::Graphics {
class CGraphicsEqGraph;
}

namespace quorvel::Gui::Graphics::Items {

class AGraphicsEq;
// The five filter-type buttons of the large 16-band items (39, 35, 36, 37, 40).
void createLargeEqFilterButtons(AGraphicsEq *eq);

class PENVIK_EXPORT AGraphicsEq : public AGraphicsContainer
{
    Q_OBJECT
public:
    using CEqCurve = CoreLib::DataTypes::CEqCurve;
    using CEqData = CoreLib::DataTypes::CEqData;
    using CEqFilter = CoreLib::DataTypes::CEqFilter;
    using EqBandNumber = Graphics::EqBandNumber;
    using EqProperty = int;
    using ControlId = int;
    enum SendChangesDependency { SCD_Changed = 0, SCD_All = 1 };

    static const QString m_typeId;
    static const int streamVersion = 1;
    static const QSizeF m_preferredSize;
    // Control flags of EQ items.
    static constexpr quint32 largeEqFlag = 0x20;
    static constexpr quint32 backButtonFlag = 0x10000000;
    // Graphics-item data key of the button width of the overview (62 or 46).
    static constexpr int buttonWidthDataKey = 21;

    AGraphicsEq(bool curveSelection, RemoteControlType type, quint64 uniqueId,
                QGraphicsItem *parent = nullptr);
    AGraphicsEq &operator=(const AGraphicsEq &other);
    ~AGraphicsEq() override;

    // The property-name table; an empty name or -1 outside it.
    static QString index2PropertyName(int index);
    static int propertyName2Index(const QString &name);

    // Response formulas.
    static void calculateFilter(QVector<double> &response, const CEqFilter *filter,
                                const QVector<double> &frequencies);
    static double calculatePEQReduction(double f, double q, double v, double f0);
    static double calculatePEQUprating(double f, double q, double v, double f0);
    static double calculateV(double gain);
    static double calculateShelving(double f, double f0, double gain, unsigned char order,
                                    bool lowShelf);
    static double calculateShelvingUprating(double f, double f0, double gain, unsigned char order,
                                            bool lowShelf);
    static double calculateAsymmetric(double f, double f1, double f2, double gain,
                                      unsigned char order1, unsigned char order2, bool unused);
    static double calculateBandWidth(double frequency, double quality, double gain);
    double gainToPixel(double gain) const;

    // Virtual operations, in this order.
    virtual const CEqCurve *activeCurve() const;
    virtual int activeCurveIndex() const;
    virtual void clear();
    virtual void clearBand(unsigned short band);
    virtual int curveCount() const;
    virtual QList<const CEqCurve *> curves() const;
    virtual CControlData *getControl(const QString &key) const;
    virtual double geqQuality() const;
    QVariant limitMaximum(const QString &key) const override;
    QVariant limitMinimum(const QString &key) const override;
    virtual bool limits(QVariant &minimum, QVariant &maximum, QVariant &step,
                        const QString &key) const;
    virtual EqBandNumber nextFreeBand(int curveIndex, double frequency) const;
    void removeControlFlag(ControlFlag flag) override;
    virtual EqBandNumber selectedBand() const;
    void setControlFlag(ControlFlag flag) override;
    void setControlFlags(ControlFlags flags) override;
    virtual void setCurveColor(const QColor &color, int index);
    virtual void setCurveFillBrush(const QBrush &brush);
    virtual void setFilter(CEqFilter *filter, signed char curveIndex);
    void setFunctionKey(const QString &key) override;
    virtual void setMargins(const QMargins &margins);
    QVariant step(const QString &key) const override;
    // Limits: a foreign key goes to its control, a limits object to the controls it names.
    void setLimitMaximum(const QVariant &value, const QString &key) override;
    void setLimitMinimum(const QVariant &value, const QString &key) override;
    void setStep(const QVariant &value, const QString &key) override;
    void setLimits(const QVariant &minimum, const QVariant &maximum, const QVariant &step,
                   const QString &key) override;
    TrackerMovingDirections trackerMovingDirections(TrackerHandle handle) const override;

public Q_SLOTS:
    virtual void createSubItems(bool layout);
    void createSubItems() { createSubItems(false); }
    virtual void init();
    virtual void initNumbering();
    virtual void layoutItems();
    virtual void onFrequencyEdited(double newFrequency, bool secondFrequency);
    virtual void onGainEdited(double newGain);
    virtual void onGeqDragPermitted(double frequency, bool &permitted);
    virtual void onOrderEdited(int newOrder, bool isSecondOrder);
    virtual void onQualityEdited(double newQuality);
    virtual void onRequestEnablePeq(quorvel::Gui::Graphics::EqBandNumber bandNumber, bool enable);
    virtual void onRequestNewGeqBand(double frequency, double gain, bool &success);
    virtual void setSelectedBand(quorvel::Gui::Graphics::EqBandNumber bandNumber);

protected Q_SLOTS:
    virtual void onGraphRectChanged(QRectF newRect);
    virtual void updateButtonState();
    virtual void updateSelectedBand();

public:
    virtual quint16 bandCount() const;
    virtual void calculateAllCurves();
    virtual void calculateCurve(const CEqCurve &curve, QVector<double> &response,
                                bool enabledOnly);
    virtual QVector<QPointF> calculateCurvePoints(QVector<double> response) const;
    virtual void createBandParams();
    virtual CEqData *createEqData() = 0;
    virtual void createFilterButtons();
    virtual void createGraph();
    virtual Graphics::CGraphicsEqGraph *createGraphObject() = 0;
    virtual void createHeader();
    virtual void createSelectedBands();
    virtual void layoutBandParams(const QRectF &r);
    virtual void layoutGraph(const QRectF &r);
    virtual void layoutHeader(const QRectF &r);
    virtual void layoutSelectedBands(const QRectF &r);
    virtual QString propertyName(EqProperty property) const = 0;
    virtual CEqFilter *requestNewFilter(int type) const;
    virtual bool sendFilter(const CEqFilter *filter, SendChangesDependency dependency, int a,
                            int b) = 0;
    virtual bool sendValue(const QString &propertyName, unsigned short recordNumber,
                           const QVariant &value);
    virtual void setBandCount(quint16 count);
    virtual void updateControls();
    virtual void updateRemainingBands();

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    void serializeBinary(QDataStream &stream, bool load) override;
    QStringList functionKeys() const override;
    void OnViewChange(ViewChange change, const QVariant &value) override;
    void setRect(const QRectF &rect) override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setWorkMode(WorkMode mode) override;
    void updateStyleSettings() override;

    void addButtonBack();
    void removeButtonBack();
    void showBandRemainInfo(bool show);

    // Plain queries.
    QColor curveColor(int index) const;
    QBrush curveFillBrush() const { return m_curveFillBrush; }
    Graphics::CGraphicsEqGraph *graph() const { return m_graph; }
    bool isLargeEq() const { return controlFlags() & ControlFlags(largeEqFlag); }
    bool isBandRemainInfoVisible() const { return m_bandRemainInfoVisible; }
    bool hasCurveSelection() const { return m_curveSelection; }
    const CEqData *eqData() const { return m_eqData.get(); }
    QMargins margins() const { return m_margins; }
    QRectF headerRect() const { return m_headerRect; }
    QRectF graphRect() const { return m_graphRect; }
    QRectF selectedBandsRect() const { return m_selectedBandsRect; }
    QRectF bandParamsRect() const { return m_bandParamsRect; }
    const QHash<QString, ControlId> &controlIds() const { return m_controlIds; }
    const CoreLib::DataTypes::CKey *key() const { return m_key.get(); }
    QGraphicsSimpleTextItem *remainCountText() const { return m_remainCountText; }
    // The sub-control of that id, null when there is none.
    CControlData *control(ControlId id) const { return findControl(quint64(id)); }

Q_SIGNALS:
    void defaultValue(qulonglong uniqueId, QVariant *v, QString functionKey);

protected:
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;
    void onAction(quorvel::Gui::CRemoteActionData &data) override;

    CEqData *eqDataMutable() const { return m_eqData.get(); }
    // A text item of the rows, added to the container.
    QGraphicsSimpleTextItem *addText(const QString &text);
    // A sub-switch with id as unique id and function key, added to the container.
    CControlData *addSwitch(ControlId id, const QString &text, int roundCorners, bool checkable,
                            bool remoteZero, bool colorIndex);
    void styleText(QGraphicsSimpleTextItem *text, int font) const;
    // Applies the rectangle to a sub-control when it exists; an invalid height keeps its own.
    void placeControl(ControlId id, qreal x, qreal y, qreal width, qreal height = -1);
    // The edit record of a graph edit borrowing the identity of a control.
    void sendGraphEdit(ControlId id, const QVariant &value, bool round);

    QVector<double> m_selectedBandResponse;
    quint16 m_bandCount = 0;
    QGraphicsSimpleTextItem *m_frequencyLabel = nullptr;
    QGraphicsSimpleTextItem *m_gainLabel = nullptr;
    QGraphicsSimpleTextItem *m_bandLabel = nullptr;
    QRectF m_bandParamsRect = QRectF(0, 0, 0, 0);
    QGraphicsSimpleTextItem *m_qualityLabel = nullptr;
    QGraphicsSimpleTextItem *m_remainLabel = nullptr;
    QGraphicsSimpleTextItem *m_remainCountText = nullptr;
    bool m_bandRemainInfoVisible = false;
    QRectF m_selectedBandsRect = QRectF(0, 0, 0, 0);
    QGraphicsSimpleTextItem *m_typeLabel = nullptr;
    std::unique_ptr<CoreLib::DataTypes::CKey> m_key;
    QVector<QColor> m_curveColors;
    QBrush m_curveFillBrush;
    QGraphicsSimpleTextItem *m_curveLabel = nullptr;
    std::unique_ptr<CEqData> m_eqData;
    QStringList m_functionKeys;
    Graphics::CGraphicsEqGraph *m_graph = nullptr;
    QRectF m_graphRect = QRectF(0, 0, 0, 0);
    QRectF m_headerRect = QRectF(0, 0, 0, 0);
    QMargins m_margins = QMargins(5, 0, 5, 0);
    QHash<QString, ControlId> m_controlIds;
    QGraphicsSimpleTextItem *m_selectedBandsLabel = nullptr;
    quint16 m_selectedBand = 0;
    bool m_curveSelection = false;

    // The item's property key of a function key text, null for another target type.
    std::unique_ptr<CoreLib::DataTypes::CKey> keyOf(const QString &text) const;
    // Whether a device value's key belongs to the item's own key (same device and channel,
    // or same group); gives its property name and record. Other target types match with an
    // empty name.
    bool ownValueKey(const QString &text, QString &property, quint16 &record) const;
    // The tail of the band items: type id, version and the selected band; reading also
    // accepts the older id.
    void serializeBandTail(QDataStream &stream, bool load, const QString &typeId,
                           const QString &olderTypeId);
    // A tail of a type id and a version only; reading also accepts the older id.
    static void serializeVersionTail(QDataStream &stream, bool load, const QString &typeId,
                                     const QString &olderTypeId);
    // The values of a filter marked by its change flags (all with SCD_All), in the device's
    // order, each through send; false when one of them was refused.
    static bool sendFilterValues(const CEqFilter *filter, SendChangesDependency dependency,
                                 const std::function<bool(const QString &, const QVariant &)> &send);
    // The key list of the item's own key: the EQ-wide properties at record 0, then each band
    // property at each record.
    void bindFunctionKeys(const QStringList &eqWide, const QStringList &bandProperties,
                          const QVector<quint16> &records);
    // Limits: a foreign key goes to its control (for every curve); false for an empty or the
    // own key.
    using LimitSetter = void (CControlData::*)(const QVariant &, const QString &);
    bool forwardLimit(LimitSetter setter, const QVariant &value, const QString &key);
    // A limits object under an empty or the own key; the band items read their own kind.
    virtual void setLimitValue(LimitSetter setter, const QVariant &value, const QString &key);
    // The limits object's band-1 filter (frequency, Q, gain) and band-4 filter (orders and
    // second frequency), each handed back to setter under the own key at record 1.
    void applyLimitFilters(LimitSetter setter, const CEqFilter *first, const CEqFilter *fourth);

    // Whether the item takes a user action (operate mode, an action type, EQ data, not while it
    // updates its controls, a numeric function key), with that number as id.
    bool takesUserAction(const CRemoteActionData &data, bool updating, int &id) const;
    // Copies other's EQ data into the item's own, made first when missing.
    void copyEqData(const AGraphicsEq &other);
    // A sub-control shows the value, when it exists.
    void showValue(ControlId id, const QVariant &value);
    // The EQ switch (2) and the band buttons show the EQ data; the EQ switch is off in edit
    // mode.
    void showEqAndBandSwitches();
    // The graph gets the active curve's filter at the selected band, when there is a graph.
    void showSelectedFilterOnGraph();
    // createItem of the EQ classes: a copy of source through Copied's assignment, or a new
    // item of the type with init(); then its sub-items.
    template<typename Item, typename Copied = Item>
    static Item *makeItem(RemoteControlType type, const Item *source)
    {
        auto *item = new Item(type, 0);
        if (source)
            static_cast<Copied &>(*item) = *source;
        else
            item->init();
        item->createSubItems(true);
        return item;
    }
    // The large items' low- and high-shelf type buttons, shown for every filter type.
    void showLargeTypeButtons();

    // The rows of the large items: the graph keeps at most the ratio 2.15 of width to height
    // within the height left by the other rows.
    void layoutLargeRows();
    static constexpr double largeGraphRatio = 2.15;
    // Shared steps of the large 16-band items: the graph editor wired to the edit slots, the
    // five filter-type buttons with their icons, the one-row band parameters (startAtMargin:
    // without buttons 33 and 34 the row starts at the margin, else nothing moves) and the
    // grabbers following typed values.
    Graphics::CGraphicsEqGraph *createEditorGraph();
    void updateLargeFilterIcons();
    void layoutLargeBandParams(const QRectF &r, bool startAtMargin);
    void followFieldEdit(const CRemoteActionData &data);
    // An edit keeps the EQ data it starts from; when one of its sends is refused the data
    // is put back.
    void beginEdit();
    bool undoIfRefused();
    bool m_sendRefused = false;
    // The action passed on, then the controls shown again.
    void passOn(CRemoteActionData &data);
    // The header commands 7 (Open), 8 (Save), 9 (Copy) and 11 (Paste) leave as the
    // application's command, Save and Copy with the EQ data as XML text; false for another id.
    bool runHeaderCommand(CRemoteActionData &data, int id);

private:
    void takeStyleColors();
    std::unique_ptr<CEqData> m_keptData;
};

} // namespace quorvel::Gui::Graphics::Items
