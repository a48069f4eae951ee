#pragma once

#include "platform/base/form_ref.h"
#include "ui/grid/grid_column.h"

namespace quendral {

/// How one consultation screen differs from another.
struct Consultation {
    GridColumns columns;
    FormRef filterform;
    FormRef printform;
    QString storedFiltersCaption = "Filters en exportbestanden instellen";
    bool hasMail = false;
    bool hasPrice = true;
    /// The screens of the Qerna line show the numbers of both weights, narrow their list on Ctrl+F2, and hold no filter
    /// after a delete. They have no bulk change and no declaration.
    bool isQernaLine = false;
    /// Without a filter it lists all weighings, and not those of today.
    bool listsAllUnfiltered = false;
};

/// That of "weeg_consultatie", for an edition to add its columns to.
Consultation standardConsultation();

/// "weeg_consultatie", "conweegqerna" and "conweegmzx"; part of registerWeighing().
void registerConsultations();

} // namespace quendral
