#include "editions/routines/register_routines.h"

#include "editions/routines/exchange_runs.h"
#include "editions/routines/routine_places.h"
#include "editions/routines/silo_orders.h"
#include "stations/badges/badge_places.h"
#include "ui/form/commands.h"

namespace quendral {
namespace {

/// The concrete plant whose control system loads the trucks from silos and exchanges files with the weighbridge.
class Tirvesk final : public Edition {
public:
    QString name() const override { return "Tirvesk"; }
    bool isActive(const EditionChoice& choice) const override { return choice.importRoutine == "TIRVESK"; }

private:
    void fill(Extensions& places) override
    {
        places.fill(places::badgeCardCheck, std::function<QString(const Badges&)>(checkLoadingOrder));
    }
};

} // namespace

void registerRoutines()
{
    declarePlace(places::importRoutine);
    declarePlace(places::exportRoutine);
    registerCommand("tmqexpimp", showExpImpBar);
    registerEdition(std::make_unique<Tirvesk>());
}

} // namespace quendral
