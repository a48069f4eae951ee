#pragma once

#include "lib/text/templates.h"

namespace quendral {

/// The site's named expressions over a weighing, from the dossier's weegvar.ini, in file order.
const QList<NamedExpression>& tWeegVar();

/// "Weighing variable": the value of one, a text without its padding. An unknown name or a failing expression gives an
/// empty text and is reported without waiting, since tickets and exports ask from within ticks.
Value WeegVar(const QString& name, const Scope& weighing);

} // namespace quendral
