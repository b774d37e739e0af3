#pragma once
// The 23 indexed colours that items and coloured buttons refer to by index, plus five font colours.

#include "CIndexColor.h"
#include "penvik_global.h"

#include <QObject>

#include <array>

namespace quorvel::Gui {

class PENVIK_EXPORT CColorPalette : public QObject
{
    Q_OBJECT
public:
    static constexpr int EntryCount = 23;
    static constexpr int FontColorCount = 5;

    explicit CColorPalette(QObject *parent = nullptr);
    // Copies the entry table only; the copy has no parent and invalid font colours.
    CColorPalette(const CColorPalette &other);
    // Assigns the entry table only; the font colours stay.
    CColorPalette &operator=(const CColorPalette &other);
    ~CColorPalette() override;

    // Loads the built-in defaults (night fills, white text); the argument is ignored.
    virtual void init(int);

    // Indices 0 to 22; any other index warns and gives an invalid colour or changes nothing.
    QColor textColor(int index, bool onFill) const;
    void setTextColor(const QColor &color, int index, bool onFill);
    CIndexColor colorPair(int index) const;
    void setColorPair(const CIndexColor &entry, int index);

    // Font colours 0 to 4, kept for the style; other indices give an invalid colour.
    QColor fontColor(int index) const;
    void setFontColor(int index, const QColor &color);

    // Compare the entry table only.
    bool operator==(const CColorPalette &other) const;
    bool operator!=(const CColorPalette &other) const { return !(*this == other); }

private:
    static bool checkIndex(int index);

    std::array<CIndexColor, EntryCount> m_entries;
    std::array<QColor, FontColorCount> m_fontColors;
};

} // namespace quorvel::Gui
