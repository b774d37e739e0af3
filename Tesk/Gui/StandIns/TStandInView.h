#pragma once

// Stand-in support for the views of later issues (Views II to IV, Developer view): a view
// on the real view base that records the hooks it gets as text (calls), so the central
// widget's and the facade's suites can see them. Goes with the last stand-in view.

#include "Gui/Views/AViewBase.h"

#include "dataTypes/CKey.h"

#include <QStringList>

namespace P7742::GUI::Views {

// The hooks received, one text each ("onViewInUseChanged true", "select <key> true", ...).
class StandInViewCalls
{
public:
    virtual ~StandInViewCalls() = default;
    QStringList calls;
};

template<class Base> class TStandInView : public Base, public StandInViewCalls
{
public:
    using Base::Base;

    void onDataAboutToBeRemoved(DataType, const QVariant &, QVariant) override {}
    void onDataAdded(DataType, const QVariant &, QVariant) override {}
    void onDataRemoved(DataType, const QVariant &, QVariant) override {}
    void onViewActiveChanged(bool active) override
    {
        calls << QStringLiteral("onViewActiveChanged %1").arg(text(active));
        Base::onViewActiveChanged(active);
    }
    void onViewInUseChanged(bool inUse) override
    {
        calls << QStringLiteral("onViewInUseChanged %1").arg(text(inUse));
        Base::onViewInUseChanged(inUse);
    }
    void updateViewActions() override { calls << QStringLiteral("updateViewActions"); }
    void clearSelection() override { calls << QStringLiteral("clearSelection"); }
    void select(const AViewBase::CKey *key, bool setSelected) override
    {
        calls << QStringLiteral("select %1 %2").arg(key->toString(), text(setSelected));
    }
    void select(const AViewBase::CKey **keys, int count, bool setSelected) override
    {
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts << keys[i]->toString();
        calls << QStringLiteral("select [%1] %2").arg(texts.join(QLatin1Char(',')), text(setSelected));
    }
    void setFocusItem(const AViewBase::CKey *key) override
    {
        calls << QStringLiteral("setFocusItem %1").arg(key->toString());
    }

private:
    static QString text(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }
};

// The recorded hooks of a stand-in view; null for any other view.
inline QStringList *standInCalls(AViewBase *view)
{
    auto *calls = dynamic_cast<StandInViewCalls *>(view);
    return calls ? &calls->calls : nullptr;
}

} // namespace P7742::GUI::Views
