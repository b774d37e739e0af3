// CTemplatesDescriptionWidget: label and editor side by side.
#include "CTemplatesDescriptionWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace P7742::GUI::Views::RemoteView::Dock {

CTemplatesDescriptionWidget::CTemplatesDescriptionWidget(QWidget *parent)
    : QWidget(parent)
    , m_editor(new QLineEdit(this))
    , m_label(new QLabel(QCoreApplication::translate("P7742Text", "Description"), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_editor);
    connect(m_editor, &QLineEdit::textChanged, this, &CTemplatesDescriptionWidget::descriptionChanged);
    connect(m_editor, &QLineEdit::textEdited, this, &CTemplatesDescriptionWidget::descriptionEdited);
}

void CTemplatesDescriptionWidget::setText(const QString &text)
{
    m_editor->setText(text);
}

QString CTemplatesDescriptionWidget::text() const
{
    return m_editor->text();
}

void CTemplatesDescriptionWidget::setReadOnly(bool on)
{
    m_editor->setReadOnly(on);
}

bool CTemplatesDescriptionWidget::isReadOnly() const
{
    return m_editor->isReadOnly();
}

} // namespace P7742::GUI::Views::RemoteView::Dock
