#pragma once

// CStateIcon: state flags for an editing widget that repaints it when they change. The
// widgets of the property tables mix it in to show the different-values mark while their
// value stands for several objects whose values differ.

#include "types/RemoteControlTypes.h"

class QPainter;
class QRect;
class QWidget;

namespace P7742::GUI {

class CStateIcon
{
public:
    using StateFlag = quorvel::Gui::StateFlag;
    using StateFlags = quorvel::Gui::StateFlags;

    explicit CStateIcon(QWidget *widget);
    virtual ~CStateIcon() = default;
    CStateIcon(const CStateIcon &) = delete;
    CStateIcon &operator=(const CStateIcon &) = delete;

    // Nothing unless every bit of flag is set; clears them and repaints on update.
    virtual void removeState(StateFlag flag, bool update);
    // Nothing when every bit of flag is set already; sets them and repaints on update.
    virtual void setState(StateFlag flag, bool update);
    // Nothing when flags equal the state; replaces it and repaints on update.
    virtual void setState(StateFlags flags, bool update);
    StateFlags state() const { return m_state; }

    // The mark is shown while the different-values flag is set on an enabled widget.
    bool showsDifferentValuesMark(bool enabled) const;

protected:
    // Asks the widget for a repaint.
    virtual void requestRepaint();
    // The different-values image at (right - 16, top + 2) of rect when the mark shows and
    // the image loads.
    void paintDifferentValuesMark(QPainter &painter, const QRect &rect, bool enabled) const;
    // The mark's place in rect: 15 x 15 at its upper right.
    static QRect differentValuesMarkRect(const QRect &rect);

private:
    QWidget *m_widget;
    StateFlags m_state;
};

} // namespace P7742::GUI
