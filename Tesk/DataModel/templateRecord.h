#pragma once

// Records of the template databases: tree sections (folders and templates) with their
// remote items and pictures.

#include "DataModel/picture.h"
#include "DataModel/record.h"
#include "DataModel/remoteControl.h"

#include <QIcon>
#include <QList>

namespace P7742::DataModel::Templates {

// Selects a template database and its tree.
enum TemplatesTable : int { TT_UserTemplates = 0, TT_SystemTemplates = 1, TT_ImportExportTemplates = 2 };

// A node of a stored tree (RecordType 16); the unique id is the node id.
class CTreeRecord : public ARecord
{
    Q_OBJECT

public:
    explicit CTreeRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CTreeRecord(const CTreeRecord &other);
    CTreeRecord &operator=(const CTreeRecord &other);

    // 0 for the root.
    quint64 parentId() const { return m_parentId; }
    void setParentId(quint64 id) { setMember(m_parentId, id, VM_ParentId); }
    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString &name) { setMember(m_displayName, name, VM_Name); }

    RecordMemberTable memberTable() const override;

protected:
    static const RecordMember *tableRows();
    static constexpr int kBaseRowCount = 2;

    quint64 m_parentId = 0;
    QString m_displayName;
};

// A template section: folder (joined id 0) or template, with its items and pictures.
class CTemplateItemRecord : public CTreeRecord
{
    Q_OBJECT
    friend class CTreeRecord;

public:
    static constexpr quint64 VM_Pictures = VM_Data;          // 0x20
    static constexpr quint64 VM_Table = VM_Type;             // 0x80000
    static constexpr quint64 VM_RemoteItems = VM_ValueList;  // 0x200000
    // Every member but pictures and table, as a copy reads a section.
    static constexpr quint64 CopyMembers = 0x209303;

    explicit CTemplateItemRecord(QObject *parent = nullptr);
    CTemplateItemRecord(unsigned long long validMembers, QObject *parent = nullptr);
    CTemplateItemRecord(const CTemplateItemRecord &other);
    CTemplateItemRecord &operator=(const CTemplateItemRecord &other);

    // Parent id 1 the only valid member; everything else empty.
    void clear();

    QString description() const { return m_description; }
    void setDescription(const QString &text) { setMember(m_description, text, VM_Comment); }
    quint16 joinedId() const { return m_joinedId; }
    void setJoinedId(unsigned short id) { setMember(m_joinedId, quint16(id), VM_JoinedId); }
    int table() const { return m_table; }
    void setTable(int table) { setMember(m_table, table, VM_Table); }
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon) { setMember(m_icon, icon, VM_Icon); }
    bool isTemplate() const { return m_joinedId != 0; }

    const QList<CRemoteControlRecord> &remoteItems() const { return m_remoteItems; }
    // Only an item of the section's joined id; false otherwise.
    bool addRemoteItem(const CRemoteControlRecord &item);
    void clearRemoteItems();
    const QList<CPictureRecord> &pictures() const { return m_pictures; }
    void addPicture(const CPictureRecord &picture);
    void clearPictures();
    // False when no picture of that id is held.
    bool pictureRecord(unsigned long long id, CPictureRecord &picture) const;

    RecordMemberTable memberTable() const override;

protected:
    // Icon (by cache key), items and pictures.
    bool sameExtraMembers(const ARecord &other) const override;

private:
    void copyExtras(const CTemplateItemRecord &other);

    QString m_description;
    quint16 m_joinedId = 0;
    int m_table = TT_UserTemplates;
    QIcon m_icon;
    QList<CRemoteControlRecord> m_remoteItems;
    QList<CPictureRecord> m_pictures;
};

} // namespace P7742::DataModel::Templates

Q_DECLARE_METATYPE(P7742::DataModel::Templates::CTemplateItemRecord)
