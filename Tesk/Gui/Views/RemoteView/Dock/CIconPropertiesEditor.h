#pragma once

// CIconPropertiesEditor: the properties table's cell editor: sortable property combo boxes
// for the selection rows, and a line edit that writes back only a real change.

#include "Gui/Views/propertyEditor/CPropertiesEditor.h"

#include <QPointer>

namespace P7742::GUI::Views::RemoteView::Dock {

class CRemotePropertiesDelegate;

class CIconPropertiesEditor : public CPropertiesEditor
{
    Q_OBJECT

public:
    CIconPropertiesEditor(QWidget *parent, const CRemotePropertiesDelegate *delegate);

    QWidget *createControl(int type, QWidget *parent) override;
    // The control type created (0 for the types without a control).
    int createdType() const { return m_createdType; }
    // Whether the type's combo box sorts its entries descending (12, 14) or ascending (11, 13);
    // other types do not sort.
    static bool sortsDescending(int type) { return type == 12 || type == 14; }
    static bool sorts(int type) { return type >= 11 && type <= 14; }

public slots:
    void onEditingFinished() override;

private:
    QPointer<const CRemotePropertiesDelegate> m_delegate;
    int m_createdType = 0;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
