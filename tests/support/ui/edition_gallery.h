#pragma once

#include "lib/editions/edition.h"
#include "support/ui/form_test.h"

#include <functional>
#include <initializer_list>

namespace quendral {

/// The gallery of an edition, on the demo rows: the forms that the edition brings, beside those of the modules that
/// it builds on, which are registered first and not shown.
///
///     using SardokGallery = EditionGallery;
///     TEST_F(SardokGallery, ShowsEveryForm)
///     {
///         showEdition({registerLib, registerWeighing}, [] { registerSardok(); });
///     }
class EditionGallery : public FormTest {
protected:
    EditionGallery() : FormTest(ShippedRows::Demo) {}
    ~EditionGallery() override { clearEditions(); }

    /// `edition` registers the edition's forms and sets what makes it the dossier's.
    void showEdition(std::initializer_list<void (*)()> modules, const std::function<void()>& edition)
    {
        for (const auto registerModule : modules)
            registerModule();
        const std::vector<FormEntry> theirs = registeredForms();
        edition();
        showGallery(theirs);
    }
};

} // namespace quendral
