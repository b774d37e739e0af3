#pragma once
// The tab "VIEW Objects": every view record of the project and an editor for the selected
// view's home and navigation-bar indexes, in-use state and activation.

#include <QItemSelection>
#include <QWidget>

class QPushButton;
class QSpinBox;

namespace P7742::GUI::Views::DeveloperView {

class CDiagnosticTable;

class CViewObjectsTab : public QWidget
{
    Q_OBJECT

public:
    explicit CViewObjectsTab(QWidget *parent);

    CDiagnosticTable *table() const { return m_table; }
    QSpinBox *homeIndexBox() const { return m_homeIndex; }
    QSpinBox *naviIndexBox() const { return m_naviIndex; }
    QPushButton *activeButton() const { return m_active; }
    QPushButton *inUseButton() const { return m_inUse; }

private slots:
    void onViewObjRefreshBtnClicked();
    void onViewObjTableSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onViewObjHomeIndexChanged();
    void onViewObjNaviIndexChanged();
    void onViewObjInUseBtnClicked();
    void onViewObjActiveBtnClicked();

private:
    void createContent();

    CDiagnosticTable *m_table = nullptr;
    QSpinBox *m_homeIndex = nullptr;
    QSpinBox *m_naviIndex = nullptr;
    QPushButton *m_active = nullptr;
    QPushButton *m_inUse = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
