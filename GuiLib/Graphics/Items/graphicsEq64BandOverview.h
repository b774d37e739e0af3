#pragma once
// Both 16-band EQs of a channel at a glance: their active curves, the sum, and per EQ the
// switch, Edit, Copy, Paste and Clear.

#include "graphicsEq_.h"
#include "penvik_global.h"

#include "dataTypes/EqxIndex.h"

namespace quorvel::CoreLib::DataTypes {
class CEqBandAddress;
class CEqData16AB;
} // namespace quorvel::CoreLib::DataTypes

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsEq64BandOverview : public AGraphicsEq
{
    Q_OBJECT
public:
    using EqxIndex = CoreLib::DataTypes::EqxIndex;
    static const QString m_typeId;
    static const int streamVersion = 1;
    enum { Type = QGraphicsItem::UserType + RCT_Eq64BandOverview };

    CGraphicsEq64BandOverview(RemoteControlType type, quint64 uniqueId,
                              QGraphicsItem *parent = nullptr);
    explicit CGraphicsEq64BandOverview(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsEq64BandOverview &operator=(const CGraphicsEq64BandOverview &other);
    ~CGraphicsEq64BandOverview() override;

    static CGraphicsEq64BandOverview *createItem(const CGraphicsEq64BandOverview *source);

    int type() const override { return Type; }
    RemoteControlType remoteControlType() const override { return RCT_Eq64BandOverview; }

    void setEqConflicted(EqxIndex index, bool conflicted);
    bool isEqConflicted(EqxIndex index) const { return m_eqConflicted[index == 1 ? 1 : 0]; }
    void setItemConflicted(bool on) override;
    static bool isEQ1Button(ControlId id);
    static bool isEQ2Button(ControlId id);
    static int mapRecordNumber2EqIndex(unsigned short record);
    static bool mapRecordNumber2BandAddress(CoreLib::DataTypes::CEqBandAddress &address,
                                            unsigned short record);
    const CEqFilter *filterAtRecord(unsigned short record);
    bool sendEq(const CoreLib::DataTypes::CEqData16AB *eq, int eqIndex,
                SendChangesDependency dependency);
    bool sendValue(int eqIndex, int curveIndex, const QString &name, unsigned char band,
                   const QVariant &value);
    void clearCurve(int eqIndex, int curveIndex);
    void clearOverviewBand(int eqIndex, int curveIndex, unsigned short band);
    virtual void calculateTotalCurve();

    // EQ 1 (index 0) or EQ 2 (index 1).
    const CoreLib::DataTypes::CEqData16AB *eq(int index) const;
    const QVector<double> &totalResponse() const { return m_totalResponse; }
    const QVector<double> &eqResponse(int index) const { return index == 1 ? m_eq2Response : m_eq1Response; }

    void createSubItems(bool layout) override;
    CEqData *createEqData() override;
    Graphics::CGraphicsEqGraph *createGraphObject() override;
    void createHeader() override;
    void setBandCount(quint16 count) override;
    void layoutItems() override;
    void layoutHeader(const QRectF &r) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    void calculateAllCurves() override;
    void updateControls() override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    bool sendFilter(const CEqFilter *filter, SendChangesDependency dependency, int eqIndex,
                    int curveIndex) override;
    QString propertyName(EqProperty property) const override;
    const CEqCurve *activeCurve() const override { return nullptr; }
    int activeCurveIndex() const override { return 0; }
    QList<const CEqCurve *> curves() const override;
    void serializeBinary(QDataStream &stream, bool load) override;
    void updateStyleSettings() override;

public Q_SLOTS:
    void init() override;

protected Q_SLOTS:
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;
    void updateButtonState() override;

private:
    CoreLib::DataTypes::CEqData16AB *eqMutable(int index) const;
    bool m_eqConflicted[2] = { false, false };
    QVector<double> m_eq1Response;
    QVector<double> m_eq2Response;
    QVector<double> m_totalResponse;
    bool m_updatingControls = false;
    std::unique_ptr<CoreLib::DataTypes::CEqData16AB> m_eq2;
};

} // namespace quorvel::Gui::Graphics::Items
