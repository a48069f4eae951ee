/*
 * Looks up a site's named expression and evaluates it over one weighing. A failure is reported and
 * becomes an empty text, so the caller gets a value whether or not the expression works.
 */
#include "weighing/rules/expressions/variables.h"

#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/translation/translation.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quendral {

const QList<NamedExpression>& tWeegVar()
{
    return namedExpressionsIn(appl.path("weegvar.ini"));
}

Value WeegVar(const QString& name, const Scope& weighing)
{
    const auto& variables = tWeegVar();
    // Without a name or expressions there is nothing to look up, and the empty answer goes
    // unreported.
    if (variables.isEmpty() || isBlank(name))
        return QString();
    const NamedExpression* variable = findNamed(variables, name);
    if (!variable) {
        reportFailure(Error(translated("Expressie niet gevonden : ") + name));
        return QString();
    }
    try {
        const Value value = variable->evaluate(weighing);
        return value.type() == ValueType::Text || value.isNull() ? trimRight(value.text()) : value;
    } catch (const Error& error) {
        // The failing expression goes to the clipboard, replacing what was there, and also into
        // the report.
        QGuiApplication::clipboard()->setText(variable->text);
        reportFailure(Error(translated("Error in expressie : ") + variable->name + " = " + variable->text + '\n' +
                            errorText(error)));
        return QString();
    }
}

} // namespace quendral
