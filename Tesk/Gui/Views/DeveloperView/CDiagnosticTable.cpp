// The developer view's shared table part and the road to the controller and the GUI interface.
#include "Gui/Views/DeveloperView/CDiagnosticTable.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "MessageBoxButtons.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace P7742::GUI::Views::DeveloperView {

CDiagnosticTable::CDiagnosticTable(const QString &title, std::initializer_list<DiagnosticColumn> columns,
                                   QWidget *tab)
    : QGroupBox(title, tab)
    , m_layout(new QVBoxLayout(this))
    , m_refresh(new QPushButton(QStringLiteral("Refresh"), this))
    , m_view(new QTreeView(this))
    , m_model(new QStandardItemModel(0, int(columns.size()), tab))
    , m_sorted(new QSortFilterProxyModel(tab))
{
    // Sorted when a refresh ends and when the user clicks a header, not after every row.
    m_sorted->setDynamicSortFilter(false);
    m_sorted->setSourceModel(m_model);
    m_view->setRootIsDecorated(false);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAlternatingRowColors(true);
    int column = 0;
    for (const DiagnosticColumn &c : columns)
        m_model->setHeaderData(column++, Qt::Horizontal, QString::fromLatin1(c.header), Qt::EditRole);
    m_view->setModel(m_sorted);
    m_view->setSortingEnabled(true);
    m_view->sortByColumn(0, Qt::AscendingOrder);
    column = 0;
    for (const DiagnosticColumn &c : columns) {
        if (c.width > 0)
            m_view->setColumnWidth(column, c.width);
        ++column;
    }
    m_layout->addWidget(m_refresh);
    m_layout->addWidget(m_view);
}

int CDiagnosticTable::rowCount() const
{
    return m_model->rowCount();
}

void CDiagnosticTable::clearRows()
{
    if (m_model->rowCount() > 0)
        m_model->removeRows(0, m_model->rowCount());
}

void CDiagnosticTable::appendRow(const QList<QVariant> &values, const QVariant &userData)
{
    QList<QStandardItem *> items;
    items.reserve(values.size());
    for (const QVariant &value : values) {
        auto *item = new QStandardItem;
        item->setData(value, Qt::EditRole);
        if (userData.isValid())
            item->setData(userData, Qt::UserRole);
        items << item;
    }
    m_model->appendRow(items);
}

void CDiagnosticTable::finishRefresh(int fitColumn)
{
    const QHeaderView *header = m_view->header();
    m_sorted->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    if (fitColumn >= 0)
        m_view->resizeColumnToContents(fitColumn);
}

bool CDiagnosticTable::firstRowId(const QModelIndexList &indexes, quint64 &id)
{
    if (indexes.isEmpty())
        return false;
    bool ok = false;
    id = indexes.first().data(Qt::UserRole).toULongLong(&ok);
    return ok;
}

bool CDiagnosticTable::selectedRowId(quint64 &id) const
{
    return firstRowId(m_view->selectionModel()->selectedIndexes(), id);
}

Controller::AController *developerController()
{
    CApplication *app = CApplication::instance();
    if (app && app->guiInterface() && app->guiInterface()->controller())
        return app->guiInterface()->controller();
    return CApplication::controller();
}

Controller::AGuiInterface *developerGui()
{
    CApplication *app = CApplication::instance();
    return app ? app->guiInterface() : nullptr;
}

void showDeveloperError(const QString &text, const QString &title)
{
    Controller::AGuiInterface *gui = developerGui();
    if (gui == nullptr)
        return;
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Ok;
    emit gui->displayMessage(text, title, buttons, Controller::AGuiInterface::MT_Warning);
}

QString boolText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

QString hexText(quint64 value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0'));
}

} // namespace P7742::GUI::Views::DeveloperView
