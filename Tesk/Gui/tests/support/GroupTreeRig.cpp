#include "GroupTreeRig.h"

#include "Controller/CGroupManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/CClipboardData.h"
#include "Gui/Views/GroupManagerView/CGroupTreeModel.h"
#include "Gui/Views/GroupManagerView/CGroupTreeModelItem.h"
#include "Gui/Views/GroupManagerView/CGroupTreeView.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CRemId.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QtTest>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::GroupManagerView;
using DataModel::CGroupRecord;

namespace GroupTreeRig {

Tree::Tree()
{
    for (quint16 id : { 1, 2 }) {
        quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg(id), quorvel::CoreLib::DeviceType::Mirra);
        info.remId = quorvel::CoreLib::DataTypes::CRemId(1, id);
        DataModel::DeviceReport report;
        report.channelCount = 2;
        f.controller().currentProject()->dataSet().commonData()->addDevice(id, info, report);
    }
    root = manager().rootGroupTreeId();
}

Tree::~Tree()
{
    CClipboardData::setClipboardAction(CClipboardData::CA_None);
    QApplication::clipboard()->clear();
}

Controller::CGroupManager &Tree::manager() const
{
    return *f.controller().groupManager();
}

quint64 Tree::group(quint64 parent, const QString &name, bool locked)
{
    CGroupRecord record;
    record.setGroupType(DataModel::GT_Group);
    record.setParentId(parent);
    record.setDisplayName(name);
    if (locked)
        record.setLock(true);
    return manager().addGroupTreeNode(record);
}

quint64 Tree::channel(quint64 parent, const QString &key, const QString &name)
{
    quorvel::CoreLib::DataTypes::CDeviceChannelKey channelKey;
    channelKey.fromString(key);
    CGroupRecord record;
    record.setGroupType(DataModel::GT_DeviceChannel);
    record.setParentId(parent);
    record.setDeviceChannel(channelKey);
    record.setDisplayName(name);
    return manager().addGroupTreeNode(record);
}

void Tree::open()
{
    model = std::make_unique<CGroupTreeModel>();
    tester = std::make_unique<QAbstractItemModelTester>(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    view = std::make_unique<CGroupTreeView>();
    view->setModel(model.get());
    view->resize(400, 600);
    view->expandAll();
}

QModelIndex Tree::at(quint64 id) const
{
    return model->indexFromId(id);
}

QString Tree::name(quint64 id) const
{
    return at(id).data().toString();
}

QStringList Tree::rows(quint64 id) const
{
    QStringList names;
    const QModelIndex parent = at(id);
    for (int row = 0; row < model->rowCount(parent); ++row)
        names << model->index(row, 0, parent).data().toString();
    return names;
}

QList<quint64> Tree::selectedIds() const
{
    QList<quint64> ids;
    for (const QModelIndex &row : view->selectionModel()->selectedRows())
        ids << model->groupFromIndex(row)->id();
    return ids;
}

void Tree::select(const QList<quint64> &ids)
{
    view->selectionModel()->clearSelection();
    for (quint64 id : ids)
        view->selectionModel()->select(at(id), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QPoint Tree::centre(quint64 id) const
{
    return view->visualRect(at(id)).center();
}

QByteArray Tree::payloadOf(const QList<quint64> &ids)
{
    select(ids);
    std::unique_ptr<QMimeData> data(view->prepareMimeData());
    return data ? data->data(mimeFormat(MF_GroupNodes)) : QByteArray();
}

void modeRows(const char *flag, const QList<int> &trueIn)
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>(flag);
    const char *names[] = { "unset", "monitoring off", "configuration", "tuning", "show", "show locked" };
    for (int mode = -1; mode <= 4; ++mode)
        QTest::newRow(names[mode + 1]) << mode << trueIn.contains(mode);
}

} // namespace GroupTreeRig
