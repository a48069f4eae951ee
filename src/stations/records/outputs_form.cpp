/*
 * Builds the edit form of an outputs schema and checks its rules. Its four pages show the numbered
 * fields of one record: the rules, their scripts, the copied inputs and the commands of the panel.
 * The pages reach those fields by names put together from a prefix and a row number, so the names
 * made here must match the schema. The lists ahead of the class supply the codes to choose from,
 * and controledata() compares triggers with actions.
 */
#include "devices/hubs/per_device.h"
#include "schema/outputs.h"
#include "stations/form_names.h"
#include "stations/outputs/input_copy.h"
#include "stations/outputs/output_rule.h"
#include "stations/records/records.h"
#include "stations/windows/outputs_panel.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

// A device is kept as one number, the start of its range plus n. Ranges must therefore start at
// least lastDevice apart, or two devices would share a number.
void addDevices(Choices& choices, int range, const QString& text)
{
    for (int n = 1; n <= lastDevice; ++n)
        choices.emplace_back(range + n, text.arg(n));
}

Choices commandDevices()
{
    // 0 stays free for this entry because addDevices() begins at range + 1, even for a range that
    // starts at 0.
    Choices choices{{0, translated("Deze aanduider")}};
    addDevices(choices, DeviceRange::Indicator, translated("Aanduider %1"));
    addDevices(choices, DeviceRange::ReaderHeld, translated("Lezer %1"));
    return choices;
}

Choices ruleDevices()
{
    // Builds on the command list, so a number means the same device in a rule and in a command.
    // Pulsed readers and the single camera are offered for rules only.
    Choices choices = commandDevices();
    addDevices(choices, DeviceRange::ReaderPulsed, translated("Lezer %1, puls"));
    choices.emplace_back(DeviceRange::Camera + 1, translated("Camera"));
    return choices;
}

Choices triggers()
{
    // "1" and "2" are codes for the first and the full weighing, not rule numbers. Follows and
    // Opposes are the two that controledata() treats apart.
    return {{"B", "Badge aanvaard"},
            {"G", "Gewicht op de brug"},
            {"S", "Gewicht stabiel"},
            {"Z", "Brug terug vrij"},
            {"I", "Na weging, richting in"},
            {"U", "Na weging, richting uit"},
            {"1", "Na eerste weging"},
            {"2", "Na volledige weging"},
            {Trigger::CameOn, "Conditie 1 gaat aan"},
            {Trigger::WentOff, "Conditie 1 gaat uit"},
            {Trigger::BothOn, "Beide condities aan"},
            {Trigger::EitherOn, "Een van de condities aan"},
            {Trigger::Follows, "Volgt de condities"},
            {Trigger::Opposes, "Volgt ze omgekeerd"}};
}

Choices ruleActions()
{
    // On and Off belong to a trigger that marks a moment, the other four to Follows and Opposes;
    // controledata() holds the user to that.
    return {{RuleAction::On, "Activeren"},         {RuleAction::Off, "De-Activeren"},
            {RuleAction::Both, "Aan bij beide"},   {RuleAction::Either, "Aan bij een van beide"},
            {RuleAction::Neither, "Aan bij geen"}, {RuleAction::OnlyFirst, "Aan bij enkel 1"}};
}

/// The outputs schemas: rules that switch lights, barriers and signals, and the commands of the outputs panel.
class OutputsForm final : public tmqdataform {
public:
    OutputsForm()
        : tmqdataform("Schema's sturing outputs", Outputs::code, {.searching = {.opzform = forms::outputs_search}})
    {
    }

private:
    Outputs& r = bind<Outputs>();
    // Belongs to the form, not to the record: the rule whose script is shown. It becomes part of a
    // field name, so it must stay within 1 and OutputRule::count.
    int m_scriptOfRule = 1;

    Layout layout() override
    {
        return Column{Across{masterKey(r.op_code), field(r.op_naam)},
                      Pages{rulesPage(), scriptsPage(), inputsPage(), panelPage()}};
    }

    Layout number(const QString& name) { return field("", {r, name}).blankWhenZero().width(5); }

    Layout rulesPage()
    {
        Matrix rules(QStringList{"Wanneer", "Conditie 1", "Conditie 2", "Actie", "Toestel", "Coil", "Script"});
        for (int n = 1; n <= OutputRule::count; ++n) {
            // For n = 3 the coil is op_coil_3 itself, and the trigger, conditions, action and
            // script add a suffix to that name. The device breaks the pattern with op_device_3.
            // The cells follow the order of the seven headings.
            const QString rule = "op_coil_" + QString::number(n);
            rules.add(Across{choice(QString::number(n), {r, rule + "_uitvoeren"}, triggers()).allowEmpty(),
                             number(rule + "_conditie1"), number(rule + "_conditie2"),
                             choice("", {r, rule + "_actie"}, ruleActions()).allowEmpty(),
                             choice("", {r, "op_device_" + QString::number(n)}, ruleDevices).norequery().width(16),
                             number(rule), label([this, rule] { return r.get(rule + "_code").isEmpty() ? "" : "✓"; })});
        }
        return Page{"Regels", rules};
    }

