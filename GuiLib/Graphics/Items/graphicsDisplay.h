#pragma once
// The display item: a read-only value display with one framed label per loudspeaker way, each
// showing the item's property on its own channel, optionally with the way's name beside (or
// below) it. The last way is on top when vertical; the first way is left when horizontal.

#include "dataTypes/CValueRange.h"
#include "deferredWays.h"
#include "penvik_global.h"
#include "proxyWidgetData.h"

#include <QList>

class QGraphicsGridLayout;
class QLabel;

namespace quorvel::Gui::Graphics::Items {

class CGraphicsSimpleTextLayoutItem;

class PENVIK_EXPORT CGraphicsDisplay : public CProxyWidgetData
{
    Q_OBJECT
public:
    // One way: its key, name, values, label and name item.
    class PENVIK_EXPORT CWayData
    {
    public:
        CWayData() = default;
        // The name item follows the source's; the label is not copied.
        CWayData(const CWayData &other);
        CWayData &operator=(const CWayData &other);
        ~CWayData();

        // The shown value as text: empty without a label, a double in 'f' format after the
        // conversion for display, anything else as its own string.
        QString toString(int decimals, UnitConverter converter) const;
        void updateStyleSettings();
        // A framed label, a child of owner.
        void createLabel(QGraphicsItem *owner, Qt::Alignment alignment, const QFont &font);
        void createNameItem(QGraphicsItem *owner);
        // Taken out of its layout first.
        void deleteNameItem();
        QLabel *labelWidget() const;

        QString functionKey;
        QString name;
        QVariant remoteValue;
        QVariant shownValue;
        QGraphicsProxyWidget *label = nullptr;
        CGraphicsSimpleTextLayoutItem *nameItem = nullptr;
    };

    static const QString m_typeId;
    static const int streamVersion = 5;
    enum { Type = QGraphicsItem::UserType + RCT_Display };

    explicit CGraphicsDisplay(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsDisplay(const CGraphicsDisplay &other);
    CGraphicsDisplay &operator=(const CGraphicsDisplay &other);
    ~CGraphicsDisplay() override;

    static CGraphicsDisplay *createItem(const CGraphicsDisplay *other);

    int type() const override { return Type; }

    // Own virtual operations, in this order.
    virtual QVariant maximumValue(const QString &key) const;
    virtual QVariant minimumValue(const QString &key) const;
    virtual void setMaximumValue(const QVariant &value, const QString &key);
    virtual void setMinimumValue(const QVariant &value, const QString &key);
    virtual void setRange(const QVariant &minimum, const QVariant &maximum, const QVariant &step,
                          const QString &key);
    virtual void updateFunctionKeys();

    Qt::Alignment alignment() const override;
    void assertValid() const override { }
    int decimals() const override;
    QStringList functionKeys() const override;
    QString prefix() const override;
    void serializeBinary(QDataStream &stream, bool load) override;
    void setAlignment(Qt::Alignment alignment) override;
    void setControlFlags(ControlFlags flags) override;
    void setDecimals(int decimals) override;
    void setFunctionKey(const QString &key) override;
    void setOrientation(Qt::Orientation orientation) override;
    void setPrefix(const QString &prefix) override;
    void setPropertyUnitConverter(UnitConverter converter) override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setSpeakerWayCount(const QVector<QString> &wayNames) override;
    void setSpeakerWayCount(quint8 count) override;
    void setStep(const QVariant &value, const QString &key) override;
    void setSuffix(const QString &suffix) override;
    void setWorkMode(WorkMode mode) override;
    QVariant step(const QString &key) const override;
    QString suffix() const override;
    TrackerMovingDirections trackerMovingDirections(TrackerHandle handle) const override;
    void onColorIndexChanged(ColorType type, int previousIndex) override;
    void updateStyleSettings() override;

    // Way index from 1; false outside 1 to the way count.
    bool setSpeakerWayName(const QString &name, int index);
    void setWayNamesVisible(bool visible);
    bool wayNamesVisible() const;
    // For an empty key 0 when there is a way; else the first way with that key; -1 when none.
    int waydataIndexOnFunctionKey(const QString &key) const;
    QLabel *getLabel(int index) const;
    const CWayData *wayData(int index) const { return m_ways.value(index); }
    int wayCount() const { return m_ways.size(); }

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    void createLayout();
    void updateStrings();
    void updateLayout();
    void clearLayout();
    // The reaction to a label-font index: font and text colour for the item and every label.
    void applyLabelFont();

    // The tail of the record, read whole before anything is applied.
    struct ReadTail
    {
        struct Way
        {
            QVariant value;
            QString key;
            QString name;
        };
        int version = 0;
        double minimum = 0;
        double maximum = 0;
        double step = 0;
        qint32 decimals = 0;
        QString prefix;
        QString suffix;
        QString label;
        QVector<Way> ways;
        QRectF rect;
        qint16 labelAlignment = Qt::AlignBottom;
        qint16 alignment = 0;
    };
    void writeTail(QDataStream &stream);
    // False when the stream failed; ways is the number of per-way entries.
    bool readTail(QDataStream &stream, int ways);
    void applyTail();

    Qt::Alignment m_alignment = Qt::AlignRight | Qt::AlignVCenter;
    QGraphicsGridLayout *m_layout = nullptr; // owned by the item
    QList<CWayData *> m_ways;
    int m_decimals = 0;
    QString m_prefix;
    QString m_suffix;
    CoreLib::DataTypes::CValueRange m_range;
    CDeferredWays m_deferredWays;
    ReadTail m_read;
};

} // namespace quorvel::Gui::Graphics::Items
