// Picture record and stored picture.
#include "DataModel/picture.h"

#include "CPictureData.h"

#include <QBitmap>
#include <QCache>
#include <QDataStream>
#include <QMutex>
#include <QMutexLocker>
#include <QFileInfo>
#include <QImageReader>
#include <QSqlQuery>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <exception>
#include <thread>

namespace P7742::DataModel {

namespace {
const char kPictureUnit[] = "DataModel/picture";
constexpr unsigned long long kPictureStoredMembers = VM_Name | VM_Comment | VM_Data; // 0x1022
} // namespace

namespace {
// The stored form of the pixmaps read from a blob, by the pixmap's cache key: a pixmap that
// has not changed since (a changed one has another key) is stored again as the same bytes
// instead of being encoded anew, which costs far more than reading it did.
class StoredForms
{
public:
    static StoredForms &instance()
    {
        static StoredForms forms;
        return forms;
    }

    bool find(qint64 key, QByteArray *blob)
    {
        QMutexLocker lock(&m_mutex);
        const QByteArray *found = m_blobs.object(key);
        if (!found)
            return false;
        *blob = *found;
        return true;
    }

    void insert(qint64 key, const QByteArray &blob)
    {
        QMutexLocker lock(&m_mutex);
        m_blobs.insert(key, new QByteArray(blob), qMax(1, int(blob.size() / 1024)));
    }

private:
    // Costs in KiB: the stored forms of about 64 MiB of pictures.
    StoredForms()
        : m_blobs(64 * 1024)
    { }

    QMutex m_mutex;
    QCache<qint64, QByteArray> m_blobs;
};
} // namespace

QByteArray pixmapToBlob(const QPixmap &pixmap)
{
    QByteArray blob;
    if (!pixmap.isNull() && StoredForms::instance().find(pixmap.cacheKey(), &blob))
        return blob;
    QDataStream stream(&blob, QIODevice::WriteOnly);
    stream << pixmap;
    return blob;
}

namespace {
// The image of a stored form; false when the form does not read. Any thread.
bool imageFromBlob(const QByteArray &blob, QImage *image)
{
    if (blob.isEmpty())
        return false;
    QDataStream stream(blob);
    stream >> *image;
    return stream.status() == QDataStream::Ok;
}

// The pixmap of the image read from blob, as streaming blob into a pixmap makes it (a
// one-bit image becomes a bitmap), with blob kept as its stored form. GUI thread.
QPixmap pixmapFromImage(QImage &&image, const QByteArray &blob)
{
    if (image.isNull())
        return QPixmap();
    const QPixmap pixmap = image.depth() == 1 ? QBitmap::fromImage(std::move(image)) : QPixmap::fromImage(std::move(image));
    if (!pixmap.isNull())
        StoredForms::instance().insert(pixmap.cacheKey(), blob);
    return pixmap;
}
} // namespace

QPixmap pixmapFromBlob(const QByteArray &blob)
{
    QImage image;
    if (!imageFromBlob(blob, &image))
        return QPixmap();
    return pixmapFromImage(std::move(image), blob);
}

// ---- CPictureRecord

CPictureRecord::CPictureRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_Picture, validMembers, parent)
{
    registerRecordMetaType<CPictureRecord>("P7742::DataModel::CPictureRecord", "CPictureRecord");
}

CPictureRecord::CPictureRecord(const CPictureRecord &other)
    : ARecord(other)
{
    copyMembersFrom(other, ~0ull);
}

CPictureRecord &CPictureRecord::operator=(const CPictureRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    return *this;
}

RecordMemberTable CPictureRecord::memberTable() const
{
    static const RecordMember rows[] = {
        recordMember<&CPictureRecord::m_name>(VM_Name, "m_name"),
        recordMember<&CPictureRecord::m_comment>(VM_Comment, "m_comment"),
        recordMember<&CPictureRecord::m_picture>(VM_Data, "m_picture"),
    };
    return {rows, int(std::size(rows))};
}

bool CPictureRecord::setPictureFromPath(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    setPicture(QPixmap::fromImage(image));
    return true;
}

void CPictureRecord::fromPictureData(const PictureData &data)
{
    const unsigned long long asked = validMembers();
    if (asked & VM_UniqueId)
        setUniqueId(QVariant::fromValue(data.id()));
    if (asked & VM_Data)
        setPicture(data.pixmap());
    if (asked & VM_Comment)
        setComment(data.comment());
    if (asked & VM_Name)
        setName(data.name());
}

void CPictureRecord::toPictureData(PictureData &data) const
{
    const unsigned long long given = validMembers();
    if (given & VM_UniqueId)
        data.setId(uniqueId().toULongLong());
    if (given & VM_Data)
        data.setPixmap(m_picture);
    if (given & VM_Comment)
        data.setComment(m_comment);
    if (given & VM_Name)
        data.setName(m_name);
}

// ---- CPicture

CPicture::CPicture(QObject *parent)
    : RecordEntry(parent)
{ }

unsigned long long CPicture::fillEntry(const ARecord *record)
{
    const auto *picture = qobject_cast<const CPictureRecord *>(record);
    if (!picture)
        return 0;
    const unsigned long long given = picture->validMembers();
    unsigned long long changed = m_values.takeMembersFrom(*picture, given & (VM_Name | VM_Comment));
    if ((given & VM_Data) && !picture->picture().isNull()) {
        m_values.setPicture(picture->picture());
        changed |= VM_Data;
    }
    return changed;
}

