/*
 * Edits a repair dossier on four pages and exchanges it with the claims platform. A message is
 * built in a tmqinformex, written, sent and, if sending succeeded, its answer is decoded; then the
 * dossier is reread so that the form shows its stored state. A vehicle request skips the writing,
 * and the info pad goes through text files instead. Builders that can refuse return the reason as
 * a text, where an empty one means success.
 */
#include "claims/form_names.h"
#include "claims/platform/informex.h"
#include "claims/register_claims.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// "Schadedossiers": a repair dossier in its two rows, with what its exchange with the claims platform gave it.
class DossierForm final : public tmqdataform {
public:
    DossierForm()
        : tmqdataform("Schadedossiers", Dossiers::lookup,
                      {.numbering = {.keyNamesFolder = true}, .printing = {.wordautoform = forms::wrddossierauto}})
    {
    }

private:
    // The two rows of one dossier, bound to the fields on the pages. sendOffer() takes the
    // platform number straight from r2, where the other outgoing messages are built from a
    // DossierRecord read by code.
    Dossiers& r = bind<Dossiers>();
    Dossiers2& r2 = bindTable2<Dossiers2>();

    Layout layout() override
    {
        addAction("Naar platform sturen", [this] { sendToPlatform(); });
        addAction("Wrakofferte naar platform", [this] { sendOffer(); });
        addAction("Bericht naar platform", [this] { sendLetter(); });
        addAction("Voertuiggegevens opvragen", [this] { requestVehicle(); });
        addAction("Info pad opslaan", [this] { saveInfoPad(); });
        addAction("Info pad inlezen", [this] { readInfoPad(); });
        // The key stands outside the pages, so it stays in view whichever page is open.
        return Column{masterKey(r.ds_code), Pages{partiesPage(), vehiclePage(), platformPage(), amountsPage()}};
    }

    Layout partiesPage()
    {
        return Page{"Partijen",
                    field(r.ds_lnaam),
                    field(r.ds_lpolis),
                    field(r.ds_lschadedat),
                    field(r.ds_lrelatie),
                    field(r.ds_bschlnaam),
                    field(r.ds_hnaam),
                    choice(r2.ds_utaal, {{"N", "Nederlands"}, {"F", "Frans"}, {"E", "Engels"}, {"D", "Duits"}})};
    }

    Layout vehiclePage()
    {
        return Page{"Voertuig",
                    field(r.ds_vplaat),
                    field(r.ds_vmerk),
                    field(r.ds_vmodel),
                    field(r.ds_vchassisnr),
                    field(r.ds_vkmstand),
                    field(r.ds_v1stgb),
                    field(r.ds_vvoorgaandedossiers).readOnly()};
    }

    Layout platformPage()
    {
        return Page{"Platform",
                    field(r2.ds_uinformopdrnr).readOnly().named("txtOpdrachtnummer"),
                    field(r2.ds_ibstexp),
                    field(r2.ds_idosnrdesinf),
                    choice(r2.ds_iaudatex, {{"J", "Ja"}, {"N", "Neen"}}),
                    check(r2.ds_infwbev),
                    field(r2.ds_ifototype),
                    field(r2.ds_idatupdinf).readOnly(),
                    field(r2.ds_udateindeexp)};
    }

    Layout amountsPage()
    {
        return Page{"Bedragen",
                    Columns{Column{field(r2.ds_uonderdelen), field(r2.ds_ulonen), field(r2.ds_uspuiten),
                                   field(r2.ds_uaftrsuppl), field(r2.ds_udiverse), field(r2.ds_uschade).readOnly()},
                            Column{field(r2.ds_uwaardevoorongev), field(r2.ds_uaftrekbaar), field(r2.ds_uwrakwaarde),
                                   field(r2.ds_usaldotv).readOnly()}}};
    }

    // Start values for a new dossier. "N" has to be a key of both choices it is given to:
    // Nederlands for ds_utaal, Neen for ds_iaudatex.
    void initvalues() override
    {
        r.ds_datc = today();
        r2.ds_utaal = "N";
        r2.ds_ibstexp = "E";
        r2.ds_iaudatex = "N";
    }

    /// Sends the dossier to the platform and reads what it answers.
    void sendToPlatform()
    {
        auto dossier = DossierRecord::read(r.ds_code);
        if (!dossier)
            return;
        tmqinformex exchange;
        // The ", void()" gives the whole expression the type void, so that showing the message and
        // leaving a void method fit in one statement.
        if (const QString refused = exchange.makeinformexdos(*dossier); !refused.isEmpty())
            return Dsp_Message(refused, MessageKind::Information), void();
        // Called once the message is accepted but before it is written, so the log call is also
        // made for a dossier whose writing then fails.
        tmqinformex::log_insert(*dossier);
        if (const QString failed = exchange.writeinformex(); !failed.isEmpty())
            return Dsp_Message(failed, MessageKind::Warning), void();
        // Without a successful send there is no answer to decode; the reread follows in either
        // case.
        if (exchange.send())
            exchange.decode();
        nvreread();
    }

