// The weighing screen of the site that weighs in parts: a data form over `weeg2`. A row is made here for a new
// weighing, takes its first weighing, is opened again for its second and is then complete; the import of complete
// weighings takes it into `weeg`.

#include "devices/hubs/gse.h"
#include "editions/hovecht/form_names.h"
#include "editions/hovecht/partial_weighing.h"
#include "editions/hovecht/register_hovecht.h"
#include "editions/hovecht/ticket_setup.h"
#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/printers.h"
#include "schema/produkt.h"
#include "schema/prttkt.h"
#include "schema/tarra.h"
#include "schema/tickets.h"
#include "schema/transp.h"
#include "schema/weeg2.h"
#include "ui/controls/choices.h"
#include "ui/data_forms.h"
#include "ui/search/column_search.h"
#include "ui/search/search.h"
#include "weighing/dialogs/manual_weight.h"
#include "weighing/rules/passage/finishing.h"
#include "weighing/rules/tickets/print_settings.h"
#include "weighing/rules/tickets/spool.h"
#include "weighing/screen/weighing_loop.h"
#include "weighing/screen/weight_panel.h"

#include <QKeyEvent>

namespace quendral::hovecht {
namespace {

constexpr auto weightMask = "9999999";
// Widths in characters that let the screen stand beside the stations on a display of 1366 pixels.
constexpr int nameWidth = 15;
/// What a name keeps of itself where the window is narrower than that, as beside a wide dock.
constexpr int leastName = 8;
constexpr int infoWidth = 30;
constexpr int codeWidth = 10;
/// That of a customer, supplier, site or transporter.
constexpr int partyCodeWidth = 6;

/// The opening arguments.
enum Argument { Create = 1, Indicator = 2, Due = 3, Plate = 4 };

/// The codes that a page of one kind asks for.
struct KindPage {
    int soort;
    const char* caption;
    bool supplier;
    bool customer;
    bool origin;
    bool destination;
    bool info2;
};

constexpr KindPage kindPages[] = {
    {Soort::Aanvoer, "Aanvoer", true, false, true, false, true},
    {Soort::Afvoer, "Afvoer", false, true, false, true, true},
    {Soort::Intern, "Intern", true, true, false, false, false},
    {Soort::Derden, "Derden", true, true, false, false, false},
};

class PartialWeighingScreen final : public tmqdataform {
public:
    PartialWeighingScreen()
        : tmqdataform("Wegen hovecht", Weeg2::lookup,
                      {.windowing = {.captionWidth = 10},
                       .searching = {.opzform = forms::weeg_hovecht_search},
                       .numbering = {.bestandscode = "WG2", .allowkeyinput = false},
                       .actions = {.allowimportexport = false}})
    {
    }

private:
    Weeg2& r = bind<Weeg2>();
    int aanduider = 1;
    int weging = WeegType::First;
    qint64 nieuwweegnr = 0;   ///< the weighing number drawn for the new row, to give back on undo
    QString m_readingFor;     ///< the row that the reading is for
    bool manprtsetup = false; ///< print with the row's own printer, layout and flags, not its print setting
    bool m_printsAfterSave = false;
    bool m_completedNow = false;
    WeightPanel* m_panel = nullptr;
    std::array<PageRef, 5> m_kindPages;
    /// Its own are where a reading goes, and the data form's save, which releases the vehicle at every save.
    WeighingLoop m_loop{*this,
                        r,
                        aanduider,
                        {.take = [this](WeightPart part, const Weight& reading) { storeReading(r, part, reading); },
                         .takeTyped =
                             [this](WeightPart part, const ManualWeights& typed) {
                                 const std::optional<Weight> reading =
                                     typedReading(r, {typed.gewicht1, typed.dat1, typed.uur1},
                                                  {typed.gewicht2, typed.dat2, typed.uur2});
                                 if (reading)
                                     storeReading(r, part, *reading);
                                 return reading.has_value();
                             },
                         .wanted = [this] { return r.wg_code == m_readingFor && status() == FormStatus::Edit; },
                         .store =
                             [this] {
                                 m_printsAfterSave = true;
                                 const bool saved = nvsave();
                                 m_printsAfterSave = false;
                                 return saved;
                             },
                         .printingText = translated("Bezig met afdrukken ticket ..."),
                         .releasesVehicle = false,
                         .tell =
                             [](const QString& text) {
                                 if (!text.isEmpty())
                                     showNotice(text);
                             }}};
    Timer Timer1{[this] { showLive(); }};

