// The intake weighing screen of the site that weighs the raw material of its suppliers: a plain form on one
// weighing and on the weighing loop, with the site's own checks of supplier, raw material and certificate, and its
// own results and store.

#include "editions/sardok/form_names.h"
#include "editions/sardok/intake_rules.h"
#include "editions/sardok/register_sardok.h"
#include "lib/appl/code_lists.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "platform/db/errors.h"
#include "platform/db/transaction.h"
#include "schema/afkomst.h"
#include "schema/codes/weighing.h"
#include "schema/comlvcer.h"
#include "schema/comlvgr.h"
#include "schema/comlvtr.h"
#include "schema/keuzes.h"
#include "schema/kwal.h"
#include "schema/landqz.h"
#include "schema/lvpx.h"
#include "schema/printers.h"
#include "schema/produkt.h"
#include "schema/tarra.h"
#include "schema/tickets.h"
#include "schema/transp.h"
#include "schema/weeg.h"
#include "ui/forms.h"
#include "ui/style/style.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/passage/storing.h"
#include "weighing/rules/tickets/print_settings.h"
#include "weighing/rules/tickets/spool.h"
#include "weighing/screen/weighing_loop.h"
#include "weighing/screen/weight_panel.h"

namespace quendral::sardok {
namespace {

/// What `clg_alert` asks of a raw material that a supplier delivers.
namespace RawMaterialAlert {
// These are the codes that the choice in the form of raw materials per supplier stores. An empty
// alert matches neither, and the raw material is then accepted without a message.
inline const QString Block = "B";
inline const QString Warn = "W";
} // namespace RawMaterialAlert

constexpr int codeWidth = 8;
/// Room for a name beside its code, so that the screen stands beside the stations on a display of 1366 pixels; where
/// the desk beside them is narrower, a name shows no less than its start.
constexpr int nameWidth = 16;
constexpr int leastName = 10;
/// Names and remarks typed in full begin at this width, and take what room the screen has beside the stations.
constexpr int freeTextWidth = 34;

// One record runs through the whole screen: the fields edit it, weigh() checks it and asks m_loop
// for a reading, and the loop calls back into the functions given to it. These put the reading in
// its place, work out the results, store the record, load a follow-up or turn the record into a
// trailer's weighing. The handlers named after a change copy names and accounts from the tables
// into the same record, so a later step needs no lookup of its own for them.
class IntakeScreen final : public tmqform {
public:
    IntakeScreen() : tmqform("Weging grondstoffen", {.windowing = {.closetoexit = true, .captionWidth = 10}})
    {
        changeStatus(FormStatus::Edit);
    }

private:
    // Declared before m_loop, whose initializer uses this reference; members are initialized in
    // the order of their declaration.
    Weeg& record = bind<Weeg>();
    int aanduider = 0;           ///< the indicator
    bool regioverplicht = false; ///< the certificate asks for a region
    bool m_blocked = false;      ///< a blocked raw material closes the screen
    std::optional<Weeg> m_followUp;
    /// Its own are where a reading goes, the results, the store with the follow-up, and the trailer after the truck.
    WeighingLoop m_loop{
        *this,
        record,
        aanduider,
        {.take = [this](WeightPart part, const Weight& reading) { storeReading(record, part, reading); },
         .takeTyped =
             [this](WeightPart part, const ManualWeights& typed) {
                 // This may already have corrected the first weight and moved wg_type to the
                 // second weighing. It must therefore run before storeReading, which chooses the
                 // place of the reading by wg_type.
                 const std::optional<Weight> reading = typedReading(record, typed);
                 if (reading)
                     storeReading(record, part, *reading);
                 // False tells the loop that nothing was taken: the entry was cancelled or its
                 // weight left at 0.
                 return reading.has_value();
             },
         .complete = [this] { completeIntake(record); },
         .store = [this] { return bewaren(); },
         .finish =
             [this] {
                 // The follow-up that bewaren() stored becomes the record on the screen. The
                 // exchange empties m_followUp in the same step, so that a later finish does not
                 // load it again; without a follow-up the record stays.
                 if (m_followUp)
                     record = *std::exchange(m_followUp, std::nullopt);
             },
         .startsNext = [this] { return startsTrailer(); }}};
    // Redraws the weights and the state line for as long as the screen is open; initvar starts it
    // and unload stops it.
    Timer m_live{[this] { showWeights(); }};
    WeightPanel* m_weights = nullptr;
    PageRef m_coded, m_free, m_none;

