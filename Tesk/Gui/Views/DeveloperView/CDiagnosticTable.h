#pragma once
// The one table of a developer-view tab: a titled group box holding "Refresh" above a sorted
// tree view over a model built from a column table, and the refresh frame every tab runs
// (remove the rows, append one typed row per object, sort again by the header's indicator).
// The view shows the model through a sorting proxy, so the model keeps its rows in the order
// they were appended.

#include <QGroupBox>
#include <QModelIndexList>
#include <QList>
#include <QVariant>

#include <initializer_list>
#include <vector>

class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTreeView;
class QVBoxLayout;

namespace P7742::Controller {
class AController;
class AGuiInterface;
}

namespace P7742::GUI::Views::DeveloperView {

// One column: its header and its fixed width in pixels (0: the view's default).
struct DiagnosticColumn
{
    const char *header;
    int width;
};

class CDiagnosticTable : public QGroupBox
{
    Q_OBJECT

public:
    // The group box (titled) with its layout, "Refresh", the tree view and the model, whose
    // parent is the tab; the box is added to the tab's layout by the caller.
    CDiagnosticTable(const QString &title, std::initializer_list<DiagnosticColumn> columns, QWidget *tab);

    QPushButton *refreshButton() const { return m_refresh; }
    QTreeView *treeView() const { return m_view; }
    // The rows in the order they were appended; the view shows them through sortedModel().
    QStandardItemModel *model() const { return m_model; }
    QSortFilterProxyModel *sortedModel() const { return m_sorted; }
    QVBoxLayout *boxLayout() const { return m_layout; }
    int rowCount() const;

    // Removes every row; the headers stay.
    void clearRows();
    // One row: each value set in Qt::EditRole as it is, in header order; a valid userData
    // goes to every cell in Qt::UserRole.
    void appendRow(const QList<QVariant> &values, const QVariant &userData = QVariant());
    // Sorts again by the header's current indicator; fits the column to its contents when
    // fitColumn is not negative.
    void finishRefresh(int fitColumn = -1);

    // The Qt::UserRole id of the first index; false without one or when it does not convert.
    static bool firstRowId(const QModelIndexList &indexes, quint64 &id);
    // The same for the view's current selection.
    bool selectedRowId(quint64 &id) const;

private:
    QVBoxLayout *m_layout;
    QPushButton *m_refresh;
    QTreeView *m_view;
    QStandardItemModel *m_model;
    // The view sorts through a proxy: a QStandardItemModel sorted in place keeps stale row
    // hints, and removing its rows afterwards takes time quadratic in their number.
    QSortFilterProxyModel *m_sorted;
};

// What the tabs reach of the system: the controller of the application object's GUI
// interface (or the application's own), and the GUI interface itself; null without them.
Controller::AController *developerController();
Controller::AGuiInterface *developerGui();
// Shows the text with the title "Error", the button OK and the warning icon.
void showDeveloperError(const QString &text, const QString &title);

// Texts shared by the tabs: "true"/"false", hexadecimal of a fixed width in lower case.
QString boolText(bool on);
QString hexText(quint64 value, int digits);

} // namespace P7742::GUI::Views::DeveloperView
