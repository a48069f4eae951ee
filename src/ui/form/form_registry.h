#pragma once

#include "ui/form/tmqform.h"

class QMdiArea;

namespace quendral {

/// Makes a form that has not started yet.
using FormMaker = std::function<std::unique_ptr<tmqform>()>;

/// A form that can be opened by name.
struct FormEntry {
    QString name;
    FormMaker make;
    /// Arguments with which the gallery can open it on the demo data.
    FormArguments sampleArguments;
    /// The name that it goes by once made, where it shares another form's; empty for its own.
    QString objectName = {};
};

/// Makes a form known to `DoForm` under a case-blind name. A name that is taken already is an error: only an edition
/// puts a form of its own in the place of another, through `EditionForms::replaceForm`.
void registerForm(const FormRef& name, FormMaker make, FormArguments sampleArguments = {});

/// A registered form goes by the name of another, and so shares its translations, rights and stored properties. It is
/// still opened and found by its own.
void shareName(const FormRef& name, const FormRef& with);

template <class Form>
void registerForm(const FormRef& name, FormArguments sampleArguments = {})
{
    registerForm(
        name, [] { return std::make_unique<Form>(); }, std::move(sampleArguments));
}

/// What an edition may do to the forms and the core may not. An edition's registration derives from it; nothing in the
/// core does, so that a form is replaced only where that shows.
class EditionForms {
protected:
    /// Puts the edition's form in the place of the one registered under that name, which must exist.
    static void replaceForm(const FormRef& name, FormMaker make, FormArguments sampleArguments = {});

    template <class Form>
    static void replaceForm(const FormRef& name, FormArguments sampleArguments = {})
    {
        replaceForm(
            name, [] { return std::make_unique<Form>(); }, std::move(sampleArguments));
    }
};

bool isFormRegistered(const FormRef& name);
/// All registered forms, by name.
std::vector<FormEntry> registeredForms();
/// Forgets them all.
void clearFormRegistry();
/// Makes the form of that name, to be set up further and then shown. Throws when there is none.
std::unique_ptr<tmqform> createForm(const FormRef& name);
/// Gives a form that was made outside the registry the name by which it is found, as `createForm` does.
void nameForm(tmqform& form, const QString& name);

/// What makes `DoForm`, `openForm` and `runForm` open the registered forms.
FormOpener& registryOpener();

/// Starts a form and waits until it closes; true when it was accepted. The caller keeps the form,
/// which may be a local variable, and reads its `result` or members afterwards.
bool runModal(tmqform& form, FormArguments arguments = {});
/// Starts a form and shows it in the main window, until it closes; null when it did not open.
/// A form that turns out to be `modal` is waited for, and gives null too.
tmqform* showForm(std::unique_ptr<tmqform> form, FormArguments arguments = {});
/// Starts and shows a form that the caller keeps, and never waits; false when it did not open.
bool showWithoutWaiting(tmqform& form, FormArguments arguments = {});

/// The forms that are open, oldest first.
std::vector<tmqform*> openForms();
/// The open form of that name, or whose window has that name, or null.
tmqform* findOpenForm(const FormRef& name);
/// The form that has the keyboard, or null.
tmqform* activeForm();
/// Closes every form, newest first, without asking.
void closeAllForms();
/// Brings the main window back when it is minimised: to its normal size, or maximised.
void restoreMainWindow(bool maximized = false);
/// Calls `notify` whenever another form becomes active or the active one is refreshed, for as
/// long as `owner` lives.
void watchActiveForm(QObject* owner, Action notify);

/// Where forms that are not modal are shown. Without one, each is a window of its own.
/// Call `closeAllForms` before the host is destroyed.
void setFormHost(QMdiArea* host);
/// The room that those forms have: the host's, or else the screen's.
QSize roomForForms();
/// Puts a window that opens over the main window (a dialog, a search, a message) over the room of the forms, centred
/// on `owner` when that is another such window: never over the dock, where the weights must stay in sight, unless it
/// `mayCoverDock` and the room of the forms is too small for it, as a touch form's keys may need the whole screen.
void placeOverWorkspace(QWidget& window, const QWidget* owner = nullptr, bool mayCoverDock = false);
/// Replaces the waiting for a modal form, which is on screen by then: tests act out the user in it.
void setModalStandIn(std::function<void(tmqform&)> standIn);

} // namespace quendral
