#include "editions/sardok/form_names.h"
#include "editions/sardok/register_sardok.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/afkomst.h"
#include "schema/comlvcer.h"
#include "schema/comlvgr.h"
#include "schema/comlvtr.h"
#include "schema/keuzes.h"
#include "schema/kwal.h"
#include "schema/lvpx.h"
#include "schema/produkt.h"
#include "schema/transp.h"
#include "ui/data_forms.h"
#include "ui/search/column_search.h"

// The data forms of the combinations against which the intake screen checks its codes. Each is keyed by the
// combination itself: the codes that lead come from their own tables, the last one is the record's key.

namespace quendral::sardok {
namespace {

/// A data form keyed by a combination of codes. The codes in front of the record's own are typed with it, and a new
/// combination starts at the first of them.
class CombinationForm : public tmqdataform {
protected:
    using tmqdataform::tmqdataform;

    template <class C>
    auto& leading(C& control)
    {
        if (!m_first)
            m_first = &control;
        return control.editableIn(FormStatus::KeyEntry);
    }

private:
    void afternew() override
    {
        if (m_first)
            m_first->setFocus();
    }

    Control* m_first = nullptr;
};

QString unknownRawMaterial(const QString& code)
{
    return exists(Produkt::code, code) ? QString() : translated("Onbekende grondstof: %1").arg(code);
}

/// The combination holds the transporter padded to six, `transp` holds it as it was typed: any code that pads to the
/// combination's is the same transporter to the screen.
QString unknownTransporter(const QString& padded)
{
    const QString bare = nullTrim(padded);
    for (QString code = bare; code.size() <= padded.size(); code.prepend('0')) {
        if (exists(Transp::code, code))
            return {};
    }
    return translated("Onbekende transporteur: %1").arg(bare);
}

/// The raw materials a supplier may deliver, each with its alert.
class RawMaterialsForm final : public CombinationForm {
public:
    RawMaterialsForm() : CombinationForm("Grondstoffen per leverancier", Comlvgr::maintenance_lookup) {}

private:
    Comlvgr& r = bind<Comlvgr>();

    Layout layout() override
    {
        return Column{leading(key(r.clg_lev, Lvpx::lookup)), masterKey(r.clg_prod),
                      choice(r.clg_alert, {{"", "Geen"}, {"W", "Waarschuwing"}, {"B", "Blokkering"}}),
                      field(r.clg_opm)};
    }
    QString controledata() override { return unknownRawMaterial(r.clg_prod); }
};

/// The certificate types of a supplier, and whether the screen then asks for a region.
class CertificatesForm final : public CombinationForm {
public:
    CertificatesForm() : CombinationForm("Certificaten per leverancier", Comlvcer::maintenance_lookup) {}

private:
    Comlvcer& r = bind<Comlvcer>();

    Layout layout() override
    {
        return Column{leading(key(r.lt_lev, Lvpx::lookup)), masterKey(r.lt_typecer), check(r.lt_verplicht),
                      field(r.lt_ref)};
    }
};

/// The transporters a supplier may send. The screen looks them up padded to six, so they are stored so.
class TransportersForm final : public CombinationForm {
public:
    TransportersForm() : CombinationForm("Transporteurs per leverancier", Comlvtr::maintenance_lookup) {}

private:
    Comlvtr& r = bind<Comlvtr>();

    Layout layout() override { return Column{leading(key(r.clt_lev, Lvpx::lookup)), masterKey(r.clt_trsp).nulllead()}; }
    QString controledata() override { return unknownTransporter(r.clt_trsp); }
};

/// The qualities of a raw material.
class QualitiesForm final : public CombinationForm {
public:
    QualitiesForm() : CombinationForm("Kwaliteiten", Kwal::maintenance_lookup) {}

private:
    Kwal& r = bind<Kwal>();

