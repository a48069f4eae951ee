/*
 * Shows a row of two inputs for each field name in `var` and turns what is typed into one
 * condition, which becomes the form's result. The layout reads `var` through functions, so a row
 * appears or hides with its name.
 */
#include "printing/dialogs/filter_dialog.h"

#include "platform/expr/expression.h"
#include "printing/form_names.h"

namespace quendral {

tmqfilter::tmqfilter() : tmqform("Instellen van zoekcriteria", {.windowing = {.modal = true}})
{
    rename(forms::tmqfilter);
}

Layout tmqfilter::layout()
{
    Matrix rows({"", "Begint met ...", "Bevat..."});
    for (size_t i = 0; i < var.size(); ++i) {
        const auto shown = [this, i] { return !var[i].trimmed().isEmpty(); };
        rows.add(Across{
            label([this, i] { return var[i].trimmed(); }).named(QString("lblVar%1").arg(i + 1)).visibleWhen(shown),
            field("", FL_Begint[i]).maxLength(18).upper().named(QString("txtBegint%1").arg(i + 1)).visibleWhen(shown),
            field("", FL_Bevat[i]).maxLength(18).upper().named(QString("txtBevat%1").arg(i + 1)).visibleWhen(shown)});
    }
    return Column{rows, okCancel(
                            [this] {
                                setResult(condition());
                                return true;
                            },
                            [this] {
                                // An empty result already means no restriction, so cancelling
                                // needs a value of its own.
                                setResult("EXIT");
                                return true;
                            })};
}

QString tmqfilter::condition() const
{
    QStringList tests;
    for (size_t i = 0; i < var.size(); ++i) {
        const QString field = var[i].trimmed();
        // A row without a field name is skipped, even if its inputs hold text. For field naam, JAN
        // and SEN give naam = JAN AND SEN $ naam, with both values written as literals.
        if (field.isEmpty())
            continue;
        if (!FL_Begint[i].trimmed().isEmpty())
            tests << field + " = " + literal(FL_Begint[i].trimmed());
        if (!FL_Bevat[i].trimmed().isEmpty())
            tests << literal(FL_Bevat[i].trimmed()) + " $ " + field;
    }
    // These have no controls in the layout; they come from whoever opens the form.
    for (size_t i = 0; i < varIs.size(); ++i)
        if (!varIs[i].trimmed().isEmpty() && !FL_Is[i].trimmed().isEmpty())
            tests << varIs[i].trimmed() + " = " + literal(FL_Is[i].trimmed());
    return tests.join(" AND ");
}

void registerFilterDialog()
{
    registerForm<tmqfilter>(forms::tmqfilter);
}

} // namespace quendral
