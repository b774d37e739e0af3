// The single-button cell editor.
#include "ASingleButtonEditor.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

namespace P7742::GUI {

ASingleButtonEditor::ASingleButtonEditor(QWidget *parent)
    : CDelegateEditor(parent)
{
    QTimer::singleShot(1, this, &ASingleButtonEditor::onInit);
}

ASingleButtonEditor::~ASingleButtonEditor()
{
    if (m_button)
        disconnect(m_button, &QPushButton::clicked, this, nullptr);
}

void ASingleButtonEditor::onInit()
{
    setButton(createButton());
}

void ASingleButtonEditor::setButton(QPushButton *button)
{
    if (m_button && m_button != button)
        delete m_button.data();
    m_button = button;
    if (!button)
        return;
    if (button->parentWidget() != this)
        button->setParent(this);
    connect(button, &QPushButton::clicked, this, qOverload<bool>(&ASingleButtonEditor::onClickedButton),
            Qt::UniqueConnection);
    button->installEventFilter(this);
    resizeButton(size());
    button->show();
}

void ASingleButtonEditor::resizeButton(const QSize &size)
{
    if (!m_button)
        return;
    const int width = qMin(size.width() - 4, m_button->maximumWidth());
    const int height = qMin(size.height() - 4, MaximumButtonHeight);
    m_button->setGeometry((size.width() - width) / 2, 2, width, height);
}

void ASingleButtonEditor::resizeEvent(QResizeEvent *event)
{
    resizeButton(event->size());
    CDelegateEditor::resizeEvent(event);
}

void ASingleButtonEditor::focusInEvent(QFocusEvent *event)
{
    if (m_button)
        m_button->setFocus();
    CDelegateEditor::focusInEvent(event);
}

bool ASingleButtonEditor::isChecked() const
{
    return m_button && m_button->isChecked();
}

QWidget *ASingleButtonEditor::control() const
{
    return m_button;
}

void ASingleButtonEditor::onClickedButton(bool checked)
{
    emit clickedButton(modelIndex(), checked);
    emit clickedButton(modelIndex());
}

} // namespace P7742::GUI
