#pragma once

// CRemotePropertiesDelegate: the delegate of the properties table's value column. It gives
// every row one persistent cell editor of the row's control type and refills that editor's
// control (range, step, entries, button text, different-values mark) from the model.

#include "Gui/Views/propertyEditor/APropertiesDelegate.h"

#include <QList>

namespace P7742::GUI::Views::RemoteView::Dock {

class CRemotePropertiesDelegate : public APropertiesDelegate
{
    Q_OBJECT

public:
    explicit CRemotePropertiesDelegate(QObject *parent = nullptr);

    // The control types of the model's rows, in model-row order (set after each reset).
    void setControlTypes(const QList<int> &types) { m_controlTypes = types; }
    const QList<int> &controlTypes() const { return m_controlTypes; }

    // A CIconPropertiesEditor with the row's control; a row beyond the list gets a disabled
    // push button.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // Refills the editor's control from the properties table model.
    void updateControl(QWidget *editor, const QModelIndex &index) const;

private:
    QList<int> m_controlTypes;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
