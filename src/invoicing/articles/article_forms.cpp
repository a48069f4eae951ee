// The articles of the orders and delivery notes, their groups and their dimension sets.

#include "invoicing/articles/article_forms.h"
#include "invoicing/form_names.h"
#include "lib/appl/code_lists.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/lvpx.h"
#include "schema/mapx.h"
#include "schema/rkpx.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

// Defines three data forms, for articles, article groups and dimension sets, and registers them
// under their form names. Each form passes its caption and key lookup to tmqdataform, binds one
// record as r, and describes in layout() the controls that edit the fields of that record. Fields
// numbered by price group or suffixed by language are addressed by a name built in a loop. The
// forms share no state beyond the two constants here, but the tables meet on screen: the article
// form chooses its group from the group table and its dimension set from the set table.
constexpr int priceGroups = 9;
const QStringList languages{"n", "f", "e", "d"};

/// Articles by group and code: descriptions and units in four languages, prices, dimensions and stock.
class ArticleForm final : public tmqdataform {
public:
    ArticleForm() : tmqdataform("Artikels", F_arpx::lookup) {}

private:
    // The one record behind all pages: the controls refer to its fields, so layout() must name
    // fields of r and not of a copy.
    F_arpx& r = bind<F_arpx>();

    Layout layout() override
    {
        // The group can be changed only during key entry, and the article key is given the group's
        // field as well, because an article is found by group and code together.
        return Column{
            Across{choice(r.ar_grc, rowsOf(&F_grpx::gr_cod, &F_grpx::gr_oms))
                       .named("cbxGroep")
                       .editableIn(FormStatus::KeyEntry),
                   masterKey(r.ar_cod).named("keyArtikel").tablegroep(r.ar_grc)},
            Pages{generalPage(), pricesPage(), dimensionsPage(), stockPage()},
        };
    }

    Layout generalPage()
    {
        // The captions of the matrix fields are empty because the row label and the column heading
        // already name them. A blank ar_type counts as "Actief", so an article needs no value
        // there to be active; "G" marks it as cancelled.
        return Page{
            "Algemeen",
            Matrix{QStringList{"", "Omschrijving", "Eenheid"},
                   Across{label("Nederlands"), field("", r.ar_omn), field("", r.ar_nve)},
                   Across{label("Frans"), field("", r.ar_omf), field("", r.ar_fve)},
                   Across{label("Engels"), field("", r.ar_ome), field("", r.ar_eve)},
                   Across{label("Duits"), field("", r.ar_omd), field("", r.ar_dve)}},
            Columns{Column{choice(r.ar_btw, lists::tbtw).named("cbxBtw").allowEmpty(),
                           key(r.ar_imp, Rkpx::lookup).named("keyImp"), field(r.ar_magazijn), check(r.ar_hoev),
                           choice(r.ar_type, {{"", "Actief"}, {"G", "Geannuleerd"}}).named("cbxType")},
                    Column{key(r.ar_lev, Lvpx::lookup).named("keyLeverancier"), field(r.ar_fabcode),
                           field(r.ar_gew).unit("kg"), field(r.ar_intra), field(r.ar_recupel), field(r.ar_bijdrage2)}},
        };
    }

    Layout pricesPage()
    {
        Matrix groups(QStringList{"", "Verkoopprijs", "Ingestelde prijs"});
        for (int group = 1; group <= priceGroups; ++group) {
            // The label's function holds its own copy of n, so it still gives the right number
            // when it is called after this pass of the loop. For group 3 the row reads "Prijsgroep
            // 3" and edits ar_vkp3 and ar_avkp3. These names are text, so the compiler does not
            // notice a renamed field.
            const QString n = QString::number(group);
            groups.add(Across{label([n] { return translated("Prijsgroep") + " " + n; }), field("", {r, "ar_vkp" + n}),
                              field("", {r, "ar_avkp" + n})});
        }
        return Page{"Prijzen", Columns{Column{field(r.ar_akp), field(r.ar_nakp), field(r.ar_gak),
                                              field(r.ar_bwp).unit("%"), field(r.ar_vkp), field(r.ar_richtprijs),
                                              field(r.ar_prgroep), field(r.ar_kortcode), check(r.ar_groepskorting2)},
                                       groups}};
    }

