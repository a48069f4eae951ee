/*
 * Builds the choice lists and controls that the party forms share, with the rules that run when a
 * control is left. Those rules keep references to the caller's strings, which must therefore live
 * as long as the control does.
 */
#include "masterdata/parties/party_fields.h"
#include "schema/sector.h"

#include "lib/appl/appl.h"
#include "lib/editions/edition.h"
#include "masterdata/codes/codes.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/bwpx.h"
#include "schema/ldpx.h"
#include "schema/lwpx.h"

#include <algorithm>

namespace quendral {

ChoiceSource inCapitals(const ChoiceSource& rows)
{
    // The query is copied into the new source and runs again at each call, so the capitals are
    // made from fresh rows.
    ChoiceSource capitals = [query = rows.query] {
        Choices choices = query();
        for (Choice& choice : choices)
            choice.text = choice.text.toUpper();
        return choices;
    };
    capitals.changes = rows.changes;
    return capitals;
}

ChoiceSource paymentTermChoices()
{
    // The language is passed along with the table because the texts depend on both. For language F
    // a term with an empty French text falls back on bw_oms.
    return readFromTables(
        {&Bwpx::staticTable()},
        [] {
            Choices terms;
            for (const Bwpx& bw : Cursor(Bwpx::bwoms))
                terms.emplace_back(bw.bw_cod,
                                   (appl.taal == "F" && !bw.bw_omsf.isEmpty() ? bw.bw_omsf : bw.bw_oms).toUpper());
            return terms;
        },
        [] { return Value(appl.taal); });
}

ChoiceSource deliveryTermChoices()
{
    return readFromTables(
        {&Lwpx::staticTable()},
        [] {
            Choices terms;
            for (const Lwpx& lw : Cursor<Lwpx>())
                terms.emplace_back(lw.lw_cod,
                                   (appl.taal == "F" && !isBlank(lw.lw_omsf) ? lw.lw_omsf : lw.lw_oms).toUpper());
            // Sorting comes after the language and the capitals are settled, so the order is that
            // of the texts on screen.
            std::ranges::sort(terms, {}, &Choice::text);
            return terms;
        },
        [] { return Value(appl.taal); });
}

tmqcombo& statusChoice(tmqform& form, Binding status, ChoiceSource statuses)
{
    tmqcombo& list = form.choice("Status", std::move(status), std::move(statuses)).named("cboStatus");
    form.onKey(Qt::ALT | Qt::Key_S, [&list] {
        // The focus moves only if writebuffer() reports success; otherwise it stays where it was.
        if (list.form().writebuffer())
            list.setFocus();
    });
    return list.tabStop(false).toolTip("Status kiezen (Alt+S)");
}

tmqcombo& countryChoice(ControlFactory& f, QString& country, QString& vatPrefix)
{
    // A country that is not found yields a default Ldpx, so the old VAT prefix is overwritten with
    // that row's initial value instead of being kept.
    return f.choice("$_term.land", country, countryChoices()).valid(onLeaving([&country, &vatPrefix] {
        vatPrefix = find(Ldpx::code, country).value_or(Ldpx()).ld_btw;
    }));
}

tmqtextbox& lookupNameField(ControlFactory& f, QString& lookupName, QString& name)
{
    return f.field(lookupName).width(addressWidth).valid(onLeaving([&lookupName, &name] {
        if (isBlank(name))
            name = lookupName;
    }));
}

void takeEditionCaption(tmqform& form, const QString& word)
{
    if (hasEdition() && !isBlank(word))
        form.setCaption(word);
}

Check onLeaving(Action action)
{
    // The empty text raises no objection, so the action can never hold the user in the control.
    return [action = std::move(action)] {
        action();
        return QString();
    };
}

tmqkeyinput& regionKey(ControlFactory& f, QString& region)
{
    return f.key(region, Sector::lookup);
}

} // namespace quendral
