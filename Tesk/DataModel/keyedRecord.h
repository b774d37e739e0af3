#pragma once

// Key and unique id of a keyed record kept together: each part setter changes one part of
// the record's key and hands the whole key back through the record's own applyKey, which
// stores it and its text form as the unique id.

#include <QString>
#include <QVariant>

namespace P7742::DataModel {

// Derived provides keyValue() (the current key) and applyKey(const Key &).
template<typename Derived, typename Key> class KeyedRecord
{
protected:
    void setDeviceIdPart(quint16 deviceId) { change([&](Key &k) { k.setDeviceId(deviceId); }); }
    void setChannelNumberPart(int channel) { change([&](Key &k) { k.setChannelNumber(channel); }); }
    void setPropertyNamePart(const QString &name) { change([&](Key &k) { k.setPropertyName(name); }); }
    void setRecordNumberPart(int record) { change([&](Key &k) { k.setRecordNumber(quint16(record)); }); }

private:
    template<typename F> void change(F &&f)
    {
        Derived &self = static_cast<Derived &>(*this);
        Key key = self.keyValue();
        f(key);
        self.applyKey(key);
    }
};

// The unique id's text of a keyed record: either a text given as it is, or the key's own
// text, built the first time the id is read. A record made to look one entry up by its key
// never builds it.
class KeyIdText
{
public:
    // The id is the text of the key the record holds when the id is first read.
    void followKey()
    {
        m_text = QVariant();
        m_pending = true;
        m_fromKey = true;
    }
    // The id is text, as it is.
    void setText(const QVariant &text)
    {
        m_text = text;
        m_pending = false;
        m_fromKey = false;
    }
    // The text given, or the key's text as it reads at the first call since followKey.
    template<typename Key> const QVariant &text(const Key &key) const
    {
        if (m_pending) {
            m_text = key.toString();
            m_pending = false;
        }
        return m_text;
    }
    // True when the id is the key's text (so the key can stand for it).
    bool fromKey() const { return m_fromKey; }
    // The key may change from now on, the id staying the text it had: the key no longer
    // stands for it.
    void keyOpened() { m_fromKey = false; }

private:
    mutable QVariant m_text;
    mutable bool m_pending = false;
    bool m_fromKey = false;
};

} // namespace P7742::DataModel
