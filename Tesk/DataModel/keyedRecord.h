#pragma once

// Key and unique id of a keyed record kept together: each part setter changes one part of
// the record's key and hands the whole key back through the record's own applyKey, which
// stores it and its text form as the unique id.

#include <QString>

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

} // namespace P7742::DataModel