bool CPicture::serialize(bool write, unsigned long long members, const QString &connectionName,
                         unsigned long long *done)
{
    if (m_uniqueId == 0)
        return false;
    return RecordEntry::serialize(write, members, connectionName, done);
}

void CPicture::takeStoredForm(const QByteArray &blob)
{
    m_formKept = m_keepStoredForm;
    if (m_keepStoredForm)
        m_keptForm = blob;
    else
        setPicture(pixmapFromBlob(blob));
}

// The forms still to decode wait in a queue; each worker takes the next one and writes only
// its own slot's image. The cells live in a deque, so adding one never moves another.
struct CPicture::KeptFormDecoder::State
{
    struct Slot
    {
        CPicture *entry = nullptr;
        QByteArray form;
        QImage image;
        bool decoded = false;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Slot> cells;
    std::deque<Slot *> queue;
    bool closed = false;
    std::vector<std::thread> workers;
    int maxWorkers = 0;

    static void decode(Slot *slot) { slot->decoded = imageFromBlob(slot->form, &slot->image); }

    void work()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return closed || !queue.empty(); });
            if (queue.empty())
                return; // closed, nothing left
            Slot *slot = queue.front();
            queue.pop_front();
            lock.unlock();
            decode(slot);
            lock.lock();
        }
    }
};

CPicture::KeptFormDecoder::KeptFormDecoder()
    : m_state(std::make_unique<State>())
{
    m_state->maxWorkers = qMax(0, QThread::idealThreadCount() - 1);
}

CPicture::KeptFormDecoder::~KeptFormDecoder()
{
    finish();
}

void CPicture::KeptFormDecoder::add(CPicture *entry)
{
    State &state = *m_state;
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.cells.emplace_back();
        State::Slot &slot = state.cells.back();
        slot.entry = entry;
        if (!entry || !entry->m_formKept)
            return; // nothing to decode
        slot.form = entry->m_keptForm;
        state.queue.push_back(&slot);
    }
    // One worker more for each form added, up to the cores but this thread.
    if (int(state.workers.size()) < state.maxWorkers) {
        try {
            state.workers.emplace_back([&state] { state.work(); });
        } catch (const std::exception &) {
            state.maxWorkers = int(state.workers.size()); // fewer workers: finish decodes the rest
        }
    }
    state.wake.notify_one();
}

void CPicture::KeptFormDecoder::finish()
{
    State &state = *m_state;
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.closed = true;
    }
    state.wake.notify_all();
    // This thread decodes what no worker has taken yet.
    state.work();
    for (std::thread &worker : state.workers)
        worker.join();
    state.workers.clear();
    for (State::Slot &slot : state.cells) {
        CPicture *entry = slot.entry;
        if (!entry || !entry->m_formKept)
            continue;
        entry->setPicture(slot.decoded ? pixmapFromImage(std::move(slot.image), entry->m_keptForm) : QPixmap());
        entry->m_keptForm.clear();
        entry->m_formKept = false;
    }
    state.cells.clear();
    // The decoder takes entries again afterwards.
    state.closed = false;
}

const EntryTable &CPicture::entryTable() const
{
    using E = ADataModelEntry;
    static auto entry = [](const E &e) -> const CPicture & { return static_cast<const CPicture &>(e); };
    static auto write = [](E &e) -> CPicture & { return static_cast<CPicture &>(e); };

    static const EntryColumn columns[] = {
        {VM_UniqueId, nullptr, nullptr, ":id", 0, [](const E &e) { return QVariant::fromValue(entry(e).m_uniqueId); }},
        {VM_Name, "'Name' = :name", ":name", ":name", 0, [](const E &e) { return QVariant(entry(e).name()); }},
        {VM_Comment, "'Comment' = :comment", ":comment", ":comment", 0,
         [](const E &e) { return QVariant(entry(e).comment()); }},
        {VM_Data, "'PictureData' = :pictureData", ":pictureData", ":pictureData", 0,
         [](const E &e) { return QVariant(pixmapToBlob(entry(e).picture())); }},
    };
    static const EntryRead reads[] = {
        {VM_Name, 1, [](E &e, const QSqlQuery &q, int i) { write(e).setName(q.value(i).toString()); return true; }},
        {VM_Comment, 2, [](E &e, const QSqlQuery &q, int i) { write(e).setComment(q.value(i).toString()); return true; }},
        {VM_Data, 3, [](E &e, const QSqlQuery &q, int i) {
             write(e).takeStoredForm(q.value(i).toByteArray());
             return true;
         }},
    };
    static const EntryLayout current{kUnknownConnectionSerialze,
                                     "SELECT Id,Name,Comment,PictureData FROM 'Pictures' WHERE Id = ?",
                                     reads, int(std::size(reads)), false, kPictureStoredMembers};
    static const EntryTable pictures{
        kPictureUnit,
        "Pictures",
        1,
        1,
        kUnknownConnectionSerialze,
        false,
        "SELECT count(*) FROM 'Pictures' WHERE Id LIKE ?",
        "UPDATE 'Pictures' SET ",
        " WHERE Id = %1",
        kPictureStoredMembers,
        "INSERT into 'Pictures' (Id,Name,Comment,PictureData) VALUES(:id,:name,:comment,:pictureData)",
        0x1023,
        columns,
        int(std::size(columns)),
        &current,
        nullptr,
        -1,
        true,
        "DELETE FROM 'Pictures' WHERE Id = :Id",
    };
    return pictures;
}

} // namespace P7742::DataModel
