/*
 * Makes the tank-loading edition known to the program. registerKalmuren() registers the edition,
 * the form and search for the product tanks and the command that opens the tank status, then lets
 * the tank window and the loading screen register themselves. The pieces find each other by form
 * name: the edition names its weighing screen, and the class behind that name comes from
 * registerLoadingScreen().
 */
#include "editions/kalmuren/register_kalmuren.h"

#include "editions/kalmuren/form_names.h"
#include "lib/editions/edition.h"
#include "schema/kalmuren_tank.h"
#include "ui/data_forms.h"
#include "ui/form/commands.h"
#include "ui/search/column_search.h"

namespace quendral {
namespace {

/// The product tanks, by the number that the loading controllers know.
class TankForm final : public tmqdataform {
public:
    TankForm() : tmqdataform("Tanks", Kalmuren_tank::lookup) {}

private:
    Kalmuren_tank& r = bind<Kalmuren_tank>();

    Layout layout() override
    {
        return Column{masterKey(r.qt_code), field(r.qt_omschrijving), field(r.qt_naval).unit("kg")};
    }
};

/// Trucks filled from product tanks and a water tank by the loading controllers behind the weighbridges.
class Kalmuren final : public Edition {
public:
    QString name() const override { return "Kalmuren"; }
    QString offeredAs() const override { return "Kalmuren"; }
    bool basedOnQerna() const override { return false; }

private:
    // Only the name is given here, so registerLoadingScreen() must register its screen under the
    // same one.
    void fill(Extensions& places) override { places.form(FormRole::Screen, forms::kalmuren_weeg_uitvoeren); }
};

} // namespace

void registerKalmuren()
{
    registerEdition(std::make_unique<Kalmuren>());
    registerForm<TankForm>(forms::kalmuren_tank);
    // The code and the description can each be sorted by an index of their own; the third column
    // has no order.
    registerSearch(forms::kalmuren_tank_search, [] {
        return ColumnSearch{
            .caption = "Opzoeken tanks",
            .index = Kalmuren_tank::code,
            .columns = {column(&Kalmuren_tank::qt_code).order(Kalmuren_tank::code),
                        column(&Kalmuren_tank::qt_omschrijving).order(Kalmuren_tank::omschrijving).width(30),
                        column(&Kalmuren_tank::qt_naval)}};
    });
    registerCommand("KalmurenTanks", KalmurenTanks);
    kalmuren::registerTankWindow();
    kalmuren::registerLoadingScreen();
}

} // namespace quendral
