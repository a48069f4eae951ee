#pragma once

#include "platform/base/clock.h"
#include "schema/weeg.h"
#include "ui/forms.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/passage/storing.h"
#include "weighing/screen/weighing_loop.h"

#include <optional>

namespace quendral {

class WeightPanel;

/// The indicator number that opens the weighing screen for a pick-up (afhaling): products only, and no weight.
constexpr int pickUpIndicator = -1;

/// The screen on which an operator weighs one vehicle on one indicator. Its arguments are
///
///     true, indicator [, weighing type [, plate with a known tare]]    for a new weighing,
///     false, indicator, code                                           for one that is open.
///
/// An edition overrides its hooks, and fills the places of `Places` before it returns this class's `layout()`. Its
/// buttons run the `WeighingLoop`, whose hooks are this class's.
class tmqweeg : public tmqform {
public:
    explicit tmqweeg(QString caption = "Weeg");

    struct Places {
        static constexpr PlaceName afterPlate{"afterPlate"}, afterParty{"afterParty"}, afterProduct{"afterProduct"},
            afterInfo{"afterInfo"};
        /// At the end of the page "$_term.wegingen", of the page "$_term.extra", and before the buttons.
        static constexpr PlaceName weighings{"weighings"}, extra{"extra"}, buttons{"buttons"};
        /// Those that `tmqweeg_qerna` fills.
        static constexpr PlaceName soil{"soil"}, site{"site"}, processor{"processor"};
    };

protected:
    Weeg& record = bind<Weeg>();
    /// An edition's own row for the weighing, read and stored with it: `table2 = &bind<Olvaq_weeg_orders>()`.
    /// Its table has `wg_code`, and an index `code` on that.
    Record* table2 = nullptr;

    int aanduider = 0; ///< the indicator
    bool afhaling_produkten = false;
    std::optional<Party> input_klantleverancier; ///< what the party key asks for
    bool prijs_tonen = true;                     ///< prices are shown
    bool sel_laatste_weging_overnemen = false;   ///< a plate brings the data of its last weighing along
    bool sel_weigering_geenticket = false;       ///< no ticket is printed
    /// Set by an edition's constructor, where its screen has no use for these core controls.
    bool showsTrailer = true;
    bool showsDriver = true;
    bool showsUnitPrice = true;
    QString productCaption = "$_term.produkt";
    /// While an edition works on the vehicle, the weigh and close buttons wait for it.
    bool weighingHeld = false;

    // Opening and closing: tmqweeg.cpp

    bool Init() override;
    bool initvar() override;
    /// The code of the weighing that is to be opened.
    virtual QString codeToOpen() { return parameter(3).text(); }
    /// The defaults (standaardwaarden) of a new weighing.
    virtual void init_standaardwaarden();
    virtual void initvar_afhaling() {}
    virtual void initvar_user() {}
    /// Switches to a kind (weegsoort); for another kind than the record's, `set_weegsoort_init` empties inputs first.
    virtual void set_weegsoort(int soort);
    virtual void set_weegsoort_init();
    virtual void set_weegsoort_init_user() {}
    virtual void set_weegsoort_user(int /*soort*/) {}
    /// Copies the names that are stored with the codes.
    virtual void set_data();
    /// The close (afsluiten) and cancel (annuleren) buttons.
    virtual void afsluiten();
    virtual void annuleren()
    {
        if (!awaitsServer())
            nvexit();
    }
    bool keyPressed(const QKeyEvent& key) override;
    void unload() override;

    // What it holds: tmqweeg_layout.cpp

    Layout layout() override;
    /// A key input of the same measures as the others, so that they line up and the screen fits beside its station.
    tmqkeyinput& alignedKey(const QString& caption, QString& code, const Lookup& lookup);
    tmqkeyinput& alignedKey(QString& code, const Lookup& lookup);

    // What the inputs set off: tmqweeg_inputs.cpp

    virtual void productChanged();
    /// Prices the weighing, if it is for a customer.
    void klant_berekenprijs();
    /// The site that takes part in the price.
    virtual QString siteForPrice() const { return {}; }

    // Weighing and saving: tmqweeg_weighing.cpp

    /// The weigh button.
    virtual void weeg();
    bool isReading() const { return m_loop.isReading(); }
    /// The check (controle) before a weight is read: the text of its refusal, or an empty one.
    virtual QString bewaren_controle();
    /// True when the edition has put the weight in the record itself.
    virtual bool read_weight_user() { return false; }
    /// The net that the display shows while the second weighing is due, when the edition expects another than what
    /// the bridge weighs against the first weight.
    virtual std::optional<Decimal> displayedNet() const { return std::nullopt; }
    /// Computes the results from the weights (gewicht).
    virtual void bewaren_gewicht();
    /// Asks what is still to be confirmed; false stops the save.
    virtual bool bewaren_before(bool isNew);
    /// Runs in the transaction that stores the weighing as complete.
    virtual void bewaren_boeken(const Weeg& wg) { bookCompletion(wg); }
    /// Runs at every save, in the transaction that stores the weighing.
    virtual void bewaren_koppelen(const Weeg& /*wg*/) {}
    /// Runs after the commit and the export.
    virtual void bewaren_after() {}
    /// Saves (bewaren) the record. False when `bewaren_before` stopped that; raises when it could not be stored.
    bool bewaren();

private:
    void startNew();
    bool openStored();
    void showIndicator();
    bool startsPlate(const QKeyEvent& key);
    void set_weegsoort_produkt(int soort);
    void set_weegsoort_klantleverancier(int soort);

    Layout head();
    Layout badPayerWarning();
    Layout vehicleInputs();
    tmqkeyinput& vehicleKey(const QString& caption, QString& code, const Lookup& lookup);
    Layout loadInputs();
    Layout infoLines();
    Layout weighingsPage();
    Layout priceInputs();
    Layout extraPage();
    Layout buttons();

    void printSettingLeft();
    void plateChanged();
    void offerKnownTare(Decimal tare);
    void trailerChanged();
    bool acceptsParty(const Record& party) const;
    void partyChanged();
    void klant_melding();
    void takeCustomerAsTransporter();
    void m3Changed();
    void deliveredChanged();
    void chooseOrder();
    void set_order();

    WeighingHooks loopHooks();
    /// A save in doubt holds the screen until the server says what became of it (`WeighingLoop::awaitsServer`).
    bool awaitsServer();
    bool mayWeigh(MessageKind refusal);
    void deelweeg(Deel part);
    void readingStarted();
    void weeg_m3();
    /// What follows a store in the dossier: the declaration, the outputs, the exports and `bewaren_after`.
    void afterStoring();
    void bewaren_afwerken();
    QString stateText() const;
    void showWeights();

    tmqkeyinput* keyKlantLeverancier = nullptr;
    tmqkeyinput* keyProdukt = nullptr;
    tmqkeyinput* keyTransporteur = nullptr;
    tmqkeyinput* keyNummerplaat = nullptr; ///< null when the screen takes no vehicle
    tmqoptiongroup* optionWeegsoort = nullptr;
    tmqcombo* cboAfdrukInst = nullptr;
    tmqbutton* btnWeeg = nullptr;
    WeightPanel* m_weights = nullptr;
    QString m_orderStatus;

    bool m_lastKeyWasF8 = false; ///< tickets are then shown, not printed
    WeighingLoop m_loop{*this, record, aanduider, loopHooks()};
    Timer tmqtimer1{[this] { showWeights(); }};
};

} // namespace quendral
