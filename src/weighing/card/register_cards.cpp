/*
 * Makes the record cards, the concrete surcharge dialog and the command that opens a card
 * available by name, with a factory that prepares each card before it is handed out.
 */
#include "schema/weeg_beton.h"
#include "schema/weeg_toeslag.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/form/commands.h"
#include "weighing/card/tmqweegfiche.h"
#include "weighing/form_names.h"
#include "weighing/rules/dispatch.h"
#include "weighing/rules/weighing_places.h"

namespace quendral {
namespace {

/// The surcharges of a concrete (beton) delivery. Argument: the weighing's code.
class ConcreteForm final : public SmallDialog {
public:
    ConcreteForm() : SmallDialog("weeg_beton", "Gegevens beton") {}

private:
    Weeg_beton& r = bind<Weeg_beton>();

    Layout layout() override
    {
        r.wg_code = parameter(1).text();
        readByKey(r, *Weeg_beton::code, r.wg_code);
        return Column{key(r.wg_toeslag_pomp, Weeg_toeslag::lookup), key(r.wg_toeslag_andere, Weeg_toeslag::lookup),
                      okCancel([this] { save(r); })};
    }
};

template <class Card>
std::unique_ptr<tmqform> makeCard()
{
    auto card = std::make_unique<Card>();
    card->showsDeliveryNote = extension(places::cardDeliveryNote) != nullptr;
    return card;
}

} // namespace

void registerRecordCards()
{
    registerForm(forms::weeg_weeg_fiche, makeCard<tmqweegfiche>);
    registerForm(forms::qerna_weeg_fiche, makeCard<tmqweegfiche_qerna>);
    registerForm<ConcreteForm>(forms::weeg_beton, {"00000001"});
    registerCommand("weeg_fiche", [] { weeg_fiche({}); });
}

} // namespace quendral
