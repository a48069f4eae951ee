// The server's side of the weighing network.

#include "devices/hubs/gse.h"
#include "devices/network/status_files.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/weeg_register.h"
#include "schema/weegserver.h"

namespace quendral {
namespace {

// Checked only when a reading comes in: with one every 1.5 s, an unchanged weight is written every
// 3 s. The client's lifetime in isFresh() therefore has to be longer than this and grow with the
// polling time.
constexpr Milliseconds heartbeat = 2s;
constexpr int publishedCoils = 255;

/// False when another workstation holds the indicator's row.
bool changeRow(int n, const std::function<void(Weegserver&)>& change)
{
    const auto lock = Lock::tryTake(QString("weegserver %1").arg(n));
    if (!lock)
        return false;
    // Read under the lock, because save() gets the whole row: weights and coils are changed by
    // separate calls, and each must keep the other's columns.
    Weegserver row = find(Weegserver::adres, n).value_or(Weegserver());
    row.ws_adres = n;
    change(row);
    save(row);
    return true;
}

bool writeRow(int n, const PublishedWeight& weight)
{
    const bool written = changeRow(n, [&](Weegserver& row) {
        row.ws_gewicht = weight.weight;
        row.ws_status = weight.status;
        row.ws_online = weight.online;
        row.ws_datetime = now();
    });
    // The stamp follows the save, so that a client that sees it change finds the new row.
    if (written)
        register_update_status(NetworkStamp::Weights);
    return written;
}

/// Also those that an earlier run left, which would hide the new one.
void removeMarkers(int n, int except = 0)
{
    // Versions start at 1, so the default `except` of 0 removes every marker. The data files stay.
    for (int version = 1; version <= weightFileVersions; ++version) {
        if (version != except)
            QFile::remove(weightMarkerFile(n, version));
    }
}

} // namespace

bool isNetworkServer()
{
    return NetworkRole{sysvar.__weegnetwerk_type} == NetworkRole::Server;
}

QString WeighingNetwork::get_weegnetwerk_bestand()
{
    const QString own = sysvar.__weegnetwerk_weegbestand_path.trimmed();
    return own.isEmpty() ? sysvar.weegnetwerk_weegbestand_path.trimmed() : own;
}

void WeighingNetwork::writeweight(int n, Decimal weight)
{
    if (!isNetworkServer())
        return;
    gse[n].Weight.kg = weight;
    const PublishedWeight& last = m_sent[n].weight;
    // The last status was about the last weight.
    const bool isChange = !last.online || weight != last.weight;
    // Only the overload sign carries over to a changed weight: after "kg-" it goes out as "U-",
    // after "kgO" as "UO". An unchanged weight keeps its status.
    const QString moving = last.status.endsWith(u'O') ? "UO" : "U-";
    publish(n, {weight, isChange ? moving : last.status, true}, isChange);
}

void WeighingNetwork::writestatus(int n, const QString& status, std::optional<Decimal> weight)
{
    if (!isNetworkServer())
        return;
    gse[n].Weight.kg = weight.value_or(gse[n].Weight.kg);
    if (sysvar.weegnetwerk_weegbestand)
        gse[n].Weight.stable = status == stableStatus;

    const PublishedWeight next{gse[n].Weight.kg, status, true};
    const PublishedWeight& last = m_sent[n].weight;
    // With the setting on, going from 1200 to 1220 while the status stays "U-" waits for the
    // heartbeat; the step to "kg-" is published at once.
    const bool onlyMoved = status != stableStatus && status == last.status;
    publish(n, next, next != last && !(onlyMoved && sysvar.weegnetwerk_stuurstabielgewicht));
}

void WeighingNetwork::publish(int n, const PublishedWeight& weight, bool isChange)
{
    const Milliseconds moment = Clock::current().monotonic();
    if (!isChange && moment - m_sent[n].at < heartbeat)
        return;
    // A share that is away must not stop the server's own weighing; the next reading tries again.
    try {
        if (sysvar.weegnetwerk_weegbestand)
            writeFile(n, weight);
        else if (!writeRow(n, weight))
            return;
        // Noted only once the write has succeeded. After a held lock or an error the old entry
        // stays, so the next reading still counts as a change or as due.
        m_sent[n].weight = weight;
        m_sent[n].at = moment;
    } catch (const FileError& error) {
        showNotice(translated("Write status : bestand kan niet aangemaakt worden : ") + errorText(error));
    } catch (const DbError& error) {
        showNotice(translated("Write weight : bestand kan niet weggeschreven worden ") + errorText(error));
    }
}

void WeighingNetwork::writeFile(int n, const PublishedWeight& weight)
{
    // Goes 1, 2, 3, 4, 5, 1. The new marker is written after its data file and before the old
    // markers go; removing those first would leave a client with no file to find.
    weegserver_versie = weegserver_versie % weightFileVersions + 1;
    // writeStatusFile() does not shorten a file, so a shorter line leaves the end of the longer
    // one behind it. The 20 spaces form a fourth field that keeps such remains away from the
    // status; readFileOf() uses the first three.
    const QStringList fields{weight.weight.toString(0), now().toString(), weight.status, QString(20, u' ')};
    writeStatusFile(weightFile(n, weegserver_versie), fields.join(u';').toLatin1());
    writeStatusFile(weightMarkerFile(n, weegserver_versie), "ok");
    removeMarkers(n, weegserver_versie);
}

void WeighingNetwork::shutdown(int n)
{
    if (!isNetworkServer())
        return;
    if (sysvar.weegnetwerk_weegbestand)
        removeMarkers(n);
    else
        writeRow(n, {});
    // With the record reset, the next reading counts as a change and the coils are written again
    // even when they are the same.
    m_sent[n] = {};
}

void WeighingNetwork::writeregister(int n, int position, int value)
{
    if (!isNetworkServer() || position > mirroredRegisters)
        return;
    const auto known = find(Weeg_register::code, n, position);
    // An equal value must not touch the stamp, as each new stamp makes the clients copy the whole
    // table.
    if (known && known->wr_waarde_n == value)
        return;
    Weeg_register row = known.value_or(Weeg_register());
    row.wr_aanduider = n;
    row.wr_register = position;
    row.wr_waarde_n = value;
    save(row);
    register_update_status(NetworkStamp::Registers);
}

void WeighingNetwork::writecoils(int n, const std::set<int>& coils)
{
    if (!isNetworkServer() || sysvar.weegnetwerk_weegbestand)
        return;
    // Coils 1 and 3 give "101" followed by zeros, 255 characters in all. No stamp is needed, since
    // readcoil() reads the row itself, and `ws_datetime` stays as it was, so coils are no sign of
    // life.
    QString states;
    for (int coil = 1; coil <= publishedCoils; ++coil)
        states += coils.contains(coil) ? u'1' : u'0';
    if (states != m_sent[n].coils && changeRow(n, [&](Weegserver& row) { row.ws_coils = states; }))
        m_sent[n].coils = states;
}

bool WeighingNetwork::takeZeroRequest(int n)
{
    // Removing the file both tests and consumes the request; several requests made before this
    // call count as one.
    return isNetworkServer() && QFile::remove(zeroRequestFile(n));
}

} // namespace quendral