    bool Init() override
    {
        const bool create = parameters().isEmpty() || parameter(Create).logical();
        aanduider = std::clamp(parameter(Indicator).isEmpty() ? 1 : int(parameter(Indicator).integer()), 1, 9);
        const Value due = parameter(Due);
        const QString plate = upperCase(parameter(Plate).text().trimmed());
        // Opening a weighing, the station gives the code that its own search chose; else the screen asks for it.
        QString code =
            create || due.isEmpty()
                ? QString()
                : NullLead(due.type() == ValueType::Number ? QString::number(due.integer()) : due.text().trimmed(), 8);
        if (create && due.type() == ValueType::Number && isWeighingType(int(due.integer())))
            weging = int(due.integer());
        if (!create && code.isEmpty()) {
            const auto chosen = search(forms::weeg_hovecht_search, lookupFor(Weeg2::staticTable()));
            if (!chosen || chosen->key.isEmpty())
                return false;
            code = chosen->key;
        }
        setParameters(create ? FormArguments{} : FormArguments{code});
        if (!tmqdataform::Init())
            return false;
        // The stations find a weighing screen by its indicator, the second argument.
        setParameters({create, aanduider});
        setTitle(m_loop.title(title()));
        if (create)
            nvnew();
        else if (r.wg_code == code)
            nvedit(); // Never another weighing than the one chosen, which the data form might show in its stead.
        if (status() == FormStatus::Edit && !plate.isEmpty())
            takePlateTare(plate);
        // The weight shows as the screen opens, not only at the first beat.
        showLive();
        Timer1.start(250ms);
        return true;
    }

    void unload() override
    {
        m_loop.stop();
        Timer1.stop();
        tmqdataform::unload();
    }

    // The record

    void beforenew() override
    {
        nieuwweegnr = 0;
        if (!sysvar.weegnr)
            return;
        const QString drawn = drawCode("WN2", 6, [](const QString& nr) { return exists(Weeg2::nr, nr); });
        nieuwweegnr = drawn.toLongLong();
    }

    void initvalues() override
    {
        r.wg_datum = today();
        r.wg_status = WeegStatus::Open;
        r.wg_type = weging;
        r.wg_nr = nieuwweegnr != 0 ? NullLead(nieuwweegnr, 6) : QString();
        r.wg_nrok = true;
        r.wg_taal = appl.taal;
        r.wg_firma = 1;
        r.wg_soort = ms_weegsoort < 5 ? ms_weegsoort : 0;
        r.wg_operator = appl.user;
        r.wg_afd = sysvar.afdeling;
        ticketDefaults(r);
    }

    /// A row whose first weighing is there is weighed as a second weighing.
    void afteredit() override { r.wg_type = r.wg_wg1a.isZero() ? WeegType::First : WeegType::Second; }

    void refreshed() override
    {
        m_kindPages[isKind(r.wg_soort) ? r.wg_soort : 0].show();
        windowing.closable = status() != FormStatus::Edit && !isReading();
    }

    static bool isKind(int soort) { return soort >= Soort::Aanvoer && soort <= Soort::Derden; }

    QString controledata() override
    {
        if (isBlank(r.wg_nrplaat) && !r.wg_nrok)
            return KiesTaal("weeg.Vul Nummerplaat in");
        if (!isKind(r.wg_soort))
            return KiesTaal("weeg.Kies eerst een soort weging");
        return {};
    }

    /// The vehicle's known tare as the first weighing, when the plate has one.
    bool takePlateTare(const QString& plate)
    {
        const auto vehicle = find(Tarra::code, plate);
        if (!vehicle || vehicle->tar_gewicht.isZero())
            return false;
        r.wg_nrplaat = vehicle->tar_nrplaat;
        r.wg_vasttar = true;
        takeTare(vehicle->tar_gewicht);
        refreshform();
        return true;
    }

    void takeTare(Decimal kg)
    {
        recordWeight(r, WeegType::First, WeightPart::A, Weight::takenNow(kg));
        r.wg_type = WeegType::Second;
    }

    void plateChanged()
    {
        if (status() != FormStatus::Edit)
            return;
        const auto vehicle = find(Tarra::code, r.wg_nrplaat);
        if (vehicle && !vehicle->tar_gewicht.isZero() && confirm(KiesTaal("Weeg.Tarra opnemen"))) {
            takeTare(vehicle->tar_gewicht);
            refreshform();
        }
    }

    void chooseKind(int soort)
    {
        r.wg_soort = soort;
        followKind(r);
        refreshform();
    }

