#pragma once
// The list item: a drop-down list whose entries pair a display text with a value. Choosing an
// entry in operate mode sends the entry's value; a device value selects the matching entry.

#include "penvik_global.h"
#include "proxyWidgetData.h"

#include <QComboBox>

namespace quorvel::Gui::Graphics::Items {

// The list item's box (CGraphicsComboBox::CComboBox): a popup that may open upwards, and a
// wheel that turns only while the box has the keyboard focus.
class PENVIK_EXPORT CItemComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CItemComboBox(QWidget *parent = nullptr);

    void setOpenUp(bool openUp) { m_openUp = openUp; }
    bool openUp() const { return m_openUp; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showPopup() override;
    void hidePopup() override;

public Q_SLOTS:
    virtual void deselectEdit();
    virtual void setReadOnly(bool readOnly);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_openUp = false;
};

class PENVIK_EXPORT CGraphicsComboBox : public CProxyWidgetData
{
    Q_OBJECT
public:
    using CComboBox = CItemComboBox;
    static const QString m_typeId;
    static const int streamVersion = 2;
    enum { Type = QGraphicsItem::UserType + RCT_List };

    explicit CGraphicsComboBox(quint64 uniqueId = 0, const QString &label = QString(),
                               QGraphicsItem *parent = nullptr, Qt::WindowFlags flags = {});
    CGraphicsComboBox(const CGraphicsComboBox &other);
    CGraphicsComboBox &operator=(const CGraphicsComboBox &other);
    ~CGraphicsComboBox() override;

    static CGraphicsComboBox *createItem(const CGraphicsComboBox *other);

    int type() const override { return Type; }
    CComboBox *comboBox() const { return m_box; }
    int count() const { return m_box->count(); }
    void setOpenUp(bool openUp) { m_box->setOpenUp(openUp); }

    void appendValue(const QString &text, const QVariant &value, const QString &key) override;
    void clearValues(const QString &key) override;
    bool isListControl() const override { return true; }
    void removeValue(const QString &text, const QString &key) override;
    void removeValue(int index, const QString &key) override;
    void serializeBinary(QDataStream &stream, bool load) override;
    void setFunctionKey(const QString &key) override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setWorkMode(WorkMode mode) override;
    TrackerMovingDirections trackerMovingDirections(TrackerHandle handle) const override;
    bool valueAt(int index, QString &text, QVariant &value, const QString &key) const override;
    void setRect(const QRectF &rect) override;

    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;

public Q_SLOTS:
    void onCurrentIndexChanged(int index);

private:
    void makeBox();
    // The entry whose value (or, for a text, whose display text) equals value; -1 when none.
    int findEntry(const QVariant &value) const;

    CComboBox *m_box = nullptr; // owned by the proxy once set
};

} // namespace quorvel::Gui::Graphics::Items
