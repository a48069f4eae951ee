/*
 * Fetches the body of one web address with a blocking libcurl call. httpGet() sets up a handle and
 * collect() gathers the arriving bytes in a QByteArray that is local to the call, so calls share
 * no state. A failure is logged in libcurl's words and thrown as a TransferError with the sentence
 * that failureOf() picks.
 */
#include "platform/io/transfers/http.h"

#include "platform/base/log.h"
#include "platform/io/transfers/curl_calls.h"
#include "platform/io/transfers/transfer_failure.h"

#include <QUrl>

namespace quendral {
namespace {

/// An address that turns out to be a video stream must not fill the memory.
constexpr qsizetype largestBody = 64 * 1024 * 1024;

size_t collect(char* bytes, size_t, size_t count, void* target)
{
    auto& body = *static_cast<QByteArray*>(target);
    body.append(bytes, qsizetype(count));
    // Any return other than count makes libcurl stop with a write error, which failureOf() turns
    // into Refused. A body of exactly 64 MiB still passes.
    return body.size() > largestBody ? 0 : count;
}

} // namespace

QByteArray httpGet(const QString& address, Milliseconds limit)
{
    if (address.trimmed().isEmpty())
        throw TransferError(webServer.notSet);
    const std::unique_ptr<CURL, Release> handle(curl_easy_init());
    const std::unique_ptr<curl_slist, Release> headers(curl_slist_append(nullptr, "Cache-Control: no-cache"));
    QByteArray body;
    char reason[CURL_ERROR_SIZE]{};

    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, address.toUtf8().replace(' ', "%20").constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Turns a status of 400 or more into a failure; otherwise the text of an error page would be
    // returned as the body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(limit.count()));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);

    if (const CURLcode outcome = curl_easy_perform(curl); outcome != CURLE_OK) {
        // The user info and the query can hold a password or a key, so both are dropped before the
        // address goes into the log and the message.
        const QString place = QUrl::fromUserInput(address).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        logError(QString("GET %1 failed: %2").arg(place, *reason ? reason : curl_easy_strerror(outcome)));
        throw TransferError(webServer.about(place, failureOf(outcome, status)));
    }
    return body;
}

} // namespace quendral
