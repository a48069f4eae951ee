#pragma once

#include "claims/platform/dossier_record.h"
#include "claims/platform/informex_parts.h"
#include "office/letters/letter_events.h"
#include "platform/base/os/held_file.h"
#include "platform/db/lock.h"
#include "schema/dosauxgb.h"
#include "schema/dosauxns.h"
#include "schema/dosauxst.h"
#include "schema/informex.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quendral {

/// One list of the platform's returned data: its type letter, its number, its text and the dossier it was given.
struct tmqinformexrecord {
    QString type;
    int lijstnr = 0; ///< list number
    QString data;
    QString dossier;
    QString id; ///< the waiting row it came from
};

/// One line of the print of the platform's lists.
struct MelkorpLine {
    int cur_pagina = 1;
    QString cur_lijn;
};

/// One change that the returned data made in a dossier, or an error found while reading it.
struct InformexChange {
    QString cur_dossier;
    QString cur_oms;
    QString cur_old;
    QString cur_new;
    bool cur_error = false;
    QString cur_informex;
};

/// What the exchange needs of the program's windows, filled in by the module.
struct InformexServices {
    /// Prints the collected lists; `output` is the output choice (2 the screen), or null to print at once.
    std::function<void(const std::vector<MelkorpLine>&, const Value& output)> printLists;
    /// Opens the letters of the events, which prints each dossier's lists after its letters.
    std::function<void(LetterEvents&, PlatformLists&)> letters;
};

extern InformexServices informexServices;

/// One exchange with the claims platform ("Informex"): the message of one or more dossiers, its transfer by the
/// platform's transfer program, and the reading of the returned data into the dossiers, their events and lists.
/// Outcomes are texts: empty when all went well, else the reason, as the callers show them.
class tmqinformex : public PlatformLists {
public:
    tmqinformex();
    ~tmqinformex() override;

    // The message (the message file's grammar: parts of a code, "@", a value and "@").

    /// Empty when the platform settings are usable, else what is wrong with the first that is not.
    static QString controleparameters();
    /// Whether the dossier may be sent as far as the mandatory fields go; asks about the fields to warn about.
    bool controleinformex(const DossierRecord& dossier);
    /// Adds the dossier's part (action 504) to the message; empty when added, else why not.
    QString makeinformexdos(const DossierRecord& dossier, bool secondStation = false);
    /// Writes the message to the message file in lines of 80 and keeps a copy without the password; empties it.
    QString writeinformex();
    /// Prepares the dossier's photos for the photo program.
    QString makeinformexpict(const DossierRecord& dossier);
    /// Puts a wreck offer (524) in the place of the message.
    void makeinformexofferte(qint64 dossier, const QString& intermediary, const QString& amount, const QString& margin,
                             const QString& remark);
    /// Puts a letter to a relation about the dossier (900) in the place of the message; empty when done.
    QString makeinformexbericht(const DossierRecord& dossier, const QString& addressee, const QString& text,
                                int letterCode);
    /// Writes the request for the vehicle data of the dossier's chassis number as the message file; empty when done.
    QString makeinformexvin(const DossierRecord& dossier);
    /// The dossier log line of a calculation request, for a dossier that asks for one.
    static void log_insert(const DossierRecord& dossier);

    // The info pad: the dossier's calculation data as the platform's info pad module takes and returns it.

    /// The info pad text of a dossier: its key, its calculation fields and its operation lines.
    QString makeinfopad(const DossierRecord& dossier);
    /// Reads a returned info pad text into its dossier, whose operation lines it replaces; false when the text does not
    /// begin with a key.
    bool decodeinfopad(const QString& text);
    /// Takes the part at the front of an info pad text; false when it does not begin with one. The closing "@" gives
    /// true with an empty code.
    static bool readkey(QString& text, QString& code, QString& value);

    // The transfer.

    /// Takes the in-use file that lets one workstation at a time transfer; false when another has it.
    bool communication_startup();
    void communication_shutdown();
    /// Runs the transfer program and waits for it; true when it left a returned-data file newer than its start.
    /// Shows what went wrong; the message file is kept unless the program ran.
    bool send();
    /// The transfer program's lot number: the one in winform.ini plus one; with `update` it is written back.
    static qint64 aanpassen_zendingnummer(std::optional<qint64> number = {}, bool update = false);

    // The returned data.

    /// Reads a returned-data file, or the text of stored lists, into `dataIn`; empty when done, else why not.
    QString read(const QString& path, const QString& text = {});
    /// The record at a place from 1; null past the end.
    const tmqinformexrecord* getrecord(int number) const;
    /// The whole run: reads, stores each dossier's data, hands the events and lists to the letters and prints the rest.
    /// A `dossier` given gives the lists that dossier and applies no data; `output` 2 is the screen.
    void decode(bool vin = false, bool calculation = false, const QString& path = {}, const QString& dossier = {},
                const Value& output = {});
    /// Applies one data record; the dossier's code, "-1" when it waits to be taken over, or empty.
    QString decodedata(int index, bool create, const QString& list9s = {}, const QString& list99 = {},
                       bool vin = false);
    /// Finds the dossier that a returned text belongs to and leaves it in `record`; the code, "-1" or empty.
    QString decodedatazoekdossier(bool& isNew, const QString& text, bool create, bool& estimate, bool vin);
    bool removerecord(int number);
    /// The waiting dossiers marked to be read, as records to take over: each one's calculation, then its data.
    QString read_wacht();
    /// Reads a returned dossier text into an empty dossier and lists what it fills in `curUpdInfDos`; stores nothing.
    void decodesim(const QString& text);
    /// The other dossiers of a plate, each followed by a blank.
    static QString voorgaande_dossiers(const QString& plate, const QString& dossier);

