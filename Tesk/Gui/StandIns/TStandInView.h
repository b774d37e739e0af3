#pragma once

// Recording views for the suites of the central widget and the facade: a view on the real
// view base that records the hooks it gets as text (calls). A suite puts one in through
// AViewBase::setViewCreator (RecordingViewsOf) in place of the real view of a type.

#include "Gui/Views/AViewBase.h"
#include "Gui/Views/ASystemViewBase.h"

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

// A recording system view of a type, constructed with its parent as the real ones are.
template<int Type> class TStandInSystemView : public TStandInView<ASystemViewBase>
{
public:
    explicit TStandInSystemView(QWidget *parent)
        : TStandInView<ASystemViewBase>(Type, parent)
    {
    }
};

// While it lives, the factory makes a recording system view for the type in place of the
// real one (one at a time).
template<int Type> class RecordingViewsOf
{
public:
    RecordingViewsOf() { AViewBase::setViewCreator(&create); }
    ~RecordingViewsOf() { AViewBase::setViewCreator(nullptr); }
    RecordingViewsOf(const RecordingViewsOf &) = delete;
    RecordingViewsOf &operator=(const RecordingViewsOf &) = delete;

private:
    static AViewBase *create(AViewBase::ViewType type, quint64, QWidget *parent)
    {
        return int(type) == Type ? new TStandInSystemView<Type>(parent) : nullptr;
    }
};

// The recorded hooks of a stand-in view; null for any other view.
inline QStringList *standInCalls(AViewBase *view)
{
    auto *calls = dynamic_cast<StandInViewCalls *>(view);
    return calls ? &calls->calls : nullptr;
}

} // namespace P7742::GUI::Views
