// The property sets' base: captions, shared drop-down lists and a new target's defaults.
#include "AProperties.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CRemoteManager.h"
#include "DataModel/picture.h"
#include "DataModel/remoteControl.h"
#include "DataGroup.h"
#include "dataTypes/CoreLibFunctions.h"

#include <QGuiApplication>

#include <cmath>

namespace P7742::GUI::Views::RemoteView::Dock {

const QString AProperties::multipleFunctionsToken = QStringLiteral("zMultiple");
const QString AProperties::hiddenFunctionToken = QStringLiteral("zHidden");

namespace {

QString textOf(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

PropertiesChoiceList alignmentChoices()
{
    const PropertiesChoice left(1, textOf("P7742Text", "Left"));
    const PropertiesChoice centre(4, textOf("P7742Text", "Center"));
    const PropertiesChoice right(2, textOf("P7742Text", "Right"));
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        return { left, centre, right };
    return { right, centre, left };
}

PropertiesChoiceList pictureChoices()
{
    PropertiesChoiceList choices{ { QString(), textOf("QObject", "<< SEARCH >>") } };
    Controller::AController *controller = CApplication::controller();
    QList<quint64> ids;
    if (!controller || !controller->listValueRecordIdentifiers(Controller::DG_Picture, ids))
        return choices;
    for (quint64 id : ids) {
        DataModel::CPictureRecord picture;
        picture.setValidMembers(DataModel::VM_Name);
        picture.setUniqueId(QVariant::fromValue<qulonglong>(id));
        if (controller->getRecord(&picture))
            choices.append({ QVariant::fromValue<qulonglong>(id), picture.name() });
    }
    return choices;
}

} // namespace

PropertiesChoiceList AProperties::dropDownContent(PropertiesTableRow) const
{
    return {};
}

Qt::ItemFlags AProperties::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEditable | Qt::ItemIsEnabled : Qt::ItemFlags();
}

QPair<double, double> AProperties::limits(PropertiesTableRow) const
{
    return { 0.0, 0.0 };
}

double AProperties::stepWidth(PropertiesTableRow) const
{
    return 1.0;
}

QString AProperties::rowCaption(PropertiesTableRow row) const
{
    return propertiesRowCaption(row);
}

PropertiesChoiceList AProperties::commonDropDownContent(PropertiesTableRow row,
                                                        quorvel::Gui::RemoteControlType type) const
{
    Controller::AController *controller = CApplication::controller();
    Controller::CRemoteManager *remote = controller ? controller->remoteManager() : nullptr;
    switch (row) {
    case PTR_Alignment:
        return alignmentChoices();
    case PTR_NameAlignment:
        return { { 64, textOf("P7742Text", "Bottom") }, { 1, textOf("P7742Text", "Left") },
                 { 2, textOf("P7742Text", "Right") }, { 32, textOf("P7742Text", "Top") } };
    case PTR_Orientation:
        return { { 0, textOf("QObject", "Vertical") }, { 1, textOf("QObject", "Horizontal") } };
    case PTR_Value:
        return { { QStringLiteral("0"), QStringLiteral("OFF") }, { QStringLiteral("1"), QStringLiteral("ON") },
                 { QStringLiteral("2"), QStringLiteral("TOGGLE") } };
    case PTR_PictureDay:
    case PTR_PictureNight:
        return pictureChoices();
    case PTR_Color:
        return remote ? remote->availableMainColorIndexes(type) : PropertiesChoiceList();
    case PTR_ColorSecondary:
        return remote ? remote->availableSubColorIndexes(type) : PropertiesChoiceList();
    case PTR_TextFontIndex:
        return remote ? remote->availableLabelFontIndexes(type) : PropertiesChoiceList();
    case PTR_TextColor:
        return remote ? remote->availableLabelColorIndexes(type) : PropertiesChoiceList();
    case PTR_TargetType:
        return remote ? remote->availableTargetTypes(type) : PropertiesChoiceList();
    default:
        qWarning("Unknown DropDown content requested in %s %d", __FILE__, __LINE__);
        return {};
    }
}

double AProperties::relativeSpan(quorvel::Gui::RemoteControlType type, double span, double step)
{
    if (type == quorvel::Gui::RCT_Fader)
        return quorvel::CoreLib::roundOnStep(std::pow(span, 0.5995), step);
    return quorvel::CoreLib::roundOnStep(span, 0.5);
}

bool AProperties::propertyDefaults(DataModel::CRemoteControlRecord &record) const
{
    using Record = DataModel::CRemoteControlRecord;
    if (!record.checkValidMembers(DataModel::VM_Key | DataModel::VM_Type | Record::VM_TargetType))
        return false;
    Controller::AController *controller = CApplication::controller();
    Controller::CRemoteManager *remote = controller ? controller->remoteManager() : nullptr;
    if (!remote)
        return false;
    const quorvel::Gui::RemoteControlType type = record.controlType();
    const bool done = remote->propertyDefaults(record);
    if (type != quorvel::Gui::RCT_Fader && type != quorvel::Gui::RCT_Digital)
        return done;
    const quint64 needed = DataModel::VM_Flags | DataModel::VM_Max | DataModel::VM_Min | Record::VM_Step;
    if (done && record.checkValidMembers(needed) && record.isRelativeControl()) {
        const double span = relativeSpan(type, record.limitMax() - record.limitMin(), record.step());
        record.setLimitMax(span);
        record.setLimitMin(-span);
    }
    return done;
}

} // namespace P7742::GUI::Views::RemoteView::Dock
