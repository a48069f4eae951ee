/*
 * Turns the rows of a planning sheet into badges for outgoing loads, one per mission.
 * importLimeMissions opens the workbook and picks the rows; storeMission checks each one and
 * stores it in a transaction of its own, so a refused row does not undo the others. A mission that
 * is read again updates its badge instead of adding a second one.
 */
#include "editions/rulvana/lime_silo_import.h"

#include "lib/interaction/errors.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/error.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/db/transaction.h"
#include "platform/io/formats/xls_reader.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/silo.h"

#include <QFileInfo>

namespace quendral {
namespace {

/// A number cell as it is, a text cell by its number.
Decimal numberOf(const Value& cell)
{
    if (cell.type() == ValueType::Number)
        return cell.number();
    return Decimal::leading(cell.toString().trimmed());
}

// A number cell is turned into text, so a mission or silo code typed as a number passes the same
// checks as one typed as text.
QString textOf(const Value& cell)
{
    return cell.type() == ValueType::Number ? cell.number().toString() : cell.toString().trimmed();
}

/// Stores one mission; returns why it was left out, or nothing.
QString storeMission(const XlsSheet& sheet, size_t row, const QString& customer, MissionImport& done)
{
    const QString mission = textOf(sheet.cell(row, columnOf("B")));
    const QString reference = textOf(sheet.cell(row, columnOf("C")));
    const QString siloCode = textOf(sheet.cell(row, columnOf("F")));
    const Decimal tonnes = numberOf(sheet.cell(row, columnOf("I")));
    if (siloCode.isEmpty() || tonnes.isZero())
        return translated("Missie %1 : Silo of hoeveelheid leeg").arg(mission);
    const QString code = NullLead(siloCode, 6);
    const std::optional<Silo> silo = find(Silo::code, code);
    if (!silo)
        return translated("Silo niet gevonden : %1").arg(code);
    if (silo->sl_silonr == 0)
        return translated("Silonummer niet ingevuld voor silo : %1").arg(code);

    // Also matches longer identifications that start with the mission. An empty mission would
    // match every badge; the caller's test on nine characters rules that out.
    const std::vector<Badges> known =
        Cursor(Badges::identificatie).where(col(&Badges::bd_identificatie).beginsWith(mission)).all();
    // Several matches leave open which badge is meant, so the row is passed over without a refusal
    // and without being counted.
    if (known.size() > 1)
        return {};
    QString refusal;
    transaction([&] {
        Badges badge = known.empty() ? Badges() : known.front();
        std::optional<Lock> lock;
        if (!badge.isNew()) {
            lock = Lock::tryTake(badge);
            if (!lock) {
                refusal = translated("Missie %1 : de badge is in gebruik").arg(mission);
                return;
            }
        } else {
            // Only a new badge draws a code; a known one keeps its code and badge number while the
            // fields below are refreshed.
            badge.bd_code = drawCode("BDG", fieldOf(&Badges::bd_code).width,
                                     [](const QString& taken) { return exists(Badges::code, taken); });
            badge.bd_badgenr = badge.bd_code;
        }
        badge.bd_taal = "N";
        badge.bd_toestand = Toestand::Once;
        badge.bd_soort = Soort::Afvoer;
        badge.bd_prod = silo->sl_prod;
        badge.bd_klt = customer;
        badge.bd_instprt = sysvar.qerna_touchscreen_afdruk;
        // The sheet gives tonnes: 27.5 is stored as 27500.
        badge.bd_info3 = (tonnes * Decimal(1000)).toString();
        badge.bd_info1 = reference;
        badge.bd_identificatie = mission;
        // Counted before save, while isNew still tells how the badge was found.
        badge.isNew() ? ++done.added : ++done.updated;
        save(badge);
    });
    return refusal;
}

} // namespace

MissionImport importLimeMissions(const QString& workbook, const QString& customer)
{
    MissionImport done;
    if (workbook.trimmed().isEmpty() || !QFileInfo(workbook).isFile()) {
        done.failure = translated("Bestand niet gevonden");
        return done;
    }
    XlsSheet sheet;
    try {
        // A failure to read ends the import before any badge is touched, whereas a refusal
        // concerns a single row.
        sheet = readXlsSheet(workbook, "Afhalingen");
    } catch (const FileError& error) {
        done.failure = errorText(error);
        return done;
    }
    for (size_t row = 0; row < sheet.rows.size(); ++row) {
        // Only mission numbers have nine characters: headings and empty rows are passed by.
        if (textOf(sheet.cell(row, columnOf("B"))).size() != 9)
            continue;
        const QString refusal = storeMission(sheet, row, customer, done);
        if (!refusal.isEmpty())
            done.refusals << refusal;
    }
    return done;
}

} // namespace quendral
