#pragma once

// CPropertiesAmplifierTabBar: the bar of the amplifier comparison: the property filter combo
// (the controller's filters, the driver's first, "all" never listed) and the Copy and Paste
// buttons of the selected properties.

#include "Gui/Views/CTabBar.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace P7742::GUI::Views::Tabs::PropertiesTab {

class CPropertiesAmplifierTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CPropertiesAmplifierTabBar(QWidget *parent = nullptr);

    QComboBox *filterCombo() const { return m_filter; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *pasteButton() const { return m_paste; }

public slots:
    // The current entry's text; empty without a combo.
    QString currentFilter() const;
    void enableCopy(bool enable);
    void enableCopy() { enableCopy(true); }
    void enablePaste(bool enable);
    void enablePaste() { enablePaste(true); }
    void enableFilterChange(bool enable);
    void enableFilterChange() { enableFilterChange(true); }
    // Selects the entry of exactly that name; without one the current entry stays.
    void setFilter(const QString &filterName);

signals:
    void copy();
    void paste();
    void filterChanged(const QString &newFilter);

protected slots:
    void onFilterActivated(const QString &text);

private:
    QLabel *makeLabel(const QString &text, int rightMargin);

    QComboBox *m_filter = nullptr; // child
    QPushButton *m_copy = nullptr;  // child
    QPushButton *m_paste = nullptr; // child
};

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
