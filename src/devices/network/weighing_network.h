#pragma once

#include "devices/hubs/per_device.h"
#include "platform/base/clock.h"

#include <set>

namespace quendral {

/// This workstation's part in a weighing network: `sysvar.__weegnetwerk_type`.
enum class NetworkRole { StandAlone = 1, Server = 2, Client = 3 };
bool isNetworkServer();
bool isNetworkClient();

/// The one status that counts as a readable weight: "kg" or "U" for stable or not, then "O" or "-" for overload.
inline const QString stableStatus = "kg-";

/// What a client sees of an indicator on the server.
struct PublishedWeight {
    Decimal weight;
    QString status{};
    bool online = false;

    bool operator==(const PublishedWeight&) const = default;
};

/// Lets several workstations weigh on the indicators of one: the server publishes, through files in a shared folder
/// or through table `weegserver`, and the clients read. Each operation does nothing in the other roles.
class WeighingNetwork {
public:
    /// The folder of the status files ("weegnetwerk bestand": weighing-network file).
    static QString get_weegnetwerk_bestand();

    // The server.
    //
    // Call writeweight() and writestatus() at EVERY reading, changed or not. They write only what changed, and every
    // two seconds the same again: that is how the clients know that the server and its indicator are alive.

    /// A new weight counts as moving until writestatus() says otherwise.
    void writeweight(int n, Decimal weight);
    /// Without a weight, the hub's. With `weegnetwerk_stuurstabielgewicht` a moving weight is no change.
    void writestatus(int n, const QString& status, std::optional<Decimal> weight = {});
    /// Withdraws an indicator.
    void shutdown(int n);
    bool isPublished(int n) const { return m_sent[n].weight.online; }
    /// `position` 1 is register 40001.
    void writeregister(int n, int position, int value);
    void writecoils(int n, const std::set<int>& coils);
    /// True once for each time that a client asked to zero the indicator.
    bool takeZeroRequest(int n);

    // A client

    /// Off-line when the server has withdrawn the indicator or fallen silent. Nothing when there is no file to read.
    std::optional<PublishedWeight> readweight(int n);
    /// The same without notices.
    bool isServed(int n);
    /// Asks the server to zero an indicator; possible with files only.
    bool setzero(int n);
    bool readcoil(int n, int coil) const;
    void sendToServer(int n, const QByteArray& command);
    int commandsForServer(int n) const;
    /// Takes a copy of table `weegserver` for readweight().
    void copyWeights();
    /// The client has what it needs to read weights.
    bool client_weight_init = false;

private:
    struct Publication {
        PublishedWeight weight;
        DateTime moment{};
    };
    struct Sent {
        PublishedWeight weight;
        Milliseconds at{};
        QString coils{};
    };
    struct Sighting {
        DateTime moment;
        Milliseconds changedAt{};
        Milliseconds lookedAt{};
    };

    void publish(int n, const PublishedWeight& weight, bool isChange);
    void writeFile(int n, const PublishedWeight& weight);
    std::optional<PublishedWeight> read(int n, QString& complaint);
    static std::optional<Publication> readFileOf(int n, QString& complaint);
    bool isFresh(int n, DateTime moment);

    PerDevice<Sent> m_sent;
    /// The version of the last data file written, for whichever indicator.
    int weegserver_versie = 1;
    PerDevice<Publication> tWeightclient;
    PerDevice<Sighting> m_sightings;
};

} // namespace quendral
