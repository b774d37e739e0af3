// The remote view's own rows: values, limits, direct writes and re-reads.
#include "CViewProperties.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Gui/CCentralWidget.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/Views/RemoteView/CRemoteViewContentWidget.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "PropertiesDockFunctions.h"

namespace P7742::GUI::Views::RemoteView::Dock {

using DataModel::CRemoteViewPropertiesRecord;

namespace {

// The size of the active remote view's items from the origin; empty without such a view.
QSizeF viewItemsExtent()
{
    RemoteView::CRemoteView *view = currentView();
    RemoteView::CRemoteViewContentWidget *canvas = view ? view->canvas() : nullptr;
    if (!canvas || !canvas->remoteScene())
        return QSizeF();
    return canvas->remoteScene()->boundingRect(RemoteView::CRemoteControlsScene::FromOrigin).size();
}

} // namespace

bool CViewProperties::init(const QVariant &viewId)
{
    m_record.setValidMembers(InitMembers);
    m_record.setUniqueId(viewId);
    Controller::AController *controller = CApplication::controller();
    return controller && controller->getRecord(&m_record);
}

void CViewProperties::clear()
{
    m_record = CRemoteViewPropertiesRecord();
    m_updateMask = 0;
}

QList<PropertiesTableRow> CViewProperties::tableRows() const
{
    return { PTR_Header, PTR_Name, PTR_Separator, PTR_Width, PTR_Height, PTR_Separator,
             PTR_Protection, PTR_Separator, PTR_Zoom };
}

QString CViewProperties::rowCaption(PropertiesTableRow row) const
{
    return row == PTR_Header ? QCoreApplication::translate("QObject", "View") : AProperties::rowCaption(row);
}

QVariant CViewProperties::data(const QModelIndex &index, int role) const
{
    if (index.column() != 1 || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    switch (index.row()) {
    case PTR_Name:
        return QString(m_record.displayName()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    case PTR_Width:
        return m_record.resolution().width();
    case PTR_Height:
        return m_record.resolution().height();
    case PTR_Protection:
        return m_record.isProtected();
    case PTR_Zoom:
        return m_record.zoom();
    case PTR_DebugUniqueId:
        return m_record.uniqueId().toString();
    default:
        return QVariant();
    }
}

QPair<double, double> CViewProperties::limits(PropertiesTableRow row) const
{
    switch (row) {
    case PTR_Width:
        return { viewItemsExtent().width(), 1000000.0 };
    case PTR_Height:
        return { viewItemsExtent().height(), 1000000.0 };
    case PTR_Zoom:
        return { 50.0, 400.0 };
    case PTR_FontSize:
        return { 1.0, 400.0 };
    default:
        return { 0.0, 0.0 };
    }
}

double CViewProperties::stepWidth(PropertiesTableRow row) const
{
    return row == PTR_Zoom ? 10.0 : 1.0;
}

bool CViewProperties::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.column() != 1 || role != Qt::EditRole || !value.isValid() || value.isNull())
        return false;
    CRemoteViewPropertiesRecord change(m_record);
    change.setValidMembers(0);
    QSize resolution = m_record.resolution();
    switch (index.row()) {
    case PTR_Name:
        change.setDisplayName(value.toString());
        break;
    case PTR_Width:
        resolution.setWidth(value.toInt());
        change.setResolution(resolution);
        break;
    case PTR_Height:
        resolution.setHeight(value.toInt());
        change.setResolution(resolution);
        break;
    case PTR_Protection:
        change.setProtected(value.toBool());
        break;
    case PTR_Zoom:
        change.setZoom(value.toInt());
        break;
    default:
        break;
    }
    if (Controller::AController *controller = CApplication::controller())
        controller->setRecord(m_record.uniqueId(), &change);
    return true;
}

bool CViewProperties::updateProperties(quint64 changes, CRemotePropertiesTableModel *)
{
    Controller::AController *controller = CApplication::controller();
    if (m_updateMask == 0) {
        CMainWindow *window = GetMainWindow();
        if (!window) {
            qCritical("MainWindow reference broken on %s %d", __FILE__, __LINE__);
            clear();
            return false;
        }
        CCentralWidget *central = window->getCentralWidget();
        CRemoteViewPropertiesRecord active(DataModel::VM_Type);
        active.setUniqueId(QVariant::fromValue<qulonglong>(central ? central->activeViewId() : 0));
        if (controller && controller->getRecord(&active) && active.viewType() == DataModel::VT_RemoteView)
            m_updateMask = RemoteViewMembers;
    }
    m_record.setValidMembers((changes ? changes : m_updateMask) | DataModel::VM_UniqueId);
    if (controller)
        controller->getRecord(&m_record);
    return true;
}

} // namespace P7742::GUI::Views::RemoteView::Dock
