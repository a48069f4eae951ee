#include "claims/form_names.h"
#include "claims/platform/informex_projects.h"
#include "claims/register_claims.h"
#include "lib/dossier/dossier.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/secrets.h"
#include "platform/db/data.h"
#include "schema/f_pjpx.h"
#include "schema/informex_logins.h"
#include "ui/data_forms.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// "Herstelprojecten": a repair project of the body shop, with its exchange with the claims platform.
class ProjectForm final : public tmqdataform {
public:
    ProjectForm()
        : tmqdataform("Herstelprojecten", F_pjpx::lookup,
                      {.numbering = {.keyNamesFolder = true}, .printing = {.wordautoform = forms::wrdprojectauto}})
    {
    }

private:
    F_pjpx& r = bind<F_pjpx>();

    Layout layout() override
    {
        addAction("Naar platform sturen", [this] { sendToPlatform(); });
        addAction("Foto's naar platform", [this] { sendPhotos(); });
        addAction("Postbus platform lezen", [this] { readMailbox(); });
        addAction("Maatschappijen opvragen", [this] { readCompanies(); });
        return Column{
            masterKey(r.pj_cod),
            Pages{Page{"Project", key(r.pj_klt, Klpx::lookup).named("keyKlant").fills(r.pj_nam), field(r.pj_nam),
                       field(r.pj_wagen), field(r.pj_nrpl), field(r.pj_merk), field(r.pj_chassis), field(r.pj_dong)},
                  Page{"Platform", field(r.pj_inform_nr).readOnly().named("txtOpdrachtnummer"), field(r.pj_hersteller),
                       field(r.pj_vzm), field(r.pj_polnr), field(r.pj_vzdosnr), field(r.pj_expev), field(r.pj_expdos),
                       field(r.pj_mak), check(r.pj_derde), check(r.pj_informex_afgesloten).readOnly(),
                       field(r.pj_informex_datum_update).readOnly(),
                       // Under its own heading: beside the longest label, it would widen the window.
                       Group{"Info pad", memo("", r.pj_infopad_gegevens).named("edtInfopad").lines(3)}},
                  // The amounts below each other, so that the window stands beside the stations on a screen of
                  // 1366 pixels.
                  Page{"Bedragen", field(r.pj_inf_bedrag_wis), field(r.pj_inf_bedrag_divmat),
                       field(r.pj_inf_bedrag_divuren), field(r.pj_inf_bedrag_spuiten), field(r.pj_inf_bedrag_aftrek),
                       field(r.pj_inf_bedrag_diversen), field(r.pj_off), field(r.pj_uurlkt), field(r.pj_uursdw)}}};
    }

    void afterExchange(tmqinformex_tolvenix& exchange)
    {
        if (const QString failed = exchange.writeinformex(); !failed.isEmpty())
            return Dsp_Message(failed, MessageKind::Warning), void();
        if (exchange.send())
            exchange.decode(tmqinformex_tolvenix::resultFile());
        nvreread();
    }

    /// Sends the project to the platform and reads what it answers.
    void sendToPlatform()
    {
        const auto project = find(F_pjpx::code, r.pj_cod);
        if (!project)
            return;
        tmqinformex_tolvenix exchange;
        if (const QString refused = exchange.makeinformexdos(*project); !refused.isEmpty())
            return Dsp_Message(refused, MessageKind::Information), void();
        afterExchange(exchange);
    }

    void sendPhotos()
    {
        const auto project = find(F_pjpx::code, r.pj_cod);
        if (!project)
            return;
        tmqinformex_tolvenix exchange;
        if (const QString failed = exchange.makeinformexpict(*project); !failed.isEmpty())
            Dsp_Message(failed, MessageKind::Information);
    }

    void readMailbox()
    {
        tmqinformex_tolvenix exchange;
        if (const QString failed = exchange.read_postbus(); !failed.isEmpty())
            return Dsp_Message(failed, MessageKind::Information), void();
        afterExchange(exchange);
    }

