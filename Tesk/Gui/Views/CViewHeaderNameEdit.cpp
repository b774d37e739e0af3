// The name edit of the view header: opening, closing and the size that follows the text.
#include "Gui/Views/CViewHeaderNameEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace P7742::GUI::Views {

namespace {

constexpr int kTextMargin = 10;

} // namespace

CViewHeaderNameEdit::CViewHeaderNameEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setFrame(false);
    setAutoFillBackground(true);
    setDarkRole(QPalette::Window);
}

bool CViewHeaderNameEdit::isNameEditable() const
{
    const QWidget *header = parentWidget();
    return m_renameable && header && header->property("editable").toBool();
}

QSize CViewHeaderNameEdit::sizeHint() const
{
    QSize hint = QLineEdit::sizeHint();
    const int wanted = fontMetrics().horizontalAdvance(text()) + kTextMargin;
    if (wanted > hint.width())
        hint.setWidth(wanted);
    return hint;
}

void CViewHeaderNameEdit::setDarkRole(QPalette::ColorRole from)
{
    QPalette p = palette();
    p.setColor(QPalette::Dark, QApplication::palette().color(from));
    setPalette(p);
}

void CViewHeaderNameEdit::openEdit()
{
    setReadOnly(false);
    setFrame(true);
    setModified(false);
    m_editing = true;
    setDarkRole(QPalette::Dark);
    setFocus(Qt::MouseFocusReason);
}

void CViewHeaderNameEdit::closeEdit()
{
    setReadOnly(true);
    setFrame(false);
    deselect();
    m_editing = false;
    setDarkRole(QPalette::Window);
    if (isModified()) {
        setModified(false);
        emit nameEditFinished();
    }
}

bool CViewHeaderNameEdit::event(QEvent *event)
{
    if (m_editing) {
        if (event->type() == QEvent::FocusOut) {
            closeEdit();
            event->accept();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                closeEdit();
                event->accept();
            } else {
                updateGeometry();
            }
        }
    }
    if (!m_editing && hasSelectedText())
        deselect();
    return QLineEdit::event(event);
}

void CViewHeaderNameEdit::mousePressEvent(QMouseEvent *event)
{
    if (m_editing)
        QLineEdit::mousePressEvent(event);
    else
        event->ignore();
}

void CViewHeaderNameEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (m_editing)
        QLineEdit::mouseMoveEvent(event);
    else
        event->ignore();
}

void CViewHeaderNameEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!isNameEditable()) {
        event->ignore();
        return;
    }
    if (m_editing) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    openEdit();
    event->accept();
}

} // namespace P7742::GUI::Views