    Layout scriptsPage()
    {
        // Worked out at each call: with rule 2 chosen, both reading and writing go to
        // op_coil_2_code. A name made once would tie the memo to the first rule.
        const auto name = [this] { return QString("op_coil_%1_code").arg(m_scriptOfRule); };
        const Binding script([this, name] { return r.get(name()); },
                             [this, name](const Value& source) { r.set(name(), source); });
        Choices rules;
        for (int n = 1; n <= OutputRule::count; ++n)
            rules.emplace_back(n, QString::number(n));
        return Page{"Scripts", choice("Regel", m_scriptOfRule, rules).named("cbxRegel").untranslated().always(),
                    memo("Lua, uitgevoerd telkens de regel geldt", script).named("txtScript").lines(0).monospaced()};
    }

    Layout inputsPage()
    {
        Matrix copies(
            QStringList{"Toestel", "Is aanduider", "Ingang", "Naar coil", "Vertraging aan (s)", "Vertraging uit (s)"});
        for (int k = 1; k <= InputCopy::count; ++k) {
            // Mind the two delays: _timeout2 is the one for going on and _timeout the one for
            // going off, in the order of the headings.
            const QString copy = "op_badge_" + QString::number(k);
            copies.add(Across{spinner(QString::number(k), {r, copy}, 0, lastDevice),
                              check("", {r, copy + "_aanduider"}), number(copy + "_input"), number(copy + "_coil"),
                              number(copy + "_timeout2"), number(copy + "_timeout")});
        }
        return Page{"Ingangen kopiëren",
                    label("Een coil volgt de ingang van een badgelezer, of een coil van een andere aanduider"), copies};
    }

    Layout panelPage()
    {
        // What a button does, and what it shows: side by side where there is room, else one below the other, each
        // with the numbers of the buttons.
        Matrix commands(QStringList{"Commando", "Actie", "Toestel", "Coil"});
        Matrix texts(QStringList{"Tekst actief", "Tekst niet actief", "Actief is alarm"});
        for (int n = 1; n <= OutputsPanel::mostCommands; ++n) {
            // Both tables are filled from the same n, so row 4 of the texts, with
            // op_commando_4_actief, belongs to the command op_commando_4.
            const QString command = "op_commando_" + QString::number(n);
            commands.add(Across{
                field(QString::number(n), {r, command}).width(13),
                choice("", {r, command + "_actie"},
                       {{"A", "Activeren"}, {"D", "De-Activeren"}, {"W", "Wisselen"}, {"G", "Enkel tonen"}})
                    .allowEmpty(),
                choice("", {r, command + "_device"}, commandDevices).norequery().width(14), number(command + "_coil")});
            texts.add(Across{field(QString::number(n), {r, command + "_actief"}).width(12),
                             field("", {r, command + "_nactief"}).width(12), check("", {r, command + "_actief_rood"})});
        }
        return Page{"Bedieningspaneel", Columns{Column{commands}, Column{texts}},
                    label("Een schuine streep scheidt de tekst van de toestand van die op de knop").tone(Tone::Muted)};
    }

    QString controledata() override
    {
        // Stops at the first rule that does not fit and names its number; a later one shows up
        // only after that is put right.
        for (int n = 1; n <= OutputRule::count; ++n) {
            const OutputRule rule(r, n);
            const bool follows = rule.trigger == Trigger::Follows || rule.trigger == Trigger::Opposes;
            const bool switches = rule.action == RuleAction::On || rule.action == RuleAction::Off;
            // Refused when both are true or both are false: Follows with On, or "B" with Both.
            // Follows with Both and "B" with On pass. A rule that takes no part or has no action
            // is passed over.
            if (rule.takesPart() && !rule.action.isEmpty() && follows == switches)
                return translated("Regel %1 : de actie past niet bij het moment").arg(n);
        }
        return {};
    }
};

} // namespace

void registerOutputsRecords()
{
    registerForm<OutputsForm>(forms::outputs);
    // The form's constructor names this same search as its opzform, so the two must stay equal.
    registerSearch(forms::outputs_search, [] {
        return ColumnSearch{
            .index = Outputs::code,
            .columns = {column(&Outputs::op_code).createindex(), column(&Outputs::op_naam).order(Outputs::naam)}};
    });
}

} // namespace quendral
