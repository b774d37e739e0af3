#pragma once

// CProjectManagementWidget: the home view's "Project" column: five large buttons bound to the
// main window's project actions (New, Open, Save, Save as, Settings), following their states.

#include "CHeaderColumnView.h"

class QVBoxLayout;

namespace quorvel::Gui {
class CActionPushButton;
class CQuorvelStyle;
} // namespace quorvel::Gui

namespace P7742::GUI::Views::HomeView {

class CProjectManagementWidget : public CHeaderColumnView
{
    Q_OBJECT

public:
    explicit CProjectManagementWidget(QWidget *parent = nullptr);
    ~CProjectManagementWidget() override;

    // The buttons in order: New, Open..., Save, Save as..., Settings....
    QList<quorvel::Gui::CActionPushButton *> buttons() const;
    // As high as the title and every button need: the column shows them all, unscrolled.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

public slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style) override;
    void updateStyleSettings() { updateStyleSettings(nullptr); }

private:
    void setupUi();
    void retranslateUi();

    QWidget *m_contentWidget = nullptr; // in the body
    bool m_minimumMeasured = false;
    QVBoxLayout *m_contentLayout = nullptr;
    quorvel::Gui::CActionPushButton *m_newButton = nullptr;      // children of the content
    quorvel::Gui::CActionPushButton *m_openButton = nullptr;
    quorvel::Gui::CActionPushButton *m_saveButton = nullptr;
    quorvel::Gui::CActionPushButton *m_saveAsButton = nullptr;
    quorvel::Gui::CActionPushButton *m_settingsButton = nullptr;
};

} // namespace P7742::GUI::Views::HomeView
