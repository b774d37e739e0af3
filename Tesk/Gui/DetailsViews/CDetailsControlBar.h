#pragma once
// The button-coloured strip, 33 pixels high, that details pages put above or below their
// content; the base of several bars of the device pages.

#include <QGraphicsWidget>

namespace quorvel::Gui {
class CQuorvelStyle;
}

namespace P7742::GUI::DetailsViews {

class CDetailsControlBar : public QGraphicsWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 33;

    explicit CDetailsControlBar(QGraphicsItem *parent = nullptr);

public Q_SLOTS:
    // Re-applies the bar colour from the application palette.
    virtual void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style);
    void updateStyleSettings() { updateStyleSettings(nullptr); }

protected:
    void changeEvent(QEvent *event) override;

private:
    // The Window role of every colour group from the source's Button brush of its current group.
    void applyBarColour(const QPalette &source);

    // Setting the palette sends another palette change: one application per outside change.
    bool m_applying = false;
};

} // namespace P7742::GUI::DetailsViews
