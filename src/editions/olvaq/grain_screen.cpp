// The grain cooperative's weighing screen: a quantity, its sales units, a prepaid flag and the grain's quality.

#include "devices/hubs/gse.h"
#include "editions/olvaq/form_names.h"
#include "editions/olvaq/register_olvaq.h"
#include "lib/settings/sysvar.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/olvaq_weeg_orders.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/silo_olvaq.h"
#include "schema/varieteit.h"
#include "schema/vervoerswijze.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/forms.h"
#include "ui/search/column_search.h"
#include "weighing/screen/tmqweeg_qerna.h"

namespace quendral {
namespace {

/// The quality of an incoming load, its carriage tariff, silo and variety, on the row of the screen that opened it.
class OlvaqGrainDetails final : public SmallDialog {
public:
    /// On its own row, for the gallery.
    OlvaqGrainDetails() : OlvaqGrainDetails(m_own) {}
    explicit OlvaqGrainDetails(Olvaq_weeg_orders& grain)
        : SmallDialog(forms::olvaq_weeg_order.name(), "Kwaliteit", {.modal = true, .closable = false}), r(grain)
    {
        bind(r);
    }

private:
    Olvaq_weeg_orders m_own;
    Olvaq_weeg_orders& r;

    Layout layout() override
    {
        return Column{field(r.wg_vochtgehalte).named("txtVochtgehalte"),
                      field(r.wg_hectolitergewicht).named("txtHectolitergewicht"),
                      field(r.wg_afval_olvaq).named("txtAfval"),
                      field(r.wg_eiwit).named("txtEiwit"),
                      field(r.wg_zeleny).named("txtZeleny"),
                      field(r.wg_valgetal).named("txtValgetal"),
                      key(r.wg_vervoerstarief, Vervoerswijze::lookup).named("keyVervoerstarief"),
                      key(r.wg_silo_olvaq, Silo_olvaq::lookup).named("keySilo"),
                      key(r.wg_varieteit, Varieteit::lookup).named("keyVarieteit"),
                      Buttons{button("Ok", [this] { accept(); }).named("btnOk").primary()}};
    }

    void presented() override
    {
        // Beside the button of the screen that opened it.
        if (!parameter(1).isNull())
            placeAt({parameter(2).integer(), parameter(1).integer()});
    }
};

/// The site-key screen with the grain's row: a typed quantity completes a first weighing at a manual indicator at
/// once, and a weighed one takes its net weight as quantity.
class OlvaqWeighingScreen final : public tmqweeg_qerna {
public:
    OlvaqWeighingScreen() : tmqweeg_qerna("Weeg Olvaq")
    {
        table2 = &grain;
        showsTrailer = showsDriver = showsUnitPrice = false;
    }

private:
    Olvaq_weeg_orders& grain = bind<Olvaq_weeg_orders>();
    tmqbutton* btnC = nullptr;

    Layout layout() override
    {
        const auto notPickUp = [this] { return !afhaling_produkten; };
        fill(Places::afterProduct,
             Column{Across{field("$_term.Aantal ", grain.wg_aantal_olvaq)
                               .named("txtAantal")
                               .enabledWhen([this] { return quantityMayBeTyped(); })
                               .visibleWhen(notPickUp),
                           field(grain.wg_verkoopeenheid_aantal)
                               .named("txtEenheidAantal")
                               .readOnly()
                               .tabStop(false)
                               .visibleWhen(notPickUp)},
                    Across{field("$_term.Prijs", record.wg_prijs)
                               .named("txtPrijsOlvaq")
                               .mask("99999.99")
                               .visibleWhen(notPickUp),
                           field(grain.wg_verkoopeenheid_prijs)
                               .named("txtEenheidPrijs")
                               .readOnly()
                               .tabStop(false)
                               .visibleWhen(notPickUp),
                           button("C", [this] { showGrainDetails(); })
                               .named("btnC")
                               .as(btnC)
                               .toolTip("Kwaliteit")
                               .tabStop(false)
                               .visibleWhen([this] { return record.wg_soort == Soort::Aanvoer; })},
                    check("$_term.Vooraf_betaald", grain.wg_voorafbetaald)
                        .named("chkVoorafBetaald")
                        .visibleWhen(notPickUp)});
        return tmqweeg_qerna::layout();
    }

    /// Only a first weighing at an indicator that is weighed by hand takes a quantity.
    bool quantityMayBeTyped() const
    {
        return record.wg_type == WeegType::First && aanduider > 0 && gse[aanduider].Manual;
    }

