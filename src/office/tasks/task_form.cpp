/*
 * Lets the user maintain the scheduled tasks that `autoevents_taken` runs. The form edits one task
 * record, and its choices offer the same type and unit codes that the scheduler compares with, so
 * a new unit needs both an entry here and a branch in `taskStepAfter`.
 */
#include "office/form_names.h"
#include "office/tasks/scheduled_tasks.h"
#include "office/tasks/task_forms.h"
#include "schema/taken.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// "Automatisch taken": the import and export runs that start on their own at fixed intervals.
class TaskForm final : public tmqdataform {
public:
    TaskForm()
        : tmqdataform("Automatisch taken", Taken::code,
                      {.searching = {.opzform = forms::taken_search},
                       .numbering = {.bestandscode = "TKN", .allowkeyinput = false}})
    {
    }

private:
    Taken& r = bind<Taken>();

    Layout layout() override
    {
        // The choices pair a code with the text shown: "Uur" stands for the code "U" and "Minuten"
        // for "N".
        return Column{masterKey(r.tk_code).nulllead(),
                      field(r.tk_naam),
                      choice(r.tk_type, {{TaskType::Import, "Import procedure starten"},
                                         {TaskType::Export, "Export procedure starten"}}),
                      Across{field(r.tk_interval).mask("9999"), choice("", r.tk_interval_eenheid,
                                                                       {{TaskUnit::Months, "Maand(en)"},
                                                                        {TaskUnit::Days, "Dag(en)"},
                                                                        {TaskUnit::Hours, "Uur"},
                                                                        {TaskUnit::Minutes, "Minuten"}})},
                      field(r.tk_uitvoeren_op),
                      check(r.tk_uitschakelen)};
    }

    // An empty text means there is no objection. An interval of 0, for example, gives the message
    // about missing task data.
    QString controledata() override { return taskRefusal(r); }
};

} // namespace

void registerTaskForms()
{
    registerForm<TaskForm>(forms::taken);
    // Registered under the name that the form gives as `opzform`, so that its search finds these
    // columns.
    registerSearch(forms::taken_search, [] {
        return ColumnSearch{.index = Taken::code,
                            .columns = {column(&Taken::tk_code).createindex(), column(&Taken::tk_naam).createindex(),
                                        column(&Taken::tk_type), column(&Taken::tk_uitvoeren_op)}};
    });
}

} // namespace quendral
