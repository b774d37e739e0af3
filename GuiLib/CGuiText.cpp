#include "CGuiText.h"

namespace quorvel::Gui {

namespace {

const char *const words[CGuiText::GT_Count] = {
    "A",
    "B",
    QT_TRANSLATE_NOOP("QObject", "Band"),
    QT_TRANSLATE_NOOP("QObject", "Clear"),
    QT_TRANSLATE_NOOP("QObject", "Copy"),
    QT_TRANSLATE_NOOP("QObject", "Curve"),
    QT_TRANSLATE_NOOP("QObject", "EQ"),
    QT_TRANSLATE_NOOP("QObject", "Frequency"),
    QT_TRANSLATE_NOOP("QObject", "Gain"),
    QT_TRANSLATE_NOOP("QObject", "Hz"),
    QT_TRANSLATE_NOOP("QObject", "Notch"),
    QT_TRANSLATE_NOOP("QObject", "oct"),
    QT_TRANSLATE_NOOP("QObject", "On"),
    QT_TRANSLATE_NOOP("QObject", "Open"),
    QT_TRANSLATE_NOOP("QObject", "Paste"),
    QT_TRANSLATE_NOOP("QObject", "PEQ"),
    QT_TRANSLATE_NOOP("QObject", "Q / Bandwidth"),
    QT_TRANSLATE_NOOP("QObject", "Save"),
    QT_TRANSLATE_NOOP("QObject", "Type"),
    QT_TRANSLATE_NOOP("QObject", "EQ 1"),
    QT_TRANSLATE_NOOP("QObject", "EQ 2"),
    QT_TRANSLATE_NOOP("QObject", "Edit"),
    QT_TRANSLATE_NOOP("QObject", "HiShlv"),
    QT_TRANSLATE_NOOP("QObject", "LoShlv"),
    QT_TRANSLATE_NOOP("QObject", "Asym."),
    QT_TRANSLATE_NOOP("QObject", "Asymmetric"),
};

} // namespace

CGuiText::CGuiText() = default;
CGuiText::~CGuiText() = default;

QString CGuiText::guiText(GuiText value)
{
    if (value < GT_A || value >= GT_Count) {
        qWarning("Invalid GuiText %d in %s", int(value), "guiText");
        return QString();
    }
    if (value <= GT_B)
        return QString::fromLatin1(words[value]);
    return QObject::tr(words[value]);
}

} // namespace quorvel::Gui