    Layout dimensionsPage()
    {
        return Page{"Maten",
                    key(r.ar_mtcod, Mapx::lookup).named("keyMaatset"),
                    check(r.ar_vastmt),
                    Matrix{QStringList{"", "Naam", "Afmeting"},
                           Across{label("1"), field("", r.ar_maat1), field("", r.ar_afm1)},
                           Across{label("2"), field("", r.ar_maat2), field("", r.ar_afm2)},
                           Across{label("3"), field("", r.ar_maat3), field("", r.ar_afm3)}},
                    field(r.ar_verm),
                    field(r.ar_eenh),
                    spinner(r.ar_afr, 0, 4)};
    }

    Layout stockPage()
    {
        // The first three stock fields are shown but cannot be typed in here.
        return Page{"Voorraad", Columns{Column{field(r.ar_vor).readOnly(), field(r.ar_ilb).readOnly(),
                                               field(r.ar_ibo).readOnly(), check(r.ar_updstock)},
                                        Column{field(r.ar_link), check(r.ar_bvkp), field(r.ar_prtoe),
                                               field(r.ar_mont).unit("min")}}};
    }

    // A new article starts with ar_updstock ticked; the stock page lets the user untick it.
    void initvalues() override { r.ar_updstock = true; }
};

/// The groups of articles: discounts per price group, contributions and the central stock.
class ArticleGroupForm final : public tmqdataform {
public:
    ArticleGroupForm() : tmqdataform("Artikelgroepen", F_grpx::lookup) {}

private:
    F_grpx& r = bind<F_grpx>();

    Layout layout() override
    {
        Matrix discounts(QStringList{"", "Korting"});
        for (int group = 1; group <= priceGroups; ++group) {
            const QString n = QString::number(group);
            // Group 9, the last, edits gr_kor9; raising priceGroups needs a further field in this
            // table and two in the article table.
            discounts.add(Across{label([n] { return translated("Prijsgroep") + " " + n; }),
                                 field("", {r, "gr_kor" + n}).unit("%")});
        }
        return Column{masterKey(r.gr_cod).named("keyGroep"), field(r.gr_oms),
                      Columns{Group{"Kortingen", discounts},
                              Column{field(r.gr_recupel), field(r.gr_bijdrage2), check(r.gr_voorraad_centraal),
                                     field(r.gr_voorraad_centraal_groep).enabledWhen([this] {
                                         // Reads the bound record at each call, so the field
                                         // follows the check box before it.
                                         return r.gr_voorraad_centraal;
                                     })}}};
    }
};

/// The names of an article's three dimensions, in each language.
class DimensionSetForm final : public tmqdataform {
public:
    DimensionSetForm() : tmqdataform("Maatsets", Mapx::lookup) {}

private:
    Mapx& r = bind<Mapx>();

    Layout layout() override
    {
        Matrix names(QStringList{"", "Maat 1", "Maat 2", "Maat 3"});
        // Must keep the order of languages, since one index reads both: index 1 pairs "Frans" with
        // the suffix "f", and so with ma_maat1f, ma_maat2f and ma_maat3f.
        const QStringList captions{"Nederlands", "Frans", "Engels", "Duits"};
        for (int language = 0; language < languages.size(); ++language) {
            const QString suffix = languages[language];
            names.add(Across{label(captions[language]), field("", {r, "ma_maat1" + suffix}),
                             field("", {r, "ma_maat2" + suffix}), field("", {r, "ma_maat3" + suffix})});
        }
        return Column{masterKey(r.ma_code).named("keyMaatset"), field(r.ma_oms), names};
    }
};

} // namespace

// The form classes are local to this source file, so other code reaches them only through the
// names registered here.
void registerArticleForms()
{
    registerForm<ArticleForm>(forms::artikels);
    registerForm<ArticleGroupForm>(forms::artikelgroepen);
    registerForm<DimensionSetForm>(forms::maatsets);
}

} // namespace quendral
