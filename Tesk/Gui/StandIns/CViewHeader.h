#pragma once

// Stand-in (Views I issue).

#include <QWidget>

namespace P7742::GUI::Views {

// The view header: records the two settings the central widget makes.
class CViewHeader : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    void setEditButtonCreate(bool create) { m_editButton = create; }
    bool hasEditButton() const { return m_editButton; }
    void setViewRenameable(bool renameable) { m_renameable = renameable; }
    bool isViewRenameable() const { return m_renameable; }

private:
    bool m_editButton = false;
    bool m_renameable = false;
};

} // namespace P7742::GUI::Views
