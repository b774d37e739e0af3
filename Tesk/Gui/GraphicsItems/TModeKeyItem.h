#pragma once
// The fallback and override items: besides their own key they list the key of the channel's
// (or group's) mode property, so that the remote manager re-evaluates them when that mode
// changes, but they show only their own function's value.

#include "FunctionKeys.h"

#include <QGraphicsItem>

namespace P7742::GUI::GraphicsItems {

// Base is one of the disable-by-state bases; GraphicsType the graphics-item type of the class;
// ModeProperty the name of the mode property watched besides the function key.
template<class Base, int GraphicsType, const QString &ModeProperty> class TModeKeyItem : public Base
{
public:
    enum { Type = GraphicsType };
    using Base::Base;
    using Base::operator=;

    int type() const override { return Type; }

    // The library's keys, then the mode key of the same target.
    QStringList functionKeys() const override
    {
        QStringList keys = Base::functionKeys();
        const QString mode = siblingKeyText(this->functionKey(), this->targetType(), ModeProperty);
        if (!mode.isEmpty())
            keys.append(mode);
        return keys;
    }

    // Values of the mode key are dropped.
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override
    {
        if (Base::functionKeys().contains(key.toString(), Qt::CaseSensitive))
            Base::setRemoteValue(value, key, flag);
    }
};

} // namespace P7742::GUI::GraphicsItems
