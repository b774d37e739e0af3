#pragma once
// The selection blocks of a remote view: numbered groups of items that are selected, moved
// and arranged as one unit. Each member carries its block's id as its joined id.

#include <QList>
#include <QObject>

#include <map>
#include <memory>

namespace quorvel::Gui::Graphics::Items {
class CControlData;
}

namespace P7742::GUI::Views::RemoteView {

class CPrivateSelectionBlocks : public QObject
{
    Q_OBJECT
public:
    using CControlData = quorvel::Gui::Graphics::Items::CControlData;
    using ItemList = QList<CControlData *>;

    CPrivateSelectionBlocks();
    ~CPrivateSelectionBlocks() override;

    // Filling. add: into the block of the item's joined id, made when missing (no signals);
    // false for null or joined id 0.
    bool add(CControlData *item);
    // Into the existing block of its joined id, else a block of its own (through addBlock);
    // false for joined id 0.
    bool addItem(CControlData *item);
    // clear(), add each item, then blocks of at most one member are dropped.
    void setControls(const ItemList &items);
    // Forgets every block; no joined id changes and no signal.
    void clear();

    // Joining: with a current block the items replace its membership under its id; else
    // they form a new current block. False for a null or empty list.
    bool addBlock(const ItemList *items);
    // Every block of other as a new block; the number that could not be added.
    int addSelection(CPrivateSelectionBlocks &other);

    // Splitting and removing.
    bool clearCurrentBlock();
    void removeItem(CControlData *item);
    void removeBlock(ItemList *list);
    void emptyBlock(ItemList *list);
    void removeControls(const ItemList &items);
    // Takes items out of every block but except; blocks left with fewer than two members
    // are dissolved. The number of removals.
    int searchAndRemove(const ItemList *items, const ItemList *except);
    void replaceItem(CControlData *old, CControlData *replacement);

    // Queries.
    ItemList *block(ushort id) const;
    ushort blockId(const ItemList *list) const;
    int blockSize(ushort id) const;
    int count() const { return int(m_blocks.size()); }
    ItemList *currentBlock() const { return block(m_currentBlockId); }
    ushort currentBlockId() const { return m_currentBlockId; }
    // Only ids of existing blocks are taken; 0 clears.
    void setCurrentBlock(ushort id);
    bool isOnlyOneBlock(const ItemList *list) const;
    ushort newBlockId() const;
    QList<ushort> newBlockIds(int n) const;
    QList<ushort> blockIds() const;

Q_SIGNALS:
    void currentBlockIdChanged();
    void joinedIdChanged(quorvel::Gui::Graphics::Items::CControlData *item);

private:
    void setJoinedId(CControlData *item, ushort id);
    // The items, taken out of every block, as a new block (not made current); its id.
    ushort makeBlock(const ItemList &given);
    // Erases the hash entry of list (which then no longer exists).
    void eraseBlock(const ItemList *list);

    std::map<ushort, std::unique_ptr<ItemList>> m_blocks;
    ushort m_currentBlockId = 0;
};

} // namespace P7742::GUI::Views::RemoteView