    void init_standaardwaarden() override
    {
        tmqweeg_qerna::init_standaardwaarden();
        grain.wg_vochtgehalte = sysvar.olvaq_standaard_vochtgehalte;
        grain.wg_hectolitergewicht = sysvar.olvaq_standaard_hectolitergewicht;
        grain.wg_afval_olvaq = sysvar.olvaq_standaard_afval_olvaq;
        grain.wg_eiwit = sysvar.olvaq_standaard_eiwit;
        grain.wg_zeleny = sysvar.olvaq_standaard_zeleny;
        grain.wg_valgetal = sysvar.olvaq_standaard_valgetal;
        grain.wg_silo_olvaq = sysvar.olvaq_standaard_silo_olvaq;
        grain.wg_vervoerstarief = sysvar.olvaq_standaard_vervoerstarief;
        grain.wg_varieteit = sysvar.olvaq_standaard_varieteit;
    }

    void initvar_user() override { refreshform(); }

    /// In the place of the core's step: no signature, no selections and no take-over choice.
    bool bewaren_before(bool /*isNew*/) override
    {
        if (!record.wg_netto.isZero())
            grain.wg_aantal_olvaq = record.wg_netto;
        return true;
    }

    /// A typed quantity is the weighing: first weight and net, without gross or tare.
    bool read_weight_user() override
    {
        if (grain.wg_aantal_olvaq.isZero())
            return false;
        record.wg_status = WeegStatus::Complete;
        record.wg_wg1adat = today();
        record.wg_wg1auur = now().timeText();
        record.wg_wg1a = record.wg_netto = record.wg_netres = grain.wg_aantal_olvaq;
        record.wg_wgstatus = 2;
        record.wg_type = WeegType::Second;
        return true;
    }

    /// In the place of the core's step: the sales units of the product, and neither its print setting nor a price.
    void productChanged() override
    {
        std::pair<QString, QString> units;
        if (record.wg_soort == Soort::Aanvoer) {
            const Praanv product = find(Praanv::code, record.wg_prod).value_or(Praanv());
            units = {product.av_verkoopeenheid_aantal, product.av_verkoopeenheid_prijs};
        } else if (record.wg_soort == Soort::Afvoer) {
            const Prafvoer product = find(Prafvoer::code, record.wg_prod).value_or(Prafvoer());
            units = {product.av_verkoopeenheid_aantal, product.av_verkoopeenheid_prijs};
        } else {
            const Produkt product = find(Produkt::code, record.wg_prod).value_or(Produkt());
            units = {product.pro_verkoopeenheid_aantal, product.pro_verkoopeenheid_prijs};
        }
        std::tie(grain.wg_verkoopeenheid_aantal, grain.wg_verkoopeenheid_prijs) = units;
        refreshform();
    }

    void showGrainDetails()
    {
        if (record.wg_prod.trimmed().isEmpty())
            return;
        // On the screen, wherever the main window holds this form.
        const QPoint at = btnC->widget()->mapToGlobal(QPoint());
        OlvaqGrainDetails details(grain);
        runModal(details, {at.y(), at.x()});
        refreshform();
    }
};

} // namespace

void registerOlvaqScreen()
{
    registerForm<OlvaqWeighingScreen>(forms::olvaq_weeg_uitvoeren, {true, 1});
    registerForm<OlvaqGrainDetails>(forms::olvaq_weeg_order);
    registerSearch(forms::olvaq_vervoerswijze_search, [] {
        return ColumnSearch{
            .caption = "Opzoeken vervoerstarieven",
            .index = Vervoerswijze::code,
            .columns = {column(&Vervoerswijze::vw_code).order(Vervoerswijze::code), column(&Vervoerswijze::vw_kost)}};
    });
    registerSearch(forms::olvaq_silo_search, [] {
        return ColumnSearch{.caption = "Opzoeken silo's",
                            .index = Silo_olvaq::code,
                            .columns = {column(&Silo_olvaq::sa_code).order(Silo_olvaq::code),
                                        column(&Silo_olvaq::sa_produkt),
                                        column(&Silo_olvaq::sa_produkt_naam).width(30)}};
    });
    registerSearch(forms::olvaq_varieteit_search, [] {
        return ColumnSearch{.caption = "Opzoeken variëteiten",
                            .index = Varieteit::code,
                            .columns = {column(&Varieteit::vt_code).order(Varieteit::code),
                                        column(&Varieteit::vt_omschrijving).width(30)}};
    });
}

} // namespace quendral
