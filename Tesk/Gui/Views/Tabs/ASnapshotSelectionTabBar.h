#pragma once
// ASnapshotSelectionTabBar: the bar of a snapshot list: a hidden, never enabled import button,
// the add button and the remove button; the lists fill in texts, tooltips and widths.

#include "Gui/Views/CTabBar.h"

namespace quorvel::Gui {
class CPushButton;
class CQuorvelStyle;
} // namespace quorvel::Gui

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

class ASnapshotSelectionTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit ASnapshotSelectionTabBar(QWidget *parent = nullptr);
    ~ASnapshotSelectionTabBar() override;

    void enableSnapshotAdd(bool enable);
    void enableSnapshotImport(bool enable);
    void enableSnapshotRemove(bool enable);

    quorvel::Gui::CPushButton *addButton() const { return m_addButton; }
    quorvel::Gui::CPushButton *importButton() const { return m_importButton; }
    quorvel::Gui::CPushButton *removeButton() const { return m_removeButton; }

    // Texts, tooltips and widths of the list's buttons.
    virtual void retranslateUi() = 0;

signals:
    void addSnapshotClicked();
    void importSnapshotClicked();
    void removeSnapshotClicked();

public slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

protected:
    // One button's text, tooltip and maximum width.
    static void setButtonTexts(quorvel::Gui::CPushButton *button, const QString &text, const QString &toolTip,
                               int maximumWidth);

private:
    quorvel::Gui::CPushButton *m_importButton; // child
    quorvel::Gui::CPushButton *m_addButton;    // child
    quorvel::Gui::CPushButton *m_removeButton; // child
};

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