    /// Sends what was built, and reads the answer.
    void transfer(tmqinformex& exchange, bool vehicle = false)
    {
        // The vehicle request goes straight to sending. The same flag goes on to decode(), so it
        // must match the way the message was built. sendToPlatform() doesn't pass through here, as
        // its log call comes between building and writing.
        if (!vehicle)
            if (const QString failed = exchange.writeinformex(); !failed.isEmpty())
                return Dsp_Message(failed, MessageKind::Warning), void();
        if (exchange.send())
            exchange.decode(vehicle);
        nvreread();
    }

    void sendOffer()
    {
        // An offer refers to the dossier by its platform number, and 0 stands for having none.
        if (r2.ds_uinformopdrnr == 0)
            return Dsp_Message(translated("Dossier heeft geen informexnr"), MessageKind::Information), void();
        // An empty amount ends the action; margin and remark may be left empty and go along as
        // they are.
        const QString amount = tmqInputBox(translated("Wrakofferte"), translated("Bedrag"));
        if (amount.isEmpty())
            return;
        const QString margin = tmqInputBox(translated("Wrakofferte"), translated("Marge"));
        const QString remark = tmqInputBox(translated("Wrakofferte"), translated("Aanmerking"));
        tmqinformex exchange;
        exchange.makeinformexofferte(r2.ds_uinformopdrnr, sysvar.infbemiddelaar, amount, margin, remark);
        transfer(exchange);
    }

    void sendLetter()
    {
        const auto dossier = DossierRecord::read(r.ds_code);
        if (!dossier)
            return;
        // Without an addressee nothing is built, and a refusal by the builder also ends the action
        // before anything is written or sent.
        const QString addressee = tmqInputBox(translated("Bericht naar platform"), translated("Platformnummer"));
        if (addressee.isEmpty())
            return;
        const QString text = tmqInputBox(translated("Bericht naar platform"), translated("Tekst"));
        tmqinformex exchange;
        if (const QString refused = exchange.makeinformexbericht(*dossier, addressee, text, 1); !refused.isEmpty())
            return Dsp_Message(refused, MessageKind::Information), void();
        transfer(exchange);
    }

    /// Writes the dossier's info pad text for the platform's info pad module.
    void saveInfoPad()
    {
        const auto dossier = DossierRecord::read(r.ds_code);
        if (!dossier)
            return;
        const QString path = xGetFile({}, "Info pad;*.txt", FileChoice::Save, {});
        if (path.isEmpty())
            return;
        tmqinformex exchange;
        // The file is in Windows-1252 and not UTF-8, so é takes the single byte E9; readInfoPad()
        // reads that same code page.
        replaceFile(path, toWindows1252(exchange.makeinfopad(*dossier)));
    }

    /// Reads what the platform's info pad module returned into its dossier.
    void readInfoPad()
    {
        const QString path = chooseFile(translated("Info pad inlezen"), "Info pad;*.txt|Alle bestanden;*.*");
        if (path.isEmpty())
            return;
        tmqinformex exchange;
        // No dossier code is passed, so decodeinfopad() has just the text to find its dossier by.
        // The reread then concerns the dossier open in the form.
        exchange.decodeinfopad(fromWindows1252(readFile(path)));
        nvreread();
    }

    void requestVehicle()
    {
        const auto dossier = DossierRecord::read(r.ds_code);
        if (!dossier)
            return;
        tmqinformex exchange;
        if (const QString refused = exchange.makeinformexvin(*dossier); !refused.isEmpty())
            return Dsp_Message(refused, MessageKind::Information), void();
        // The flag makes transfer() skip the writing and decode the answer as that of a vehicle
        // request.
        transfer(exchange, true);
    }
};

} // namespace

void registerDossierForm()
{
    registerForm<DossierForm>(forms::schadedossier);
    // Code and plate are the two columns given an index to sort by.
    registerSearch(forms::serdossier, [] {
        return ColumnSearch{.caption = "Opzoeken dossiers",
                            .index = Dossiers::code,
                            .columns = {column(&Dossiers::ds_code).order(Dossiers::code), column(&Dossiers::ds_lnaam),
                                        column(&Dossiers::ds_bschlnaam),
                                        column(&Dossiers::ds_vplaat).order(Dossiers::plaat),
                                        column(&Dossiers::ds_vmerk)}};
    });
}

} // namespace quendral