    void readCompanies()
    {
        tmqinformex_tolvenix exchange;
        if (const QString failed = exchange.read_maatschappijen(); !failed.isEmpty())
            return Dsp_Message(failed, MessageKind::Information), void();
        afterExchange(exchange);
    }
};

/// "Resultaat informex": what the platform's answer changed, the events it raised, and its lists to print.
class InformexResult final : public tmqform {
public:
    explicit InformexResult(tmqinformex_tolvenix& exchange)
        : tmqform("Resultaat informex", {.windowing = {.modal = true, .preferredSize = {760, 480}}}),
          m_exchange(exchange)
    {
        rename(forms::informex_resultaat);
    }

private:
    tmqinformex_tolvenix& m_exchange;

    Layout layout() override
    {
        return Column{
            shown("Bestand", [this] { return Value(parameters().value(0).toString()); }).named("txtBestand").width(60),
            grid(m_exchange.curUpdInf, {column("Project", [](const InformexChange& row) { return row.cur_dossier; }),
                                        column("Omschrijving", [](const InformexChange& row) { return row.cur_oms; }),
                                        column("Oud", [](const InformexChange& row) { return row.cur_old; }),
                                        column("Nieuw", [](const InformexChange& row) { return row.cur_new; })})
                .named("lstWijzigingen")
                .lines(10),
            grid(m_exchange.Events.events, {column("Gebeurtenis", [](const LetterEvent& row) { return row.event; }),
                                            column("Project", [](const LetterEvent& row) { return row.dossier; })})
                .named("lstGebeurtenissen")
                .lines(4),
            Buttons{button("Lijsten afdrukken", [this] { printLists(); }).named("btLijsten").always(),
                    button("Sluiten", [this] { nvexit(); }).named("btSluiten").always()}};
    }

    void printLists()
    {
        for (const tmqinformexrecord& list : m_exchange.dataIn)
            m_exchange.printlist(list.data, true);
        if (!m_exchange.dataIn.empty())
            m_exchange.printlist({}, false, true);
    }
};

/// "Logins schadeplatform": the body shop's logins at the platform, whose passwords are kept protected.
class LoginForm final : public tmqdataform {
public:
    LoginForm() : tmqdataform("Logins schadeplatform", Informex_logins::lookup) {}

private:
    Informex_logins& r = bind<Informex_logins>();

    /// Shows the secret as typed, and keeps it protected.
    static Binding secret(QString& stored)
    {
        return Binding([&stored] { return Value(dossierSecrets().reveal(stored)); },
                       [&stored](const Value& typed) {
                           stored = dossierSecrets().protect(typed.text());
                           return true;
                       });
    }

    Layout layout() override
    {
        return Column{masterKey(r.il_bemiddelaar), field(r.il_access_nr),
                      field("Toegangspaswoord", secret(r.il_access_pw)).password().named("txtAccessPw").width(20),
                      field("Paswoord bemiddelaar", secret(r.il_paswoord)).password().named("txtPaswoord").width(20),
                      field(r.il_nr)};
    }
};

} // namespace

void registerProjectForms()
{
    registerForm<ProjectForm>(forms::herstelproject);
    registerForm<LoginForm>(forms::informexlogins);
    registerSearch(forms::serproject, [] {
        return ColumnSearch{.caption = "Opzoeken projecten",
                            .index = F_pjpx::code,
                            .columns = {column(&F_pjpx::pj_cod).order(F_pjpx::code), column("Klant", &F_pjpx::pj_nam),
                                        column(&F_pjpx::pj_nrpl).order(F_pjpx::plaat), column(&F_pjpx::pj_merk),
                                        column("Opdrachtnummer", &F_pjpx::pj_inform_nr)}};
    });
    projectExchangeServices.results = [](tmqinformex_tolvenix& exchange, const QString& path) {
        // The letters of the events first, as a dossier's come when its answer is read; the result then shows
        // what the answer changed and the lists that no letter took along.
        exchange.Events.logWordDocs = true;
        if (projectExchangeServices.letters && !exchange.Events.events.empty())
            projectExchangeServices.letters(exchange.Events, exchange);
        InformexResult result(exchange);
        runModal(result, {path});
    };
}

} // namespace quendral
