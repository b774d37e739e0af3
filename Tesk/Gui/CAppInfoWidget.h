#pragma once

// CAppInfoWidget: the application's display name over its version, at the right of the main
// tool bar.

#include "CStyleWidget.h"

class QLabel;

namespace P7742::GUI {

class CAppInfoWidget : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    explicit CAppInfoWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QLabel *nameLabel() const { return m_name; }
    QLabel *versionLabel() const { return m_version; }

public slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

private:
    QLabel *m_name = nullptr;    // child
    QLabel *m_version = nullptr; // child
};

} // namespace P7742::GUI
