#pragma once
// Painting routines of the application style, one file per concern; each answers false for
// elements it does not paint so the caller can fall back.

#include <QStyle>
#include <QStyleOption>

class QPainter;
class QWidget;

namespace quorvel::Gui {
class CQuorvelStyle;
}

namespace quorvel::Gui::StylePainters {

// Buttons: panels, default frame, veil, push buttons, radio buttons and check boxes.
bool drawButtonPrimitive(const CQuorvelStyle &style, QStyle::PrimitiveElement pe,
                         const QStyleOption *opt, QPainter *p, const QWidget *w);
bool drawButtonControl(const CQuorvelStyle &style, QStyle::ControlElement ce,
                       const QStyleOption *opt, QPainter *p, const QWidget *w);
bool buttonSubElementRect(const CQuorvelStyle &style, QStyle::SubElement se,
                          const QStyleOption *opt, const QWidget *w, QRect *result);

// Loading arrows primitive.
bool drawLoadingArrowPrimitive(const CQuorvelStyle &style, QStyle::PrimitiveElement pe,
                               const QStyleOption *opt, QPainter *p, const QWidget *w);

// Frames, arrows, tree branches, check marks, indicators and panels.
bool drawOtherPrimitive(const CQuorvelStyle &style, QStyle::PrimitiveElement pe,
                        const QStyleOption *opt, QPainter *p, const QWidget *w);

// Tabs, progress groove, menus, headers, scroll bars, combo-box label, tool bars, frames.
bool drawOtherControl(const CQuorvelStyle &style, QStyle::ControlElement ce,
                      const QStyleOption *opt, QPainter *p, const QWidget *w);

// Spin boxes, combo boxes, scroll bars and tool buttons.
bool drawComplex(const CQuorvelStyle &style, QStyle::ComplexControl cc,
                 const QStyleOptionComplex *opt, QPainter *p, const QWidget *w);

// Draws the arrow image for an arrow primitive; nothing for rects below 2 pixels.
void drawArrowImage(const CQuorvelStyle &style, QStyle::PrimitiveElement pe,
                    const QStyleOption *opt, QPainter *p, const QWidget *w);

// Copies the common option fields into a more specific option, keeping its version and type.
inline void copyCommon(QStyleOption &to, const QStyleOption &from)
{
    const int version = to.version;
    const int type = to.type;
    to = from;
    to.version = version;
    to.type = type;
}

// Paints with the option cast to Option (of at least minVersion); false for another option.
template<typename Option, typename Paint>
bool paintAs(const QStyleOption *opt, Paint paint, int minVersion = 0)
{
    const auto *typed = qstyleoption_cast<const Option *>(opt);
    if (!typed || typed->version < minVersion)
        return false;
    paint(typed);
    return true;
}

// True in night mode (the style paints some colours by mode).
bool isNight();

} // namespace quorvel::Gui::StylePainters
