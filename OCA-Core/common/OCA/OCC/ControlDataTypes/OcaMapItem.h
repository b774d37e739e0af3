#pragma once

// One key and value, used to add an entry to an OcaMap.
template<typename K, typename V> class OcaMapItem
{
public:
    OcaMapItem(K const &key, V const &value)
        : m_key(key)
        , m_value(value)
    { }
    virtual ~OcaMapItem() = default;

    K const &GetKey() const { return m_key; }
    V const &GetValue() const { return m_value; }

private:
    K m_key;
    V m_value;
};
