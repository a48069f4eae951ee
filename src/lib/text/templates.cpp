#include "lib/text/templates.h"

#include "lib/dates/date_text.h"
#include "lib/interaction/messages.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/expr/expression.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

namespace quendral {
namespace {

QString expansionOf(const QString& expression, const Scope& scope)
{
    const QString notFound = "{VAR NOT FOUND}";
    try {
        const Value value = Expression::parse(expression).evaluate(scope);
        if (value.type() == ValueType::Number)
            return value.number().toString(0);
        return value.type() == ValueType::Text ? value.text() : notFound;
    } catch (const ExpressionError&) {
        return notFound;
    }
}

/// Read once; null while there is no such file.
const QHash<QString, QString>* namedExpressions()
{
    static QString readFrom;
    static QHash<QString, QString> expressions;
    if (const QString path = resolvePath("tmqvars.ini"); path != readFrom) {
        if (!QFileInfo::exists(path))
            return nullptr;
        expressions.clear();
        for (const QString& line : readTextFile(path).split('\n')) {
            if (line.contains('='))
                expressions[UT(line.section('=', 0, 0).section('\t', 0, 0))] = UT(line.section('=', 1).trimmed());
        }
        readFrom = path;
    }
    return &expressions;
}

QString asText(const Value& value)
{
    switch (value.type()) {
    case ValueType::Text: return trimRight(value.text());
    case ValueType::Number: return value.number().toString(0);
    case ValueType::Date: return xDate(value.date(), DateLayout::ShortSlashes);
    default: return {};
    }
}

} // namespace

QString xEval(const QString& pattern, const Scope& scope)
{
    QString text;
    qsizetype done = 0;
    for (;;) {
        const qsizetype open = pattern.indexOf('[', done);
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(']', open);
        if (close < 0)
            return text + pattern.mid(done);
        text += pattern.mid(done, open - done) + expansionOf(pattern.mid(open + 1, close - open - 1), scope);
        done = close + 1;
    }
}

QString VR(const QString& name)
{
    const auto* expressions = namedExpressions();
    const QString key = UT(name);
    if (!expressions || key.isEmpty())
        return {};
    if (!expressions->contains(key)) {
        inform(translated("Expressie niet gevonden : ") + name);
        return {};
    }
    static QSet<QString> underWay;
    if (underWay.contains(key))
        throw Error(translated("Expressie %1 verwijst naar zichzelf").arg(key));
    underWay.insert(key);
    const auto finish = qScopeGuard([&] { underWay.remove(key); });
    return asText(Expression::parse(expressions->value(key)).evaluate());
}

} // namespace quendral