    Layout layout() override
    {
        // showWeights dereferences this pointer, and the panel's own refresh calls showWeights, so
        // it is set before the layout is put together.
        m_weights = new WeightPanel;
        // Locks the inputs while a reading is awaited, so that what bewaren_controle approved is
        // still what the reading is stored with. The deductions stand outside it and stay open.
        const auto isIdle = [this] { return !isReading(); };
        return Column{
            Column{head(), custom(horizontalRule()).named("rule").stretch()}.enabledWhen(isIdle),
            Columns{
                Column{partyPages(), certificate(), vehicle()}.enabledWhen(isIdle),
                Column{Layout(custom(m_weights).named("weights").stretch().onRefresh([this] {
                           showWeights();
                       })).keptInSight(),
                       deductions(),
                       Pages{measuresPage(), weighingsPage(), printPage()}.named("frameExtra").enabledWhen(isIdle)}},
            buttons()};
    }

    Layout head()
    {
        // The choice is written through kindChosen rather than straight into the record, because
        // the print set-up has to be applied again for the new kind.
        const Binding kind([this] { return Value(record.wg_soort); },
                           [this](const Value& soort) { kindChosen(soort.integer()); });
        // Beside the stations of a screen of 1366 pixels the number goes below the kinds.
        return Columns{
            Column{options("Soort weging", kind, {"$_term.aanvoer", "$_term.afvoer", "$_term.intern", "$_term.derden"})
                       .named("optionWeegsoort")
                       .asButtons()
                       .tabStop(false)},
            Column{Across{field("Weegnummer", record.wg_nr).named("txtWeegnummer").readOnly().large(13),
                          field("Afd.", record.wg_afd).named("txtAfdeling").readOnly().width(4)}}};
    }

    // The common shape of the code fields: a narrow code with its name beside it, which may shrink
    // from 16 to 10 characters. This one takes its own caption; the overload below leaves the
    // caption to the column.
    tmqkeyinput& codeKey(const QString& caption, QString& code, const Lookup& lookup, const char* mask)
    {
        return key(caption, code, lookup).width(codeWidth).descriptionWidth(nameWidth, leastName).mask(mask);
    }
    tmqkeyinput& codeKey(QString& code, const Lookup& lookup, const char* mask)
    {
        return key(code, lookup).width(codeWidth).descriptionWidth(nameWidth, leastName).mask(mask);
    }

    /// Page 1 checks every code against the supplier's combinations, page 2 takes free text, page 3 is for no kind.
    Layout partyPages()
    {
        // The pages have no tabs, since the kind of weighing decides which one is in front. The
        // references kept in m_coded, m_free and m_none are what showPartyPage uses to bring it
        // there.
        return Pages{Page{"Gecodeerd", codedParty()}.as(m_coded), Page{"Vrije tekst", freeParty()}.as(m_free),
                     Page{"Geen soort"}.as(m_none)}
            .named("weeginfo")
            .withoutTabs()
            .shownByProgram();
    }

