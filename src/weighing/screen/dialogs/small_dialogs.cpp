/*
 * Asks the operator short questions around a weighing: a volume, product selections, a stock
 * correction and the approval of weights. The dialogs keep their answers in public members, and
 * the functions below run a dialog, wait for it and then read those members, so that callers see
 * only the answer. The volume and the correction can be cancelled and then change nothing, while
 * the selections always give an answer. The approval dialog has no such function here: its user
 * creates it and reads the outcome from it.
 */
#include "weighing/screen/dialogs/small_dialogs.h"

#include "lib/text/numbers.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/produkt_selecties.h"
#include "schema/weeg.h"
#include "ui/forms.h"
#include "weighing/form_names.h"
#include "weighing/rules/stock/stock.h"

namespace quendral {
namespace {

/// Argument: the quantity to start from.
class tmqweeg_m3 final : public SmallDialog {
public:
    tmqweeg_m3() : SmallDialog("tmqweeg_m3", "Wegen in m3") {}

    // Starts at the present day and time. Only the first five characters of the time are kept, so
    // a text like 14:05:33 becomes 14:05.
    Volume volume{0, today(), now().timeText().left(5)};

private:
    Layout layout() override
    {
        // The proposed quantity comes in as an argument and is not in `volume` before the layout
        // is built.
        volume.m3 = parameter(1).number();
        return Column{field("Aantal m3", volume.m3).named("txtM3").mask("999999.99").large(),
                      dateField("Datum", volume.date).named("dtDatum"), timeField("Uur", volume.time).named("txtUur"),
                      Buttons{okButton().shortcut(Qt::Key_PageDown), cancelButton()}};
    }
};

// The place in this array links three things: place 0 is the first tick, the record's wg_selectie1
// and the settings that start with "ps_selectie1_". Another order would store ticks under the
// wrong selection.
constexpr std::array selectionFields{&Weeg::wg_selectie1, &Weeg::wg_selectie2, &Weeg::wg_selectie3, &Weeg::wg_selectie4,
                                     &Weeg::wg_selectie5};
using Selections = std::array<bool, selectionFields.size()>;

class tmqproduktselectiesweeg final : public SmallDialog {
public:
    /// It starts from the defaults of the selections, unless it is given ticks.
    explicit tmqproduktselectiesweeg(Produkt_selecties selections, std::optional<Selections> ticks = {})
        : SmallDialog("tmqproduktselectiesweeg", "Produkt selecties", {.modal = true, .closable = false}),
          m_selections(std::move(selections))
    {
        // Given ticks are taken as they are, also for a selection that is no longer in use and so
        // gets no box; its stored value thus survives the dialog. Defaults count only for
        // selections in use. The settings can be read here because m_selections has been filled in
        // the initialiser list.
        for (size_t i = 0; i < sel_selectie.size(); ++i)
            sel_selectie[i] = ticks ? (*ticks)[i] : isUsed(i) && setting(i, "default").logical();
    }

    Selections sel_selectie{};

private:
    Value setting(size_t i, const char* what) const
    {
        // The fields count from 1 and the array from 0: place 2 with "oms" reads
        // "ps_selectie3_oms".
        return m_selections.get(QString("ps_selectie%1_%2").arg(i + 1).arg(what));
    }

    // A selection without a description is not in use, whatever its default says.
    bool isUsed(size_t i) const { return !setting(i, "oms").isEmpty(); }

    Layout layout() override
    {
        Column boxes;
        for (size_t i = 0; i < sel_selectie.size(); ++i) {
            // The names keep the number of the selection and not of the box: with the second one
            // unused, the boxes are cbxSelectie1, cbxSelectie3 and so on.
            if (isUsed(i))
                boxes.add(check(setting(i, "oms").text(), sel_selectie[i]).named(QString("cbxSelectie%1").arg(i + 1)));
        }
        windowing.preferredSize.setWidth(300);
        return boxes.add(Buttons{
            button("Ok", [this] { accept(); }).named("btnOk").primary().byDefault().shortcut(Qt::Key_PageDown)});
    }

    Produkt_selecties m_selections;
};

/// Argument: the product's code.
class tmqvoorraad_beweging final : public SmallDialog {
public:
    tmqvoorraad_beweging() : SmallDialog("tmqvoorraad_beweging", "Voorraad correctie") {}

