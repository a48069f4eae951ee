// The record card: what it holds.

#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/settings/sysvar.h"
#include "schema/badges.h"
#include "schema/chauffeur.h"
#include "schema/codes/weighing.h"
#include "schema/containers.h"
#include "schema/klpx.h"
#include "schema/praanv.h"
#include "schema/printers.h"
#include "schema/prttkt.h"
#include "schema/tarra.h"
#include "schema/tarra_oplegger.h"
#include "schema/tickets.h"
#include "schema/transp.h"
#include "schema/weeg_toeslag.h"
#include "ui/style/style.h"
#include "weighing/card/tmqweegfiche.h"
#include "weighing/form_names.h"
#include "weighing/inputs/kind_inputs.h"
#include "weighing/rules/outside/camera.h"
#include "weighing/rules/tickets/print_settings.h"

#include <QLabel>

namespace quendral {
namespace {

constexpr int infoWidth = 24;
constexpr auto weightMask = "999999";
constexpr auto amountMask = "99999.99";

// The label starts without parent or text: stateInputs() places it through custom() and sets its
// text on each refresh.
QLabel* strip()
{
    auto* made = new QLabel;
    made->setAlignment(Qt::AlignCenter);
    made->setMargin(spacing::betweenLines);
    setBold(made);
    return made;
}

} // namespace

Layout tmqweegfiche::layout()
{
    // The header stays above the pages, whichever is open. The extra page's caption and condition
    // are read while this is built, so an edition has to set extraPageCaption and
    // option_extraframepage1 before it calls this method.
    return Column{header(),
                  Pages{dataPage(), infoPage(), weightsPage(), netPage(), ticketPage(),
                        Page{extraPageCaption, Place{Places::extra}}.named("pageExtra").onlyIf(option_extraframepage1)}
                      .named("frameWeeg")};
}

tmqkeyinput& tmqweegfiche::alignedKey(const QString& caption, QString& code, const Lookup& lookup)
{
    return key(caption, code, lookup).width(14).descriptionWidth(36);
}

// For an input whose caption is not fixed here, such as the party key, which set_weegsoort()
// points at the party of the kind. The widths repeat those of the other overload and must stay
// equal to them, or the keys no longer line up.
tmqkeyinput& tmqweegfiche::alignedKey(QString& code, const Lookup& lookup)
{
    return key(code, lookup).width(14).descriptionWidth(36);
}

Layout tmqweegfiche::header()
{
    // Read-only because typing here would not last: calcgewicht() overwrites tare, gross and net
    // from the weights on weightsPage(). The container weight is not recomputed there but goes
    // into the tare.
    const auto result = [this](const QString& caption, Decimal& kg) -> tmqtextbox& {
        return field(caption, kg).mask(weightMask).unit("kg").readOnly();
    };
    // The date is named "dtOpmaak" because the constructor asks for the first focus by that name;
    // the two must change together. The number cannot be typed, since initvalues() draws it from a
    // counter.
    return Columns{
        Column{Across{dateField("$_term.datum", r.wg_datum).named("dtOpmaak"),
                      field("$_term.weging", r.wg_nr).readOnly().large(13)},
               vehicleInputs()},
        Column{choice("$_term.firma", r.wg_firma, firmChoices).width(16).changed([this] { return firmChanged(); }),
               result("$_term.tarra", r.wg_tarra), result("$_term.bruto", r.wg_bruto),
               result("$_term.container", r.wg_wgcont), result("$_term.netto", r.wg_netto).large(13)},
        stateInputs()};
}

Layout tmqweegfiche::vehicleInputs()
{
    // The result is a reference, so that calls chained behind it, such as enabledWhen(), act on
    // the input that was made and not on a copy.
    const auto vehicle = [this](const QString& name, const QString& caption, QString& code,
                                const Lookup& lookup) -> auto& {
        return key(caption, code, lookup)
            .named(name)
            .mask(QString(18, '!'))
            .width(14)
            .descriptionWidth(18)
            .allowinvalidinput();
    };
    // Evaluated anew whenever the form asks, so it follows the record on screen. While
    // wg_opvolging is set, the trailer, driver and container are disabled, but the plate and badge
    // are not tied to it.
    const auto isOwnTrip = [this] { return !r.wg_opvolging; };
    tmqkeyinput& plate = vehicle("plaatnr", "$_term.nrplaat", r.wg_nrplaat, Tarra::lookup);
    tmqkeyinput& container =
        vehicle("keycontainer", "$_term.container", r.wg_container1, Containers::lookup).enabledWhen(isOwnTrip);
    // This is a plain member and cannot be part of the chain of calls, which is why the container
    // input has a variable of its own.
    container._gebruikt = false;
    return Column{
        plate,
        vehicle("keyOplegger", "$_term.oplegger", r.wg_nrplaat_oplegger, Tarra_oplegger::lookup).enabledWhen(isOwnTrip),
        vehicle("keyChauffeur", "$_term.chauffeur", r.wg_chauffeur, Chauffeur::lookup).enabledWhen(isOwnTrip),
        container, key("$_term.badge", r.wg_badge, Badges::lookup).width(14)};
}

Layout tmqweegfiche::stateInputs()
{
    QLabel* state = strip();
    QLabel* warning = strip();
    fillWithColour(warning, Qt::green);
    // The strip takes caption and colour from storedState(), so ticking the exported box below
    // leaves it as it was until the record is saved. Both labels are captured as pointers, by
    // value, because the local variables are gone when the refresh runs.
    return Column{custom(state).named("expstatus").stretch().onRefresh([this, state] {
                      state->setText(stateCaption(storedState()));
                      fillWithColour(state, browseColor(storedState()));
                  }),
                  check("$_term.manuele weging", r.wg_manueel).readOnly(),
                  check("$_term.gefactureerd", r.wg_gefact),
                  check("$_term.geexporteerd", r.wg_transfer),
                  check("$_term.foutweging", r.wg_error),
                  custom(warning)
                      .named("lblInfo")
                      .stretch()
                      .visibleWhen([this] { return m_warnsOfBadPayer; })
                      .onRefresh([warning] { warning->setText(KiesTaal("_SYSTEEM.SLECHTE BETALER")); })};
}

Layout tmqweegfiche::dataPage()
{
    // Writing goes through set_weegsoort() and not straight into r.wg_soort. A direct write would
    // leave the old kind's inputs filled and the party and product keys on the old tables, and a
    // later call would find the kind unchanged and not empty them either.
    const Binding kind([this] { return Value(r.wg_soort); }, [this](const Value& to) { set_weegsoort(to.integer()); });
    // The as() calls store the two key inputs that set_weegsoort() works on. The places are gaps
    // for an edition to fill before this page is built. The button for product lines works in
    // every form status, since productLines() itself chooses between editing and showing.
    return Page{"$_term.data",
                options("Soort", kind, {"$_term.aanvoer", "$_term.afvoer", "$_term.intern", "$_term.derden"})
                    .named("weegsoort"),
                Place{Places::soil},
                alignedKey("$_term.transporteur", r.wg_trsp, Transp::lookup).named("keyTransporteur"),
                alignedKey(r.wg_klt, Klpx::lookup)
                    .named("keyKlantLeverancier")
                    .as(keyKlantLeverancier)
                    .mask("!!!!!!")
                    .changed([this] { partyChanged(); }),
                Place{Places::site},
                Across{alignedKey("$_term.produkt", r.wg_prod, Praanv::lookup)
                           .named("keyProdukt")
                           .as(keyProdukt)
                           .fills(r.wg_prnam)
                           .changed([this] { productChanged(); }),
                       button("Produkten", [this] { productLines(); })
                           .named("buttenProdukten")
                           .always()
                           .onlyIf(sysvar.weeg_produkten)},
                choice("$_term.produktinfo", r.wg_info4, productInfos)
                    .named("cbxProduktInfo")
                    .norequery()
                    .allowInput()
                    .width(30),
                Place{Places::processor},
                Place{Places::afterProduct},
                field("$_term.cmr", r.wg_cmr)};
}

Layout tmqweegfiche::infoLines()
{
    // The number serves only to name the input, as in "txtInfo3"; the text it edits is passed
    // separately, so both must be given consistently.
    const auto line = [this](int number, QString& text, const KindCaptions& captions) -> tmqtextbox& {
        return captionedPerKind(field({}, text).named(QString("txtInfo%1").arg(number)).width(infoWidth), captions,
                                r.wg_soort);
    };
    // The short list beside a text line gets the same captions as that line, so it shows for the
    // kinds in which the line has a name.
    const auto list = [this](const QString& name, QString& text, const KindCaptions& captions) -> Control& {
        return choice({}, text, productInfos)
            .named(name)
            .norequery()
            .allowInput()
            .width(10)
            .visibleWhen(isNamed(captions, r.wg_soort));
    };
    // The surcharge amount appears only where the file is the surcharge table. That is decided by
    // comparing addresses, so the lookup must arrive by reference as the very object
    // Weeg_toeslag::lookup refers to; a copy with the same contents would hide the amount.
    const auto file = [this](int number, QString& code, const Lookup& lookup, const KindCaptions& captions,
                             Decimal& surcharge) {
        tmqkeyinput& input = key({}, code, lookup).named(QString("keyInfobestand%1").arg(number)).descriptionWidth(18);
        return Across{captionedPerKind(input, captions, r.wg_soort),
                      field({}, surcharge).readOnly().onlyIf(&lookup == &*Weeg_toeslag::lookup)};
    };
    return Column{line(1, r.wg_info1, sysvar.weeg_scherm_N_info1),
                  line(2, r.wg_info2, sysvar.weeg_scherm_N_info2),
                  line(3, r.wg_info3, sysvar.weeg_scherm_N_info3),
                  Across{showsDeliveryNote ? field("Delivery note", r.wg_info9).named("txtInfo5").width(infoWidth)
                                           : line(5, r.wg_info5, sysvar.weeg_scherm_N_info5).maxLength(30),
                         list("cbxInfo5b", r.wg_info5b, sysvar.weeg_scherm_N_info5)},
                  line(6, r.wg_info6, sysvar.weeg_scherm_N_info6),
                  Across{line(7, r.wg_info7, sysvar.weeg_scherm_N_info7).maxLength(30),
                         list("cbxInfo7b", r.wg_info7b, sysvar.weeg_scherm_N_info7)},
                  file(1, r.wg_info_code1, infoFile1(), sysvar.weeg_scherm_N_infobestand1, r.wg_toeslag1),
                  file(2, r.wg_info_code2, infoFile2(), sysvar.weeg_scherm_N_infobestand2, r.wg_toeslag2)};
}

Layout tmqweegfiche::infoPage()
{
    Column selections;
    for (int number = 1; const QString& caption : m_selectionCaptions) {
        // The lambdas refer to the element of m_selectionCaptions itself, not to a copy. When
        // set_produkt_selecties() fills the array for another product, the boxes change caption,
        // appear or disappear without a new layout.
        selections.add(check({}, {r, QString("wg_selectie%1").arg(number)})
                           .named(QString("cbxSelectie%1").arg(number))
                           .captionFrom([&caption] { return caption; })
                           .visibleWhen([&caption] { return !caption.isEmpty(); }));
        // Keeps the number one ahead of the array index: the element at index 2 belongs to
        // wg_selectie3 and "cbxSelectie3".
        ++number;
    }
    // declare() rereads the row and stores that copy, not what is being typed, so its button is
    // for browsing, when no edit is pending, and needs a row to work on.
    const Layout declaration =
        Across{field("Livcolbon", r.wg_livcolbonnr), button("Export", [this] { declare(); })
                                                         .named("buttonExport")
                                                         .editableIn(FormStatus::Browse)
                                                         .enabledWhen([this] { return !nvtableempty(); })
                                                         .tabStop(false)}
            .onlyIf(sysvar.vedizizu);
    return Page{"$_term.info", Columns{Column{infoLines(), field("$_term.ce_nummer", r.wg_wg1anr), declaration},
                                       Column{Group{"$_term.weigering", check("$_term.weging weigeren", r.wg_geweigerd),
                                                    memo(r.wg_weigerinfo)},
                                              selections}}};
}

/// One of the four weights, with when it was taken; `part` is 1 or 2.
Layout tmqweegfiche::weightLine(const QString& caption, int weighing, int part)
{
    // The date and time fields are found by adding a suffix to the weight's name: weighing 2, part
    // 2 gives wg_wg2b, wg_wg2bdat and wg_wg2buur. The three inputs stand under the three headings
    // that weightsPage() sets.
    const QString name = weightName(weighing, part);
    return Across{field(caption, {r, name}).mask(weightMask).enabledWhen(weightMayChange()),
                  dateField({}, {r, name + "dat"}).enabledWhen(weightMayChange()),
                  timeField({}, {r, name + "uur"}).withSeconds().enabledWhen(weightMayChange())}
        .onlyIf(part == 1 || sysvar.deelweeg);
}

/// Where the indicator's memory keeps that weight, and its picture.
Layout tmqweegfiche::alibiLine(int weighing, int part)
{
    const QString name = weightName(weighing, part);
    // The photo button copies weighing and part, as it is pressed long after this method has
    // returned. The second part's line follows the same setting as in weightLine(), so the two
    // matrices keep matching rows.
    return Across{field({}, {r, name + "alibinr"}).blankWhenZero().editOnCreate(),
                  field({}, {r, name + "alibiinfo"}).editOnCreate(),
                  button("Foto", [this, weighing, part] { camera_foto_show(r, weighing, part); })
                      .named(name + "foto")
                      .icon("camera-photo")
                      .always()
                      .onlyIf(sysvar.camera_gebruik)}
        .onlyIf(part == 1 || sysvar.deelweeg);
}

QString tmqweegfiche::weightName(int weighing, int part)
{
    // Any part other than 1 gives 'b'. The fields are looked up by this text, so the compiler does
    // not notice when a column of Weeg is renamed.
    return QString("wg_wg%1%2").arg(weighing).arg(part == 1 ? 'a' : 'b');
}

std::function<bool()> tmqweegfiche::weightMayChange()
{
    // Handed out as a function and not as a result, because creating, the setting and the manual
    // mark can each change while the form is open. Any one of the three is enough.
    return [this] { return creatie() || appl.alloweditweight || r.wg_manueel; };
}

Layout tmqweegfiche::weightsPage()
{
    // Containers 1 and 2 belong to the first weighing and 3 and 4 to the second, the same pairs
    // that recalculateWeights() subtracts. Container 1 is also an input in vehicleInputs(), bound
    // to the same field, so it can be entered even where this group is left out.
    const auto container = [this](int number, const QString& caption) -> Control& {
        return key(caption, {r, QString("wg_container%1").arg(number)}, Containers::lookup)
            .named(QString("keyContainer%1").arg(number))
            .mask(QString(10, '!'))
            .describedBy([](const Containers& row) { return row.con_klt_containernr; })
            .descriptionWidth(16);
    };
    // The indicator's memory stands beside the weights, and below them where the window is narrow.
    return Page{"$_term.weeginfo",
                Columns{Matrix{{"Gewicht (kg)", "Datum", "Uur"},
                               weightLine("$_term.eerste weging", WeegType::First, 1),
                               weightLine("Deel 2", WeegType::First, 2),
                               weightLine("$_term.tweede weging", WeegType::Second, 1),
                               weightLine("Deel 2", WeegType::Second, 2)},
                        Matrix{{"Alibigeheugen"},
                               alibiLine(WeegType::First, 1),
                               alibiLine(WeegType::First, 2),
                               alibiLine(WeegType::Second, 1),
                               alibiLine(WeegType::Second, 2)}},
                Across{check(r.wg_vasttar), check(r.wg_opntar)},
                Group{"Container", Across{container(1, "$_term.eerste weging"), container(2, {})},
                      Across{container(3, "$_term.tweede weging"), container(4, {})}}
                    .onlyIf(sysvar.qerna_containers_ingeven)};
}

Layout tmqweegfiche::netPage()
{
    // An empty text accepts the input and any other text refuses it. With 150 the message comes
    // back before anything is computed; 0, 12.5 and 100 pass, and the results are worked out at
    // once.
    const auto percentageLeft = [this] {
        if (r.wg_netaftp < 0 || r.wg_netaftp > 100)
            return translated("Geef een percentage van 0 tot 100");
        calcgewicht();
        return QString();
    };
    const auto unit = [this](QString& code) -> Control& {
        return choice("$_term.per", code, lists::tArtikelPrijsEenheid).width(8);
    };
    // A new deduction in kg recomputes through changed(), while the percentage does so inside its
    // check, so that it is tested first. The button passes the weighing's code, which the concrete
    // dialog reads as its first parameter.
    const Layout weights = Column{
        field("$_term.netto", r.wg_netto).named("txtNetto").width(10).unit("kg").readOnly(),
        field("$_term.aftrek kg", r.wg_netaft).width(10).unit("kg").changed([this] { calcgewicht(); }),
        field("$_term.aftrek procent", r.wg_netaftp).mask("999.99").width(10).unit("%").valid(percentageLeft),
        field("$_term.resultaat", r.wg_netres).width(10).unit("kg").readOnly(),
        field("m3", r.wg_gwm3).mask("9999999.99").width(10),
        Across{check("$_term.m3", r.wg_wgm3), button("Gegevens", [this] { runForm(forms::weeg_beton, {r.wg_code}); })
                                                  .named("buttonBeton")
                                                  .always()
                                                  .visibleWhen([this] { return r.wg_wgm3; })}};
    // A price can be typed, but for a customer it is replaced as soon as the party, the product or
    // the delivery mark changes. The transport price is left alone by that.
    const Layout prices =
        Column{Across{field("$_term.prijs", r.wg_prijs).mask("999999.9999").width(11), unit(r.wg_eh)},
               field(r.wg_factinfo).width(30),
               Across{field("$_term.transportprijs", r.wg_prijs_transport).mask(amountMask).width(11),
                      unit(r.wg_transport_eh)},
               field("$_term.ontvangen", r.wg_bedrag_ontvangen).mask(amountMask).width(11),
               check("$_term.geleverd", r.wg_geleverd).named("cbxGeleverd").tabStop(false).changed([this] {
                   // The delivery mark is one of the values the price is looked up with, so a
                   // change of it prices the weighing again.
                   deliveredChanged();
               })};
    return Page{"$_term.netto", Columns{weights, prices}}.named("pageNetto");
}

Layout tmqweegfiche::ticketPage()
{
    // Printing does not require edit mode, but it does need a stored record: the buttons are
    // disabled while one is being created and when the table is empty.
    const auto print = [this](const QString& name, const QString& caption, const Action& action) -> Control& {
        return button(caption, action).named(name).icon("document-print").always().enabledWhen([this] {
            return !creatie() && !nvtableempty();
        });
    };
    // The check on the print setting never refuses: the comma runs setPrt2() for its effect on the
    // record and then returns an empty text. Where this choice is left out, reprint() still uses
    // the record's setting, or the standard one if that is empty. The last group ignores the
    // setting and prints with the record's own printer and layout.
    return Page{"$_term.ticket",
                Group{"Herafdrukken tickets",
                      choice("$_term.afdrukinstellingen", r.wg_instprt, rowsOf(&Prttkt::pt_code, &Prttkt::pt_naam))
                          .named("cboAfdrukInst")
                          .norequery()
                          .width(24)
                          .tabStop(false)
                          .onlyIf(sysvar.newinstprt)
                          .valid([this] { return setPrt2(r.wg_instprt, r), QString(); }),
                      Buttons{print("buttonTicket1", "$_term.eerste weging", [this] { reprint(WeegType::First); }),
                              print("buttonTicket2", "$_term.tweede weging", [this] { reprint(WeegType::Second); }),
                              print("buttonTicket3", "$_term.voorbereidende weging",
                                    [this] { reprint(WeegType::Preparatory); })}
                          .atStart()},
                Group{"1 ticket herafdrukken", key("$_term.printer", r.wg_printer, Printers::lookup),
                      key("$_term.layout", r.wg_layout, Tickets::lookup),
                      Across{field("$_term.aantal", r.wg_aanttick),
                             print("buttonAfdrukken", "$_term.afdrukken", [this] { printOwnLayout(); })}}};
}

} // namespace quendral
