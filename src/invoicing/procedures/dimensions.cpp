/*
 * Looks up a dimension's name by building the field name from the stem and the language.
 */
#include "invoicing/procedures/dimensions.h"

#include "platform/db/data.h"
#include "schema/mapx.h"

namespace quendral {

QString KiesMaat(const QString& set, const QString& taal, const QString& stem)
{
    const auto dimensions = find(Mapx::code, set.trimmed());
    if (!dimensions)
        return {};
    const QString language = taal.trimmed().isEmpty() ? QString("n") : taal.trimmed().left(1).toLower();
    // "MAPX.MA_MAAT1" with language "F" gives "ma_maat1f"; a name that is no field of the table
    // gives an empty text.
    const QString name = stem.section('.', -1).toLower() + language;
    const Field* named = dimensions->table().findField(name);
    return named ? dimensions->get(*named).text() : QString();
}

} // namespace quendral
