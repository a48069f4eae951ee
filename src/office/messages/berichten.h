#pragma once

#include "platform/base/date.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quendral {

struct Berichten;

/// The sender of system commands and the addressee of their answers.
inline constexpr auto systemSender = "_SYSTEEM";
/// The addressee of a system command: every running program.
inline constexpr auto everyProgram = "*";

/// The commands that the system-message panel sends to every running program (`br_onderwerp` of a system row).
namespace SystemCommand {
inline constexpr auto Identify = "*ID";
inline constexpr auto Message = "*MS";
inline constexpr auto Close = "*CL";
} // namespace SystemCommand

/// A message handed to this program: a user message for its user, or a system command from "_SYSTEEM".
struct DeliveredMessage {
    QString from;
    QString subject;
    QString text;
    QString id;

    bool isSystem() const { return from == systemSender; }
};

/// A user message to write.
struct NewMessage {
    QString from;
    QString to; ///< empty: every user
    QString subject;
    QString text;
    Date deliveryDate{}; ///< empty: at once
    QString deliveryTime{};
    int months = 0; ///< repeated every so many months and days
    int days = 0;
};

/// The messages between the workstations, in the shared table `berichten` (tmqberichten): that of the message dossier
/// `appl.messagedossier` when it names one that exists, else the open dossier's. Every change of a row is made
/// under its record lock, so that a message is delivered once, to the first program of its addressee that finds it due.
class tmqberichten {
public:
    /// Writes one row for the addressee, or one for every user; the identifier of the last.
    QString zendbericht(const NewMessage& message);
    /// The next system command that this program has not yet acted on, or else the next user message of `user` that
    /// is due, which is then marked delivered (and, when it repeats, copied for its next delivery). Call it until it
    /// gives nothing.
    std::optional<DeliveredMessage> leesbericht(const QString& user);
    /// Answers an identification request with this workstation's identity.
    void sendid(const QString& requestId, const QString& user);
    /// Marks the earlier answers delivered and asks every program to identify itself; the request's identifier.
    QString askid();
    void sendsystemmessage(const QString& text);
    void sendclose();
    /// Deletes every undelivered row addressed to "_SYSTEEM" or to "*".
    void removesystemmessages();
    /// The identities that answered a request.
    QStringList answers(const QString& requestId) const;
    /// Deletes the first row of that identifier; false when another holds its lock.
    bool delmessage(const QString& id);

    /// The user's messages that are not removed from their list: those sent, and those delivered to them.
    static std::vector<Berichten> sent(const QString& user);
    static std::vector<Berichten> received(const QString& user);
    /// Takes a message out of the sender's or the addressee's list; false when another holds its lock.
    static bool removeSent(const QString& id);
    static bool removeReceived(const QString& id);

    /// The identifier of the last system command that this program acted on.
    QString lastsystemmessage;
};

/// The message service of this program (appl.berichten).
tmqberichten& berichten();

} // namespace quendral