    Layout codedParty()
    {
        // The fields stand in the order in which they depend on each other: the raw material is
        // checked against the supplier, the quality against the raw material, the choice against
        // both of those, and the origin against supplier and raw material. The filters and checks
        // read the record when they run, so they follow the codes entered above them.
        return Column{
            codeKey(record.wg_lev, Lvpx::lookup, "!!!!!!").named("keyLeverancier").changed([this] {
                supplierChanged();
            }),
            field("Rekening", record.wg_lvrek).named("txtRekening").readOnly(),
            codeKey("Grondstof", record.wg_prod, Produkt::lookup, "!!!!!")
                .named("keyGrondstof")
                .quickSearch({})
                .opzform(forms::serlvgr2)
                .opzreturn(&Comlvgr::clg_prod)
                .filter([this] { return Condition(col(&Comlvgr::clg_lev) == record.wg_lev); })
                .endcheck([this](const Record& product) { return acceptsRawMaterial(product); })
                .changed([this] { rawMaterialChanged(); }),
            codeKey(record.wg_kwal, Kwal::lookup, "!!!!!")
                .named("keyKwaliteit")
                .withoutDescription()
                .filter([this] { return Condition(col(&Kwal::kw_prod) == record.wg_prod); })
                .endcheck([this](const Record&) { return exists(Kwal::prkw, record.wg_prod, record.wg_kwal); }),
            codeKey(record.wg_keuze, Keuzes::lookup, "!!!!!")
                .named("keyKeuze")
                .withoutDescription()
                .filter([this] {
                    // A choice belongs to a raw material in one quality, so both codes narrow the
                    // search.
                    return Condition(col(&Keuzes::kz_prod) == record.wg_prod &&
                                     col(&Keuzes::kz_kwal) == record.wg_kwal);
                })
                .endcheck([this](const Record&) {
                    // The three codes are looked up together: a choice that exists for another
                    // quality of the same raw material is refused here.
                    return exists(Keuzes::prkwkz, record.wg_prod, record.wg_kwal, record.wg_keuze);
                }),
            codeKey(record.wg_afkomst, Afkomst::lookup, "!!!!!")
                .named("keyAfkomst")
                .withoutDescription()
                .filter([this] {
                    // An origin hangs on the supplier and the raw material; quality and choice
                    // play no part in it.
                    return Condition(col(&Afkomst::ak_lev) == record.wg_lev &&
                                     col(&Afkomst::ak_prod) == record.wg_prod);
                })
                .endcheck([this](const Record&) {
                    // The same origin code under another supplier does not count, as the supplier
                    // is part of the key.
                    return exists(Afkomst::lvprak, record.wg_lev, record.wg_prod, record.wg_afkomst);
                }),
            countryKey("keyLand"),
            codeKey(record.wg_trsp, Transp::lookup, "!!!!!!")
                .named("keyTransporteur")
                .quickSearch({})
                .changed([this] { transporterChanged(); })
                .opzform(forms::serlvtr)
                .opzreturn(&Comlvtr::clt_trsp)
                .filter([this] { return Condition(col(&Comlvtr::clt_lev) == record.wg_lev); })
                .endcheck([this](const Record&) {
                    // The combinations hold the transporter padded to six, while the record keeps
                    // it as typed. A typed 123 is looked up as 000123; without the padding a short
                    // code would not be found.
                    return exists(Comlvtr::lvtr, record.wg_lev, NullLead(record.wg_trsp, 6));
                })};
    }

    // Both party pages edit the same country, so the control's name is passed in to tell the two
    // apart.
    tmqkeyinput& countryKey(const QString& name) { return codeKey(record.wg_land, Landqz::lookup, "!!").named(name); }

    Layout freeParty()
    {
        // These names are the same fields that the coded page fills from its tables. Quality,
        // choice and origin share their fields with that page too, but are typed here without a
        // check against the combinations.
        return Column{field("Leverancier", record.wg_lvnam).named("txtLeverancier").width(freeTextWidth).stretch(),
                      field("Grondstof", record.wg_prnam).named("txtGrondstof").width(freeTextWidth).stretch(),
                      field(record.wg_kwal).named("txtKwaliteit").mask("!!!!!"),
                      field(record.wg_keuze).named("txtKeuze").mask("!!!!!"),
                      field(record.wg_afkomst).named("txtAfkomst").mask("!!!!!"),
                      countryKey("keyLandVrij"),
                      field("Transporteur", record.wg_trnam).named("txtTransporteur").width(freeTextWidth).stretch()};
    }

    Layout certificate()
    {
        // Offers the certificate types of the record's supplier. The reference is read-only
        // because certificateChanged copies it from the type; the region is typed, and
        // bewaren_controle insists on it when the type asks for one.
        return Column{codeKey(record.wg_typecer, Comlvcer::lookup, "!!!!!!!!!!")
                          .named("keyCertificaat")
                          .tablegroep(record.wg_lev)
                          .withoutDescription()
                          .filter([this] { return Condition(col(&Comlvcer::lt_lev) == record.wg_lev); })
                          .opzreturn(&Comlvcer::lt_typecer)
                          .changed([this] { certificateChanged(); }),
                      field(record.wg_ref).named("txtReferentie").readOnly().width(freeTextWidth).stretch(),
                      field(record.wg_regio).named("txtRegio")};
    }

