#include "DnssdGroupPublisher.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/error.h>
#include <avahi-common/strlst.h>
#include <avahi-common/thread-watch.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace {
const char *const kType = "_oca._tcp";

AvahiStringList *stringList(const QStringList &txt)
{
    AvahiStringList *list = nullptr;
    // Each string goes to the head, and the list is sent head last: added in their order.
    for (const QString &text : txt) {
        list = avahi_string_list_add(list, text.toUtf8().constData());
    }
    return list;
}

} // namespace

struct DnssdGroupPublisher::Private
{
    AvahiThreadedPoll *poll = nullptr;
    AvahiClient *client = nullptr;
    AvahiEntryGroup *group = nullptr;
    std::string name;
    std::mutex mutex;
    std::condition_variable changed;
    AvahiEntryGroupState state = AVAHI_ENTRY_GROUP_UNCOMMITED;

    static void onGroup(AvahiEntryGroup *, AvahiEntryGroupState state, void *context)
    {
        auto *self = static_cast<Private *>(context);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->state = state;
        self->changed.notify_all();
    }
    static void onClient(AvahiClient *, AvahiClientState, void *) { }
};

DnssdGroupPublisher::DnssdGroupPublisher()
    : d(new Private)
{ }

DnssdGroupPublisher::~DnssdGroupPublisher()
{
    stop();
}

bool DnssdGroupPublisher::start(const QString &name, std::uint16_t port, const QStringList &txt,
                                int timeoutMs)
{
    stop();
    d->name = name.toStdString();
    d->state = AVAHI_ENTRY_GROUP_UNCOMMITED;
    d->poll = avahi_threaded_poll_new();
    int error = AVAHI_OK;
    d->client = d->poll == nullptr
        ? nullptr
        : avahi_client_new(avahi_threaded_poll_get(d->poll), AvahiClientFlags(0),
                           &Private::onClient, d.get(), &error);
    if (d->client == nullptr) {
        return false;
    }
    d->group = avahi_entry_group_new(d->client, &Private::onGroup, d.get());
    AvahiStringList *list = stringList(txt);
    const bool added = d->group != nullptr &&
        avahi_entry_group_add_service_strlst(d->group, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET,
                                             AvahiPublishFlags(0), d->name.c_str(), kType,
                                             nullptr, nullptr, port, list) == AVAHI_OK &&
        avahi_entry_group_commit(d->group) == AVAHI_OK;
    avahi_string_list_free(list);
    if (!added || avahi_threaded_poll_start(d->poll) < 0) {
        return false;
    }
    std::unique_lock<std::mutex> lock(d->mutex);
    return d->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
        return d->state == AVAHI_ENTRY_GROUP_ESTABLISHED;
    });
}

bool DnssdGroupPublisher::updateTxt(const QStringList &txt)
{
    if (d->group == nullptr) {
        return false;
    }
    AvahiStringList *list = stringList(txt);
    avahi_threaded_poll_lock(d->poll);
    const int result = avahi_entry_group_update_service_txt_strlst(
        d->group, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, AvahiPublishFlags(0), d->name.c_str(), kType,
        nullptr, list);
    avahi_threaded_poll_unlock(d->poll);
    avahi_string_list_free(list);
    return result == AVAHI_OK;
}

void DnssdGroupPublisher::stop()
{
    if (d->poll != nullptr) {
        avahi_threaded_poll_stop(d->poll);
    }
    // Freeing the client frees its entry group, which withdraws the service.
    if (d->client != nullptr) {
        avahi_client_free(d->client);
        d->client = nullptr;
    }
    d->group = nullptr;
    if (d->poll != nullptr) {
        avahi_threaded_poll_free(d->poll);
        d->poll = nullptr;
    }
}
