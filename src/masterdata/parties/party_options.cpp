/*
 * Applies the properties stored under a form's path to its options; when loading is switched off
 * or no rows exist for that path, the options keep their values.
 */
#include "masterdata/parties/party_options.h"

#include "lib/appl/appl.h"
#include "ui/adaptation/stored_properties.h"

namespace quendral {

void loadOptions(tmqform& form, const std::vector<StoredProperty>& options)
{
    if (!appl.loadproperties)
        return;
    const StoredRows rows(form.path());
    if (rows.has(form.path()))
        rows.apply(form.path(), options);
}

} // namespace quendral
