#pragma once

// Picture record and stored picture: one image of the project's picture table.

#include "DataModel/guiMembers.h"
#include "DataModel/record.h"
#include "DataModel/recordEntry.h"

#include <memory>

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
class CPicture : public RecordEntry<CPictureRecord, 0x1022>
{
    Q_OBJECT

public:
    explicit CPicture(QObject *parent = nullptr);

    QString name() const { return m_values.name(); }
    void setName(const QString &name) { m_values.setName(name); }
    QString comment() const { return m_values.comment(); }
    void setComment(const QString &comment) { m_values.setComment(comment); }
    QPixmap picture() const { return m_values.picture(); }
    void setPicture(const QPixmap &picture) { m_values.setPicture(picture); }

    // While set, a read keeps the picture's stored form instead of decoding it at once; a
    // KeptFormDecoder decodes it later, beside the forms other entries kept.
    void setKeepStoredForm(bool keep) { m_keepStoredForm = keep; }

    // Gives each added entry the picture of the stored form its last read kept, as a read
    // without keeping would have given it (a form that does not decode gives a null picture).
    // Each form starts decoding on a worker thread when it is added, while the caller reads the
    // next entry; finish (or the destructor) makes the pixmaps in the order added, on the
    // calling thread, so on the GUI thread only. An entry that kept nothing (or null) is left
    // as it is. An added entry must stay alive, and keep its kept form untouched, until then.
    // After finish the decoder takes entries again. Not copyable.
    class KeptFormDecoder
    {
    public:
        KeptFormDecoder();
        ~KeptFormDecoder();
        KeptFormDecoder(const KeptFormDecoder &) = delete;
        KeptFormDecoder &operator=(const KeptFormDecoder &) = delete;

        void add(CPicture *entry);
        void finish();

    private:
        struct State;
        std::unique_ptr<State> m_state;
    };

    // Never takes the unique id; a null image is ignored, any other one counts as changed.
    unsigned long long fillEntry(const ARecord *record) override;
    // Id 0 fails at once.
    bool serialize(bool write, unsigned long long members, const QString &connectionName,
                   unsigned long long *done = nullptr) override;

protected:
    const EntryTable &entryTable() const override;

private:
    // The read's stored form: decoded at once, or kept while keeping is set.
    void takeStoredForm(const QByteArray &blob);

    bool m_keepStoredForm = false;
    bool m_formKept = false;
    QByteArray m_keptForm;
};

} // namespace P7742::DataModel

Q_DECLARE_METATYPE(P7742::DataModel::CPictureRecord)
