#include "webUpdate/WebRedirect.h"

#include <QNetworkReply>
#include <QVariant>

namespace quorvel {
namespace CoreLib {
namespace WebUpdate {
namespace WebRedirect {

namespace {
const char hopsProperty[] = "qvRedirectHops";
}

Check evaluate(const QNetworkReply *reply, QUrl *target)
{
    const QUrl raw = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (raw.isEmpty()) {
        return Check::None;
    }
    *target = reply->url().resolved(raw);
    if (*target == reply->url()) {
        return Check::None;
    }
    if (reply->url().scheme() == QLatin1String("https")
        && target->scheme() == QLatin1String("http")) {
        return Check::HttpsToHttp;
    }
    return hops(reply) >= maxHops ? Check::TooMany : Check::Follow;
}

int hops(const QNetworkReply *reply)
{
    return reply->property(hopsProperty).toInt();
}

void setHops(QNetworkReply *reply, int count)
{
    reply->setProperty(hopsProperty, count);
}

} // namespace WebRedirect
} // namespace WebUpdate
} // namespace CoreLib
} // namespace quorvel
