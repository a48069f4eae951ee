/*
 * Relays bytes between local clients and a PostgreSQL server, and breaks the line on request. One
 * thread owns all connections and polls them; the test's thread steers it through atomic flags. To
 * cut at a commit, the relay first sees a write to the chosen table, then waits for the COMMIT
 * message, and the chosen cut decides how far that message and its answer get. After a cut, new
 * clients are dropped until the server is restored.
 */
#include "support/db/server_relay.h"

#include "platform/base/error.h"

#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace quendral {
namespace {

// Used both to read the server's port and to put the relay's in its place.
const QRegularExpression portSetting(R"(\bport=(\d+))");

int connectTo(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

bool sendAll(int socket, const char* bytes, ssize_t size)
{
    while (size > 0) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error result instead of a SIGPIPE that would end the test program.
        const ssize_t sent = ::send(socket, bytes, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= sent;
    }
    return true;
}

/// The statement of a Parse message of the extended protocol, as libpq sends it for an unnamed statement.
bool carriesCommit(const QByteArray& bytes)
{
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end: one zero, six letters, one zero make eight.
    return bytes.contains(QByteArray("\0COMMIT\0", 8));
}

/// Reads the server's answer to the COMMIT up to its ReadyForQuery, so that the commit is done when the line is cut.
QByteArray awaitAnswer(int server)
{
    QByteArray answer;
    char buffer[4096];
    pollfd waiting{.fd = server, .events = POLLIN, .revents = 0};
    // Waits at most ten seconds for each piece of the answer; a timeout or a closed line returns
    // what has come so far.
    while (poll(&waiting, 1, 10'000) > 0) {
        const ssize_t size = ::recv(server, buffer, sizeof buffer, 0);
        if (size <= 0)
            break;
        answer.append(buffer, size);
        // ReadyForQuery is the letter Z, four bytes of length and one of status, so at the end of
        // an answer its Z is the sixth byte from the end.
        if (answer.contains("COMMIT") && answer.size() >= 6 && answer.at(answer.size() - 6) == 'Z')
            break;
    }
    return answer;
}

struct Pair {
    int client, server;
};

} // namespace

ServerRelay::ServerRelay(const DatabaseLocation& server) : m_server(server)
{
    const auto match = portSetting.match(server.address);
    if (!match.hasMatch())
        throw Error("No port in " + server.address);
    m_serverPort = match.captured(1).toInt();

    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system choose a free one, which getsockname then writes back into the
    // address.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 16) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw Error("The relay cannot listen");
    m_port = ntohs(address.sin_port);
    // Started last, when the ports and the listener that the thread uses are set.
    m_thread = std::thread([this] { relay(); });
}

ServerRelay::~ServerRelay()
{
    // The thread notices within about 50 ms, as its poll wakes at least that often. The listener
    // is closed only after the thread has stopped using it.
    m_isEnding = true;
    m_thread.join();
    close(m_listener);
}

DatabaseLocation ServerRelay::location() const
{
    DatabaseLocation location = m_server;
    location.address.replace(portSetting, QString("port=%1").arg(m_port));
    return location;
}

void ServerRelay::cutAtCommit(Cut how, const QString& table)
{
    // The pattern is set before m_cut, as the thread leaves it alone while m_cut is None. For a
    // table weeg it matches both INSERT INTO "weeg" and UPDATE weeg, but not UPDATE weegbon.
    m_writes = QRegularExpression(QString(R"((INSERT INTO|UPDATE) "?%1\b)").arg(table));
    m_cut = how;
}

void ServerRelay::relay()
{
    std::vector<Pair> pairs;
    const auto cutAll = [&] {
        for (const Pair& pair : pairs) {
            close(pair.client);
            close(pair.server);
        }
        pairs.clear();
        m_isDown = true;
        // A requested cut happens once; the next needs a new call of cutAtCommit.
        m_cut = Cut::None;
    };
    char buffer[65536];
    bool isArmed = false;
    while (!m_isEnding) {
        if (m_isCutting.exchange(false))
            cutAll();
        // A call that is not taken waits in the listener's queue, unanswered.
        std::vector<pollfd> watched{{.fd = m_listener, .events = m_isSilent ? short(0) : short(POLLIN), .revents = 0}};
        // Pair n has its client at place 2n + 1 and its server at 2n + 2, after the listener at 0.
        // The loop below relies on this order.
        for (const Pair& pair : pairs) {
            watched.push_back({.fd = pair.client, .events = POLLIN, .revents = 0});
            watched.push_back({.fd = pair.server, .events = POLLIN, .revents = 0});
        }
        if (poll(watched.data(), watched.size(), 50) <= 0)
            continue;
        if (watched[0].revents & POLLIN) {
            const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            // While the server counts as down, a client is accepted and closed at once.
            const int server = client < 0 || m_isDown ? -1 : connectTo(m_serverPort);
            if (server < 0)
                close(client);
            else
                pairs.push_back({client, server});
        }
        for (std::size_t at = 1; at < watched.size(); ++at) {
            if (!(watched[at].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // Place 3 gives pair 1 and, being odd, its client; place 4 gives the server of the
            // same pair. A pair added just above stands at the end and shifts none of these.
            const Pair pair = pairs[(at - 1) / 2];
            const bool fromClient = at % 2 == 1;
            const ssize_t size = ::recv(watched[at].fd, buffer, sizeof buffer, 0);
            const QByteArray bytes = QByteArray::fromRawData(buffer, size > 0 ? size : 0);
            // Stays armed over later reads, as the write and its COMMIT usually arrive apart.
            // Latin-1 gives every byte a character, so binary data does no harm to the match.
            if (fromClient && m_cut != Cut::None && !isArmed)
                isArmed = m_writes.match(QString::fromLatin1(bytes)).hasMatch();
            if (fromClient && isArmed && carriesCommit(bytes)) {
                isArmed = false;
                // BeforeCommit drops the message here. The other cuts pass it on and wait for the
                // answer, so that the commit is done, but only AfterAnswer hands that answer to
                // the client.
                if (m_cut != Cut::BeforeCommit && sendAll(pair.server, buffer, size)) {
                    const QByteArray answer = awaitAnswer(pair.server);
                    if (m_cut == Cut::AfterAnswer)
                        sendAll(pair.client, answer.constData(), answer.size());
                }
                cutAll();
                // All pairs are gone, so the remaining places point at nothing.
                break;
            }
            if (size <= 0 || !sendAll(fromClient ? pair.server : pair.client, buffer, size)) {
                close(pair.client);
                close(pair.server);
                // When either end closes, both go. Erasing shifts the later pairs, so the round
                // stops here, and sockets still ready turn up in the next poll.
                std::erase_if(pairs, [&](const Pair& other) { return other.client == pair.client; });
                break;
            }
        }
    }
    for (const Pair& pair : pairs) {
        close(pair.client);
        close(pair.server);
    }
}

} // namespace quendral
