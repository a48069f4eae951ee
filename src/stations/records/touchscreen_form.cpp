/*
 * Edits and looks up the kinds of touch display. The head of the form is laid out field by field,
 * while registers, coils and screens are gathered from the declared fields by the start of their
 * names. A field added to the schema under one of those prefixes thus appears without a change
 * here.
 */
#include "schema/touchscreen.h"
#include "stations/form_names.h"
#include "stations/records/device_choices.h"
#include "stations/records/records.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// The kinds of touch display, with their registers, coils and screens.
class TouchscreenForm final : public tmqdataform {
public:
    TouchscreenForm() : tmqdataform("Gegevens touchdisplay", Touchscreen::lookup) {}

private:
    Touchscreen& r = bind<Touchscreen>();

    Layout layout() override
    {
        return Column{Across{masterKey(r.ts_code).nulllead(), field(r.ts_oms)},
                      Across{choice(r.ts_type, {"Enkel inkomend", "Enkel uitgaand", "Inkomend en uitgaand"}),
                             choice(r.ts_aanduider, indicatorChoices).allowEmpty()},
                      Columns{numbers("Registers", "ts_ad"), numbers("Coils", "ts_cl"), numbers("Schermen", "ts_sc")}};
    }

    /// The fields of one kind, as they are declared.
    Layout numbers(const QString& caption, const QString& prefix)
    {
        Group group(caption);
        for (const Field& declared : r.table().fields()) {
            // The prefix alone decides: ts_aanduider begins with ts_aa and so stays out of the
            // ts_ad group. Any new field whose name happens to begin with ts_ad would land among
            // the registers.
            if (declared.name.startsWith(prefix))
                group.add(field({r, declared.name}));
        }
        return group;
    }
};

} // namespace

void registerTouchDisplayRecords()
{
    registerForm<TouchscreenForm>(forms::touchdisplays);
    registerSearch(forms::sertouchsc, [] {
        return ColumnSearch{.caption = "Opzoeken aanduiders",
                            .index = Touchscreen::code,
                            .regfrm = "SRTSCR",
                            .columns = {column(Touchscreen::lookup).nullleadpos(6),
                                        column("Type", &Touchscreen::ts_oms).order(Touchscreen::oms)}};
    });
}

} // namespace quendral
