/*
 * Turns a libcurl outcome into a sentence for the user in two steps. failureOf() reduces the many
 * result codes to the few cases of TransferFailure, and ServerSentences::about() picks the
 * matching sentence from the table of the server concerned. The tables are constant, so any thread
 * may read them.
 */
#include "platform/io/transfers/transfer_failure.h"

namespace quendral {

// The extern declaration in the header gives this constant external linkage; a namespace-level
// const is otherwise local to its source file. The initialisers must keep the order of the
// struct's fields.
const ServerSentences mailServer{
    .notSet = "Er is geen mailserver ingesteld",
    .unreachable = "De mailserver is niet bereikbaar",
    .silent = "De mailserver antwoordt niet",
    .loginRefused = "De mailserver weigert de aanmelding",
    .insecure = "De beveiligde verbinding met de mailserver is mislukt",
    .refused = "De mailserver heeft de mail niet aangenomen",
};

const ServerSentences webServer{
    .notSet = "Er is geen webadres ingesteld",
    .unreachable = "De webserver is niet bereikbaar",
    .silent = "De webserver antwoordt niet",
    .loginRefused = "De webserver weigert de aanmelding",
    .insecure = "De beveiligde verbinding met de webserver is mislukt",
    .refused = "De webserver heeft het bestand niet gegeven",
};

const ServerSentences ftpServer{
    .notSet = "Er is geen FTP-server ingesteld",
    .unreachable = "De FTP-server is niet bereikbaar",
    .silent = "De FTP-server antwoordt niet",
    .loginRefused = "De FTP-server weigert de aanmelding",
    .insecure = "De beveiligde verbinding met de FTP-server is mislukt",
    .refused = "De FTP-server heeft het bestand geweigerd",
};

// Never uses notSet: without an address there is no place to name, so httpGet() and sendSmtp()
// throw that sentence by itself.
QString ServerSentences::about(const QString& place, TransferFailure failure) const
{
    const char* sentence = [&] {
        switch (failure) {
        case TransferFailure::Unreachable: return unreachable;
        case TransferFailure::Silent: return silent;
        case TransferFailure::LoginRefused: return loginRefused;
        case TransferFailure::Insecure: return insecure;
        case TransferFailure::Refused: return refused;
        }
        // Reached only by a value outside the enum. The switch has no default, so a compiler can
        // warn when a new case lacks a sentence.
        return refused;
    }();
    return place + ": " + sentence;
}

// Meant for failures only, as CURLE_OK would come out as Refused too.
TransferFailure failureOf(CURLcode outcome, long httpStatus)
{
    switch (outcome) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return TransferFailure::Unreachable;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_GOT_NOTHING: return TransferFailure::Silent;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR: return TransferFailure::LoginRefused;
    case CURLE_HTTP_RETURNED_ERROR:
        // 401 comes from the server and 407 from a proxy, both asking for a log-in; a 404, for
        // one, is Refused.
        return httpStatus == 401 || httpStatus == 407 ? TransferFailure::LoginRefused : TransferFailure::Refused;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_PEER_FAILED_VERIFICATION:
    // A file of certificate authorities that cannot be used ends up here.
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE: return TransferFailure::Insecure;
    // Includes the write error that collect() causes when a body is too large.
    default: return TransferFailure::Refused;
    }
}

} // namespace quendral