    // The lists.

    /// Adds a list to the print, or with `add` false prints what was collected.
    void printlist(const QString& data, bool add, bool directPrint = false, const Value& output = {});

    // PlatformLists, for the letters.
    int listCount() const override { return int(dataIn.size()); }
    QString listDossier(int number) const override;
    void addListToPrint(int number) override;
    void removeList(int number) override { removerecord(number); }
    void printCollectedLists() override { printlist({}, false, true); }

    QString informex;
    QString compphot;
    QString sendimag;
    int printlijst_lijstnr = 1;
    std::vector<tmqinformexrecord> dataIn;
    DossierRecord record;
    LetterEvents Events;
    /// The changes of the last data record and of the whole run.
    std::vector<InformexChange> curUpdInfDos, curUpdInf, curUpdInf3;
    std::vector<MelkorpLine> curMelkorpLst;

protected:
    /// Applies a data record, given the calculation list before it and the platform's answer after it when it has
    /// them; returns the code of the dossier it went to.
    using ReturnedData =
        std::function<QString(int index, const tmqinformexrecord* calculation, const tmqinformexrecord* answer)>;
    /// Walks the returned records: each data record (9 R) goes to `apply`, with the calculation list (9 S) that comes
    /// before it and the answer to the message (99 L) that follows; the lists of a record that went to a dossier are
    /// given its code. A `step` that returns false ends the walk.
    void applyReturned(const ReturnedData& apply, const std::function<bool(size_t at)>& step = {});
    /// Takes out the data records, and the calculation lists unless they are to be printed; a list that only names
    /// the platform goes as well.
    void dropReturned(bool keepCalculations);

    /// The photo program's step, in the folder that holds it, when photos were prepared.
    void compressPhotos(const QString& folder);

private:
    /// One data record on its way into its dossier.
    struct Returned {
        QString code, text, waitingId, list9s, list99;
        QStringList lines;
        bool create = false, vin = false;
        bool isNew = true, estimate = false, confirmation = false;
        DossierRecord before;
        std::optional<Lock> rowLock; ///< the dossier's own row, unless a form elsewhere holds it
        std::vector<QString> raised; ///< the events of its fields, raised once it is stored
        QString registration, registrationMore, model, versions;
        std::vector<informex_parts::Notice> notices;
    };

    void raise(const QString& event);
    void readInfoPadField(const Informex& definition, const QString& value);
    void storeInfoPad(const QString& dossier, std::vector<Dosauxgb>& globals, std::vector<Dosauxst>& standard,
                      std::vector<Dosauxns>& other);
    QString findDossier(Returned& returned);
    QString readDossier(const Dossiers2& second, Returned& returned);
    /// The code of a dossier that the record is to start: a new one when it may be made, else "-1" to wait, or for
    /// the answer to a vehicle request the dossier of that code.
    QString newDossier(const QString& expertNumber, Returned& returned);
    QString applyData(Returned& returned);
    void readReturnedLines(Returned& returned);
    bool readField(const Informex& definition, const QString& line, Returned& returned);
    /// Replaces a platform relation number that the field took by the relation's code; false, with the old value
    /// back and an error in the changes, when no relation has that number.
    bool takeRelation(const Informex& definition, Record& target, const Field& field, const Value& old);
    /// Takes over the vehicle's registration data and model codes, unless the dossier has them.
    void takeOverVehicle(const Returned& returned);
    /// The events of the changes of an existing dossier: its closing, and any other change once.
    void raiseChanges(Returned& returned);
    static void computeTotals(Dossiers2& ds2);
    void placeInWaiting(const Returned& returned);
    /// Stores the dossier, its auxiliary rows and its log in one transaction, then raises its events; its code, or
    /// empty when it could not be stored.
    QString storeReturned(Returned& returned);
    /// Writes the dossier as the case asks and returns the events that it raises.
    std::vector<QString> storeDossier(const Returned& returned);
    void fillNewDossier(const QString& code);
    /// Takes out the waiting row that the record came from; false when it is no longer there.
    static bool removeWaiting(const QString& id);
    void logReturned(const Returned& returned);
    const QString& photos();

    std::unique_ptr<HeldFile> m_inUse;
    QString m_inUsePath;
    QString m_header;
    /// Found once for all the records of an exchange: the definitions of the fields that are read, and the folder of
    /// the photos.
    std::optional<std::vector<Informex>> m_importing;
    std::optional<QString> m_photos;
    /// The definition of the platform's number, "ZZ", when there is one.
    std::optional<std::optional<Informex>> m_platformNumber;
};

/// Moves a dossier's photos from one folder to another, replacing those of the same name.
void movefoto(const QString& from, const QString& to);
/// Files the photos that the platform left beside its returned-data file under their dossiers.
void decodefoto(const QString& resultFile);

/// A value of a returned info pad as it is stored: a number loses the zeros that fill it on the left; any other text
/// stays as it is.
QString infZero(const QString& value);

/// The remark codes of a text without their zero fillers: its pairs of two digits above 00.
QString checkaanmerk(const QString& text);

/// The moment as the archive folders of the exchange name it: 2010-10-15 om 14h05m09.
QString exchangeStamp();

} // namespace quendral
