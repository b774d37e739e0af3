#pragma once

// CModeSettingsWidget: the three operation-mode buttons of the main tool bar (Configuration,
// Tuning, Show). A click asks for the mode; the buttons show the mode the controller reports.

#include "ApplicationMode.h"
#include "CStyleWidget.h"

class QRadioButton;

namespace P7742::GUI {

class CModeSettingsWidget : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    explicit CModeSettingsWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // 1 Configuration, else 3 Show, else 2 Tuning, by the checked button; -1 when none is.
    ApplicationOperationMode currentSelectedMode() const;
    // Checks the button of a mode (0 and 1 Configuration, 2 Tuning, 3 and 4 Show); any other
    // value checks nothing and is logged.
    void setMode(ApplicationOperationMode mode);
    QRadioButton *configurationButton() const { return m_configuration; }
    QRadioButton *tuningButton() const { return m_tuning; }
    QRadioButton *showButton() const { return m_show; }

public slots:
    void onProjectInfoChanged(qulonglong changes);
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

signals:
    void requestAppOpModeChange(P7742::ApplicationOperationMode newMode);

private slots:
    void onModeChange();

private:
    void setupUi();
    void retranslateUi();

    QRadioButton *m_configuration = nullptr; // children
    QRadioButton *m_tuning = nullptr;
    QRadioButton *m_show = nullptr;
};

} // namespace P7742::GUI
