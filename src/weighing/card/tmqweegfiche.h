#pragma once

#include "schema/weeg.h"
#include "ui/data_forms.h"
#include "weighing/rules/records/labels.h"
#include "weighing/rules/records/parties.h"

namespace quendral {

/// The record card (fiche) of a weighing: to look at it, correct it, reprint its tickets, or enter one by hand.
/// `weeg_fiche()` opens the edition's.
///
/// An edition overrides its hooks, and fills the places of `Places` before it returns this class's `layout()`.
class tmqweegfiche : public tmqdataform {
public:
    tmqweegfiche();

    struct Places {
        /// Below the product, and the page "pageExtra".
        static constexpr PlaceName afterProduct{"afterProduct"}, extra{"extra"};
        /// Those that `tmqweegfiche_qerna` fills.
        static constexpr PlaceName soil{"soil"}, site{"site"}, processor{"processor"};
    };

    /// Information line 5 shows the delivery note, `wg_info9`, in its place.
    bool showsDeliveryNote = false;

protected:
    Weeg& r = bind<Weeg>();
    std::optional<Party> input_klantleverancier; ///< what the party key edits
    bool option_extraframepage1 = false;         ///< there is a sixth page
    QString extraPageCaption = "Extra1";

    // Reading, changing and saving: tmqweegfiche.cpp
    void record_selected() override;
    void setkey() override;
    void initvalues() override;
    bool beforesave() override;
    void beforeundo() override;
    /// Switches to a kind (weegsoort); for another kind than the record's, `set_weegsoort_init` empties inputs first.
    virtual void set_weegsoort(int soort);
    virtual void set_weegsoort_init();
    virtual void set_weegsoort_user(int /*soort*/) {}
    /// Computes the results from the weights (gewicht).
    virtual void calcgewicht();
    /// Copies the names that are stored with the codes.
    virtual void set_data();
    /// Prices the weighing, if it is for a customer.
    virtual void klant_berekenprijs();
    /// The site that takes part in the price.
    virtual QString siteForPrice() const { return {}; }

    // What it holds: tmqweegfiche_layout.cpp
    Layout layout() override;
    /// A key input of the same measures as the others.
    tmqkeyinput& alignedKey(const QString& caption, QString& code, const Lookup& lookup);
    tmqkeyinput& alignedKey(QString& code, const Lookup& lookup);

private:
    static constexpr int selectionCount = 5;

    void set_produkt_selecties();
    void partyChanged();
    void productChanged();
    bool firmChanged();
    void deliveredChanged();
    WeighingState storedState() const;

    Layout header();
    Layout vehicleInputs();
    Layout stateInputs();
    Layout dataPage();
    Layout infoPage();
    Layout infoLines();
    Layout weightsPage();
    Layout weightLine(const QString& caption, int weighing, int part);
    Layout alibiLine(int weighing, int part);
    static QString weightName(int weighing, int part);
    std::function<bool()> weightMayChange();
    Layout netPage();
    Layout ticketPage();

    // What its buttons do: tmqweegfiche_actions.cpp
    void reprint(int type);
    void printOwnLayout();
    void declare();
    void productLines();

    tmqkeyinput* keyKlantLeverancier = nullptr;
    tmqkeyinput* keyProdukt = nullptr;
    std::array<QString, selectionCount> m_selectionCaptions;
    bool m_warnsOfBadPayer = false;
};

/// The card with the site, the soil project and the processor. It makes no new weighings.
class tmqweegfiche_qerna : public tmqweegfiche {
public:
    tmqweegfiche_qerna() { rights.allowadd = false; }

protected:
    Layout layout() override;
    void set_weegsoort(int soort) override;
    void set_weegsoort_init() override;
    void set_data() override;
    QString siteForPrice() const override;

private:
    void soilProjectChanged();

    tmqkeyinput* keyWerf = nullptr; ///< the site (werf)
};

/// The cards, and "weeg_beton" for the concrete surcharges of a weighing's code; part of registerWeighing().
void registerRecordCards();

} // namespace quendral
