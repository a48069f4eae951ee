#pragma once

#include "platform/base/date.h"
#include "ui/form/control_factory.h"

#include <functional>

namespace quendral {

/// The weighings of one soil project, lot, project-lot or storage place, on a page of its form: chosen by customer,
/// period and kind, with their total and a print of the same selection. It lists none until asked.
class SoilWeighings : ControlFactory {
public:
    struct Shape {
        /// The clauses that name the owner's weighings; empty when there is no owner.
        std::function<QString()> owner;
        /// The last column shows the destination, not the origin.
        bool showsDestination = false;
        /// The kind can be chosen; otherwise all kinds are listed.
        bool choosesKind = true;
        bool choosesCustomer = true;
    };

    SoilWeighings(tmqform& form, Shape shape) : ControlFactory(form), m_shape(std::move(shape)) {}

    Layout page();
    /// Back to all customers, no period and all kinds, and the owner's weighings listed anew.
    void reset();
    /// Lists the weighings (wegingen), and returns the filter that selects them.
    QString wegingen_select();

private:
    static constexpr int allKinds = 3;

    void print();

    Shape m_shape;
    QString sel_klant;
    Date sel_periode_van, sel_periode_tot;
    int sel_weegsoort = allKinds;
    tmqbrowse* m_grid = nullptr;
    std::optional<qint64> m_total = 0;
};

/// The filter of the weighings of an owner: a customer when given, the first weighing's date in the period (after the
/// from-date when only that is given; a to-date alone sets nothing), and a kind unless all kinds are asked.
QString soilWeighingsFilter(const QString& owner, const QString& customer, Date from, Date to, int soort);

} // namespace quendral
