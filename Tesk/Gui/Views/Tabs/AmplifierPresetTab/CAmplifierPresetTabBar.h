#pragma once

// CAmplifierPresetTabBar: the preset tab's buttons: Store, Recall, Back up and recall, Clear.

#include "Gui/Views/CTabBar.h"

#include <QPointer>

#include <QPushButton>

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

class CAmplifierPresetTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CAmplifierPresetTabBar(QWidget *parent = nullptr);
    ~CAmplifierPresetTabBar() override;

    QPushButton *saveButton() const { return m_save; }
    QPushButton *loadButton() const { return m_load; }
    QPushButton *backupAndLoadButton() const { return m_backupAndLoad; }
    QPushButton *clearButton() const { return m_clear; }

    void retranslateUI();

signals:
    void saveDevicePreset();
    void loadDevicePreset();
    void backupAndLoadDevicePreset();
    void clearDevicePreset();

public slots:
    void setSaveBtnEnabled(bool enabled);
    void setLoadBtnEnabled(bool enabled);
    void setBkpAndLoadBtnEnabled(bool enabled);
    void setClearBtnEnabled(bool enabled);

private:
    void setupAmpPresetTabBar();

    QPointer<QPushButton> m_save;          // child
    QPointer<QPushButton> m_load;          // child
    QPointer<QPushButton> m_backupAndLoad; // child
    QPointer<QPushButton> m_clear;         // child
};

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