    Layout vehicle()
    {
        // A plate that is not in the table of vehicles is accepted, as the table serves here only
        // to offer a known tare. On a follow-up weighing the plate is fixed. The trailer box can
        // be ticked only during a first weighing, which is the moment when startsTrailer acts on
        // it.
        return Column{
            key(record.wg_nrplaat, Tarra::lookup)
                .named("keyNummerplaat")
                .width(codeWidth)
                .mask(QString(18, '!'))
                .allowinvalidinput()
                .withoutDescription()
                .large(14)
                .enabledWhen([this] { return !record.wg_opvolging; })
                .changed([this] { plateChanged(); }),
            Across{check(record.wg_opvolg).named("chkOpvolgweging"),
                   check(record.wg_wgahw)
                       .named("chkAanhangwagen")
                       .visibleWhen([this] { return record.wg_wgnrvw.isEmpty(); })
                       .enabledWhen([this] { return record.wg_type == WeegType::First; }),
                   field("Vrachtwagen", record.wg_wgnrvw).named("txtVrachtwagen").readOnly().visibleWhen([this] {
                       // The truck's number takes the place of the trailer box: a record that is
                       // itself a trailer's weighing shows the one and hides the other.
                       return !record.wg_wgnrvw.isEmpty();
                   })}};
    }

    Layout measuresPage()
    {
        // Each change of a dimension works the volume out again. The return type is written out
        // because a lambda would otherwise return the control by value.
        const auto dimension = [this](const QString& caption, Decimal& value, const char* name) -> Control& {
            return field(caption, value).named(name).width(6).changed([this] { volume(); });
        };
        // Returns a pointer for the same reason: with no return type stated, a reference would
        // turn into a copy. The rows below dereference it.
        const auto extra = [this](const QString& caption, QString& value, const char* name, const char* mask) {
            return &field(caption, value).named(name).width(6).mask(mask);
        };
        return Page{"&Afmetingen",
                    Matrix{QStringList(),
                           Across{dimension("Afmetingen", record.wg_afm1, "txtAfm1"),
                                  dimension("", record.wg_afm2, "txtAfm2"), dimension("", record.wg_afm3, "txtAfm3")},
                           Across{dimension("", record.wg_afm4, "txtAfm4"), dimension("", record.wg_afm5, "txtAfm5"),
                                  dimension("", record.wg_afm6, "txtAfm6")},
                           Across{field(record.wg_vol1).named("txtVolume").width(6).enabledWhen([this] {
                                      // The volume can be typed only while the six dimensions are
                                      // all 0. As soon as one is filled in, volume() writes this
                                      // field and would replace what was typed.
                                      return !hasDimensions(record);
                                  }),
                                  field("", record.wg_voleh).named("txtVolumeEenheid").width(6)},
                           Across{*extra("Extra", record.wg_ext1, "txtExtra1", "!!!!!"),
                                  *extra("", record.wg_ext2, "txtExtra2", "!!!!!"),
                                  *extra("", record.wg_ext3, "txtExtra3", "!!!!!")},
                           Across{*extra("", record.wg_ext4, "txtExtra4", "99999"),
                                  *extra("", record.wg_ext5, "txtExtra5", "99999"),
                                  *extra("", record.wg_ext6, "txtExtra6", "99999")},
                           Across{*extra("Transfer", record.wg_transfafd, "txtTransfer", "!!!")}},
                    field("Opmerking", record.wg_opm1).named("txtOpmerking1").width(freeTextWidth).stretch(),
                    field("", record.wg_opm2).named("txtOpmerking2").width(freeTextWidth).stretch()};
    }

    Layout deductions()
    {
        // The net shown is wg_netres, the net after the deductions, and not wg_netto.
        // completeIntake fills it once, when both weights are there, so a deduction entered after
        // that does not change it.
        return Column{Across{field("Gewicht leveran.", record.wg_gwlv).named("txtGewichtLeverancier").unit("kg"),
                             field("Netto", record.wg_netres).named("txtNetto").readOnly().unit("Kg")},
                      Across{field(record.wg_netaft).named("txtAftrekKg").unit("Kg"),
                             field({}, record.wg_netaftp).named("txtAftrekPercent").unit("%")}};
    }

