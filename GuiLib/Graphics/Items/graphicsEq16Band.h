#pragma once
// One 16-band EQ of a channel (EQ 1 or EQ 2, curve A), with the curve-B overlay.

#include "graphicsEq_.h"
#include "penvik_global.h"

class QGraphicsWidget;

namespace quorvel::CoreLib::DataTypes {
class CEqBandAddress;
class CEqData16;
} // namespace quorvel::CoreLib::DataTypes

namespace quorvel::Gui::Graphics::Items {

class CGraphicsSwitch;

class PENVIK_EXPORT CGraphicsEq16Band : public AGraphicsEq
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 1;
    enum { Type = QGraphicsItem::UserType + RCT_Eq16Band };

    CGraphicsEq16Band(RemoteControlType type, quint64 uniqueId, QGraphicsItem *parent = nullptr);
    explicit CGraphicsEq16Band(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsEq16Band &operator=(const CGraphicsEq16Band &other);
    ~CGraphicsEq16Band() override;

    static CGraphicsEq16Band *createItem(const CGraphicsEq16Band *source);

    bool eventFilter(QObject *object, QEvent *event) override;
    int type() const override { return QGraphicsItem::UserType + int(controlType()); }
    void serializeBinary(QDataStream &stream, bool load) override;
    void updateStyleSettings() override;
    RemoteControlType remoteControlType() const override { return controlType(); }
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setWorkMode(WorkMode mode) override;
    void removeControlFlag(ControlFlag flag) override;
    void setControlFlag(ControlFlag flag) override;
    void setFunctionKey(const QString &key) override;
    void createBandParams() override;
    CEqData *createEqData() override;
    void createFilterButtons() override;
    Graphics::CGraphicsEqGraph *createGraphObject() override;
    void layoutBandParams(const QRectF &r) override;
    void layoutGraph(const QRectF &r) override;
    QString propertyName(EqProperty property) const override;
    bool sendFilter(const CEqFilter *filter, SendChangesDependency dependency, int a,
                    int b) override;
    bool sendValue(const QString &propertyName, unsigned short recordNumber,
                   const QVariant &value) override;
    void updateControls() override;

    virtual void lockEq(bool lock);
    virtual bool mapRecordNumber2BandAddress(CoreLib::DataTypes::CEqBandAddress &address,
                                             quint16 record) const;

    bool sendEq(const CoreLib::DataTypes::CEqData16 *data, SendChangesDependency dependency);
    // The filter of a record, a new enabled 20 Hz PEQ when the band has none; null for a
    // record outside the item's EQ.
    const CEqFilter *filterAtRecord(quint16 record);
    int mapRecordNumber2EqIndex(quint16 record) const;
    void setEqNumber(int number);
    bool isFirstEq() const { return m_isFirstEq; }
    int deviceCurveSelect() const { return m_deviceCurveSelect; }
    QGraphicsWidget *curveBOverlay() const { return m_curveBOverlay; }
    CGraphicsSwitch *switchToCurveA() const { return m_switchToCurveA; }

public Q_SLOTS:
    void init() override;
    void disableForCurveB(bool disable);

protected Q_SLOTS:
    void onClickedSwitchToCurveA(bool checked);
    void onClickedSwitchToCurveA() { onClickedSwitchToCurveA(false); }
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;

protected:
    void setLimitValue(LimitSetter setter, const QVariant &value, const QString &key) override;
    // Changes the filter of the active curve at band to the type; false when refused.
    bool changeFilterType(int type, EqBandNumber band);
    // Edits a copy of the active curve's filter at band and stores it; false without one.
    template<typename F> bool editFilter(EqBandNumber band, F edit);
    // Puts the value of a device record into the EQ data.
    void applyDeviceValue(const QString &property, quint16 record, const QVariant &value,
                          bool ownEq);
    void refresh();
    CGraphicsSwitch *m_switchToCurveA = nullptr;
    int m_deviceCurveSelect = 0;
    bool m_updatingControls = false;
    bool m_isFirstEq = true;
    QGraphicsWidget *m_curveBOverlay = nullptr;

private:
    void createOverlay();
};

} // namespace quorvel::Gui::Graphics::Items
