/*
 * Keeps the two rows of a dossier in step, so that callers handle them as one record. Name lookups
 * go through the const field(), which get, set and the non-const overload share, and ds is
 * searched before ds2. The code lives in both rows: setCode writes it to both, and store copies it
 * from ds once more before saving.
 */
#include "claims/platform/dossier_record.h"

#include "platform/base/error.h"
#include "platform/db/data.h"

namespace quendral {

std::optional<DossierRecord> DossierRecord::read(const QString& code)
{
    DossierRecord dossier;
    if (!readByKey(dossier.ds, *Dossiers::code, Key(code)) || !readByKey(dossier.ds2, *Dossiers2::code, Key(code)))
        return std::nullopt;
    return dossier;
}

std::optional<DossierRecord> DossierRecord::read(const Dossiers2& second)
{
    DossierRecord dossier;
    if (!readByKey(dossier.ds, *Dossiers::code, Key(second.ds_code)))
        return std::nullopt;
    dossier.ds2 = second;
    return dossier;
}

DossierRecord DossierRecord::blank(const QString& code)
{
    DossierRecord dossier;
    dossier.setCode(code);
    return dossier;
}

void DossierRecord::setCode(const QString& code)
{
    ds.ds_code = code;
    ds2.ds_code = code;
}

std::pair<Record*, const Field*> DossierRecord::field(QString name)
{
    // as_const picks the const overload; without it this would call itself without end. Casting
    // the const away is allowed because this object is not const here.
    const auto [record, found] = std::as_const(*this).field(name);
    return {const_cast<Record*>(record), found};
}

std::pair<const Record*, const Field*> DossierRecord::field(const QString& name) const
{
    // One leading point is dropped after trimming, so " .DS_CODE " is looked up as "ds_code".
    QString bare = name.trimmed().toLower();
    if (bare.startsWith(u'.'))
        bare.remove(0, 1);
    if (const Field* found = ds.table().findField(bare))
        return {&ds, found};
    if (const Field* found = ds2.table().findField(bare))
        return {&ds2, found};
    return {nullptr, nullptr};
}

Value DossierRecord::get(const QString& name) const
{
    const auto [record, found] = field(name);
    if (!found)
        throw Error("Dit veld bestaat niet in het dossier\n" + name);
    return record->get(*found);
}

void DossierRecord::set(const QString& name, const Value& value)
{
    const auto [record, found] = field(name);
    if (!found)
        throw Error("Dit veld bestaat niet in het dossier\n" + name);
    record->set(*found, found->convert(value));
}

Scope DossierRecord::scope() const
{
    Scope scope(ds);
    scope.addRecord("dossiers2", ds2);
    return scope;
}

void DossierRecord::store()
{
    // A code changed through set() may have reached ds alone, so ds2 follows it here.
    ds2.ds_code = ds.ds_code;
    save(ds);
    save(ds2);
}

} // namespace quendral
