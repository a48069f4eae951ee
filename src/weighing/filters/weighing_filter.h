#pragma once

#include "platform/base/clock.h"
#include "schema/weeg.h"
#include "ui/forms.h"

#include <deque>

namespace quendral {

/// What the dialogs "Selectie Weegbestand" share: the period, the choices of the first page, and inputs that filter a
/// field without further code. The result is a filter over `weeg` that begins with its period, or "" when cancelled.
class WeighingFilter : public tmqform {
protected:
    WeighingFilter();

    /// The value of a choice of two that leaves both in, and of the kind (soort) that does.
    static constexpr int all = 3, allKinds = 5;

    Date selectie_vandatum = today(), selectie_totdatum = today();
    int selectie_soort = allKinds;
    int selectie_status = all;       ///< 1 open, 2 complete
    int selectie_export = all;       ///< 1 exported, 2 not
    int selectie_gefactureerd = all; ///< 1 invoiced, 2 not
    int selectie_weigering = 2;      ///< 1 refused, 2 not
    int selectie_m3 = all;           ///< 1 in kg, 2 in m3
    int selectie_orders = all;       ///< 1 with an order, 2 without
    int selectie_firma = 0;
    Decimal gwm3van, gwm3tot; ///< density, from and to

    /// The filter for what has been entered.
    virtual QString make_query() = 0;
    /// The user has confirmed it.
    virtual void confirmed() {}

    /// The pages, with OK and Cancel.
    Layout dialog(const Layout& pages);
    Layout periodInputs(const QString& caption);
    /// A choice between two sorts of weighings, or both.
    Layout either(const QString& heading, const QString& name, int& value, const QString& first, const QString& second);
    /// The choices of the first page, with a dialog's own ones under the second and third column.
    Layout stateChoices(const Layout& second = {}, const Layout& third = {});
    Layout firmInput();
    Layout densityInputs();

    /// The term of a choice of two.
    static QString termOf(int value, const QString& first, const QString& second);
    QString stateTerms() const;
    QString densityTerm() const;
    QString firmTerm() const;

    /// An input that filters one field of the weighing.
    struct Tagged {
        QString field;
        QString (*term)(const QString& field, const QString& typed);
        QString value = {};
        bool inverse = false;
    };
    using Term = decltype(Tagged::term);

    /// Their terms come in the order in which they were made.
    Tagged& tag(Operand field, Term term);
    QString taggedTerms() const;

    /// A code that the field must equal.
    tmqkeyinput& codeInput(const QString& caption, Operand field, const Lookup& lookup);
    /// The same for a dialog that makes the term itself.
    tmqkeyinput& codeInput(const QString& caption, QString& code, const Lookup& lookup);
    tmqcombo& printSettingInput(QString& code);
    /// Any text; the second can be taken from a field of a search, and the third from a list.
    tmqtextbox& textInput(const QString& caption, Tagged& tagged);
    tmqkeyinput& searchInput(const QString& caption, Tagged& tagged, const Lookup& lookup, Operand returned);
    tmqcombo& listInput(const QString& caption, Tagged& tagged, QStringList (*texts)());
    /// A text whose F2 searches the products of the chosen kind, for a code or a name.
    tmqtextbox& productInput(const QString& caption, QString& text, bool byName = false);

    static constexpr int inputWidth = 16;

private:
    std::deque<Tagged> m_tagged;
};

/// The filter dialogs; part of registerWeighing().
void registerWeighingFilters();

} // namespace quendral
