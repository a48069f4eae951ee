#include "masterdata/parties/party_files.h"

#include "lib/appl/appl.h"
#include "lib/dates/date_text.h"
#include "lib/files/files.h"
#include "lib/files/mail_headers.h"
#include "lib/numbering/documents.h"
#include "lib/text/characters.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/parties.h"
#include "schema/klant_bestanden.h"
#include "schema/klant_log.h"
#include "schema/leveran_log.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace quendral {
namespace {

/// What a stored file is called and said to be.
struct KeptFile {
    QString stem;        ///< of the name it is kept under
    QString description; ///< its own name, or for an e-mail its subject, sender and recipients
    DateTime received;   ///< now, or when an e-mail was sent
    bool isMail = false;
};

KeptFile describe(const QFileInfo& file, const QByteArray& content)
{
    if (!sameName(file.suffix(), "eml"))
        return {.stem = file.completeBaseName(), .description = file.fileName(), .received = now()};
    const QString subject = mailHeader(content, "Subject");
    KeptFile kept{.stem = subject,
                  .description =
                      QString("%1 (%2 -> %3)").arg(subject, mailHeader(content, "From"), mailHeader(content, "To")),
                  .received = now(),
                  .isMail = true};
    if (const auto sent = QDateTime::fromString(mailHeader(content, "Date"), Qt::RFC2822Date); sent.isValid())
        kept.received = DateTime(sent.toLocalTime());
    return kept;
}

/// A name with the date and time that no file in the folder has yet.
QString stampedName(const QString& folder, QString stem, const QString& suffix)
{
    constexpr int longestStem = 100;
    validFileName(stem);
    for (DateTime moment = now();; moment = moment + std::chrono::seconds(1)) {
        const QString stamp = xDate(moment.date(), DateLayout::YYYYMMDD) + moment.time().toString("_HHmmss");
        const QString name =
            safeFileName(stem.left(longestStem) + '_' + stamp + (suffix.isEmpty() ? "" : '.' + suffix));
        if (!QFileInfo::exists(folder + '/' + name))
            return name;
    }
}

} // namespace

const PartyLogFields<Klant_log> customerLog{
    &Klant_log::kl_klant, &Klant_log::kl_det, &Klant_log::kl_type,    &Klant_log::kl_datum, &Klant_log::kl_uur,
    &Klant_log::kl_user,  &Klant_log::kl_oms, &Klant_log::kl_bestand, Klant_log::code,      "Bestanden/Klanten"};
const PartyLogFields<Leveran_log> supplierLog{&Leveran_log::ll_leveran, &Leveran_log::ll_det,     &Leveran_log::ll_type,
                                              &Leveran_log::ll_datum,   &Leveran_log::ll_uur,     &Leveran_log::ll_user,
                                              &Leveran_log::ll_oms,     &Leveran_log::ll_bestand, Leveran_log::code,
                                              "Bestanden/Leveranciers"};

template <class T>
QString bestand_path(const PartyLogFields<T>& log, const QString& party)
{
    return CreateDir(appl.path(QString(log.folder) + '/' + safeFileName(party)));
}

/// Copies a file into a party's folder under a name with the date and time, and says what it is.
template <class T>
std::pair<KeptFile, QString> keepFile(const PartyLogFields<T>& log, const QString& party, const QString& path)
{
    const QFileInfo file(path);
    const QByteArray content = readFile(path);
    const KeptFile kept = describe(file, content);
    const QString folder = bestand_path(log, party);
    const QString name = stampedName(folder, kept.stem, file.suffix());
    replaceFile(folder + '/' + name, content);
    return {kept, name};
}

template <class T>
void storePartyFile(const PartyLogFields<T>& log, const QString& party, const QString& path)
{
    const auto [kept, name] = keepFile(log, party, path);
    T line;
    line.*log.party = party;
    line.*log.user = appl.username;
    line.*log.type = kept.isMail ? LogLineType::Mail : LogLineType::Document;
    line.*log.datum = kept.isMail ? kept.received.date() : today();
    line.*log.oms = kept.description;
    line.*log.bestand = name;
    // Where the line codes are unique, two workstations that log one party at once cannot take the same one: the
    // second draws again.
    constexpr int attempts = 5;
    for (int attempt = 1;; ++attempt) {
        try {
            transaction([&] {
                line.*log.line = newDetail(*log.code, party);
                insert(line);
            });
            return;
        } catch (const DuplicateError&) {
            if (attempt == attempts)
                throw;
        }
    }
}

void storeCustomerFile(const QString& customer, const QString& path)
{
    const auto [kept, name] = keepFile(customerLog, customer, path);
    Klant_bestanden file;
    file.kb_klant = customer;
    file.kb_user = appl.user;
    file.kb_datum = kept.received;
    file.kb_omschrijving = kept.description;
    file.kb_bestand = name;
    insert(file);
}

template QString bestand_path(const PartyLogFields<Klant_log>&, const QString&);
template QString bestand_path(const PartyLogFields<Leveran_log>&, const QString&);
template void storePartyFile(const PartyLogFields<Klant_log>&, const QString&, const QString&);
template void storePartyFile(const PartyLogFields<Leveran_log>&, const QString&, const QString&);

} // namespace quendral
