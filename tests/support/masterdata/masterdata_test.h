#pragma once

#include "masterdata/masterdata.h"
#include "support/ui/form_test.h"

namespace quendral {

/// The fixture for forms, with those of the master data registered.
class MasterdataTest : public FormTest {
protected:
    explicit MasterdataTest(ShippedRows rows = ShippedRows::None, Engine engine = Engine::Embedded)
        : FormTest(rows, engine)
    {
        registerMasterdata();
    }

    /// The forms of the modules above this one.
    const std::vector<FormEntry> frameworkForms = registeredForms();
};

} // namespace quendral
