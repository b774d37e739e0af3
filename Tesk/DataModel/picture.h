#pragma once

// Picture record and stored picture: one image of the project's picture table.

#include "DataModel/dataModelEntry_.h"
#include "DataModel/guiMembers.h"
#include "DataModel/record.h"

namespace quorvel::Gui::Graphics::Items {
class CPictureData;
}

namespace P7742::DataModel {

// Value record of one picture (RecordType 11); the unique id is the picture id.
class CPictureRecord : public ARecord
{
    Q_OBJECT

public:
    using PictureData = quorvel::Gui::Graphics::Items::CPictureData;

    explicit CPictureRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CPictureRecord(const CPictureRecord &other);
    CPictureRecord &operator=(const CPictureRecord &other);

    QString name() const { return m_name; }
    void setName(const QString &name) { setMember(m_name, name, VM_Name); }
    QString comment() const { return m_comment; }
    void setComment(const QString &comment) { setMember(m_comment, comment, VM_Comment); }
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture) { setMember(m_picture, picture, VM_Data); }
    // Loads the image file (format found from the file); false, bit unset, when it cannot.
    bool setPictureFromPath(const QString &path);

    // Takes from data the members whose bits are set already.
    void fromPictureData(const PictureData &data);
    // Gives data the members whose bits are set.
    void toPictureData(PictureData &data) const;

    RecordMemberTable memberTable() const override;

private:
    QString m_name;
    QString m_comment;
    QPixmap m_picture;
};

// Stored picture: one row of table "Pictures".
class CPicture : public ADataModelEntry
{
    Q_OBJECT

public:
    explicit CPicture(QObject *parent = nullptr);

    quint64 uniqueId() const { return m_uniqueId; }
    void setUniqueId(quint64 id) { m_uniqueId = id; }
    QString name() const { return m_values.name(); }
    void setName(const QString &name) { m_values.setName(name); }
    QString comment() const { return m_values.comment(); }
    void setComment(const QString &comment) { m_values.setComment(comment); }
    QPixmap picture() const { return m_values.picture(); }
    void setPicture(const QPixmap &picture) { m_values.setPicture(picture); }

    unsigned long long fillEntry(const ARecord *record) override;
    bool fillRecord(ARecord *record) const override;
    bool serialize(bool write, unsigned long long members, const QString &connectionName,
                   unsigned long long *done = nullptr) override;
    QString tableName() const override;
    VersionPair tableVersion() const override;
    bool removeDatabaseEntry(const QString &connectionName);

protected:
    quint64 rowId() const override { return m_uniqueId; }

private:
    static const EntryTable &table();

    quint64 m_uniqueId = 0;
    CPictureRecord m_values;
};

} // namespace P7742::DataModel

Q_DECLARE_METATYPE(P7742::DataModel::CPictureRecord)
