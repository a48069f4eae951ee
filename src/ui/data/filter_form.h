#pragma once

#include "platform/base/form_ref.h"

namespace quendral {

class Table;

/// Registers the generic filter form under a name: the user picks fields of the table and says what they must hold.
/// Its result is a filter in the expression language, or "EXIT" when the user cancels.
void registerFilterForm(const FormRef& name, const Table& table);
/// The same for a table whose declaration is read when the form is first opened: `&Klpx::staticTable`.
void registerFilterForm(const FormRef& name, const Table& (*table)());

} // namespace quendral
