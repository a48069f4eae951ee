/*
 * Decides whether the papers of a transport are valid on a day, and gives the translation code of
 * the first thing that is not. ControleAdr looks up the rows of the tractor, trailer, driver and
 * container and passes them through one Inspection, which keeps the first failure and ignores
 * later ones, so the order of the checks is their priority. The certificate flag of a row decides
 * whether its certificate date and listed values are looked at. The lists of allowed values come
 * from sysvar.
 */
#include "weighing/rules/access/adr.h"

#include "lib/settings/sysvar.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/chauffeur.h"
#include "schema/containers.h"
#include "schema/tarra.h"
#include "schema/tarra_oplegger.h"
#include "weighing/rules/records/row_of.h"

namespace quendral {
namespace {

constexpr int controlDates = 10;

/// A list reads `"C", "CE"`; a listed text admits all that begins with it.
bool isListed(const QString& value, const QString& list)
{
    // Quotes and outer blanks are removed before the comparison, so with the list "C", "CE" the
    // value C1 passes and B does not. Blank entries are skipped, because any value begins with an
    // empty text and a trailing comma would then admit everything.
    static const QRegularExpression quotes("[\"']");
    return std::ranges::any_of(list.split(u','), [&](QString listed) {
        return !isBlank(listed) && value.trimmed().startsWith(listed.remove(quotes).trimmed());
    });
}

QString unlessListed(const QString& value, const QString& list, const QString& refusal)
{
    return isBlank(list) || isListed(value, list) ? QString() : refusal;
}

/// The checks of one day, of which the first that fails counts.
struct Inspection {
    Date day;
    QString failure{};

    void note(const QString& outcome)
    {
        if (failure.isEmpty())
            failure = outcome;
    }
    // The day itself still counts as valid; only an earlier date fails.
    void mandatory(Date validUntil, const QString& refusal) { note(validUntil < day ? refusal : QString()); }
    void ifFilled(Date validUntil, const QString& refusal)
    {
        // An empty date is replaced by the day of the check, which is not before itself, so it
        // passes.
        mandatory(validUntil.isEmpty() ? day : validUntil, refusal);
    }

    void controls(const Record& item, const QString& fieldPrefix, const QString& itemName)
    {
        // The fields are read by name, as tar_controle_datum1 to tar_controle_datum10 for a
        // tractor, so the prefix must match the columns of the row. These dates count with or
        // without an ADR certificate.
        for (int n = 1; n <= controlDates; ++n) {
            const Date date = item.get(QString("%1_controle_datum%2").arg(fieldPrefix).arg(n)).date();
            ifFilled(date, QString("weeg.%1 controle %2 vervallen").arg(itemName).arg(n));
        }
    }

    void check(const Tarra& tractor)
    {
        if (tractor.tar_adrcertificaat) {
            mandatory(tractor.tar_gebruik, "weeg.ADR Trekker vervallen");
            ifFilled(tractor.tar_techkeuring_geldigtot, "weeg.Tech keuring Trekker vervallen");
            note(ControleTypeVoertuig(tractor.tar_at));
        }
        controls(tractor, "tar", "trekker");
    }

    void check(const Tarra_oplegger& trailer)
    {
        if (trailer.to_adrcertificaat) {
            mandatory(trailer.to_gebruik, "weeg.ADR oplegger vervallen");
            note(ControleTankcode(trailer.to_tankcode));
        }
        controls(trailer, "to", "oplegger");
    }

    void check(const Chauffeur& driver)
    {
        if (driver.ch_adrcertificaat) {
            mandatory(driver.ch_gebruik, "weeg.ADR chauffeur vervallen");
            note(ControleKlasseChauffeur(driver.ch_klasse));
        }
        controls(driver, "ch", "chauffeur");
    }

    void check(const Containers& container)
    {
        if (container.con_adrcertificaat) {
            mandatory(container.con_gebruik, "weeg.ADR container vervallen");
            ifFilled(container.con_techkeuring_geldigtot, "weeg.Tech keuring container vervallen");
        }
    }
};

} // namespace

QString ControleAdr(const Transport& transport, Date day)
{
    Inspection inspection{day.isEmpty() ? today() : day};
    inspection.check(rowOf<Tarra>(transport.tractor));
    inspection.check(rowOf<Tarra_oplegger>(transport.trailer));
    inspection.check(rowOf<Chauffeur>(transport.driver));
    inspection.check(rowOf<Containers>(transport.container));
    return inspection.failure;
}

bool AdrIngevuld(const Transport& transport)
{
    return rowOf<Tarra>(transport.tractor).tar_adrcertificaat ||
           rowOf<Tarra_oplegger>(transport.trailer).to_adrcertificaat ||
           rowOf<Chauffeur>(transport.driver).ch_adrcertificaat;
}

QString ControleTypeVoertuig(const QString& type)
{
    return unlessListed(type, sysvar.adr_typevoertuig, "Weeg.Type voertuig onjuist");
}

QString ControleKlasseChauffeur(const QString& licenceClass)
{
    return unlessListed(licenceClass, sysvar.adr_chauffeur_klasse, "Weeg.Klasse chauffeur onjuist");
}

QString ControleTankcode(const QString& code)
{
    const auto& lists = sysvar.adr_tankcode_N;
    // One blank list skips the whole check, not just its own part of the code.
    if (std::ranges::any_of(lists, [](const QString& list) { return isBlank(list); }))
        return {};
    // As in L-10-B-N.
    const QString tank = code.trimmed();
    // L-10-B-N has eight characters, with L at 0, 10 at 2, B at 5 and N at 7; the characters
    // between them are not compared. L10BN has only five and is refused for its length.
    const bool valid = tank.size() == 8 && isListed(tank.mid(0, 1), lists[1]) && isListed(tank.mid(2, 2), lists[2]) &&
                       isListed(tank.mid(5, 1), lists[3]) && isListed(tank.mid(7, 1), lists[4]);
    return valid ? QString() : "weeg.Tankcode ongeldig";
}

} // namespace quendral
