/*
 * Holds one translator for the whole program; until one is set, texts come back in Dutch as given.
 */
#include "platform/report/texts.h"

namespace quendral {
namespace {

ReportTranslator currentTranslator;

} // namespace

ReportTranslator setReportTranslator(ReportTranslator translator)
{
    return std::exchange(currentTranslator, std::move(translator));
}

QString reportText(const QString& dutch)
{
    return currentTranslator ? currentTranslator(dutch) : dutch;
}

} // namespace quendral
