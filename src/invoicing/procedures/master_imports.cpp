/*
 * Loads customers, suppliers and articles from text files and renumbers the detail numbers of two
 * tables. The three fixed-position loads cut each line with at() and insert only the codes that
 * are not there yet, so a second run adds just what is new. The two separated loads describe their
 * file in a CustomerLoad and share loadCustomers(), which empties the customer table before it
 * fills it. Reading the file and asking the user come before the transaction opens. Both
 * renumberings work out the new numbers in index order and write them through renumber().
 */
#include "invoicing/procedures/master_imports.h"

#include "invoicing/procedures/trace.h"

#include "invoicing/rules/document_lines.h"
#include "lib/appl/appl.h"
#include "lib/files/line_files.h"
#include "lib/interaction/messages.h"
#include "lib/settings/ms_sys.h"
#include "lib/text/separated.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/f_kplvpx.h"
#include "schema/f_larpx.h"
#include "schema/klpx.h"
#include "schema/ktpx.h"
#include "schema/lvpx.h"
#include "schema/popx.h"

#include <QDir>
#include <QFile>

namespace quendral {
namespace {

// The furthest position read below is 235, well within this length. A line longer than this would
// come back in pieces, and each piece would be handled as a line of its own.
constexpr int lineLength = 600;
// Also the width of the temporary keys in renumber(), a "~" and five characters; the two have to
// change together.
constexpr int codeDigits = 6;

QString importFile(const QString& name)
{
    return QDir(appl.path("Import")).filePath(name);
}

/// The lines of a file ended by CR LF, in pieces of at most 600 bytes, while three bytes or more are left. Empty,
/// once the user has been told, when the file is missing.
std::optional<QStringList> linesOf(const QString& name, const QString& missing)
{
    QFile file(importFile(name));
    if (!file.open(QIODevice::ReadOnly)) {
        Dsp_Message(missing.arg(QDir::toNativeSeparators(file.fileName())), MessageKind::Information);
        return std::nullopt;
    }
    QStringList lines;
    while (file.size() - file.pos() >= 3)
        lines << F_ReadLn(file, lineLength);
    return lines;
}

std::optional<QStringList> fixedLines(const QString& name)
{
    return linesOf(name, translated("Bestand %1 kan niet worden gevonden !"));
}

/// The characters at positions `from` to `to`, counted from 1.
QString at(const QString& line, int from, int to)
{
    // With `from` 39 and `to` 68 this takes 30 characters from index 38. A line that ends earlier
    // gives what it has, or an empty text, so short lines need no check by the callers.
    return line.mid(from - 1, to - from + 1);
}

Decimal numberIn(const QString& text)
{
    // The files may write decimals with a comma: "12,50" is read as 12.50.
    return Decimal::leading(QString(text).replace(u',', u'.').trimmed());
}

QString padded(const QString& code, int digits)
{
    return NullLead(code.trimmed(), digits);
}

/// The town of a post code: the post code's own name when it has one, the one that matches among several; or
/// nothing, when it does not know the post code or none of its names matches.
std::optional<QString> townOf(const QString& postCode, const QString& town)
{
    const auto rows = Cursor(Popx::pocod).prefix({postCode.trimmed()}).all();
    // A single name wins even when the file spells the town differently. Only among several names
    // is the town compared, and then exactly, including upper and lower case.
    if (rows.size() == 1)
        return rows[0].po_nam;
    for (const Popx& row : rows)
        if (row.po_nam.trimmed() == town.trimmed())
            return row.po_nam;
    return std::nullopt;
}

bool isTitle(const QString& line, int to, const char* title)
{
    // Titles start at position 8, so `to` has to be 7 plus the length of the title: 17 for the ten
    // characters of "Dhr.en Mev". With any other value the comparison can never hold.
    return at(line, 8, to) == QLatin1String(title);
}

QString titleOf(const QString& line)
{
    // The longest title goes first: positions 8 to 11 of "Dhr.en Mev" also read "Dhr.", so the
    // next test would take a couple for a single man.
    if (isTitle(line, 17, "Dhr.en Mev"))
        return "000060";
    if (isTitle(line, 11, "Dhr."))
        return "000100";
    if (isTitle(line, 12, "Mevr."))
        return "000040";
    return {};
}

/// The one-off loads: which file, how it is separated and where its fields stand.
struct CustomerLoad {
    const char* file;
    QChar separator;
    // Field positions within a line; 0 marks a field that the file does not have, which is then
    // left empty.
    int name, street, postCode, town, phone;
};

void loadCustomers(const CustomerLoad& load)
{
    // Read before the question, which states the number of lines, and before anything is removed.
    const auto lines = linesOf(load.file, translated("Bestand %1 niet gevonden"));
    if (!lines)
        return;
    if (!confirm(translated("Wenst u alle klanten te vervangen door de %1 klanten van %2 ?")
                     .arg(lines->size())
                     .arg(load.file)))
        return;
    // Removing and inserting share one transaction, so that a failure halfway does not leave the
    // customer table empty or partly filled.
    transaction([&] {
        removeAll(Cursor(Klpx::code));
        int number = 0;
        for (const QString& line : *lines) {
            const auto fieldAt = [&](int position) {
                return position == 0 ? QString() : FieldNr(line, position, load.separator);
            };
            Klpx customer;
            customer.kl_nam = customer.kl_opv = fieldAt(load.name);
            customer.kl_str = fieldAt(load.street);
            customer.kl_tel = fieldAt(load.phone);
            // In upper case before townOf() compares it with the names of the post code.
            const QString town = fieldAt(load.town).toUpper();
            // A post code that gives 0 skips the lookup: the customer keeps the town from the file
            // and gets no post code.
            const int postCode = numberIn(fieldAt(load.postCode)).toInt();
            customer.kl_wpl = town;
            if (postCode != 0) {
                customer.kl_pnr = QString::number(postCode) + " ";
                if (const auto known = townOf(customer.kl_pnr, town)) {
                    customer.kl_wpl = *known;
                } else {
                    // A post code that cannot be matched to a town is kept as text in front of it:
                    // 9000 and GENT become "9000 GENT", with the post code field itself empty.
                    customer.kl_wpl = customer.kl_pnr.trimmed() + " " + town;
                    customer.kl_pnr.clear();
                }
            }
            customer.kl_prijsgroep = ms_klprgroep;
            customer.kl_mnt = ms_munt;
            customer.kl_datc = customer.kl_datw = today();
            customer.kl_vznpr = "G";
            customer.kl_fak = "M";
            customer.kl_vznfak = "A";
            // The number follows the line's place in the file: the twelfth line becomes 000012.
            customer.kl_cod = NullLead(++number, codeDigits);
            if (!exists(Klpx::code, customer.kl_cod))
                insert(customer);
        }
    });
}

/// Gives each row its new number, by way of one that no row has, so that no two rows share a key meanwhile.
template <class Row>
void renumber(std::vector<Row>& rows, QString Row::*field, const std::function<QString(size_t)>& numberOf)
{
    // Writing the final numbers at once could hit a row still waiting its turn: with 000010 and
    // 000020 going to 000020 and 000040, the first would take the second's key. The row's position
    // in base 36 keeps the temporary key at six characters; row 36 gets "~00010".
    for (size_t row = 0; row < rows.size(); ++row) {
        rows[row].*field = "~" + QString::number(row, 36).rightJustified(5, u'0');
        update(rows[row]);
    }
    // Starts only when all rows hold a temporary key. The old number is gone by then, so
    // `numberOf` has to work from the position alone.
    for (size_t row = 0; row < rows.size(); ++row) {
        rows[row].*field = numberOf(row);
        update(rows[row]);
    }
}

} // namespace

void LeesKlant()
{
    const auto lines = fixedLines("KlntPick");
    if (!lines)
        return;
    transaction([&] {
        for (const QString& line : *lines) {
            Klpx customer;
            customer.kl_cod = at(line, 1, 6);
            // Checked before the rest of the line is read, so existing customers keep all their
            // data and no type is created on their account.
            if (exists(Klpx::code, customer.kl_cod))
                continue;
            customer.kl_titel = titleOf(line);
            customer.kl_nam = at(line, 39, 68);
            customer.kl_str = at(line, 70, 99);
            customer.kl_pnr = at(line, 100, 104);
            customer.kl_wpl = at(line, 112, 136);
            customer.kl_tel = at(line, 138, 152);
            customer.kl_fax = at(line, 154, 168);
            customer.kl_opv = at(line, 170, 184);
            customer.kl_typ = padded(at(line, 186, 187), 2);
            customer.kl_t = "N";
            customer.kl_lnd = "000020";
            // A type that the customer refers to but that does not exist yet is created first,
            // with a plain description such as "Type 07".
            if (!exists(Ktpx::code, customer.kl_typ)) {
                Ktpx type;
                type.kt_cod = customer.kl_typ;
                type.kt_oms = "Type " + customer.kl_typ;
                insert(type);
            }
            insert(customer);
        }
    });
}

void LeesLev()
{
    const auto lines = fixedLines("LevPick");
    if (!lines)
        return;
    transaction([&] {
        for (const QString& line : *lines) {
            Lvpx supplier;
            // Three characters in the file, six in the table: "012" becomes 000012. LeesArt() pads
            // an article's supplier in the same way, which is what makes the two match.
            supplier.lv_cod = padded(at(line, 1, 3), codeDigits);
            if (exists(Lvpx::code, supplier.lv_cod))
                continue;
            supplier.lv_nam = at(line, 5, 34);
            supplier.lv_str = at(line, 36, 65);
            supplier.lv_pnr = at(line, 67, 71);
            supplier.lv_wpl = at(line, 78, 102);
            // Three outcomes: a blank or unknown post code is dropped and the town stays as read;
            // a known one with a matching town takes the name from the post code table; a known
            // one without a match moves in front of the town, as in loadCustomers().
            if (isBlank(supplier.lv_pnr) || !exists(Popx::pocod, supplier.lv_pnr.trimmed())) {
                supplier.lv_pnr.clear();
            } else if (const auto known = townOf(supplier.lv_pnr, supplier.lv_wpl)) {
                supplier.lv_wpl = *known;
            } else {
                supplier.lv_wpl = supplier.lv_pnr.trimmed() + " " + supplier.lv_wpl;
                supplier.lv_pnr.clear();
            }
            supplier.lv_opv = at(line, 104, 118);
            supplier.lv_tel = at(line, 136, 150);
            supplier.lv_fax = at(line, 152, 166);
            supplier.lv_bank = at(line, 201, 220);
            supplier.lv_eeg = at(line, 222, 223);
            // The number stands in three groups of three with one position between them, which is
            // skipped: "123 456 789" gives "123456789".
            supplier.lv_nbtw = at(line, 225, 227) + at(line, 229, 231) + at(line, 233, 235);
            supplier.lv_t = "N";
            supplier.lv_lnd = "000020";
            insert(supplier);
            // The contact gets a row of its own, tied to the supplier by `kp_ref`, and only when
            // the file names one.
            if (const QString contact = at(line, 168, 197); !isBlank(contact)) {
                F_kplvpx person;
                person.kp_ref = supplier.lv_cod;
                person.kp_cod = "000020";
                person.kp_nam = contact;
                insert(person);
            }
        }
    });
}

void LeesArt()
{
    const auto lines = fixedLines("ArtPick");
    if (!lines)
        return;
    transaction([&] {
        for (const QString& line : *lines) {
            F_arpx article;
            article.ar_cod = at(line, 1, 15);
            article.ar_grc = at(line, 17, 19);
            // An article is known by group and code together, so the same code may occur in two
            // groups.
            if (exists(F_arpx::arcod, article.ar_grc, article.ar_cod))
                continue;
            // Creates a missing group with nothing but its code, before the article that refers to
            // it.
            if (!exists(F_grpx::code, article.ar_grc)) {
                F_grpx group;
                group.gr_cod = article.ar_grc;
                insert(group);
            }
            article.ar_lev = padded(at(line, 21, 23), codeDigits);
            // Two parts of 30 characters, joined before trimming so that the spaces at the end of
            // the first part still separate it from the second.
            article.ar_omn = (at(line, 56, 85) + at(line, 87, 116)).trimmed();
            article.ar_avkp1 = numberIn(at(line, 120, 130));
            article.ar_akp = numberIn(at(line, 132, 142));
            article.ar_kkaart = true;
            article.ar_type = "C";
            article.ar_btw = "3";
            article.ar_voorraad = true;
            insert(article);
        }
    });
}

void KltHXN()
{
    SetAssert(true, "lees");
    loadCustomers(
        {.file = "adrestmq.csv", .separator = u';', .name = 2, .street = 3, .postCode = 4, .town = 5, .phone = 6});
}

void KltWendaal()
{
    SetAssert(true, "test");
    loadCustomers({.file = "klant", .separator = u'\t', .name = 1, .street = 2, .postCode = 3, .town = 4, .phone = 0});
}

void RenumLevArt()
{
    transaction([] {
        std::vector<F_larpx> rows = Cursor(F_larpx::larart).all();
        std::vector<QString> numbers;
        int det = 0;
        for (size_t row = 0; row < rows.size(); ++row) {
            // Compares with the previous row only, so it relies on the index to bring the rows of
            // one article together. Rows for articles A, A, B get 000020, 000040 and 000020.
            const bool same = row > 0 && rows[row].lar_grc.trimmed() == rows[row - 1].lar_grc.trimmed() &&
                              rows[row].lar_cod.trimmed() == rows[row - 1].lar_cod.trimmed();
            det = same ? det + lineStep : lineStep;
            numbers.push_back(NullLead(det, codeDigits));
        }
        // The numbers are worked out beforehand because each depends on the one before it.
        renumber(rows, &F_larpx::lar_det, [&](size_t row) { return numbers[row]; });
    });
}

void Madel()
{
    SetAssert(true, "test");
    transaction([] {
        std::vector<F_fhpx> rows = Cursor(F_fhpx::code).all();
        // Counts on across invoices, in the order of the index, without starting again at each
        // one.
        renumber(rows, &F_fhpx::fh_det, [](size_t row) { return NullLead(static_cast<int>(row) + 1, codeDigits); });
    });
}

} // namespace quendral
