#pragma once
// The 4-band EQ of a channel: four PEQ or notch bands and the EQ switch.

#include "graphicsEq_.h"
#include "penvik_global.h"

namespace quorvel::CoreLib::DataTypes {
class CEqBandAddress;
class CEqData4;
} // namespace quorvel::CoreLib::DataTypes

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsEq4Band : public AGraphicsEq
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 1;
    enum { Type = QGraphicsItem::UserType + RCT_Eq4Band };

    CGraphicsEq4Band(RemoteControlType type, quint64 uniqueId, QGraphicsItem *parent = nullptr);
    explicit CGraphicsEq4Band(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsEq4Band &operator=(const CGraphicsEq4Band &other);
    ~CGraphicsEq4Band() override;

    static CGraphicsEq4Band *createItem(const CGraphicsEq4Band *source);

    int type() const override { return QGraphicsItem::UserType + RCT_Eq4Band; }
    RemoteControlType remoteControlType() const override { return RCT_Eq4Band; }
    CEqData *createEqData() override;
    Graphics::CGraphicsEqGraph *createGraphObject() override;
    void createBandParams() override;
    void createSelectedBands() override;
    QString propertyName(EqProperty property) const override;
    virtual bool mapRecordNumber2BandAddress(CoreLib::DataTypes::CEqBandAddress &address,
                                             unsigned short record) const;
    void setFunctionKey(const QString &key) override;
    void updateControls() override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    bool sendFilter(const CEqFilter *filter, SendChangesDependency dependency, int a,
                    int b) override;
    void serializeBinary(QDataStream &stream, bool load) override;
    void updateStyleSettings() override;

    bool sendEq(const CoreLib::DataTypes::CEqData4 *data, SendChangesDependency dependency);

public Q_SLOTS:
    void init() override;

protected Q_SLOTS:
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;

protected:
    void setLimitValue(LimitSetter setter, const QVariant &value, const QString &key) override;
    // The controls and the curve again.
    void refresh();
    bool m_updatingControls = false;
};

} // namespace quorvel::Gui::Graphics::Items
