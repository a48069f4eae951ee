// A client's side of the weighing network.

#include "devices/hubs/gse.h"
#include "devices/network/status_files.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/weeg_commando.h"
#include "schema/weegserver.h"

namespace quendral {
namespace {

/// The server may move the marker while we look, so look again, but never wait.
std::optional<QString> markedFile(int n)
{
    // A single pass can miss the marker. If the server moves it from version 5 to 1 after the pass
    // has looked at 1, the pass finds nothing at 5 either, and the next one finds it at 1.
    for (int pass = 0; pass < 5; ++pass) {
        for (int version = 1; version <= weightFileVersions; ++version) {
            if (QFile::exists(weightMarkerFile(n, version)) && QFile::exists(weightFile(n, version)))
                return weightFile(n, version);
        }
    }
    return {};
}

} // namespace

bool isNetworkClient()
{
    return NetworkRole{sysvar.__weegnetwerk_type} == NetworkRole::Client;
}

std::optional<PublishedWeight> WeighingNetwork::readweight(int n)
{
    QString complaint;
    const auto weight = read(n, complaint);
    if (!complaint.isEmpty())
        showNotice("Read Weight : " + complaint);
    return weight;
}

bool WeighingNetwork::isServed(int n)
{
    QString complaint;
    const auto weight = read(n, complaint);
    return weight && weight->online;
}

// Gives nothing outside the client role or when no marked file is found. An unreadable file, a
// withdrawn row and a stale moment give a default weight instead, which is off-line.
std::optional<PublishedWeight> WeighingNetwork::read(int n, QString& complaint)
{
    if (!isNetworkClient())
        return {};
    const auto publication = sysvar.weegnetwerk_weegbestand ? readFileOf(n, complaint) : tWeightclient[n];
    if (!publication)
        return {};
    return publication->weight.online && isFresh(n, publication->moment) ? publication->weight : PublishedWeight();
}

std::optional<WeighingNetwork::Publication> WeighingNetwork::readFileOf(int n, QString& complaint)
{
    const auto path = markedFile(n);
    if (!path) {
        complaint = translated("bestand niet gevonden");
        return {};
    }
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        complaint = translated("bestand kan niet worden geopend");
        return Publication();
    }
    const QStringList fields = fromWindows1252(file.read(256)).split(u';');
    const auto weight = Decimal::parse(fields.value(0));
    const auto moment = DateTime::parse(fields.value(1));
    if (fields.size() < 3 || !weight || !moment || moment->isEmpty()) {
        complaint = translated("ongeldig formaat");
        return Publication();
    }
    return Publication{{*weight, fields[2], true}, *moment};
}

/// The two workstations' clocks may differ, so what counts is that we saw the moment change. Only when we have not
/// been watching is it compared with our own clock.
bool WeighingNetwork::isFresh(int n, DateTime moment)
{
    // With a polling time of 1 s, the moment must change within 7 s.
    const Milliseconds lifetime = 5s + 2 * gse.polling(n);
    const Milliseconds time = Clock::current().monotonic();
    Sighting& seen = m_sightings[n];
    if (moment != seen.moment) {
        // Each call moves `lookedAt`, so a pause as long as the lifetime ends the watch and the
        // moment's own age counts again. With a lifetime of 7 s, a moment that differs 3 s from
        // our clock, either way, counts as changed 3 s ago and stays fresh for 4 s more.
        const bool wasWatching = !seen.moment.isEmpty() && time - seen.lookedAt < lifetime;
        seen.changedAt = wasWatching ? time : time - std::chrono::abs(now() - moment);
        seen.moment = moment;
    }
    seen.lookedAt = time;
    return time - seen.changedAt < lifetime;
}

// An indicator whose row is gone keeps its earlier copy; as that moment no longer changes,
// isFresh() lets it expire.
void WeighingNetwork::copyWeights()
{
    for (const Weegserver& row : Cursor<Weegserver>()) {
        if (isDeviceNumber(row.ws_adres))
            tWeightclient[row.ws_adres] = {{row.ws_gewicht, row.ws_status, row.ws_online}, row.ws_datetime};
    }
}

bool WeighingNetwork::setzero(int n)
{
    if (!isNetworkClient() || !sysvar.weegnetwerk_weegbestand)
        return false;
    // The file's existence is the request, so true means that it was placed, not that the
    // indicator was zeroed.
    writeStatusFile(zeroRequestFile(n), toWindows1252(networkIdentity()));
    return true;
}

bool WeighingNetwork::readcoil(int n, int coil) const
{
    const auto row = find(Weegserver::adres, n);
    // Coil 3 is the character at index 2. A coil past the end of the string yields an empty text
    // and so reads as off.
    return row && coil >= 1 && row->ws_coils.mid(coil - 1, 1) == "1";
}

void WeighingNetwork::sendToServer(int n, const QByteArray& command)
{
    Weeg_commando row;
    row.wc_aanduider = n;
    row.wc_commando = fromWindows1252(command);
    row.wc_date = now();
    insert(row);
    // Stamped only after the commit: a server that saw the new stamp before the row would note it,
    // find no command, and not look again until the next stamp.
    afterCommit([] { register_update_status(NetworkStamp::Commands); });
}

int WeighingNetwork::commandsForServer(int n) const
{
    // takeCommands() removes each row that it takes, so this counts what the server has still to
    // fetch.
    return static_cast<int>(Cursor(Weeg_commando::aanduider).range(n).count());
}

} // namespace quendral