    // Saving

    bool beforesave() override
    {
        m_completedNow = completeParts(r);
        r.wg_wgstatus = r.wg_type == WeegType::First ? 1 : 2;
        return true;
    }

    /// In the save's transaction: the vehicle's tare, and the tickets that the weighing owes.
    void eventsave() override
    {
        if (m_completedNow && r.wg_opntar) {
            if (auto vehicle = find(Tarra::code, r.wg_nrplaat)) {
                vehicle->tar_gewicht = r.wg_tarra;
                update(*vehicle);
            }
        }
        if (!m_printsAfterSave)
            return;
        if (sysvar.newinstprt && !manprtsetup) {
            spoolTickets(r, ticketsDue(r.wg_instprt, r),
                         {.indicator = aanduider, .setting = r.wg_instprt, .ask = askBeforePrinting()});
        } else if ((r.wg_tick1 && r.wg_type == WeegType::First) || (r.wg_tick2 && r.wg_type == WeegType::Second)) {
            spoolTickets(r, {{r.wg_layout, r.wg_printer, r.wg_type, r.wg_aanttick, aanduider}},
                         {.indicator = aanduider, .ask = askBeforePrinting()});
        }
    }

    bool nvsave() override
    {
        const Weeg2 before = r;
        if (!tmqdataform::nvsave() || status() != FormStatus::Browse) {
            // What the completion wrote was not stored: it is done again at the next save.
            if (m_completedNow)
                restoreResults(before);
            m_completedNow = false;
            return false;
        }
        afterStored();
        return true;
    }

    void restoreResults(const Weeg2& before)
    {
        r.wg_status = before.wg_status;
        r.wg_tarra = before.wg_tarra;
        r.wg_bruto = before.wg_bruto;
        r.wg_netto = before.wg_netto;
    }

    /// After the commit: lights and the site's export script. The loop prints the tickets of a reading's save.
    void afterStored()
    {
        if (!m_loop.streams())
            attempt([this] { releaseVehicle(aanduider); });
        if (std::exchange(m_completedNow, false))
            runExportScript(r, [this](std::exception_ptr failure) {
                if (failure)
                    perform([&] { std::rethrow_exception(failure); });
            });
    }

    void nvundo() override
    {
        m_loop.stop();
        tmqdataform::nvundo();
    }

    void afterundo(bool halfCreated) override
    {
        if (halfCreated && nieuwweegnr != 0)
            NieuwReturn("WN2", std::exchange(nieuwweegnr, 0));
    }

    // Reading the weight

    bool isReading() const { return m_loop.isReading(); }

    void startReading(Deel part)
    {
        if (!writebuffer())
            return;
        if (const QString refusal = controledata(); !refusal.isEmpty())
            return void(Dsp_Message(refusal));
        if (const QString refusal = readingRefusal(r); !refusal.isEmpty())
            return void(Dsp_Message(refusal));
        m_readingFor = r.wg_code;
        m_loop.start(part);
    }

    /// Nothing is stored over a row that is being read; a new one is saved as it stands.
    void annuleren()
    {
        if (creatie())
            nvundo();
        else
            nvsave();
    }

    bool keyPressed(const QKeyEvent& key) override
    {
        if (key.key() == Qt::Key_PageDown && key.modifiers() == Qt::NoModifier && status() == FormStatus::Edit) {
            perform([this] { startReading(Deel::Whole); });
            return true;
        }
        return tmqdataform::keyPressed(key);
    }

    void showLive()
    {
        if (!m_panel)
            return;
        // The net shows against the first weighing as soon as a part of it is there.
        Weeg shown = r;
        if (firstWeight(r) > 0)
            shown.wg_type = WeegType::Second;
        m_panel->showWeights(gse[aanduider], shown);
    }

    // What it holds

    /// No action menu: the weighing buttons and the main toolbar serve.
    Layout frame(Layout content) override { return content; }

