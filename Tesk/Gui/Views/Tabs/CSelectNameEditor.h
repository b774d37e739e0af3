#pragma once

// CSelectNameEditor: the "Name" cell's choice among the names under which an interface can
// be reached. It holds a combo box exactly while it has two or more names; refilling the
// combo box itself never reports a choice.

#include "Gui/CDelegateEditor.h"

#include <QPointer>
#include <QStringList>

#include <QComboBox> // QPointer<QComboBox> converts its pointer

namespace P7742::GUI::Views::Tabs::InterfacesTab {

class CSelectNameEditor : public CDelegateEditor
{
    Q_OBJECT

public:
    enum { DC_NameCombo = 1 };

    explicit CSelectNameEditor(QWidget *parent = nullptr);
    ~CSelectNameEditor() override;

    // Fewer than two names remove the combo box; otherwise it is (made and) filled with the
    // names, current the item equal to current (none when absent), without a signal.
    void setNames(const QStringList &names, const QString &current);
    QStringList names() const { return m_names; }
    void createCombo();
    void clearCombo();
    // The combo box over the editor, from (1, 2) to 3 pixels short of the right and bottom.
    void resizeControls();

    QWidget *control() const override;
    QComboBox *combo() const { return m_combo; }
    int delegateControl() const override { return DC_NameCombo; }

signals:
    void currentIndexChanged(const QString &name, const QPersistentModelIndex &index);

public slots:
    // Follows the record's display names and active index, without a signal.
    void onInterfaceDataChanged(const QString &id);
    void onCurrentIndexChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Makes current the item equal to current with the combo box's signals blocked.
    void selectCurrent(const QString &current);

    QStringList m_names;
    QPointer<QComboBox> m_combo; // child
    int m_changeGuard = 0;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
