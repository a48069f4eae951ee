#pragma once

#include "claims/platform/informex.h"
#include "schema/f_pjpx.h"
#include "schema/f_plpx.h"
#include "schema/informex.h"
#include "schema/klpx.h"

#include <optional>

namespace quendral {

/// The body shop's login at the claims platform for an intermediary; an empty one takes the first login there is. The
/// sequence number is drawn anew at every login, so that no two messages share one. Empty on success, else why not.
QString Get_Informex_Login(bool, QString& accessNr, QString& accessPw, QString& intermedNr, QString& intermedPw,
                           QString& sequence);

/// What the repair projects' window needs of the program's other windows, filled in by the module.
struct ProjectExchangeServices {
    /// Shows what a read changed, with its events and the lists that are left to print.
    std::function<void(class tmqinformex_tolvenix&, const QString& path)> results;
    /// Prints the letters of the events, each project's lists after its letters.
    std::function<void(LetterEvents&, PlatformLists&)> letters;
};

extern ProjectExchangeServices projectExchangeServices;

/// The exchange of the body shop's repair projects with the claims platform, through the platform's command-line
/// client: the login travels as the client's arguments, and the message has no header. What it shares with the
/// dossiers' exchange (the returned data's records, the events, the change lists and the lists' print) it inherits;
/// the operations below take the place of those of the same names.
class tmqinformex_tolvenix final : public tmqinformex {
public:
    /// The request for the platform's mailbox, from a date when one is given, in the place of the message.
    QString read_postbus(Date from = {});
    /// The request for the platform's list of companies, in the place of the message.
    QString read_maatschappijen(Date = {});
    /// Sends all photos of the project through the photo client; empty when sent, else why not.
    QString makeinformexpict(const F_pjpx& project);
    /// Writes the message into the data client's input folder and keeps a copy in the send archive; empties it.
    QString writeinformex();
    /// Runs the data client on what was written and waits; true when it left its answer.
    bool send();

    /// Adds the project's message (action 504); empty when added, else why not.
    QString makeinformexdos(const F_pjpx& project, bool = false);
    /// Whether `datarecord` may be sent as far as the mandatory fields go; asks about those to warn about.
    bool controleinformex();

    /// Reads the data client's answer, applies it to the projects or the waiting list, and shows the result.
    void decode(const QString& path, bool vin = false, bool noCalculation = false);
    /// Applies one record; the project's code, "-1" for a waiting row without one, or empty.
    QString decodedata(int index, bool create, const QString& list9s = {}, const QString& list99 = {});
    /// The project that the returned data belongs to, left in `project`; its code or "-1".
    QString decodedatazoekdossier(bool& isNew, const QString& text, bool create, bool& tender);
    /// Reads a returned project text into an empty project and lists what it fills in `curUpdInfDos`.
    void decodesim(const QString& text);

    /// The answer of the data client.
    static QString resultFile();
    /// The client's call as it was prepared by writeinformex(), without the Java runner; empty before.
    const QStringList& preparedCall() const { return m_dataCall; }

    QString access_nr, access_pw, intermed_nr, intermed_pw, check_digit;
    /// The project last sent or photographed, to which returned data belongs; a request empties it.
    QString dossiernr;
    /// The project of the last message.
    F_pjpx datarecord;
    /// The project being read (the dossiers' exchange keeps its dossier in `record`).
    F_pjpx project;

private:
    /// Logs in while not logged in, or always when `always`; empty when logged in, else the login's reason.
    QString login(const QString& intermediary, bool always);
    QStringList clientCall(const QString& archive, const QString& input, const QString& output) const;
    /// Runs a client; empty when it ran, else what went wrong.
    QString runClient(const QStringList& call);
    Scope projectScope(const F_pjpx& of) const;

    struct Returned;
    bool readField(const Informex& definition, const QString& line, Returned& returned);
    /// Replaces a platform relation number that the field took by the code of the insurer, expert or broker of its
    /// letter; false, with the old value back and an error in the changes, when no insurer or expert has it.
    bool takeRelation(const Informex& definition, const Field& field, const Value& old, Returned& returned);
    void loadProject(const QString& code);
    void readProjectBlocks(Returned& returned);
    /// The project of the record: that of the exchange, or the one that the record names itself.
    QString findProject(Returned& returned);
    QString applyData(Returned& returned);
    void raiseChanges(Returned& returned);
    QString placeInWaiting(Returned& returned);
    QString storeProject(Returned& returned, const F_pjpx& before);
    void logProject(const Returned& returned);

    QStringList m_dataCall;
    std::optional<Klpx> m_customer;
    std::optional<F_plpx> m_vehicle;
};

} // namespace quendral
