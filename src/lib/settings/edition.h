#pragma once

#include <QString>

namespace quendral {

// The edition of the program that `sysvar.weeg_versie` names.

/// False for the plain program, whose edition is "-" or blank.
bool hasEdition();

/// Whether this is the edition, in any letter case.
bool isEdition(const QString& name);

/// The edition's form in a role such as "_weeg_fiche"; empty for the plain program.
QString editionForm(const QString& role);

} // namespace quendral