    Layout layout() override
    {
        m_panel = new WeightPanel;
        const auto editing = [this] { return status() == FormStatus::Edit; };
        const auto idle = [this] { return status() == FormStatus::Edit && !isReading(); };
        const Binding kind([this] { return Value(r.wg_soort); },
                           [this](const Value& to) { chooseKind(int(to.integer())); });
        Pages kinds{Page{"Geen soort", label([] { return KiesTaal("weeg.Kies eerst een soort weging"); })}
                        .as(m_kindPages[0])
                        .named("pageGeen")};
        for (const KindPage& page : kindPages)
            kinds.add(kindPage(page));
        // Where the window is narrow, each part goes below the one before: the kind buttons below the number, the
        // pages of the weighings below the inputs; the weight stays in sight above the buttons where it must scroll.
        return Column{
            Columns{Across{masterKey("Code", r.wg_code).named("keyCode").visibleWhen([] { return false; }),
                           field("Weegnummer", r.wg_nr).named("txtWeegnummer").readOnly().onlyIf(sysvar.weegnr)},
                    options("Soort weging", kind, {"Aanvoer", "Afvoer", "Intern", "Derden"})
                        .asButtons()
                        .named("optionWeegsoort")
                        .tabStop(false)},
            // Beside the stations of a screen of 1366 pixels, the settings of the ticket take a line of their own.
            Across{choice(r.wg_firma, firmChoices)
                       .named("cboFirma")
                       .width(16)
                       .visibleWhen([] { return !sysvar.prtwgtype && !sysvar.newinstprt; })
                       .changed([this] { followFirm(r); }),
                   choice(r.wg_instprt, rowsOf(&Prttkt::pt_code, &Prttkt::pt_naam))
                       .named("cboInstPrt")
                       .allowEmpty()
                       .width(24)
                       .visibleWhen([] { return sysvar.newinstprt; })
                       .changed([this] { followPrintSetting(r); })},
            Layout(custom(m_panel).named("weightPanel").stretch()).keptInSight(),
            Columns{std::move(kinds.withoutTabs().named("frameSoort")),
                    Pages{weighingsPage(), printPage()}.named("frameWeeg")},
            Buttons{button("Weging", [this] { startReading(Deel::Whole); }).named("btnWeeg").large().enabledWhen(idle),
                    button("Deelweging 1", [this] { startReading(Deel::First); })
                        .named("btnDeel1")
                        .onlyIf(sysvar.deelweeg)
                        .enabledWhen(idle),
                    button("Deelweging 2", [this] { startReading(Deel::Second); })
                        .named("btnDeel2")
                        .onlyIf(sysvar.deelweeg)
                        .enabledWhen(idle),
                    button("Annuleren", [this] { annuleren(); }).named("btnAnnuleren").enabledWhen(editing),
                    button("Afsluiten", [this] { nvexit(); }).named("btnAfsluiten").always().enabledWhen([this] {
                        return status() == FormStatus::Browse;
                    })}};
    }

    Layout kindPage(const KindPage& page)
    {
        const QString n = QString::number(page.soort);
        const auto named = [&](const char* name) { return QString(name) + n; };
        tmqkeyinput& plate = key(r.wg_nrplaat, Tarra::lookup)
                                 .named(named("keyNummerplaat"))
                                 .mask(QString(18, '!'))
                                 .allowinvalidinput(!sysvar.nrplaatstrict)
                                 .changed([this] { plateChanged(); });
        const Lookup& products = page.soort == Soort::Aanvoer  ? Praanv::lookup
                                 : page.soort == Soort::Afvoer ? Prafvoer::lookup
                                                               : Produkt::lookup;
        // Its code is longer than the others', so its description is shorter: the fields end at one edge, and the
        // screen stands beside the stations.
        tmqkeyinput& product =
            key(r.wg_prod, products)
                .named(named("keyProdukt"))
                .fills(r.wg_prnam)
                .descriptionWidth(nameWidth - (codeWidth - partyCodeWidth), leastName - (codeWidth - partyCodeWidth));
        if (page.soort == Soort::Aanvoer || page.soort == Soort::Afvoer)
            product.keepsDescription().width(codeWidth);
        else
            product.mask(QString(10, '!'));
        const auto info = [&](int number, QString& line) -> Layout {
            return field(line).named(named("txtInfo") + QString::number(number)).width(infoWidth);
        };
        return Page{page.caption,
                    plate,
                    key(r.wg_lev, Lvpx::lookup)
                        .named(named("keyLeverancier"))
                        .mask("!!!!!!")
                        .fills(r.wg_lvnam)
                        .descriptionWidth(nameWidth, leastName)
                        .onlyIf(page.supplier),
                    key(r.wg_klt, Klpx::lookup)
                        .named(named("keyKlant"))
                        .mask("999999")
                        .fills(r.wg_klnam)
                        .descriptionWidth(nameWidth, leastName)
                        .onlyIf(page.customer),
                    key(r.wg_herkomst, Herkomst::lookup)
                        .named(named("keyHerkomst"))
                        .fills(r.wg_hkwerf)
                        .descriptionWidth(nameWidth, leastName)
                        .onlyIf(page.origin),
                    key(r.wg_bestem, Bestem::lookup)
                        .named(named("keyBestemming"))
                        .fills(r.wg_bswerf)
                        .descriptionWidth(nameWidth, leastName)
                        .onlyIf(page.destination),
                    product,
                    key(r.wg_trsp, Transp::lookup)
                        .named(named("keyTransporteur"))
                        .fills(r.wg_trnam)
                        .descriptionWidth(nameWidth, leastName),
                    info(1, r.wg_info1),
                    info(2, r.wg_info2).onlyIf(page.info2),
                    info(3, r.wg_info3),
                    info(4, r.wg_info4)}
            .as(m_kindPages[page.soort])
            .named(named("pageSoort"));
    }

