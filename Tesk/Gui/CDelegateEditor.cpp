// The cell editors' base: selected look and key passing.
#include "CDelegateEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

namespace P7742::GUI {

CDelegateEditor::CDelegateEditor(QWidget *parent)
    : quorvel::Gui::CStyleWidget(parent)
{
}

CDelegateEditor::~CDelegateEditor()
{
    emit destroying(this);
}

void CDelegateEditor::select(bool select)
{
    if (select == m_selected)
        return;
    m_selected = select;
    updatePalette();
}

void CDelegateEditor::updatePalette()
{
    QPalette palette = QApplication::palette();
    if (m_selected) {
        const QBrush highlight = palette.brush(QPalette::Highlight);
        for (const QPalette::ColorRole role : { QPalette::Mid, QPalette::Dark, QPalette::Button })
            palette.setBrush(role, highlight);
    } else {
        setPalette(palette);
    }
    for (QWidget *child : findChildren<QWidget *>()) {
        child->setPalette(palette);
        if (auto *combo = qobject_cast<QComboBox *>(child)) {
            QPalette comboPalette = palette;
            comboPalette.setBrush(QPalette::Window, palette.brush(QPalette::Mid));
            comboPalette.setBrush(QPalette::Base, palette.brush(QPalette::Mid));
            combo->setPalette(comboPalette);
            if (QAbstractItemView *list = combo->view()) {
                list->setPalette(comboPalette);
                list->update();
            }
            combo->update();
        }
    }
}

bool CDelegateEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return CStyleWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool button = qobject_cast<QPushButton *>(watched) != nullptr;
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!button)
            break;
        key->ignore(); // on to the table
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (shift) {
            key->ignore();
            return true;
        }
        if (!button)
            break;
        key->accept();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        key->accept();
        return true;
    default:
        break;
    }
    return CStyleWidget::eventFilter(watched, event);
}

} // namespace P7742::GUI
