#include "app/users/users.h"

#include "app/form_names.h"
#include "lib/access/rights.h"
#include "lib/appl/appl.h"
#include "platform/db/data.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// What a phone number keeps of its box where the window is narrow, such as beside the stations' dock on a small
/// screen: a number as it is written within the country, "0470 12 34 56".
constexpr int phoneDigits = 13;

/// The people who may log in. A password is set in the log-in dialog.
class UsersForm final : public tmqdataform {
public:
    UsersForm() : tmqdataform("Gebruikers", Users::user, {.searching = {.opzform = forms::seruser}}) {}

private:
    Users& r = bind<Users>();

    Layout layout() override
    {
        return Column{
            masterKey(r.us_naam),
            Pages{Page{"Gegevens", field(r.us_naam2), field(r.us_straat), field(r.us_gemeent),
                       Across{field(r.us_telefoon).narrowsTo(phoneDigits), field(r.us_gsm).narrowsTo(phoneDigits)},
                       linkField(r.us_email).width(40), field(r.us_funktie),
                       Across{field(r.us_gebdat), field(r.us_dienst)},
                       Group{"Toegang", field(r.us_init), choice(r.us_grp, rowsOf("usergrp", "ug_code", "ug_naam")),
                             check("Toelaten om wegingen te schrappen in consultatie", r.us_rvl1).onlyIf(appl.trevinox),
                             check("Toelaten om gewichten te wijzigen in weegfiche", r.us_rvl2).onlyIf(appl.trevinox)}},
                  Page{"Nota", memo("", r.us_nota).lines(0)}}};
    }

    QString controledata() override
    {
        if (r.us_init.trimmed().isEmpty())
            return translated("Gebruikersinitialen mogen niet leeg zijn !!");
        // Records, settings and rights know a user by the initials alone.
        const auto other = Cursor<Users>()
                               .where(col(&Users::us_init) == r.us_init.trimmed() && col(&Users::us_naam) != r.us_naam)
                               .firstRecord();
        return other ? translated("Deze initialen zijn al van %1").arg(other->us_naam) : QString();
    }
};

/// User groups, with the rights that hold in a form that has none of its own. A typed code that is new is confirmed
/// before the group is made.
class tmqUserGrp final : public tmqdataform {
public:
    tmqUserGrp() : tmqdataform("Beheer gebruikersgroepen", Usergrp::lookup, {.numbering = {.formfield = false}}) {}

private:
    Usergrp& r = bind<Usergrp>();

    Layout layout() override
    {
        return Column{
            masterKey(r.ug_code), field(r.ug_naam),
            Group{"Standaard instellingen", check(r.ug_defopen), check(r.ug_defedit), check(r.ug_defdel),
                  check(r.ug_defadd)},
            Group{"Toegang", check("Toegang tot eigenschappen (CTRL-F12) & permissies (CTRL-F11)", r.ug_adv)}};
    }
};

/// The rights of every group in one form. Arguments: the path and the status of that form.
class tmqPermis final : public tmqform {
public:
    tmqPermis()
        : tmqform("Instelllen permissies gebruikers", {.windowing = {.modal = true, .preferredSize = {560, 320}}})
    {
    }

private:
    struct GroupRights {
        QString cur_UserGroup;
        bool cur_Open, cur_Edit, cur_Del, cur_Add;
    };

    bool Init() override { return appl.advancedaccess && tmqform::Init(); }

    QString formPath() const { return parameter(1).text().trimmed().toUpper(); }

    Layout layout() override
    {
        for (const Usergrp& ug : Cursor<Usergrp>()) {
            const FormRights rights = rightsOf(formPath(), ug.ug_code).value_or(FormRights());
            m_groups.push_back({ug.ug_code, rights.open, rights.edit, rights.remove, rights.add});
        }
        const bool hasRecords = parameter(2).integer() == static_cast<int>(FormStatus::Browse);
        return Column{label([this] { return formPath(); }).bold(),
                      grid(m_groups, {column("Gebruikersgroep", &GroupRights::cur_UserGroup).width(22),
                                      column("Openen", &GroupRights::cur_Open).editable(),
                                      column("Wijzigen", &GroupRights::cur_Edit).editable().onlyIf(hasRecords),
                                      column("Schrap", &GroupRights::cur_Del).editable().onlyIf(hasRecords),
                                      column("Toevoegen", &GroupRights::cur_Add).editable().onlyIf(hasRecords)}),
                      okCancel([this] { store(); })};
    }

    void store() const
    {
        transaction([this] {
            for (const GroupRights& row : m_groups)
                storeRights(formPath(), row.cur_UserGroup, {row.cur_Open, row.cur_Edit, row.cur_Del, row.cur_Add});
        });
    }

    std::vector<GroupRights> m_groups;
};

} // namespace

void registerUserForms()
{
    registerForm<UsersForm>(forms::users);
    registerSearch(forms::seruser, [] {
        return ColumnSearch{.caption = "Opzoeken gebruikers",
                            .index = Users::user,
                            .regfrm = "SRUSER",
                            .columns = {column("Naam", &Users::us_naam).order(Users::user), column(&Users::us_straat),
                                        column(&Users::us_gemeent), column(&Users::us_telefoon)}};
    });
    registerForm<tmqUserGrp>(forms::usrgrp);
    registerSearch(forms::serusgrp, [] {
        return ColumnSearch{
            .caption = "Opzoeken gebruikersgroepen",
            .index = Usergrp::code,
            .regfrm = "SRUSGRP",
            .columns = {column("Code", Usergrp::lookup), column(&Usergrp::ug_naam).order(Usergrp::naam)}};
    });
    registerForm<tmqPermis>(forms::permis, {"TARRA", static_cast<int>(FormStatus::Browse)});
}

} // namespace quendral