    Layout weighing(const QString& heading, Decimal& kg, QString& nr, Date& date, QString& time, const QString& name)
    {
        // The names are built from the prefix: "txt1a" gives txt1aGewicht, txt1aNr, txt1aDatum and
        // txt1aUur. Everything is read-only, since weights enter the record through the loop and
        // its rules.
        return Group{heading, Across{field({}, kg).named(name + "Gewicht").readOnly().unit("kg"),
                                     field({}, nr).named(name + "Nr").readOnly(),
                                     field({}, date).named(name + "Datum").readOnly(),
                                     field({}, time).named(name + "Uur").readOnly()}};
    }

    Layout weighingsPage()
    {
        Weeg& w = record;
        // The b rows hold the second part of a weighing done in two parts, and exist only where
        // sysvar.deelweeg allows that.
        return Page{
            "&Wegingen",
            options("Selectie weegsoort", w.wg_type, {"", ""}).named("optionWeegtype").readOnly(),
            weighing(" Eerste weging", w.wg_wg1a, w.wg_wg1anr, w.wg_wg1adat, w.wg_wg1auur, "txt1a"),
            Column{weighing("", w.wg_wg1b, w.wg_wg1bnr, w.wg_wg1bdat, w.wg_wg1buur, "txt1b")}.onlyIf(sysvar.deelweeg),
            weighing(" Tweede weging", w.wg_wg2a, w.wg_wg2anr, w.wg_wg2adat, w.wg_wg2auur, "txt2a"),
            Column{weighing("", w.wg_wg2b, w.wg_wg2bnr, w.wg_wg2bdat, w.wg_wg2buur, "txt2b")}.onlyIf(sysvar.deelweeg)};
    }

    Layout printPage()
    {
        // The tare box, wg_opntar, does more than steer the print: bewaren() writes the new tare
        // back to the vehicle only when it is ticked.
        return Page{"&Print",
                    Group{" Instellingen afdruk",
                          key(record.wg_printer, Printers::lookup).named("keyPrinter").descriptionWidth(nameWidth),
                          key(record.wg_layout, Tickets::lookup).named("keyLayout").descriptionWidth(nameWidth),
                          spinner(record.wg_aanttick, 0, 99).named("spnAantal"),
                          choice("Taal aanduider", record.wg_taal, lists::talen).named("cboTaal"),
                          check(record.wg_opntar).named("chkOpnameTarra"),
                          check("Afdruk ticket 1", record.wg_tick1).named("chkTicket1"),
                          check("Afdruk ticket 2", record.wg_tick2).named("chkTicket2")}};
    }

    // The weighing buttons all go through weigh(), so none of them skips its checks; the two for a
    // part appear only with sysvar.deelweeg. Cancelling stays possible during a reading, when the
    // inputs are locked, and unload() then stops the loop.
    Layout buttons()
    {
        // The print set-up stands beside the buttons, so that the screen fits beside the stations on a display of
        // 1366 by 768 pixels.
        return Buttons{
            choice("$_term.print", record.wg_instprt, rowsOf("prttkt", "pt_code", "pt_naam"))
                .named("cboAfdrukInst")
                .norequery()
                .width(17)
                .tabStop(false)
                .enabledWhen([this] { return !isReading(); })
                .changed([this] { setPrt(record.wg_instprt, record); }),
            button("$_term.weging1", [this] { weigh(Deel::First); }).named("btnDeelweging1").onlyIf(sysvar.deelweeg),
            button("$_term.weging2", [this] { weigh(Deel::Second); }).named("btnDeelweging2").onlyIf(sysvar.deelweeg),
            button("Weging", [this] { weigh(Deel::Whole); })
                .named("btnWeeg")
                .shortcut(Qt::Key_PageDown)
                .primary()
                .large(),
            button("$_term.annuleren", [this] { nvexit(); })
                .named("btnAnnuleren")
                .icon("dialog-cancel")
                .cancels()
                .always()};
    }

    // Opening

    bool Init() override
    {
        // The screen is opened with three parameters: whether the weighing is new, the number of
        // the indicator, and the code of an existing weighing. The indicator is taken here, before
        // the base class starts its own work.
        aanduider = parameter(2).integer();
        return tmqform::Init();
    }

