#pragma once
// The text entry item: a single-line entry whose committed text is sent as an action and
// which shows the target's value in operate mode.

#include "penvik_global.h"
#include "proxyWidgetData.h"

class QLineEdit;

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsEdit : public CProxyWidgetData
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 2;
    enum { Type = QGraphicsItem::UserType + RCT_Edit };

    explicit CGraphicsEdit(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr,
                           Qt::WindowFlags flags = {});
    CGraphicsEdit(const CGraphicsEdit &other);
    CGraphicsEdit &operator=(const CGraphicsEdit &other);
    ~CGraphicsEdit() override;

    static CGraphicsEdit *createItem(const CGraphicsEdit *other);

    int type() const override { return Type; }
    QLineEdit *lineEdit() const { return m_edit; }

    void serializeBinary(QDataStream &stream, bool load) override;
    void setFunctionKey(const QString &key) override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setWorkMode(WorkMode mode) override;
    TrackerMovingDirections trackerMovingDirections(TrackerHandle handle) const override;

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;

protected Q_SLOTS:
    void onValueChanged();

private:
    void makeLineEdit();
    void attachLineEdit();

    QLineEdit *m_edit = nullptr; // owned by the proxy once set
    bool m_inTryAction = false;
};

} // namespace quorvel::Gui::Graphics::Items
