// The view factory: one row per view type, a creator or the critical text for a type that
// has no view class.
#include "Gui/Views/AViewBase.h"

#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/Views/ServiceView/CServiceView.h"
#include "Gui/Views/SnapshotView/CSnapshotView.h"
#include "Gui/Views/SystemCheckView/CSystemCheckView.h"
#include "Gui/Views/TarvexView/CTarvexView.h"
#include "Gui/Views/DeveloperView/CDeveloperView.h"
#include "Gui/Views/GroupManagerView/CGroupManagerView.h"
#include "Gui/Views/HomeView/CHomeView.h"
#include "Gui/Views/RemoteView/CLargeEqView.h"
#include "Gui/Views/RemoteView/CRemoteView.h"

#include <QtGlobal>

namespace P7742::GUI::Views {

namespace {

using Creator = AViewBase *(*)(quint64 viewId, QWidget *parent);

struct FactoryRow
{
    int type;
    Creator create;          // null: no view class
    const char *missingText; // the critical text when create is null
};

template<class View> AViewBase *systemView(quint64, QWidget *parent)
{
    return new View(parent);
}

template<class View> AViewBase *userView(quint64 viewId, QWidget *parent)
{
    return new View(viewId, parent);
}

constexpr FactoryRow kFactory[] = {
    { DataModel::VT_HomeView, &systemView<HomeView::CHomeView>, nullptr },
    { DataModel::VT_DeviceManagerView, &systemView<CDeviceManagerView>, nullptr },
    { DataModel::VT_GroupManagerView, &systemView<GroupManagerView::CGroupManagerView>, nullptr },
    { DataModel::VT_ServiceView, &systemView<CServiceView>, nullptr },
    { DataModel::VT_PartsListView, nullptr, "CPartsListView not declared in %s, %d" },
    { DataModel::VT_RiggingPlotView, nullptr, "CRiggingPlotView not declared in %s, %d" },
    { DataModel::VT_AlignmentView, nullptr, "CAlignmentView not declared in %s, %d" },
    { DataModel::VT_PatchView, nullptr, "CPatchView not declared in %s, %d" },
    { DataModel::VT_3DPlotView, nullptr, "C3DPlotView not declared in %s, %d" },
    { DataModel::VT_VenueView, nullptr, "CVenueView not declared in %s, %d" },
    { DataModel::VT_SourcesView, nullptr, "CSourcesView not declared in %s, %d" },
    { DataModel::VT_SnapshotView, &systemView<SnapshotView::CSnapshotView>, nullptr },
    { DataModel::VT_TarvexView, &systemView<TarvexView::CTarvexView>, nullptr },
    { DataModel::VT_SystemCheckView, &systemView<CSystemCheckView>, nullptr },
    { kDeveloperViewType, &systemView<DeveloperView::CDeveloperView>, nullptr },
    { DataModel::VT_RemoteView, &userView<RemoteView::CRemoteView>, nullptr },
    { DataModel::VT_LargeEqView, &userView<RemoteView::CLargeEqView>, nullptr },
};

const FactoryRow *factoryRow(int type)
{
    for (const FactoryRow &row : kFactory) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

AViewBase::ViewCreator g_viewCreator = nullptr;

} // namespace

void AViewBase::setViewCreator(ViewCreator creator)
{
    g_viewCreator = creator;
}

AViewBase *AViewBase::createView(ViewType type, quint64 viewId, QWidget *parent)
{
    AViewBase *view = g_viewCreator ? g_viewCreator(type, viewId, parent) : nullptr;
    if (view != nullptr)
        return setUpCreated(view, type, viewId);
    const FactoryRow *row = factoryRow(int(type));
    if (row == nullptr) {
        qCritical("Invalid param 'type': %d in %s, %d", int(type), __FILE__, __LINE__);
        return nullptr;
    }
    if (row->create == nullptr) {
        qCritical(row->missingText, __FILE__, __LINE__);
        return nullptr;
    }
    return setUpCreated(row->create(viewId, parent), type, viewId);
}

AViewBase *AViewBase::setUpCreated(AViewBase *view, ViewType type, quint64 viewId)
{
    view->setViewType(type);
    // All members but the change bits: the factory calls neither the in-use nor the active hook.
    view->m_viewId = viewId;
    view->updateProperties(VM_AllMembers);
    return view;
}

} // namespace P7742::GUI::Views
