#pragma once
// The registry of the remote-control items of one view or of one container item.

#include "Graphics/WorkMode.h"
#include "dataTypes/Farthermost.h"
#include "penvik_global.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QDataStream;
class QGraphicsItem;

namespace quorvel::Gui::Graphics::Items {

class CControlData;

// What a walk found.
class PENVIK_EXPORT CControlCallbackData : public QObject
{
    Q_OBJECT
public:
    CControlData *m_item = nullptr;
};

// State of the farthest-item search.
class PENVIK_EXPORT CControlCallbackFarthermost : public CControlCallbackData
{
    Q_OBJECT
public:
    double m_farthestValue = 0.0;
    CoreLib::Farthermost m_farthermost = CoreLib::FarthermostRight;
};

// Files items in the order they were added and finds them by unique id, unique user name and
// function key; owns them. Keeps decorations behind controls in depth.
class PENVIK_EXPORT CGraphicsItemList
{
public:
    enum NextFlag { Backward = 0x1, SelectedOnly = 0x2, UnselectedOnly = 0x4, NoWrap = 0x8 };
    Q_DECLARE_FLAGS(NextFlags, NextFlag)
    using Callback = bool (*)(CControlData *item, CControlCallbackData *data);

    static const QString m_typeId;
    static const int streamVersion = 1;

    CGraphicsItemList();
    CGraphicsItemList(const CGraphicsItemList &) = delete;
    CGraphicsItemList &operator=(const CGraphicsItemList &other);
    ~CGraphicsItemList();

    // Filing. The list takes ownership on success.
    bool append(CControlData *item);
    void removeItem(CControlData *item);
    void removeItem(quint64 uniqueId);
    void removeItems(const QString &functionKey);
    void deleteItem(CControlData *item);
    void deleteItem(quint64 uniqueId);
    void deleteItems(const QString &functionKey);
    bool replaceItem(CControlData *oldItem, CControlData *newItem);
    void clear();
    bool isEmpty() const { return m_items.isEmpty(); }
    int size() const { return m_items.size(); }
    CControlData *last() const { return m_items.isEmpty() ? nullptr : m_items.last(); }
    const QList<CControlData *> &items() const { return m_items; }
    bool contains(const CControlData *item) const;
    CControlData *item(quint64 uniqueId) const { return m_idItems.value(uniqueId); }
    CControlData *item(const QString &uniqueUserName) const;
    QList<CControlData *> itemsByKey(const QString &functionKey) const;

    // Function keys.
    void registerItemFunctionKeys(CControlData *item);
    void unregisterItemFunctionKeys(CControlData *item);
    void setFunctionKey(CControlData *item, const QString &key);
    void setFunctionKey(quint64 uniqueId, const QString &key);
    bool changeFunctionKey(const QString &oldKey, const QString &newKey);
    QStringList functionKeys() const;

    // Walking and searching.
    CControlData *next(NextFlags flags, CControlData *item) const;
    static bool getNextHelper(CControlData *item, NextFlags flags);
    void walkItems(Callback callback, CControlCallbackData *data) const;
    void walkItems(const QList<CControlData *> &items, Callback callback,
                   CControlCallbackData *data) const;
    void walkItems(const QList<quint64> &ids, Callback callback, CControlCallbackData *data) const;
    static bool farthermostCB(CControlData *item, CControlCallbackData *data);
    CControlData *farthermostItem(const QList<CControlData *> &items,
                                  CoreLib::Farthermost direction) const;
    CControlData *farthermostItem(const QList<quint64> &ids, CoreLib::Farthermost direction) const;
    QList<CControlData *> PictureItems() const;

    // Depth order.
    void ResetZOrder();
    void BringToFront(CControlData *item);
    void BringToFront(const QList<CControlData *> &items);
    static bool LessThanZValue(CControlData *a, CControlData *b);
    static int DecorBehindControl(const void *a, const void *b);

    void setWorkMode(WorkMode mode);
    // Reading refuses a damaged record whole: what this read appended is deleted again and
    // the stream status tells the failure.
    void serializeBinary(QDataStream &stream, bool load);

    // The items of a stored list, framed as "type, record" each; used by the drag payload.
    static void writeItems(QDataStream &stream, const QList<CControlData *> &items);
    // Reads count items and hands each to take, which owns it from then on. False, with the
    // stream failed, on damaged data; take has then received only the items before it.
    static bool readItems(QDataStream &stream, qint32 count,
                          const std::function<void(CControlData *)> &take);

private:
    void file(CControlData *item);
    void unfile(CControlData *item);
    CControlData *farthermost(const std::function<void(CControlCallbackFarthermost *)> &walk,
                              CoreLib::Farthermost direction) const;

    QList<CControlData *> m_items;
    QMultiHash<QString, CControlData *> m_functionKeyItems;
    QHash<quint64, CControlData *> m_idItems;
    QHash<QString, CControlData *> m_userNameItems;
    // Reverse index: the keys each item is filed under, so rebinding costs its own keys only.
    QHash<CControlData *, QStringList> m_itemKeys;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CGraphicsItemList::NextFlags)

// Exchanges the z values of two graphics items.
PENVIK_EXPORT void swapZValue(QGraphicsItem *a, QGraphicsItem *b);

} // namespace quorvel::Gui::Graphics::Items