    Layout weightLine(const QString& caption, Decimal& kg, QString& nr, Date& date, QString& time)
    {
        return Across{field(caption, kg).mask(weightMask).unit("kg").readOnly(), field("", nr).width(6).readOnly(),
                      dateField("", date).readOnly(), field("", time).width(6).readOnly()};
    }

    Layout weighingsPage()
    {
        const Binding type([this] { return Value(r.wg_type); }, [](const Value&) {});
        return Page{"&Wegingen",
                    Group{" Eerste weging", weightLine("Deel a", r.wg_wg1a, r.wg_wg1anr, r.wg_wg1adat, r.wg_wg1auur),
                          Layout(weightLine("Deel b", r.wg_wg1b, r.wg_wg1bnr, r.wg_wg1bdat, r.wg_wg1buur))
                              .onlyIf(sysvar.deelweeg)},
                    Group{" Tweede weging", weightLine("Deel a", r.wg_wg2a, r.wg_wg2anr, r.wg_wg2adat, r.wg_wg2auur),
                          Layout(weightLine("Deel b", r.wg_wg2b, r.wg_wg2bnr, r.wg_wg2bdat, r.wg_wg2buur))
                              .onlyIf(sysvar.deelweeg)},
                    // Its own label column, so that the long caption does not push the weights to the right.
                    Across{Column{options("Selectie weegsoort", type, {"Eerste weging", "Tweede weging"})
                                      .named("optWeegtype")
                                      .readOnly()}}}
            .named("pageWegingen");
    }

    Layout printPage()
    {
        return Page{"&Print",
                    heading(" Instellingen afdruk"),
                    key(r.wg_printer, Printers::lookup).named("keyPrinter").descriptionWidth(nameWidth, leastName),
                    key(r.wg_layout, Tickets::lookup).named("keyLayout").descriptionWidth(nameWidth, leastName),
                    spinner(r.wg_aanttick, 0, 99).named("spnAantal"),
                    choice("Taal aanduider", r.wg_taal, lists::talen).named("cboTaal"),
                    check(r.wg_opntar).named("chkOpnameTarra"),
                    check("Afdruk ticket 1", r.wg_tick1).named("chkTicket1"),
                    check("Afdruk ticket 2", r.wg_tick2).named("chkTicket2"),
                    check("Aangepaste instellingen gebruiken", manprtsetup)
                        .named("chkManPrtSetup")
                        .onlyIf(sysvar.newinstprt)
                        .enabledWhen([this] { return status() == FormStatus::Edit; })}
            .named("pagePrint");
    }
};

} // namespace

void registerPartialWeighingScreen()
{
    registerForm<PartialWeighingScreen>(forms::weeg_hovecht, {true, 1});
    registerSearch(forms::weeg_hovecht_search, [] {
        return ColumnSearch{
            .caption = "Opzoeken wegingen",
            .index = Weeg2::code,
            .where = col(&Weeg2::wg_transfer) == false,
            .bottom = true,
            .columns = {column("Nummer plaat", &Weeg2::wg_nrplaat).order(Weeg2::nrplaat).width(12),
                        column(&Weeg2::wg_nr).order(Weeg2::nr).nullleadpos(6),
                        column(&Weeg2::wg_datum).order(Weeg2::datum), column(&Weeg2::wg_status),
                        column("Klant", &Weeg2::wg_klnam).width(20), column("Leverancier", &Weeg2::wg_lvnam).width(20),
                        column("Produkt", &Weeg2::wg_prnam).width(18), column("Gewicht (1)", &Weeg2::wg_wg1a)}};
    });
}

} // namespace quendral::hovecht
