/*
 * Defines three small forms and registers them by name, together with the forms and the command
 * that neighbouring files supply. A caller passes its arguments by position, the form reads them
 * with parameter(), counting from 1, and the answer goes back as the form's result. The order of
 * the arguments is therefore part of each form's contract.
 */
#include "weighing/dialogs/dialogs.h"

#include "lib/text/numbers.h"
#include "ui/form/commands.h"
#include "ui/forms.h"
#include "weighing/dialogs/declaration_answer.h"
#include "weighing/dialogs/manual_weight.h"
#include "weighing/dialogs/print_settings_form.h"
#include "weighing/dialogs/signature_pad.h"
#include "weighing/dialogs/unprinted_tickets.h"
#include "weighing/form_names.h"
#include "weighing/rules/expressions/variables.h"

#include <QClipboard>

namespace quendral {
namespace {

/// Asks whether a load that is too heavy may pass.
class OverloadForm final : public tmqform {
public:
    // Without a close box, the operator has to answer with one of the two buttons.
    OverloadForm() : tmqform("Overladen", {.windowing = {.modal = true, .closable = false}}) {}

private:
    Layout weights(const QString& caption, Decimal weighed, Decimal maximum)
    {
        // The weight is captured by value, because the label's function may run after this call
        // has returned.
        const auto figure = [this](Decimal kg) -> tmqlabel& {
            return label([kg] { return xTransform(kg, "999,999") + " kg"; }).large().width(10).align(Qt::AlignRight);
        };
        return Across{label(caption).large(13), figure(weighed).named(caption),
                      figure(maximum).named("Max" + caption).tone(Tone::Muted)};
    }

    Layout above(const QString& caption) { return label(caption).tone(Tone::Muted).align(Qt::AlignRight); }

    // The word is kept as a bare pointer, so pass a literal. The buttons are left out of the tab
    // order.
    Layout answer(const QString& caption, const QString& icon, const char* word)
    {
        return button(caption, [this, word] { accept(word); }).icon(icon).large().tabStop(false);
    }

    Layout layout() override
    {
        const Decimal Brut = parameter(2).number(), Tar = parameter(3).number(), Net = parameter(4).number();
        const Decimal MaxBrut = parameter(5).number(), MaxNet = parameter(6).number();
        // No maximum tare is passed; it is derived as maximum gross less maximum net, so 44,000
        // and 30,000 kg give 14,000 kg.
        return Column{label([this] { return parameter(1).text(); }).named("Melding").large(14).tone(Tone::Bad).wrap(),
                      Matrix{QStringList(), Across{label(" "), above("GEWOGEN"), above("MAXIMUM")},
                             weights("Tarra", Tar, MaxBrut - MaxNet), weights("Bruto", Brut, MaxBrut),
                             weights("Netto", Net, MaxNet)},
                      Buttons{answer("&Ja", "dialog-ok", "JA"), answer("&Nee", "dialog-cancel", "NEE")}};
    }
};

/// Offers a vehicle's known tare as its first weight.
class KnownTareForm final : public tmqform {
public:
    explicit KnownTareForm(bool closingAccepts = false)
        : tmqform("Overnemen van gekende tarra", {.windowing = {.modal = true}}), m_closingAccepts(closingAccepts)
    {
        // Set in advance, so that leaving without taking over the tare returns 0.
        setResult(0);
    }

private:
    Decimal tarra;
    bool m_closingAccepts;

    void closeRequested() override
    {
        // For the variant whose close box accepts, writebuffer() has to succeed before the tare is
        // handed over; when it returns false the form stays open.
        if (!m_closingAccepts)
            tmqform::closeRequested();
        else if (writebuffer())
            accept(tarra);
    }

    Layout layout() override
    {
        // Filled before the field is bound to it, so that the known tare is what the operator sees
        // and can change.
        tarra = parameter(1).number();
        return Column{label("Wenst u de gekende tarra over te nemen ?"),
                      field("Tarra =", tarra).named("tarra").mask("999999").large().unit("Kg"),
                      okCancel([this] { setResult(tarra); })};
    }
};

/// Lists the weighing variables; choosing one puts its call on the clipboard.
class VariablesForm final : public tmqform {
public:
    VariablesForm()
        : tmqform("Weegvar definities", {.windowing = {.borderstyle_sizeable = true, .preferredSize = {760, 420}}})
    {
    }

private:
    // A copy of its own, which the grid reads for as long as the form is open.
    std::vector<NamedExpression> variables{tWeegVar().begin(), tWeegVar().end()};
    tmqbrowse* list = nullptr;

    void copyCall()
    {
        // Runs only when a row is chosen, so there is a current one. A variable named X gives
        // weegvar("X"), ready to paste into an expression.
        QGuiApplication::clipboard()->setText("weegvar(\"" + list->current<NamedExpression>()->name + "\")");
        nvexit();
    }

    Layout layout() override
    {
        return Column{
            grid(variables, {column("Naam", [](const NamedExpression& each) { return each.name; }).width(24),
                             column("Expressie", [](const NamedExpression& each) { return each.text; }).width(60)})
                .as(list)
                .onChosen([this] { copyCall(); }),
            label("Dubbelklik op een variabele om haar oproep naar het klembord te kopiëren."),
            Buttons{cancelButton()}};
    }
};

} // namespace

void registerWeighingDialogs()
{
    // The values follow the order in which the form reads them: message, gross, tare, net, maximum
    // gross, maximum net. They agree with each other, as 45,320 less 14,180 is 31,140.
    registerForm<OverloadForm>(forms::overladen,
                               {"Het maximum brutogewicht is overschreden.", 45'320, 14'180, 31'140, 44'000, 30'000});
    registerForm<KnownTareForm>(forms::opntarra, {14'180});
    // Needs a factory, because this variant passes an argument to the constructor.
    registerForm(forms::weeg_tarra_aanpassen, [] { return std::make_unique<KnownTareForm>(true); }, {14'180});
    registerForm<VariablesForm>(forms::weegvar_definities);
    registerForm<ManualWeightForm>(forms::wgmanueel, {32'460, 0, "08:15:00", Date(2026, 3, 10)});
    registerForm<SignatureForm>(forms::quendral_signpad, {"000123"});
    registerPrintSettings();
    registerUnprintedTickets();
    registerCommand("textfostplus", textfostplus);
}

} // namespace quendral
