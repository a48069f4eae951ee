#pragma once

#include "support/lib/dossier_test.h"
#include "support/ui/data_form_keys.h"
#include "support/ui/form_driver.h"

#include <deque>

namespace quendral {

/// The fixture for forms: a dossier, a test clock and scripted messages (`user`), with real forms off-screen.
/// The framework's forms are registered; a module's fixture registers its own in its constructor.
///
///     const FormDriver form = open("tarra");
///     onDialog("serklt", [](const FormDriver& search) { search.type("JANS\n"); });
///     form.press(Qt::Key_F6).click("tar_klt").press(Qt::Key_F2);
class FormTest : public DossierTest, protected EditionForms {
public:
    using Script = std::function<void(const FormDriver&)>;

protected:
    explicit FormTest(ShippedRows rows = ShippedRows::None, Engine engine = Engine::Embedded);
    ~FormTest() override;

    /// Opens a form without waiting, also a modal one. It can be examined after it has closed.
    FormDriver open(const QString& name, const FormArguments& arguments = {});
    FormDriver open(std::unique_ptr<tmqform> form, const FormArguments& arguments = {});
    /// A form that the program has opened itself; not `isOpen()` when there is none.
    FormDriver opened(const QString& name) const;

    /// Says what the user does in the next modal form, which must have that name; the script must close it.
    /// A modal form without a script, and a script that is never used, fail the test.
    void onDialog(const QString& name, Script script);

    /// Puts a stand-in under the name of a form, whether the program has that form or not.
    static void standIn(const FormRef& name, FormMaker make);
    template <class Form>
    static void standIn(const FormRef& name)
    {
        standIn(name, [] { return std::make_unique<Form>(); });
    }

    /// The gallery: opens each registered form on its sample arguments, in Dutch and in French, and turns all its
    /// pages. A modal form opens as a dialog, as in the program. It fails on an error, a blank or untranslated caption,
    /// a form or dialog whose window or buttons leave the desk beside the stations' dock at 1366x768, and a page of one
    /// that the user would have to scroll sideways there.
    /// QUENDRAL_GALLERY=DIR saves a picture of each page there; QUENDRAL_FORMS=tarra,ser* picks forms by name;
    /// QUENDRAL_SCREEN=1024x768 looks at them on that screen instead.
    /// Give the forms that were registered before your module's as `except`.
    void showGallery(const std::vector<FormEntry>& except = {});
    /// The same for the forms that `forms` picks, as QUENDRAL_FORMS does, on a `screen` such as "1024x768"; the
    /// environment is put back after.
    void showGalleryOn(const char* screen, const char* forms, const std::vector<FormEntry>& except = {});

private:
    void runDialog(tmqform& dialog);
    void showInGallery(const FormEntry& entry);
    void lookAtInGallery(const FormDriver& driver, const QString& name);

    std::deque<std::pair<QString, Script>> m_scripts;
    std::vector<std::unique_ptr<tmqform>> m_opened;
    FormOpener* m_previousOpener;
};

} // namespace quendral
