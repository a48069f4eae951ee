#include "masterdata/parties/party_files.h"

#include "lib/appl/appl.h"
#include "lib/dates/date_text.h"
#include "lib/files/files.h"
#include "lib/numbering/documents.h"
#include "lib/text/characters.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/parties.h"
#include "schema/klant_log.h"
#include "schema/leveran_log.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace quendral {
namespace {

/// The text of an encoded word of a mail header: =?charset?encoding?text?=
QString decodedWord(const QRegularExpressionMatch& word)
{
    QByteArray bytes = word.captured(3).toLatin1();
    bytes = sameName(word.captured(2), "B") ? QByteArray::fromBase64(bytes)
                                            : QByteArray::fromPercentEncoding(bytes.replace('_', ' '), '=');
    return sameName(word.captured(1), "utf-8") ? QString::fromUtf8(bytes) : fromWindows1252(bytes);
}

/// A header of a saved e-mail, as a person reads it.
QString mailHeader(const QByteArray& mail, const QString& name)
{
    static const QRegularExpression folding(R"(\n[ \t]+)");
    static const QRegularExpression encodedWord(R"(=\?([^?]+)\?([BbQq])\?([^?]*)\?=(\s+(?==\?))?)");
    const QString headers = QString::fromUtf8(mail).remove('\r').section("\n\n", 0, 0).replace(folding, " ");
    const QString raw = QRegularExpression("(?im)^" + name + ":(.*)$").match(headers).captured(1).trimmed();
    QString text;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& word : encodedWord.globalMatch(raw)) {
        text += raw.mid(done, word.capturedStart() - done) + decodedWord(word);
        done = word.capturedEnd();
    }
    return text + raw.mid(done);
}

/// Describes an e-mail in its log line, and returns its subject.
template <class T>
QString describeMail(const QByteArray& mail, const PartyLogFields<T>& log, T& line)
{
    const QString subject = mailHeader(mail, "Subject");
    line.*log.type = LogLineType::Mail;
    line.*log.oms = QString("%1 (%2 -> %3)").arg(subject, mailHeader(mail, "From"), mailHeader(mail, "To"));
    if (const auto sent = QDateTime::fromString(mailHeader(mail, "Date"), Qt::RFC2822Date); sent.isValid())
        line.*log.datum = DateTime(sent.toLocalTime()).date();
    return subject;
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

template <class T>
void storePartyFile(const PartyLogFields<T>& log, const QString& party, const QString& path)
{
    const QFileInfo file(path);
    const QByteArray content = readFile(path);
    T line;
    line.*log.party = party;
    line.*log.user = appl.username;
    line.*log.type = LogLineType::Document;
    line.*log.datum = today();
    line.*log.oms = file.fileName();
    const QString stem = sameName(file.suffix(), "eml") ? describeMail(content, log, line) : file.completeBaseName();

    const QString folder = bestand_path(log, party);
    line.*log.bestand = stampedName(folder, stem, file.suffix());
    replaceFile(folder + '/' + line.*log.bestand, content);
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

template QString bestand_path(const PartyLogFields<Klant_log>&, const QString&);
template QString bestand_path(const PartyLogFields<Leveran_log>&, const QString&);
template void storePartyFile(const PartyLogFields<Klant_log>&, const QString&, const QString&);
template void storePartyFile(const PartyLogFields<Leveran_log>&, const QString&, const QString&);

} // namespace quendral
