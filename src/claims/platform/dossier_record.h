#pragma once

#include "platform/expr/scope.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"

#include <optional>

namespace quendral {

/// One repair dossier: its two rows under the same code, read, evaluated and written as one record.
struct DossierRecord {
    Dossiers ds;
    Dossiers2 ds2;

    /// Both rows of a code; nothing when either is missing.
    static std::optional<DossierRecord> read(const QString& code);
    /// The dossier of a second row already read, which is not read again.
    static std::optional<DossierRecord> read(const Dossiers2& second);
    /// A blank dossier with this code.
    static DossierRecord blank(const QString& code = {});

    const QString& code() const { return ds.ds_code; }
    void setCode(const QString& code);

    /// The row and the field that a name stands for, with or without a point in front; both null when it is none.
    std::pair<Record*, const Field*> field(QString name);
    std::pair<const Record*, const Field*> field(const QString& name) const;
    Value get(const QString& name) const;
    /// Raises Error for a name that is no field of the dossier.
    void set(const QString& name, const Value& value);

    /// The scope in which the platform's definitions are evaluated: both rows, unqualified or with a point.
    Scope scope() const;

    /// Inserts a new dossier, or writes the changed fields of both rows; inside the caller's transaction.
    void store();
};

} // namespace quendral
