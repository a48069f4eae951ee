#pragma once

#include "masterdata/sites/site_kind.h"
#include "ui/detail/lines.h"
#include "ui/form/control_factory.h"
#include "weighing/rules/records/parties.h"

namespace quendral {

/// The origins and destinations that a customer or supplier works with: a part of that party's form.
class LinkedSites : ControlFactory {
public:
    /// `code` is the party's code in the form's record.
    LinkedSites(tmqform& form, Party party, QString& code);

    /// The two grids, which the form loads, stores and deletes with its record. Their keys are named after their
    /// fields, such as "kh_herkomst_code".
    Layout layout();

private:
    /// The links to one kind of site.
    struct Links {
        Links(SiteKind kind, const Table& table, const QString& prefix, QString& party);
        /// `field("werf")` is `kh_herkomst_werf`.
        const Field& field(const QString& name) const;
        /// Copies name and address of the current line's site, if that exists.
        void takeAddress();

        SiteKind kind;
        QString prefix;
        Lines<Row> lines;
    };

    Layout block(Links& links);

    Links m_origins;
    Links m_destinations;
};

} // namespace quendral
