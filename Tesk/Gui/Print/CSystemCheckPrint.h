#pragma once
// The pages of the printed calibration report: header, heading row and one row per channel,
// drawn on a painter the caller opened (it opens no printer and breaks no pages).

#include "Gui/Views/systemCheckTable/CSystemCheckDelegateData.h"

#include "dataTypes/CDeviceChannelKey.h"

#include <QDateTime>
#include <QObject>
#include <QPageLayout>

#include <functional>

class QPainter;
class QWidget;

namespace P7742::GUI::Print {

class CSystemCheckPrint : public QObject
{
    Q_OBJECT

public:
    using Orientation = QPageLayout::Orientation;
    using CDeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;
    using CSystemCheckDelegateData = P7742::GUI::Views::SystemCheckTable::CSystemCheckDelegateData;

    explicit CSystemCheckPrint(QWidget *parent = nullptr);

    // The clock of the printed date; the local time by default.
    void setTimeSource(std::function<QDateTime()> now) { m_now = std::move(now); }

    // Header with the title "Calibration report", then the heading row; leaves the painter with
    // Arial 8 bold, the black pen and no brush.
    void printPage(QPainter *painter, Orientation orientation, int page, int pageCount);
    void printPageHeader(QPainter *painter, Orientation orientation, const QString &title, int page, int pageCount);
    void printPageFirstRow(QPainter *painter, Orientation orientation);
    // The rows (row 0 is the first on its page).
    void printChannelInfo(QPainter *painter, Orientation orientation, int row, const CDeviceChannelKey &channel);
    // "OK" needs a measured value in data (calibrated or load check): an unmeasured channel prints "--".
    void printChannelStatus(QPainter *painter, Orientation orientation, int row, CSystemCheckDelegateData data);
    // group 0 "ZLF Ohm", 1 "ZHF Ohm", 2 "ZMF/ZLF rear Ohm".
    void printChannelSystemCheckData(QPainter *painter, Orientation orientation, int row, int group,
                                     CSystemCheckDelegateData data);

    // The deviation cell: "+5", "-5", "+0"; "--" unless both values are above 0.
    static QString deviationText(double calibrated, double measured);

private:
    std::function<QDateTime()> m_now;
};

} // namespace P7742::GUI::Print
