#pragma once

// addBenchDevices: the devices of the table benchmarks: ids 1 ... count in the working
// project's data, two channels each, names in a shuffled order and remote ids spread over the
// subnets; gives their ids as text.

#include "GuiFixture.h"

#include "DataModel/commonData.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"

#include <QStringList>

inline QStringList addBenchDevices(GuiFixture &f, int count)
{
    QStringList ids;
    P7742::DataModel::CCommonData *common = f.controller().currentProject()->dataSet().commonData();
    for (int id = 1; id <= count; ++id) {
        quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg((id * 7919) % count),
                                          quorvel::CoreLib::DeviceType::Mirra);
        info.remId = quorvel::CoreLib::DataTypes::CRemId(quint8(id / 63), quint8(1 + id % 63));
        P7742::DataModel::DeviceReport report;
        report.channelCount = 2;
        common->addDevice(quint16(id), info, report);
        ids << QString::number(id);
    }
    return ids;
}
