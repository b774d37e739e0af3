// The replacement table of the function switches and the walk over it.
#include "ItemReplacements.h"

#include "CFallbackActiveRadio.h"
#include "CFallbackActiveSwitch.h"
#include "CGraphicsInputEnableSwitch.h"
#include "CGraphicsTVEnableSwitch.h"
#include "COverrideActiveRadio.h"
#include "COverrideActiveSwitch.h"
#include "CViewActivateSwitch.h"
#include "FunctionKeys.h"

namespace P7742::GUI::GraphicsItems {

using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::KeyType;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsRadioButton;
using quorvel::Gui::Graphics::Items::CGraphicsSwitch;
using R = ReplacementRow;
namespace P = P7742::Controller;

namespace {

constexpr int librarySwitch = CGraphicsSwitch::Type;
constexpr int libraryRadio = CGraphicsRadioButton::Type;

bool isSpecialName(const QString &name)
{
    return name == P::kTarvexEnable || name.startsWith(P::kInputEnable) ||
        name == P::kFallbackActive || name == P::kOverrideActive;
}

bool passes(const ReplacementRow &row, const CKey &key)
{
    const QString name = key.propertyName();
    switch (row.test) {
    case R::NameIs:
        return name == *row.name;
    case R::NameStartsWith:
        return name.startsWith(*row.name);
    case R::NameIsNot:
        return name != *row.name;
    case R::NameDoesNotStart:
        return !name.startsWith(*row.name);
    case R::ViewKeyOtherName:
        return key.type() == KeyType::View && !isSpecialName(name);
    case R::NotViewKey:
        return key.type() != KeyType::View;
    }
    return false;
}

template<class Target, class Library>
std::unique_ptr<CControlData> convert(const CControlData &item)
{
    const auto *source = dynamic_cast<const Library *>(&item);
    return source ? std::make_unique<Target>(*source) : nullptr;
}

} // namespace

const QList<ReplacementRow> &replacementRows()
{
    static const QList<ReplacementRow> rows {
        { librarySwitch, R::NameIs, &P::kTarvexEnable, CGraphicsTVEnableSwitch::Type },
        { librarySwitch, R::NameStartsWith, &P::kInputEnable, CGraphicsInputEnableSwitch::Type },
        { librarySwitch, R::NameIs, &P::kFallbackActive, CFallbackActiveSwitch::Type },
        { librarySwitch, R::NameIs, &P::kOverrideActive, COverrideActiveSwitch::Type },
        { librarySwitch, R::ViewKeyOtherName, nullptr, CViewActivateSwitch::Type },
        { libraryRadio, R::NameIs, &P::kFallbackActive, CFallbackActiveRadio::Type },
        { libraryRadio, R::NameIs, &P::kOverrideActive, COverrideActiveRadio::Type },
        { CGraphicsTVEnableSwitch::Type, R::NameIsNot, &P::kTarvexEnable, librarySwitch },
        { CGraphicsInputEnableSwitch::Type, R::NameDoesNotStart, &P::kInputEnable, librarySwitch },
        { CFallbackActiveSwitch::Type, R::NameIsNot, &P::kFallbackActive, librarySwitch },
        { CFallbackActiveRadio::Type, R::NameIsNot, &P::kFallbackActive, libraryRadio },
        { COverrideActiveSwitch::Type, R::NameIsNot, &P::kOverrideActive, librarySwitch },
        { COverrideActiveRadio::Type, R::NameIsNot, &P::kOverrideActive, libraryRadio },
        { CViewActivateSwitch::Type, R::NotViewKey, nullptr, librarySwitch },
    };
    return rows;
}

const ReplacementRow *replacementRow(int graphicsType, const CKey &key)
{
    for (const ReplacementRow &row : replacementRows())
        if (row.from == graphicsType && passes(row, key))
            return &row;
    return nullptr;
}

QList<int> replacementChain(int graphicsType, const CKey &key)
{
    QList<int> chain { graphicsType };
    for (int step = 0; step < maxReplacementSteps; ++step) {
        const ReplacementRow *row = replacementRow(chain.last(), key);
        if (!row)
            break;
        chain.append(row->to);
    }
    return chain;
}

std::unique_ptr<CControlData> buildReplacement(const ReplacementRow &row, const CControlData &item)
{
    switch (row.to) {
    case librarySwitch:
        return convert<CGraphicsSwitch, CGraphicsSwitch>(item);
    case libraryRadio:
        return convert<CGraphicsRadioButton, CGraphicsRadioButton>(item);
    case CGraphicsTVEnableSwitch::Type:
        return convert<CGraphicsTVEnableSwitch, CGraphicsSwitch>(item);
    case CGraphicsInputEnableSwitch::Type:
        return convert<CGraphicsInputEnableSwitch, CGraphicsSwitch>(item);
    case CFallbackActiveSwitch::Type:
        return convert<CFallbackActiveSwitch, CGraphicsSwitch>(item);
    case COverrideActiveSwitch::Type:
        return convert<COverrideActiveSwitch, CGraphicsSwitch>(item);
    case CViewActivateSwitch::Type:
        return convert<CViewActivateSwitch, CGraphicsSwitch>(item);
    case CFallbackActiveRadio::Type:
        return convert<CFallbackActiveRadio, CGraphicsRadioButton>(item);
    case COverrideActiveRadio::Type:
        return convert<COverrideActiveRadio, CGraphicsRadioButton>(item);
    default:
        return nullptr;
    }
}

bool replaceForKey(CControlData **item, const CKey &key, const InstallReplacement &install)
{
    if (!item || !*item)
        return false;
    bool replaced = false;
    for (int step = 0; step < maxReplacementSteps; ++step) {
        const QGraphicsItem *graphics = (*item)->graphicsItem();
        const ReplacementRow *row = graphics ? replacementRow(graphics->type(), key) : nullptr;
        std::unique_ptr<CControlData> replacement = row ? buildReplacement(*row, **item) : nullptr;
        if (!replacement)
            break;
        CControlData *built = replacement.release();
        if (!install(*item, built))
            break; // install deleted the replacement; the old item stays
        *item = built;
        replaced = true;
    }
    return replaced;
}

} // namespace P7742::GUI::GraphicsItems
