/*
 * Turns the codes and flags stored with a weighing into what people and export layouts read: a
 * word or sign for its kind, a caption and colours for its state, and compact text for dates,
 * times and numbers. A row's state is derived first, and its caption and text colour follow from
 * that state. Nothing is stored here; colours, the export rule and the user's language come from
 * the settings at each call.
 */
#include "weighing/rules/records/labels.h"

#include "lib/appl/appl.h"
#include "lib/settings/series.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/db/record.h"
#include "schema/codes/weighing.h"
#include "ui/style/style.h"

namespace quendral {

QString WeegSoort(int soort, const QString& taal)
{
    static constexpr Series<const char*, 4> dutch{{"Aanvoer", "Afvoer", "Intern", "Derden"}};
    static constexpr Series<const char*, 4> french{{"Entrée", "Sortie", "Interne", "Tiers"}};
    const bool inFrench = taal == "F" || (taal != "N" && appl.taal == "F");
    // A kind that the series does not have gives "-", so the caller always has something to show.
    return dutch.has(soort) ? (inFrench ? french : dutch)[soort] : "-";
}

QString kindSign(int soort)
{
    static constexpr Series<const char*, 4> signs{{"+", "-", "I", "D"}};
    return signs.value(soort);
}

WeighingState stateOf(const Record& weighing)
{
    const auto has = [&](const char* field) { return !weighing.get(field).isEmpty(); };
    // The error mark is tested first, so a faulty weighing stays Faulty even when it is complete
    // or exported.
    if (has("wg_error"))
        return WeighingState::Faulty;
    // With vedizizu_status_export on, only wg_livcolbonnr proves an export; otherwise either of
    // the other two fields does.
    const bool exported =
        sysvar.vedizizu_status_export ? has("wg_livcolbonnr") : has("wg_transfer") || has("wg_gefact");
    const WeighingState state = bufferStateOf(weighing);
    // Export marks count only on a complete weighing: an open row with wg_transfer filled remains
    // Open.
    return state == WeighingState::Complete && exported ? WeighingState::Exported : state;
}

WeighingState bufferStateOf(const Record& weighing)
{
    return weighing.get("wg_status") == WeegStatus::Complete ? WeighingState::Complete : WeighingState::Open;
}

QString stateCaption(WeighingState state)
{
    switch (state) {
    case WeighingState::Exported: return KiesTaal("_WEEGFICHE.Reeds Geëxporteerd");
    case WeighingState::Open: return KiesTaal("_WEEGFICHE.Niet Afgewerkt");
    case WeighingState::Faulty: return KiesTaal("_term.foutweging");
    default: return KiesTaal("_WEEGFICHE.Afgewerkt");
    }
}

QColor browseColor(WeighingState state)
{
    switch (state) {
    case WeighingState::Exported: return storedColour(sysvar.weegstatus_export);
    case WeighingState::Complete: return storedColour(sysvar.weegstatus_afgewerkt);
    case WeighingState::Open: return storedColour(sysvar.weegstatus_nafgewerkt);
    case WeighingState::Faulty: return storedColour(sysvar.weegstatus_fout);
    }
    return {};
}

QColor browseBackground(qint64 row)
{
    return storedColour(row % 2 == 0 ? sysvar.weegstatus_back1 : sysvar.weegstatus_back2);
}

QString UniDat(Date date)
{
    return NullLead(date.toCompact(), 6);
}

QString UniTime(const QString& time)
{
    // Works by position, so hours need two digits: "08:45:30" gives "0845".
    return time.left(2) + time.mid(3, 2);
}

QString UniNum(Decimal number, int width, int decimals)
{
    return NullLead(number.toString(decimals).remove(u'.'), width);
}

QString RemoveLeadingZeros(const QString& text)
{
    const auto rest = std::ranges::find_if(text, [](QChar character) { return character != u'0'; });
    // For an empty text or zeros only, the search ends at the end, and slicing from there gives an
    // empty string.
    return text.sliced(rest - text.begin());
}

} // namespace quendral