    bool initvar() override
    {
        setTitle(m_loop.title(oldcaption()));
        if (parameter(1).logical()) {
            // A new weighing needs no code, so parameter 3 is not looked at in this branch.
            init_standaardwaarden();
        } else {
            const QString code = parameter(3).text();
            // Without a code, or with one that is not in the table, there is no weighing to work
            // on and the opening fails.
            if (code.isEmpty() || !readByKey(record, Weeg::code, code))
                return false;
            // A weighing that was stored with a print set-up keeps it; only an empty one gets the
            // station's.
            if (record.wg_instprt.isEmpty())
                record.wg_instprt = printSetting();
            setPrt(record.wg_instprt, record);
            // The weighing that is due follows from the first weight, not from the stored type: at
            // 0 the first is still to come, at 15000 the second is.
            record.wg_type = record.wg_wg1a.isZero() ? WeegType::First : WeegType::Second;
        }
        // Started only once the record is filled, so a failed opening leaves no timer running. It
        // ticks four times a second.
        m_live.start(250ms);
        return true;
    }

    // The loop may have put another weighing in the record, whose kind needs another page, so the
    // page is chosen again at each refresh.
    void refreshed() override { showPartyPage(); }

    static QString printSetting()
    {
        // The station's own print set-up goes before the general one. Both are trimmed, so a
        // setting of blanks counts as empty.
        const QString local = sysvar.__weegnetwerk_printerset.trimmed();
        return local.isEmpty() ? sysvar.newinstprtstd.trimmed() : local;
    }

    void init_standaardwaarden()
    {
        // Comes first, so that nothing it fills in can replace the print set-up put on the record
        // below.
        startWeighing(record);
        record.wg_nrok = true;
        record.wg_instprt = printSetting();
        setPrt(record.wg_instprt, record);
    }

    void unload() override
    {
        // A request left at the hub would keep every later one on this indicator waiting.
        m_loop.stop();
        // From here on no tick draws the panel of a screen that is closing.
        m_live.stop();
        showStatus({});
    }

    // The inputs

    void showPartyPage()
    {
        const int soort = record.wg_soort;
        // Incoming and outgoing goods use the coded page, internal and third-party weighings the
        // free text. Any other value, such as the 0 of a weighing whose kind is not yet chosen,
        // gets the page without inputs.
        const PageRef& page = soort == Soort::Aanvoer || soort == Soort::Afvoer  ? m_coded
                              : soort == Soort::Intern || soort == Soort::Derden ? m_free
                                                                                 : m_none;
        // A page that is already in front is left alone, as this runs at every refresh.
        if (!page.isInFront())
            page.show();
    }

    void kindChosen(int soort)
    {
        // Set before setPrt, which is handed the whole record and must find the new kind in it.
        record.wg_soort = soort;
        setPrt(record.wg_instprt, record);
    }

    void supplierChanged()
    {
        // An empty or unknown code gives no supplier, and the account and the name are then
        // emptied, so that those of the previous supplier do not stay with the new code.
        const std::optional<Lvpx> supplier = record.wg_lev.isEmpty() ? std::nullopt : find(Lvpx::code, record.wg_lev);
        record.wg_lvrek = supplier ? supplier->lv_rvc1 : QString();
        record.wg_lvnam = supplier ? supplier->lv_nam : QString();
    }

    // The names are copied here rather than by the keys, since the free-text page edits the same fields.

    void transporterChanged()
    {
        // The name is replaced only when the code is found; otherwise the one in the record stays.
        // The code is used here as it was typed, while the check against the supplier's
        // transporters pads it.
        if (const auto carrier = record.wg_trsp.isEmpty() ? std::nullopt : find(Transp::code, record.wg_trsp))
            record.wg_trnam = carrier->tr_naam;
    }

    bool acceptsRawMaterial(const Record&)
    {
        // The raw material must be one that this supplier may deliver. That it exists in the table
        // of products is not enough.
        const std::optional<Comlvgr> combination = find(Comlvgr::lvpr, record.wg_lev, record.wg_prod);
        if (!combination)
            return false;
        if (combination->clg_alert == RawMaterialAlert::Block) {
            Dsp_Message(combination->clg_opm.trimmed(), MessageKind::Error, translated("Blokkering"));
            // A blocked raw material is still accepted as input. The flag leaves the rest to
            // rawMaterialChanged, which runs on the change and closes the screen; refusing the
            // code here would only keep the operator in the field.
            m_blocked = true;
        } else if (combination->clg_alert == RawMaterialAlert::Warn) {
            Dsp_Message(combination->clg_opm.trimmed(), MessageKind::Warning, translated("Waarschuwing"));
        }
        // Reached for a warning and for no alert as well: a warning is shown but holds nothing
        // back.
        return true;
    }

