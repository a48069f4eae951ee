/*
 * Stores a copy of a file in the supplier's folder and records it in the supplier's log.
 * `storeSupplierFile` reads the content, fills the log line, finds a free name, writes the copy
 * and then inserts the line. For a saved e-mail the line is described from the mail headers, which
 * are unfolded and decoded first; other files are described by their name.
 */
#include "masterdata/suppliers/supplier_files.h"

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
#include "schema/leveran_log.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace quendral {
namespace {

/// The text of an encoded word of a mail header: =?charset?encoding?text?=
QString decodedWord(const QRegularExpressionMatch& word)
{
    QByteArray bytes = word.captured(3).toLatin1();
    // "B" is Base64; otherwise the text is in the "Q" form, where an underscore is a space and "="
    // introduces a hexadecimal byte: "caf=E9_noir" becomes "café noir" in Windows-1252. Charsets
    // other than UTF-8 are read as Windows-1252.
    bytes = sameName(word.captured(2), "B") ? QByteArray::fromBase64(bytes)
                                            : QByteArray::fromPercentEncoding(bytes.replace('_', ' '), '=');
    return sameName(word.captured(1), "utf-8") ? QString::fromUtf8(bytes) : fromWindows1252(bytes);
}

/// A header of a saved e-mail, as a person reads it.
QString mailHeader(const QByteArray& mail, const QString& name)
{
    static const QRegularExpression folding(R"(\n[ \t]+)");
    // The last group takes in the white space between two adjoining encoded words, so that a
    // subject split over several words is joined without gaps. Space before ordinary text stays.
    static const QRegularExpression encodedWord(R"(=\?([^?]+)\?([BbQq])\?([^?]*)\?=(\s+(?==\?))?)");
    // Carriage returns go first, as the blank line that ends the headers is sought as two line
    // feeds. Folded lines are then joined, so that one header is one line for the search below.
    const QString headers = QString::fromUtf8(mail).remove('\r').section("\n\n", 0, 0).replace(folding, " ");
    const QString raw = QRegularExpression("(?im)^" + name + ":(.*)$").match(headers).captured(1).trimmed();
    QString text;
    // Marks the end of the last encoded word, so the plain text between words is copied unchanged.
    qsizetype done = 0;
    for (const QRegularExpressionMatch& word : encodedWord.globalMatch(raw)) {
        text += raw.mid(done, word.capturedStart() - done) + decodedWord(word);
        done = word.capturedEnd();
    }
    return text + raw.mid(done);
}

/// Describes an e-mail in its log line, and returns its subject.
QString describeMail(const QByteArray& mail, Leveran_log& line)
{
    const QString subject = mailHeader(mail, "Subject");
    line.ll_type = LogLineType::Mail;
    line.ll_oms = QString("%1 (%2 -> %3)").arg(subject, mailHeader(mail, "From"), mailHeader(mail, "To"));
    // A date that is missing or cannot be read leaves the date of today that the caller filled in.
    if (const auto sent = QDateTime::fromString(mailHeader(mail, "Date"), Qt::RFC2822Date); sent.isValid())
        line.ll_datum = DateTime(sent.toLocalTime()).date();
    return subject;
}

/// A name with the date and time that no file in the folder has yet.
QString stampedName(const QString& folder, QString stem, const QString& suffix)
{
    constexpr int longestStem = 100;
    validFileName(stem);
    // When the name exists, the stamp moves on by a second until one is free: "_141507" is
    // followed by "_141508". Files stored in the same second thus keep separate names.
    for (DateTime moment = now();; moment = moment + std::chrono::seconds(1)) {
        const QString stamp = xDate(moment.date(), DateLayout::YYYYMMDD) + moment.time().toString("_HHmmss");
        const QString name =
            safeFileName(stem.left(longestStem) + '_' + stamp + (suffix.isEmpty() ? "" : '.' + suffix));
        if (!QFileInfo::exists(folder + '/' + name))
            return name;
    }
}

} // namespace

QString bestand_path(const QString& supplier)
{
    return CreateDir(appl.path("Bestanden/Leveranciers/" + safeFileName(supplier)));
}

void storeSupplierFile(const QString& supplier, const QString& path)
{
    const QFileInfo file(path);
    const QByteArray content = readFile(path);
    Leveran_log line;
    line.ll_leveran = supplier;
    line.ll_user = appl.username;
    line.ll_type = LogLineType::Document;
    line.ll_datum = today();
    line.ll_oms = file.fileName();
    // `describeMail` also replaces the type, date and description set above, so it must come after
    // them.
    const QString stem = sameName(file.suffix(), "eml") ? describeMail(content, line) : file.completeBaseName();

    const QString folder = bestand_path(supplier);
    line.ll_bestand = stampedName(folder, stem, file.suffix());
    // The copy is written before the log line is inserted, so that the line refers to a file that
    // is already in place.
    replaceFile(folder + '/' + line.ll_bestand, content);
    transaction([&] {
        line.ll_det = newDetail(Leveran_log::code, supplier);
        insert(line);
    });
}

} // namespace quendral
