#pragma once

#include "platform/report/definition/definition.h"

#include <functional>

namespace quendral {

/// One thing that can be said of an item, a band, a group, a column or the page. Reading a definition, writing it and
/// the designer's panel all work from these. It refers to the object that it was made for.
struct ReportOption {
    enum class Kind { Flag, Number, Choice, Text, Colour, Template, Expression };
    struct Choice {
        QString keyword;
        QString caption;
    };

    QString keyword;
    QString caption; ///< In the user's language; empty for one that the designer never meets.
    Kind kind;
    /// As text. A flag that is off and a number that is left to the report are empty.
    std::function<QString()> get;
    /// Raises Error for a value that it cannot take.
    std::function<void(const QString&)> set;
    std::vector<Choice> choices;
};
using ReportOptionList = std::vector<ReportOption>;

/// Those that have a meaning for its kind.
ReportOptionList optionsOf(ReportItem& item);
ReportOptionList optionsOf(ReportBand& band);
ReportOptionList optionsOf(ReportGroup& group);
ReportOptionList optionsOf(ReportColumn& column);
ReportOptionList optionsOf(ReportPageSetup& page);

// What a statement says by position, without keywords.

/// Place, size and content.
ReportOptionList argumentsOf(ReportItem& item);
ReportOptionList argumentsOf(ReportBand& band);
ReportOptionList argumentsOf(ReportGroup& group);
/// Title, selection and the condition of the detail: each is a statement of its own.
ReportOptionList statementsOf(ReportDefinition& definition);

/// The words for ReportItemKind and BandKind, in their order.
std::vector<ReportOption::Choice> itemKindNames();
std::vector<ReportOption::Choice> bandKindNames();

} // namespace quendral