    Layout layout() override
    {
        return Column{leading(key(r.kw_prod, Produkt::lookup)), masterKey(r.kw_kwal), field(r.kw_oms)};
    }
};

/// The choices of a raw material in one of its qualities.
class ChoicesForm final : public CombinationForm {
public:
    ChoicesForm() : CombinationForm("Keuzes", Keuzes::maintenance_lookup) {}

private:
    Keuzes& r = bind<Keuzes>();

    Layout layout() override
    {
        return Column{leading(key(r.kz_prod, Produkt::lookup)), leading(field(r.kz_kwal)), masterKey(r.kz_keuze),
                      field(r.kz_oms)};
    }
    QString controledata() override
    {
        return exists(Kwal::prkw, r.kz_prod, r.kz_kwal)
                   ? QString()
                   : translated("Kwaliteit %1 bestaat niet voor grondstof %2").arg(r.kz_kwal, r.kz_prod);
    }
};

/// The origins of a raw material from one supplier.
class OriginsForm final : public CombinationForm {
public:
    OriginsForm() : CombinationForm("Afkomsten", Afkomst::maintenance_lookup) {}

private:
    Afkomst& r = bind<Afkomst>();

    Layout layout() override
    {
        return Column{leading(key(r.ak_lev, Lvpx::lookup)), leading(key(r.ak_prod, Produkt::lookup)),
                      masterKey(r.ak_afk), field(r.ak_oms)};
    }
};

} // namespace

void registerCombinationForms()
{
    registerForm<RawMaterialsForm>(forms::comlvgr);
    registerForm<CertificatesForm>(forms::comlvcer);
    registerForm<TransportersForm>(forms::comlvtr);
    registerForm<QualitiesForm>(forms::kwal);
    registerForm<ChoicesForm>(forms::keuzes);
    registerForm<OriginsForm>(forms::afkomst);

    registerSearch(forms::sercomlvgr, [] {
        return ColumnSearch{.caption = "Opzoeken grondstoffen per leverancier",
                            .index = Comlvgr::lvpr,
                            .columns = {column(&Comlvgr::clg_lev), column(&Comlvgr::clg_prod),
                                        column(&Comlvgr::clg_alert), column(&Comlvgr::clg_opm).width(30)}};
    });
    registerSearch(forms::sercomlvcer, [] {
        return ColumnSearch{.caption = "Opzoeken certificaten per leverancier",
                            .index = Comlvcer::lvcer,
                            .columns = {column(&Comlvcer::lt_lev), column(&Comlvcer::lt_typecer),
                                        column(&Comlvcer::lt_verplicht), column(&Comlvcer::lt_ref).width(30)}};
    });
    registerSearch(forms::sercomlvtr, [] {
        return ColumnSearch{.caption = "Opzoeken transporteurs per leverancier",
                            .index = Comlvtr::lvtr,
                            .columns = {column(&Comlvtr::clt_lev), column(&Comlvtr::clt_trsp)}};
    });
    registerSearch(forms::serkwal_alle, [] {
        return ColumnSearch{
            .caption = "Opzoeken kwaliteiten per grondstof",
            .index = Kwal::prkw,
            .columns = {column(&Kwal::kw_prod), column(&Kwal::kw_kwal), column(&Kwal::kw_oms).width(30)}};
    });
    registerSearch(forms::serkeuze_alle, [] {
        return ColumnSearch{.caption = "Opzoeken keuzes per grondstof",
                            .index = Keuzes::prkwkz,
                            .columns = {column(&Keuzes::kz_prod), column(&Keuzes::kz_kwal), column(&Keuzes::kz_keuze),
                                        column(&Keuzes::kz_oms).width(30)}};
    });
    registerSearch(forms::serafk_alle, [] {
        return ColumnSearch{.caption = "Opzoeken afkomsten per leverancier",
                            .index = Afkomst::lvprak,
                            .columns = {column(&Afkomst::ak_lev), column(&Afkomst::ak_prod), column(&Afkomst::ak_afk),
                                        column(&Afkomst::ak_oms).width(30)}};
    });
}

} // namespace quendral::sardok
