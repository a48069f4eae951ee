#pragma once

#include "platform/base/form_ref.h"
#include "platform/base/value.h"
#include "platform/db/lookup.h"

#include <QList>
#include <QString>

namespace quendral {

/// The positional arguments that a form starts with.
using FormArguments = QList<Value>;

/// Opens a form by its name, in any letter case, and returns at once. An unknown name raises an error.
void openForm(const FormRef& name, const FormArguments& arguments = {});

/// Runs a form modally and returns its result: null when it has none or refused to open.
Value runForm(const FormRef& name, const FormArguments& arguments = {});

/// Restores and activates the window of a form; false when it is not open.
bool activateForm(const FormRef& name);

/// The record or document on which `DoForm` opens a form.
struct FormTarget {
    QString code{};
    QString documentKind{}; ///< such as "F" for an invoice; empty for a plain record
    bool print = false;
    bool modal = false;
    bool close = false;
    bool edit = false;
    /// Once it shows the record, the control of this field gets the focus, after the edit has started when `edit` is
    /// set: `{.code = code, .edit = true, .focus = &Badges::bd_taal}`. A form without such a control raises.
    OptionalField focus = {};
};

/// Opens a form on a record or document, or brings it forward and moves it there when it is open:
/// `DoForm(forms::klweeg, {.code = wg.wg_klt})`.
void DoForm(const FormRef& name, const FormTarget& target = {});

/// Opens and steers forms by name for the functions above. The form framework implements it.
class FormOpener {
public:
    virtual ~FormOpener() = default;

    virtual void open(const FormRef& name, const FormArguments& arguments) = 0;
    virtual Value run(const FormRef& name, const FormArguments& arguments) = 0;
    /// Restores and activates the form's window; false when it is not open.
    virtual bool activate(const FormRef& name) = 0;
    /// Closes the open form through its exit action if it is browsing; false when it stays.
    virtual bool closeIfBrowsing(const FormRef& name) = 0;
    /// Moves the open data form to a record (`goto`), then starts editing (`nvedit`) if asked.
    virtual void goTo(const FormRef& name, const QString& code, bool edit) = 0;
    /// Gives the focus of the open form to the control of the field, after moving it to the record with the code and
    /// starting its edit when asked and the form is browsing. Raises when the form has no such control.
    virtual void focus(const FormRef& name, const QString& code, const Field& field, bool edit) = 0;
};

/// Sets the opener (null for none), which the caller keeps alive, and returns the previous one.
FormOpener* setFormOpener(FormOpener* opener);

} // namespace quendral
