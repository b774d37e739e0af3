#pragma once

#include "ostraHttp/COstraConfigCan.h"
#include "ostraHttp/COstraConfigDevInfo.h"
#include "ostraHttp/COstraConfigLan.h"
#include "strund_global.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace quorvel {
namespace CoreLib {
namespace OstraHttpCom {

// Reads the form fields of the Ostra configuration pages into records by a plain text
// search that knows the shape of the box's markup. Every failure is the result false.
class STRUND_EXPORT COstraPageAnalyse : public QObject
{
public:
    enum EHtmlInputType : int {
        HtmlInputText = 0,
        HtmlInputCheckbox = 1,
        HtmlInputRadio = 2,
        HtmlInputSelect = 3
    };
    enum EWorkaroundDoublicates { NoWorkaround = 0, TakeFirst = 1, TakeSecond = 2 };

    explicit COstraPageAnalyse(QObject *parent = nullptr);
    ~COstraPageAnalyse() override;

    // Each fills out field by field and stops at the first field that cannot be read;
    // a connection or object record is stored only when all its fields were read.
    static bool analyseDeviceInfoPage(const QByteArray &answer, COstraConfigDevInfo &out);
    static bool analyseLanParaAdvPage(const QByteArray &answer, COstraConfigLan &out);
    static bool analyseCanParaAdvPage(const QByteArray &answer, COstraConfigCan &out);

    static bool getAttributeValue(const QString &page, const QString &name, EHtmlInputType type,
                                  QString &value,
                                  EWorkaroundDoublicates workaround = NoWorkaround);
};

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel
