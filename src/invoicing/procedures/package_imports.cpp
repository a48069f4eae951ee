/*
 * Takes in an article table and shipping-note text files from the import folder. The article rows
 * share one transaction; each has its prices derived and is then inserted or merged into the
 * article that exists. Each shipping note has a transaction of its own, which writes the delivery
 * note together with a mark that the file was taken in. In both cases the source file is deleted
 * only after the database work, so an interrupted run finds it again.
 */
#include "invoicing/procedures/package_imports.h"

#include "invoicing/rules/document_lines.h"
#include "invoicing/rules/document_number.h"
#include "lib/appl/appl.h"
#include "lib/files/line_files.h"
#include "lib/interaction/messages.h"
#include "lib/money/currency.h"
#include "lib/money/prices.h"
#include "lib/numbering/counters.h"
#include "lib/numbering/documents.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/separated.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/io/formats/dbf.h"
#include "schema/f_arpx.h"
#include "schema/f_artpg.h"
#include "schema/f_dlpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_rlpx.h"
#include "schema/ingelezen_bestanden.h"
#include "schema/klpx.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace quendral {
namespace {

constexpr int customerDigits = 6;
constexpr int priceCategories = 9;
constexpr int priceDecimals = 4;
constexpr int lineLength = 500;

QString importFile(const QString& name)
{
    return QDir(appl.path("Import")).filePath(name);
}

// The articles

/// The import table cuts the names of its fields to ten characters.
const std::pair<const char*, const char*> cutNames[] = {{"ar_prijsbe", "ar_prijsbep"}, {"ar_richtpr", "ar_richtprijs"}};

QString articleField(const QString& imported)
{
    for (const auto& [cut, full] : cutNames)
        if (imported == QLatin1String(cut))
            return full;
    return imported;
}

Decimal numberOf(const F_arpx& values, const QString& field)
{
    return values.get(field).number();
}

/// The prices of an imported article, from its purchase price, derivation and price group.
void derivePrices(F_arpx& a)
{
    // This must come before the purchase price changes below, since it compares with the price as
    // imported. A category gets the first advised price only when it has no advised price and its
    // sales price is 0 or merely repeats the purchase price.
    for (int n = 1; n <= priceCategories; ++n) {
        const QString advised = QString("ar_avkp%1").arg(n);
        const Decimal sales = numberOf(a, QString("ar_vkp%1").arg(n));
        if (numberOf(a, advised) == Decimal() && (sales == Decimal() || sales == a.ar_akp))
            a.set(advised, a.ar_avkp1);
    }
    if (a.ar_dvktype == 1 || a.ar_dvktype == 2) {
        const Decimal surcharge = a.ar_dvktype == 1 ? a.ar_dvk1akp : a.ar_dvk2akp;
        const Decimal inStandard = a.ar_akpvv * PrMuntCoef(today(), a.ar_munt);
        // A price of 100 at rate 1 with discount 10 and surcharge 5 becomes 90 and then 94.5.
        a.ar_akp = PlusPercent(MinPercent(inStandard, a.ar_kort), surcharge).rounded(priceDecimals);
        // Discount and currency are now worked into the price. Clearing them keeps the four
        // purchase fields consistent, so that the discount is not taken off a second time.
        a.ar_kort = 0;
        a.ar_munt = ms_munt;
        a.ar_akpvv = a.ar_akp;
        if (a.ar_dvktype == 2) {
            for (int n = 1; n <= priceCategories; ++n) {
                const QString advised = QString("ar_avkp%1").arg(n);
                // Type 2 also raises the advised prices, starting from the category's sales price
                // where no advised price is set.
                const Decimal base =
                    numberOf(a, advised) != Decimal() ? numberOf(a, advised) : numberOf(a, QString("ar_vkp%1").arg(n));
                a.set(advised, PlusPercent(base, a.ar_dvk2vkp));
            }
        }
    }
    // This step comes last because it builds on the purchase price derived above. A group's
    // percentages replace all nine sales prices, those from the file included; a blank group code
    // leaves them alone.
    if (const auto group = find(F_artpg::code, a.ar_prgroep); group && !isBlank(a.ar_prgroep))
        for (int n = 1; n <= priceCategories; ++n)
            a.set(QString("ar_vkp%1").arg(n),
                  PlusPercent(a.ar_akp, group->get(QString("ap_verh%1").arg(n)).number()).rounded(priceDecimals));
}

void importArticle(const DbfTable& table, size_t row)
{
    F_arpx values;
    std::vector<const Field*> given;
    for (const Field& field : table.fields) {
        const Field* target = values.table().findField(articleField(field.name));
        const Value value = table.value(row, field.name);
        // Columns unknown to the article table and null values are not noted as given, so they
        // leave an existing article's fields as they are.
        if (!target || value.isNull())
            continue;
        values.set(*target, value);
        given.push_back(target);
    }
    derivePrices(values);
    // These count as given whatever columns the file has, because derivePrices() may have changed
    // them. A field listed twice is merely set twice to the same value.
    for (const char* derived : {"ar_akp", "ar_kort", "ar_munt", "ar_akpvv"})
        given.push_back(&values.table().field(derived));
    for (int n = 1; n <= priceCategories; ++n)
        for (const char* series : {"ar_vkp", "ar_avkp"})
            given.push_back(&values.table().field(QString("%1%2").arg(series).arg(n)));

    F_arpx article;
    if (!readByKey(article, *F_arpx::arcod, Key(values.ar_grc, values.ar_cod))) {
        insert(values);
        return;
    }
    // The existing record was read whole, so fields outside the list keep their values through the
    // update.
    for (const Field* field : given)
        article.set(*field, values.get(*field));
    update(article);
}

// The shipping notes

QString fingerprint(const QByteArray& content)
{
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex());
}

