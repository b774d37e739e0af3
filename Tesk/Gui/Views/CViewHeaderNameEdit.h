#pragma once
// The view's name in the view header: a line edit that reads like a label and opens for
// renaming on a double-click when the view may be renamed and the header is editable.

#include <QLineEdit>

namespace P7742::GUI::Views {

class CViewHeaderNameEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CViewHeaderNameEdit(QWidget *parent = nullptr);

    void setRenameable(bool renameable) { m_renameable = renameable; }
    bool isRenameable() const { return m_renameable; }
    bool isEditing() const { return m_editing; }
    // Renameable, and the parent's property "editable" is true.
    bool isNameEditable() const;

    QSize sizeHint() const override;

signals:
    // The edit closed after the text was changed.
    void nameEditFinished();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void openEdit();
    void closeEdit();
    // The Dark role in every colour group: the application's Window (read-only) or Dark colour.
    void setDarkRole(QPalette::ColorRole from);

    bool m_editing = false;
    bool m_renameable = false;
};

} // namespace P7742::GUI::Views