    void rawMaterialChanged()
    {
        // The second half of the blocking begun in acceptsRawMaterial. The code is cleared before
        // leaving, so that the record does not keep the blocked raw material, and the return skips
        // the copying of its name.
        if (m_blocked) {
            record.wg_prod.clear();
            nvexit();
            return;
        }
        // The subgroup and the name are copied into the weighing itself. With an empty or unknown
        // code both keep their earlier values.
        if (const auto product = record.wg_prod.isEmpty() ? std::nullopt : find(Produkt::code, record.wg_prod)) {
            record.wg_subgroep = product->pro_subgroep;
            record.wg_prnam = product->pro_naam;
        }
    }

    void certificateChanged()
    {
        // The type is looked up together with the supplier, because the reference and the duty to
        // give a region are agreed per supplier.
        const std::optional<Comlvcer> type =
            record.wg_typecer.isEmpty() ? std::nullopt : find(Comlvcer::lvcer, record.wg_lev, record.wg_typecer);
        // Worked out anew at each change, so clearing the certificate also lifts the demand for a
        // region.
        regioverplicht = type && type->lt_verplicht;
        record.wg_ref = type ? type->lt_ref : QString();
    }

    void plateChanged()
    {
        // A known tare takes the place of the first weighing. Once the second is due, there is a
        // first weight already, and a change of plate must not overwrite it.
        if (record.wg_type != WeegType::First)
            return;
        const std::optional<Tarra> vehicle =
            record.wg_nrplaat.isEmpty() ? std::nullopt : find(Tarra::code, record.wg_nrplaat);
        // The question comes last, so the operator is asked only about a vehicle that is known and
        // has a tare. After a yes the second weighing is due, and a further change of plate stops
        // at the test above.
        if (vehicle && !vehicle->tar_gewicht.isZero() && confirm(KiesTaal("Weeg.Tarra opnemen")))
            takeStoredTare(record, vehicle->tar_gewicht);
    }

    void volume()
    {
        // With the last dimension cleared, the volume and its unit are emptied too, and the volume
        // field opens again for typing.
        if (!hasDimensions(record)) {
            record.wg_vol1 = 0;
            record.wg_voleh.clear();
            return;
        }
        record.wg_vol1 = volumeOf(record);
        // A unit that is already there is kept; the general one only fills a gap.
        if (record.wg_voleh.isEmpty())
            record.wg_voleh = sysvar.volume;
    }

    // Weighing

    bool isReading() const { return m_loop.isReading(); }

    /// The check (controle) before a reading: the text of its refusal, or an empty one.
    QString bewaren_controle() const
    {
        // The kind comes before everything else, since without it no party page with inputs is in
        // front.
        if (record.wg_soort == 0)
            return KiesTaal("weeg.Kies eerst een soort weging");
        // All three must hold: a certificate is chosen, its type asks for a region, and none is
        // given. A weighing without a certificate passes.
        if (!record.wg_typecer.isEmpty() && record.wg_regio.isEmpty() && regioverplicht) {
            const QString text = KiesTaal("_SARDOK.Er dient een referentie in gevuld te worden");
            // The text made for this site can be empty. The caller reads an empty text as
            // approval, so a general one stands in and the refusal is not lost.
            return text.isEmpty() ? translated("Er dient een referentie in gevuld te worden") : text;
        }
        return {};
    }

    void weigh(Deel part)
    {
        // A complete weighing keeps its results: a new reading could change a weight, and not the net.
        const QString refusal =
            m_loop.isStoredComplete() ? translated("Deze weging is al afgewerkt") : bewaren_controle();
        // Without a refusal this only starts the reading. The weight arrives later through the
        // functions given to m_loop, and isReading() is true in between.
        if (!refusal.isEmpty())
            Dsp_Message(refusal);
        else
            m_loop.start(part);
    }

