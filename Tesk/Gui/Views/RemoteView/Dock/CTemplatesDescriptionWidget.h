#pragma once

// CTemplatesDescriptionWidget: the "Description" label and the one-line editor of a template's
// description.

#include <QWidget>

class QLabel;
class QLineEdit;

namespace P7742::GUI::Views::RemoteView::Dock {

class CTemplatesDescriptionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CTemplatesDescriptionWidget(QWidget *parent = nullptr);

    QLineEdit *editor() const { return m_editor; }
    void setText(const QString &text);
    QString text() const;
    void setReadOnly(bool on);
    bool isReadOnly() const;

signals:
    // Every change of the text, by program or user.
    void descriptionChanged(const QString &text);
    // Changes typed by the user only.
    void descriptionEdited(const QString &text);

private:
    QLineEdit *m_editor; // child
    QLabel *m_label;     // child
};

} // namespace P7742::GUI::Views::RemoteView::Dock
