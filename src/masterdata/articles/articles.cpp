#include "masterdata/articles/articles.h"

#include "schema/f_arpx.h"
#include "ui/search/column_search.h"

namespace quendral {

void registerArticles()
{
    // The chosen article's group goes to the group of the key, which is the index's first segment.
    registerSearch(F_arpx::lookup.opzform(), [] {
        return ColumnSearch{.caption = "Opzoeken artikel",
                            .index = F_arpx::arcod,
                            .columns = {column(&F_arpx::ar_grc), column(&F_arpx::ar_cod).order(F_arpx::arcod),
                                        column(&F_arpx::ar_omn).order(F_arpx::oms), column(&F_arpx::ar_nve)}};
    });
}

} // namespace quendral