/// A file that another program still writes cannot be opened to write.
bool isInUse(const QString& path)
{
    QFile file(path);
    return !file.open(QIODevice::ReadWrite);
}

/// The lines of a shipping-note file: ended by EOT ENQ, in pieces of at most 500 characters, while more than two
/// bytes are left.
QStringList shippingLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, file.errorString());
    QStringList lines;
    while (file.size() - file.pos() > 2)
        lines << F_ReadLnX(file, lineLength);
    return lines;
}

Decimal numberIn(const QString& text)
{
    // Turns a decimal comma into a point first, so "12,5" is read as 12.5.
    return Decimal::leading(QString(text).replace(u',', u'.').trimmed());
}

// Must run inside the caller's transaction, as header, section and lines are separate inserts. The
// header takes its customer and tax fields from the first text line only; every text line, the
// first included, also becomes a note line.
QString shippingNote(const QStringList& lines)
{
    const QString number =
        drawCode("LVB", documentNumberDigits, [](const QString& code) { return exists(F_hlpx::code, code); });
    CleanDoc("L", number);

    // Gives an empty string when the file held no lines, where plain indexing would fail.
    const QString first = lines.value(0);
    const QString given = FieldNr(first, 1).trimmed();
    // Without a customer in the first field, the one from the settings is used. The code is
    // brought to six characters: 42 becomes 000042, and of a longer code the last six remain.
    const QString customerCode =
        NullLead(given.isEmpty() ? QString::number(sysvar.kldoorfact) : given, customerDigits).right(customerDigits);
    // An unknown customer does not stop the import: the note keeps the code, and the terms copied
    // below come from an empty record.
    const Klpx customer = find(Klpx::code, customerCode).value_or(Klpx());

    F_hlpx note;
    note.hl_nrl = number;
    note.hl_klt = customerCode;
    note.hl_dat = today();
    note.hl_oms = "DOORFACTURATIE";
    note.hl_stbtw = FieldNr(first, 8);
    note.hl_stimp = FieldNr(first, 7);
    note.hl_bvw = customer.kl_bvw;
    note.hl_mnt = customer.kl_mnt;
    note.hl_imp = customer.kl_imp;
    note.hl_naam = customer.kl_nam;
    note.hl_lvw = customer.kl_lvw;
    note.hl_kkon = customer.kl_kkon;
    note.hl_taal = customer.kl_t;
    insert(note);

    F_rlpx section;
    section.rl_lnr = number;
    section.rl_rnr = standardSection;
    section.rl_oms = madeSectionName;
    section.rl_afdpr = section.rl_afddet = true;
    insert(section);

    int det = 0;
    for (const QString& text : lines) {
        F_dlpx line;
        line.dl_nrl = number;
        line.dl_rub = standardSection;
        // The counter grows before it is used, so the first line gets one step and the second two.
        // The key below joins the number, section and this value, and so has to follow them.
        line.dl_det = NullLead(det += lineStep, lineDigits);
        line.dl_key = line.dl_nrl + line.dl_rub + line.dl_det;
        line.dl_grc = FieldNr(text, 2);
        line.dl_art = FieldNr(text, 3);
        line.dl_oms = FieldNr(text, 4);
        // The content too: it is what the note form shows and recounts from.
        line.dl_aant = line.dl_inhoud = numberIn(FieldNr(text, 5));
        line.dl_vkp = numberIn(FieldNr(text, 6));
        line.dl_imp = FieldNr(text, 7);
        // A line without its own code falls back on the general setting.
        line.dl_btw = isBlank(FieldNr(text, 8)) ? ms_btw : FieldNr(text, 8);
        insert(line);
    }
    return number;
}

QString datedName(const QString& name)
{
    const DateTime moment = now();
    // Dashes stand in the time because a Windows file name cannot hold colons. The moment in front
    // keeps files of the same name apart in the history folder.
    return moment.date().toQDate().toString("yyyy-MM-dd") + "T" + moment.time().toString("hh-mm-ss") + "_" + name;
}

} // namespace

void impartikels()
{
    const QString path = importFile("artikels.dbf");
    if (!QFile::exists(path))
        return;
    showStatus(translated("Bezig met importeren artikels"));
    const DbfTable table = readDbf(path);
    // One transaction covers all rows: when a row throws, no article is changed, and the file
    // stays because the removal below is not reached.
    transaction([&] {
        for (size_t row = 0; row < table.rows.size(); ++row)
            importArticle(table, row);
    });
    QFile::remove(path);
}

void levbons()
{
    const QString history = importFile("historiek");
    makeFolder(history);
    const QStringList files = filesIn(appl.path("Import"), "vznotas_*.txt");
    if (std::ranges::any_of(files, isInUse))
        return;
    for (const QString& path : files) {
        showStatus(translated("Bezig met importeren verzendnota's"));
        const QString name = QFileInfo(path).fileName();
        const QByteArray content = readFile(path);
        // Name and fingerprint are looked up together, so a known name with new content counts as
        // a new file.
        const QString print = fingerprint(content);
        // A file whose note was made before the program stopped is only moved.
        if (!exists(Ingelezen_bestanden::code, name, print)) {
            const QStringList lines = shippingLines(path);
            // The note and its mark are saved together. Apart, a stop between them could leave a
            // note without a mark, and the next run would make it again.
            transaction([&] {
                Ingelezen_bestanden taken;
                taken.ib_bestand = name;
                taken.ib_inhoud = print;
                taken.ib_datum = now();
                taken.ib_document = shippingNote(lines);
                insert(taken);
            });
        }
        // The copy is written before the original goes, so a stop in between leaves two files
        // rather than none.
        replaceFile(QDir(history).filePath(datedName(name)), content);
        QFile::remove(path);
    }
}

} // namespace quendral
