#pragma once
// The group manager's suites' project: two devices of two channels ("1/1", "1/2", "2/1",
// "2/2"), groups and channel nodes added through the group manager (their notices go out), and
// the group tree model (under QAbstractItemModelTester, fatal) and its view over them once
// open() is called; and the mode rows of a data function.

#include "GuiFixture.h"

#include <QByteArray>
#include <QList>
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class QAbstractItemModelTester;

namespace P7742::Controller {
class CGroupManager;
}
namespace P7742::GUI::Views::GroupManagerView {
class CGroupTreeModel;
class CGroupTreeView;
}

namespace GroupTreeRig {

struct Tree
{
    Tree();
    ~Tree();

    P7742::Controller::CGroupManager &manager() const;

    // A group (locked if asked) under parent; its id.
    quint64 group(quint64 parent, const QString &name, bool locked = false);
    // A channel node of the channel key ("1/2") under parent; its id.
    quint64 channel(quint64 parent, const QString &key, const QString &name = QString());
    // The model (under the tester) and the view over the project as it is now.
    void open();
    QModelIndex at(quint64 id) const;
    QString name(quint64 id) const;
    // The children's display names, in row order.
    QStringList rows(quint64 id) const;
    QList<quint64> selectedIds() const;
    void select(const QList<quint64> &ids);
    // The row's centre in the viewport.
    QPoint centre(quint64 id) const;
    // The view's drag payload of the nodes, selected first.
    QByteArray payloadOf(const QList<quint64> &ids);

    GuiFixture f;
    quint64 root = 0;
    std::unique_ptr<P7742::GUI::Views::GroupManagerView::CGroupTreeModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<P7742::GUI::Views::GroupManagerView::CGroupTreeView> view;
};

// A row for each mode from unset (-1) to Show locked (4): the column "mode" and a flag
// column true in the modes given.
void modeRows(const char *flag, const QList<int> &trueIn);

} // namespace GroupTreeRig
