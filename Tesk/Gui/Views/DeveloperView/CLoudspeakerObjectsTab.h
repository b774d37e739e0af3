#pragma once
// The tab "LOUDSPEAKER Objects": every loudspeaker record of the project, and removing the
// selected one through the source manager.

#include <QWidget>

class QPushButton;

namespace P7742::GUI::Views::DeveloperView {

class CDiagnosticTable;

class CLoudspeakerObjectsTab : public QWidget
{
    Q_OBJECT

public:
    explicit CLoudspeakerObjectsTab(QWidget *parent);

    CDiagnosticTable *table() const { return m_table; }
    QPushButton *deleteButton() const { return m_delete; }

private slots:
    void onLoudspeakerObjRefreshBtnClicked();
    // Removes the loudspeaker of the first selected cell, without a question.
    void onLoudspeakerObjDeleteBtnClicked();

private:
    void createContent();

    CDiagnosticTable *m_table = nullptr;
    QPushButton *m_delete = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
