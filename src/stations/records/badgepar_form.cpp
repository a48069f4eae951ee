/*
 * Builds the form for the parameters of a badge reader and registers it with its search window.
 * The general fields stand above two pages, one for weighing and one for access, whose controls
 * are tied to the same record r. The helpers output() and device() keep ranges and empty choices
 * equal on both pages.
 */
#include "lib/appl/code_lists.h"
#include "schema/badgepar.h"
#include "stations/form_names.h"
#include "stations/records/device_choices.h"
#include "stations/records/records.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// The parameters of badge readers: the kind of terminal, what a badge starts, and the outputs that are switched.
class BadgeparForm final : public tmqdataform {
public:
    BadgeparForm() : tmqdataform("Parameter instellingen badge", Badgepar::lookup) {}

private:
    Badgepar& r = bind<Badgepar>();

    Layout layout() override
    {
        return Column{masterKey("Nr badgetoestel", r.bp_code), field("Omschrijving badgetoestel", r.bp_oms),
                      Across{check(r.bp_extended), check(r.bp_em23), check(r.bp_firmw2), check(r.bp_controle)},
                      Pages{weighingPage(), accessPage()}};
    }

    // Both variants must keep the same range, 0 to 999, because the two pages use them side by
    // side for the same kind of number.
    tmqspinner& output(const QString& caption, int& number) { return spinner(caption, number, 0, 999); }
    tmqspinner& output(int& number) { return spinner(number, 0, 999); }

    // Takes the function that makes the list, not the list itself, so one helper serves
    // indicators, touch displays and tag readers. A reader without such a device leaves the choice
    // empty.
    Layout device(int& number, Choices (*devices)()) { return choice(number, devices).allowEmpty().width(24); }

    Layout weighingPage()
    {
        return Page{"Wegen",
                    device(r.bp_gseweeg, indicatorChoices),
                    device(r.bp_messgse, indicatorChoices),
                    device(r.bp_tsweeg, touchDisplayChoices),
                    device(r.bp_tagreader, tagReaderChoices),
                    output("Stuur uitgang  na : 1st weging", r.bp_output_weging1),
                    output("Stuur uitgang  na : 2de weging", r.bp_output_weging2),
                    output("Stuur uitgang  na : weging", r.bp_output_weging),
                    output(r.bp_output_reader)};
    }

    Layout accessPage()
    {
        const Column passage{output("Stuur uitgang  na : In / Uit", r.bp_output),
                             output("Stuur uitgang  na : Laden (1)", r.bp_output_laden),
                             output("Stuur uitgang  na : Laden (2)", r.bp_output_laden2),
                             output("Stuur uitgang  na : Lossen (1)", r.bp_output_lossen),
                             output("Stuur uitgang  na : Lossen (2)", r.bp_output_lossen2)};
        // The last field, bp_output_reader, is also on the weighing page. Both controls change the
        // same number, and the second gets a name of its own to keep the two apart.
        const Column card{output("Stuur uitgang  na : Ontvangen", r.bp_output_badgereceived),
                          output("Stuur uitgang  na : Badge Ok", r.bp_output_badgeok),
                          output("Stuur uitgang  na : Badge NOk", r.bp_output_badgenok),
                          output(r.bp_output_reader).named("bp_output_reader2")};
        // The texts of this list are shown as they stand in the code list, without translation.
        return Page{"Toepassing", choice(r.bp_richting, lists::tBadgeControleToepassing).untranslated().allowEmpty(),
                    Columns{passage, card}};
    }
};

} // namespace

void registerReaderRecords()
{
    registerForm<BadgeparForm>(forms::badgepar);
    // Sorting on the second column uses the index on the description, as that column shows bp_oms.
    registerSearch(forms::serbadpar, [] {
        return ColumnSearch{
            .caption = "Opzoeken aanduiders",
            .index = Badgepar::code,
            .regfrm = "SRBDPAR",
            .columns = {column(Badgepar::lookup), column("Type", &Badgepar::bp_oms).order(Badgepar::oms)}};
    });
}

} // namespace quendral
