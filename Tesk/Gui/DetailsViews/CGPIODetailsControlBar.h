#pragma once
// The top strip of the GPIO pages: one user hint, an icon by message type and a text.

#include "Controller/AGuiInterface.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"

class QLabel;

namespace quorvel::Gui {
class CLabel;
}

namespace P7742::GUI::DetailsViews {

class CGPIODetailsControlBar : public CDetailsControlBar
{
    Q_OBJECT

public:
    using MessageType = Controller::AGuiInterface::MessageType;

    explicit CGPIODetailsControlBar(QGraphicsItem *parent = nullptr);

    // The icon resource of the message type; empty for a type without an icon.
    static QString iconPath(int type);

    // Shows the hint; the text already shown changes nothing, whatever the type.
    void setUserHint(const QString &text, MessageType type);
    QString hintText() const;
    // The icon resource last shown; empty when none.
    QString shownIcon() const { return m_shownIcon; }

public Q_SLOTS:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style) override;

protected:
    void setupUi();

private:
    quorvel::Gui::CLabel *m_textLabel = nullptr;
    QLabel *m_iconLabel = nullptr;
    QString m_shownIcon;
};

} // namespace P7742::GUI::DetailsViews
