#pragma once

// Internal: redirect decisions shared by the search and the downloads. The number of
// hops travels with each reply; a chain ends after 10 followed hops, and a redirect from
// https to http is refused. Relative targets are resolved against the reply's URL.

#include <QUrl>

class QNetworkReply;

namespace quorvel {
namespace CoreLib {
namespace WebUpdate {
namespace WebRedirect {

constexpr int maxHops = 10;

enum class Check { None, Follow, TooMany, HttpsToHttp };

Check evaluate(const QNetworkReply *reply, QUrl *target);
int hops(const QNetworkReply *reply);
void setHops(QNetworkReply *reply, int hops);

} // namespace WebRedirect
} // namespace WebUpdate
} // namespace CoreLib
} // namespace quorvel
