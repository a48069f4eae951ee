#include "editions/routines/register_routines.h"

#include "editions/routines/exchange_runs.h"
#include "editions/routines/routine_places.h"
#include "editions/routines/silo_orders.h"
#include "editions/routines/site_imports.h"
#include "editions/routines/summary_exports.h"
#include "editions/routines/tirvesk_files.h"
#include "lib/settings/sysvar.h"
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
        places.fill(places::importRoutine,
                    std::function<void()>([] { import_tirvesk(sysvar.user_import_bestandslocatie); }));
    }
};

/// A site whose import or export routine, named in its settings, is one of this module's.
class SiteRoutine final : public Edition {
public:
    enum class Direction { Import, Export };

    SiteRoutine(QString name, Direction direction, std::function<void()> routine)
        : m_name(std::move(name)), m_direction(direction), m_routine(std::move(routine))
    {
    }
    QString name() const override { return m_name; }
    bool isActive(const EditionChoice& choice) const override
    {
        return (m_direction == Direction::Import ? choice.importRoutine : choice.exportRoutine) == m_name.toUpper();
    }

private:
    void fill(Extensions& places) override
    {
        places.fill(m_direction == Direction::Import ? places::importRoutine : places::exportRoutine, m_routine);
    }

    QString m_name;
    Direction m_direction;
    std::function<void()> m_routine;
};

} // namespace

void registerRoutines()
{
    declarePlace(places::importRoutine);
    declarePlace(places::exportRoutine);
    registerCommand("tmqexpimp", showExpImpBar);
    registerCommand("tmqpql", showWeighingDataBar);
    registerEdition(std::make_unique<Tirvesk>());
    // The customer file of the accounting system, and the truck orders of a transport planning.
    using enum SiteRoutine::Direction;
    registerEdition(
        std::make_unique<SiteRoutine>("Tallemor", Import, [] { import_tallemor(sysvar.user_import_bestandslocatie); }));
    registerEdition(std::make_unique<SiteRoutine>("Soltracom", Import,
                                                  [] { import_soltracom(sysvar.user_import_bestandslocatie); }));
    // The invoicing system of a site that takes its weighings as a text file.
    registerEdition(std::make_unique<SiteRoutine>("Korvalen", Export, [] { export_korvalen(); }));
    // The operator's summary of the weighings per customer and product, as a workbook.
    registerEdition(std::make_unique<SiteRoutine>("Rostalk", Export, [] { export_rostalk(); }));
}

} // namespace quendral