    /// Stores the weighing, with the vehicle's tare, its tickets and a follow-up weighing, in one transaction.
    bool bewaren()
    {
        // Written to the record before the copy below is made, so that it is stored along with the
        // rest.
        record.wg_weegbrug = QString::number(aanduider);
        // Reads the set-up and the tickets due from the weighing it is given, and not from the
        // screen's record, which is still the unsaved one at that moment.
        const auto spool = [this](const Weeg& wg) {
            spoolTickets(wg, ticketsDue(wg.wg_instprt, wg),
                         {.indicator = aanduider, .setting = wg.wg_instprt, .ask = askBeforePrinting()});
        };
        // Writes the tare just measured back to the vehicle, if the operator ticked that box. A
        // plate that is not in the table is passed over and no vehicle is added for it.
        const auto book = [](const Weeg& wg) {
            if (!wg.wg_opntar)
                return;
            if (auto vehicle = find(Tarra::code, wg.wg_nrplaat)) {
                vehicle->tar_gewicht = wg.wg_tarra;
                update(*vehicle, OnConflict::Overwrite);
            }
        };
        // All work is done on a copy. If the transaction fails, the record on the screen is still
        // as it was before, without values from a row that was never stored.
        Weeg stored = record;
        std::optional<Weeg> followUp;
        try {
            transaction([&] {
                storeWeighing(stored, {.book = book, .spool = spool});
                // A follow-up is made only from a completed weighing. After a first weighing the
                // box may be ticked already, but it has no effect until the second is stored.
                if (isComplete(stored) && stored.wg_opvolg)
                    followUp = storeFollowUp(stored);
            });
        } catch (const CommitInDoubtError&) {
            // The screen's loop asks the server whether it is stored; meanwhile the record is what was saved.
            record = stored;
            // Passed on, because the loop has to learn that the outcome is not known. Returning
            // true or false here would claim a result that nobody has yet.
            throw;
        }
        record = stored;
        // Set aside and not yet shown: the completed weighing stays on the screen until the loop
        // calls finish, which moves the follow-up into the record.
        m_followUp = std::move(followUp);
        return true;
    }

    /// A truck's first weighing "with trailer" (wgahw) makes the record a new weighing of its trailer.
    bool startsTrailer()
    {
        // The trailer's record is at its first weighing as well. It does not start another
        // trailer, because wgahw has switched wg_wgahw off in it.
        if (!record.wg_wgahw || record.wg_type != WeegType::First)
            return false;
        wgahw(record);
        return true;
    }

    // The display

    QString stateText() const
    {
        // The first case that fits gives the text, so the order counts: a running reading goes
        // before a stored result, and a stored result before the description of what is due.
        if (isReading())
            return translated("Wachten op een stabiel gewicht ...");
        // Tested before wasSaved, because a completed weighing has been saved too and would
        // otherwise show only that, without its net.
        if (m_loop.isStoredComplete())
            return translated("Afgewerkt: netto %1").arg(kgText(record.wg_netto));
        if (m_loop.wasSaved())
            return record.wg_opvolging ? translated("Opvolgweging bewaard") : translated("Weging bewaard");
        // Between the two parts of a first weighing: part one has its weight and part two is still
        // 0. Without this case the operator would read "Eerste weging" again and not see that the
        // first part was taken.
        if (const Decimal kg = record.wg_wg1a; m_loop.part() == Deel::First && !kg.isZero() && record.wg_wg1b.isZero())
            return translated("Eerste deelweging: %1").arg(kgText(kg));
        // Comes after the stored states, so a trailer's weighing names its truck only while no
        // reading is running and nothing has just been saved.
        if (!record.wg_wgnrvw.isEmpty())
            return translated("Aanhangwagen van weging %1").arg(record.wg_wgnrvw);
        return record.wg_type == WeegType::Second ? translated("Tweede weging") : translated("Eerste weging");
    }

    // Called by the timer and by the panel's refresh. The loop draws the panel, and the line of
    // text beside the weights comes from stateText, worked out anew each time.
    void showWeights() { m_loop.show(*m_weights, stateText()); }
};

} // namespace

void registerIntakeScreen()
{
    registerForm<IntakeScreen>(forms::weeg_sardok, {true, 1});
}

} // namespace quendral::sardok
