/*
 * Lets the user enter up to three dimensions for a document line and gathers what such a line
 * takes over from its article. lineDimensions asks only when the article's dimensions are not
 * fixed; askDimensions then runs the dialog modally and reads its values once it has ended. The
 * dialog is not closable by its window and accepts itself when its last box is left. Names in the
 * customer's language, multiplier and unit are filled in either way.
 */
#include "invoicing/orders/dimensions_dialog.h"

#include "invoicing/form_names.h"
#include "invoicing/procedures/dimensions.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/klpx.h"
#include "ui/forms.h"

namespace quendral {
namespace {

class DimensionsDialog final : public tmqform {
public:
    // One dimension that is not zero makes the line's whole set count: {0, 2, 0} is kept as it is
    // and its zeros are not filled from the article. With three zeros the article's own dimensions
    // are the start.
    DimensionsDialog(const FormRef& name, const F_arpx& article, const Dimensions& ofLine)
        : tmqform("Ingave maateenheden", {.windowing = {.modal = true, .closable = false}}),
          m_names{article.ar_maat1, article.ar_maat2, article.ar_maat3},
          values(std::ranges::any_of(ofLine, [](Decimal value) { return !value.isZero(); })
                     ? ofLine
                     : Dimensions{article.ar_afm1, article.ar_afm2, article.ar_afm3})
    {
        rename(name);
    }

private:
    std::array<QString, 3> m_names;

public:
    Dimensions values;

private:
    /// 3 with a name for the third dimension, else 2 with one for the second, else 1.
    int count() const { return !isBlank(m_names[2]) ? 3 : !isBlank(m_names[1]) ? 2 : 1; }

    Layout layout() override
    {
        Across row;
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                row.add(label("X").named(QString("lblX%1").arg(i)).onlyIf(!isBlank(m_names[i])));
            row.add(shown("", [this, i] { return Value(m_names[i]); })
                        .named(QString("txtMaat%1").arg(i + 1))
                        .onlyIf(!isBlank(m_names[i])));
            // The first box shows even when its name is blank. count() is then 1, so there is
            // still a box whose leaving ends the dialog.
            row.add(field("", values[i])
                        .named(QString("txtAfm%1").arg(i + 1))
                        .mask("999999.9999")
                        .always()
                        .valid([this, i] { return leave(i); })
                        .onlyIf(!isBlank(m_names[i]) || i == 0));
        }
        return row;
    }

    QString leave(int box)
    {
        // With "Lengte" and "Breedte" named, count() is 2: leaving box 0 just moves on, leaving
        // box 1 accepts.
        if (box + 1 == count())
            perform([this] { accept(); });
        return {};
    }
};

} // namespace

Dimensions askDimensions(const FormRef& name, const F_arpx& article, const Dimensions& ofLine)
{
    DimensionsDialog dialog(name, article, ofLine);
    runModal(dialog);
    return dialog.values;
}

LineDimensions lineDimensions(const FormRef& name, const F_arpx& article, const QString& customer,
                              const Dimensions& ofLine)
{
    LineDimensions taken;
    taken.sizes = article.ar_vastmt ? Dimensions{article.ar_afm1, article.ar_afm2, article.ar_afm3}
                                    : askDimensions(name, article, ofLine);
    // An unknown customer gives a default Klpx, so the names are then asked for with that record's
    // initial kl_t.
    const QString taal = find(Klpx::code, customer).value_or(Klpx()).kl_t;
    for (int i = 0; i < 3; ++i)
        taken.names[i] = KiesMaat(article.ar_mtcod, taal, "MAPX.MA_MAAT" + QString::number(i + 1));
    taken.multiplier = article.ar_verm;
    taken.unit = article.ar_eenh;
    return taken;
}

void registerDimensionsDialogs()
{
    // The form's name is captured by value, because the factory outlives the loop's list. The
    // sample names two dimensions, so the dialog shows two boxes, and the zero line set makes it
    // start at 2 and 1.25.
    for (const FormRef& name : {forms::ingmato, forms::ingmatl}) {
        registerForm(name, [name] {
            F_arpx sample;
            sample.ar_maat1 = "Lengte";
            sample.ar_maat2 = "Breedte";
            sample.ar_afm1 = 2;
            sample.ar_afm2 = 1.25_d;
            return std::make_unique<DimensionsDialog>(name, sample, Dimensions{});
        });
    }
}

} // namespace quendral