    StockCorrection correction{today(), 0, {}};

private:
    Layout layout() override
    {
        return Column{shown("Produkt", [this] { return parameter(1); }).named("sel_produkt").width(20),
                      dateField("Datum", correction.date).named("sel_datum"),
                      field("Aantal", correction.quantity).named("sel_aantal").mask("999999.99"),
                      field("Omschrijving", correction.description).named("sel_omschrijving").width(36),
                      Buttons{okButton().shortcut(Qt::Key_PageDown), cancelButton()}};
    }
};

} // namespace

std::optional<Volume> askVolume(Decimal proposed)
{
    tmqweeg_m3 dialog;
    // The dialog has to run before its volume is read, which the order of the two conditions sees
    // to. A quantity of 0 counts as no answer, even after OK.
    return runModal(dialog, {proposed}) && !dialog.volume.m3.isZero() ? std::optional(dialog.volume) : std::nullopt;
}

void askSelections(const QString& code, Weeg& wg, bool isNew)
{
    const auto selections = find(Produkt_selecties::code, code);
    // With an unknown code there is nothing to tick; the operator gets a message and the weighing
    // keeps its selections.
    if (!selections) {
        Dsp_Message(translated("Selectie niet gevonden : %1").arg(code), MessageKind::Error);
        return;
    }
    Selections stored;
    std::ranges::transform(selectionFields, stored.begin(), [&](bool Weeg::*field) { return wg.*field; });
    // No ticks means "use the defaults". An existing weighing passes its own, even when all are
    // off, so that defaults don't come back over what was chosen earlier.
    tmqproduktselectiesweeg dialog(*selections, isNew ? std::nullopt : std::optional(stored));
    runModal(dialog);
    // All five are written back without looking at the dialog's result, as its only button is Ok
    // and it can't be closed otherwise.
    for (size_t i = 0; i < selectionFields.size(); ++i)
        wg.*selectionFields[i] = dialog.sel_selectie[i];
}

bool AddVoorraadBeweging(int family, const QString& product)
{
    tmqvoorraad_beweging dialog;
    // Leaving here on a cancel keeps the stock untouched, since the correction is stored only
    // below.
    if (!runModal(dialog, {product}))
        return false;
    addStockCorrection(family, product, dialog.correction);
    return true;
}

tmqweegauto_controlegewichten::tmqweegauto_controlegewichten(QString id, QString info1, QString info2, Weights weighed,
                                                             Weights maximum)
    : SmallDialog("tmqweegauto_controlegewichten", "Controle Gewichten", {.modal = true, .closable = false}),
      m_id(std::move(id)),
      m_info1(std::move(info1)),
      m_info2(std::move(info2)),
      m_weighed(weighed),
      m_maximum(maximum)
{
}

Layout tmqweegauto_controlegewichten::layout()
{
    // Makes the action of a button. It runs long after the layout has been built, so it keeps its
    // own copy of `ok`. The answer is set before the dialog closes, because whoever waits for the
    // closing reads it right then.
    const auto answer = [this](bool ok) {
        return [this, ok] {
            controle_ok = ok;
            accept(ok);
        };
    };
    return Column{label([this] { return m_id; }).named("lblId").large(),
                  label([this] { return m_info1; }).named("lblInfo1"),
                  label([this] { return m_info2; }).named("lblInfo2"),
                  Matrix{{"", "", "MAX"},
                         line("BRUT", "Bruto", &Weights::bruto),
                         line("TAR", "Tarra", &Weights::tarra),
                         line("NET", "Netto", &Weights::netto)},
                  Buttons{button("Ok", answer(true)).named("btnOk").large().primary(),
                          button("Niet ok", answer(false)).named("btnCancel").large()}};
}

Layout tmqweegauto_controlegewichten::line(const QString& heading, const QString& name, Decimal Weights::*weight)
{
    // The weight is copied into the label's function, which can be called after this method has
    // returned.
    const auto figure = [this](Decimal kg) -> tmqlabel& {
        return label([kg] { return xTransform(kg, "999,999") + " kg"; }).large().align(Qt::AlignRight);
    };
    const Decimal weighed = m_weighed.*weight;
    const Decimal maximum = m_maximum.*weight;
    // Only more than the maximum is too heavy: with a maximum of 40000, a weight of 40000 passes
    // and 40001 doesn't. The outcome colours the figure and shows the warning, but doesn't hold
    // back the Ok button; the decision stays with the operator.
    const bool exceeds = !maximum.isZero() && weighed > maximum;
    return Across{label(heading).large(13),
                  figure(weighed).named("lbl" + name).tone(exceeds ? Tone::Bad : Tone::Normal),
                  figure(maximum).named("lblMax" + name).tone(Tone::Muted),
                  label("te zwaar").bold().tone(Tone::Bad).onlyIf(exceeds)};
}

/// The lane waits for the answer, so no other window may hide the question.
void tmqweegauto_controlegewichten::presented()
{
    outerWindow()->setWindowFlag(Qt::WindowStaysOnTopHint);
    // Qt hides a window when its flags are changed, so it has to be shown again.
    outerWindow()->show();
}

// Only the dialogs that can be made without constructor arguments are registered by name; the
// other two are created directly with their data.
void registerSmallDialogs()
{
    registerForm<tmqweeg_m3>(forms::tmqweeg_m3, {7.5_d});
    registerForm<tmqvoorraad_beweging>(forms::tmqvoorraad_beweging, {"ZAND"});
}

} // namespace quendral
