/*
 * Edits the article variants of one price make-up group through two list pages, one for the groups
 * and one for the variants of the chosen group. The variants are filtered by the current group, so
 * the group must be chosen before they are read. The chosen group is kept outside the form, and is
 * taken up again when the form is built or activated. Pending edits of a variant are stored before
 * either list moves on.
 */
#include "masterdata/codes/parameters/price_makeup.h"

#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "masterdata/codes/parameters/basic_parameters.h"
#include "masterdata/codes/parameters/list_page.h"
#include "masterdata/form_names.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_proppx.h"
#include "schema/f_propwk.h"
#include "ui/forms.h"

namespace quendral {

QString& chosenMakeUpGroup()
{
    // One string for the whole program, empty until a group is first chosen; callers assign to it
    // through the reference.
    static QString group;
    return group;
}

namespace {

/// The article variants of the price make-up groups (definitie prijsopmaak: price make-up definitions), a group at a
/// time. Like the basic parameters, a field is stored as soon as it is left.
class tmqpropdef final : public tmqform {
public:
    tmqpropdef() : tmqform("Definitie artikels prijsopmaak") { rename(forms::propdef); }

private:
    ListPage groups{
        {.table = F_proppx::staticTable(), .code = fieldOf(&F_proppx::pr_cod), .shown = fieldOf(&F_proppx::pr_oms)}};
    // The filter and the preset ask for the group each time they run, so they follow the current
    // choice. The filter also limits the search for the highest code, so codes are counted per
    // group and each group starts at 000020.
    ListPage variants{{.table = F_propwk::staticTable(),
                       .code = fieldOf(&F_propwk::wk_code),
                       .shown = fieldOf(&F_propwk::wk_oms),
                       .order = &*F_propwk::code,
                       .rows = [this] { return col(&F_propwk::wk_groep) == group(); },
                       .setkey = [this](Row& row) { row.set(fieldOf(&F_propwk::wk_groep), group()); }}};

    QString group() { return groups.current().get(fieldOf(&F_proppx::pr_cod)).text(); }

    Layout layout() override
    {
        groups.requery();
        // When the remembered group is not in the list, the choice made by requery stands.
        groups.chooseWhere(fieldOf(&F_proppx::pr_cod), chosenMakeUpGroup());
        variants.requery();
        // This refers to the page's own current row, which is assigned to and not replaced when
        // another variant is chosen, so the controls stay bound to the right record.
        Row& r = variants.current();
        return Columns{
            Column{
                listBox("Groep", groups.position, [this] { return groups.names(); }).named("groepen").changed([this] {
                    chooseGroup();
                }),
                shown("standaardartikel", [this] { return groups.current().get(fieldOf(&F_proppx::pr_artoms)); })
                    .named("standaardartikel")},
            Column{listBox("Artikelvarianten voor deze groep", variants.position, [this] { return variants.names(); })
                       .named("namen")
                       .changed([this] { variants.choose(); }),
                   Buttons{button("", [this] { add(); })
                               .icon("list-add")
                               .toolTip("Nieuwe variant toevoegen (CTRL - PgUp)")
                               .named("btDtNew")
                               .tabStop(false),
                           button("", [this] { variants.remove(); })
                               .icon("list-remove")
                               .toolTip("Schrap deze variant (CTRL - DEL)")
                               .named("btDtDel")
                               .tabStop(false)}},
            Column{choice("Artikel", {r, &F_propwk::wk_grc}, groupChoices()).named("naam"),
                   key("", {r, &F_propwk::wk_art}, F_arpx::lookup)
                       .tablegroep({r, &F_propwk::wk_grc})
                       .named("artikel")
                       .changed([this] { articleChosen(); }),
                   memo("Omschrijving", {r, &F_propwk::wk_oms}).named("oms").lines(4).changed([this] {
                       // Stored first, because reading the rows again would put the old
                       // description back.
                       variants.store();
                       variants.requery();
                   })}};
    }

    static ChoiceSource groupChoices()
    {
        return [] {
            // The empty first entry lets a variant go without an article group.
            Choices rows{{Value(QString()), QString()}};
            for (const F_grpx& group : Cursor(F_grpx::oms))
                rows.push_back({Value(group.gr_cod), group.gr_oms.toUpper()});
            return rows;
        };
    }

    // The edited variant still belongs to the old group, so it is stored before the group changes.
    // The variants are read last, when the filter already gives the new group.
    void chooseGroup()
    {
        variants.store();
        groups.choose();
        chosenMakeUpGroup() = group();
        variants.requery();
    }

    // The shared group may have been changed in another window, so both lists are read again,
    // after the pending edit is stored.
    void activated() override
    {
        variants.store();
        groups.requery();
        groups.chooseWhere(fieldOf(&F_proppx::pr_cod), chosenMakeUpGroup());
        variants.requery();
    }

    void add()
    {
        // Without a group the new variant would get an empty group code.
        if (groups.isEmpty())
            return;
        variants.add();
        // With this setting the article group is filled in and stored at once, and the user goes
        // straight to the article; otherwise the group has to be picked first.
        if (appl.geengrc) {
            variants.current().set(fieldOf(&F_propwk::wk_grc), ms_stgr);
            variants.store();
            focusOn("artikel");
        } else {
            focusOn("naam");
        }
    }

    void focusOn(const QString& controlName)
    {
        if (Control* target = control(controlName))
            target->setFocus();
    }

    // Looks the article up by group and code together and copies its description, replacing what
    // was typed. An unknown article empties the description. Only the row in memory changes here;
    // a later store writes it.
    void articleChosen()
    {
        Row& r = variants.current();
        const auto article =
            find(F_arpx::arcod, r.get(fieldOf(&F_propwk::wk_grc)).text(), r.get(fieldOf(&F_propwk::wk_art)).text());
        r.set(fieldOf(&F_propwk::wk_oms), article ? article->ar_omn : QString());
    }

    // These two hooks write what is pending, so an edit does not have to wait until another
    // variant is chosen.
    void refreshed() override { variants.store(); }
    void unload() override { variants.store(); }
};

} // namespace

void registerPriceMakeUp()
{
    registerForm<tmqpropdef>(forms::propdef);
}

} // namespace quendral
