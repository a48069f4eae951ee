#pragma once

#include "platform/report/layout/report_data.h"

#include <QString>

#include <optional>

namespace quendral {

/// How a posted document is printed again.
struct ReprintChoice {
    bool withTransport = false; ///< each line's transport in its amount
    int descriptionStyle = 1;   ///< 1 the description, 2 the article code, 3 both
    bool formula = false;       ///< print the customer's formula
    QString text{};             ///< "Kopie op aanvraag van de klant"
    /// The text is the proposed one: each document says it in its own language, as its first print did.
    bool textInDocumentLanguage = false;
};

/// Whether a text is the proposal of a reprint, in one of the languages: then each copy gets it in its own.
bool isProposedCopyText(const QString& text);

/// The report data of a posted invoice or credit note, worked out anew from its history rows with today's settings as
/// the print does, with the components, contributions, intrastat summary and second-currency lines of the reprint.
/// Nothing when the history lacks it; raises Error when the delivery address it names is gone.
std::optional<ReportData> reprintReport(const QString& kind, const QString& number, const ReprintChoice& choice);

/// Marks a posted document printed on paper.
void markReprinted(const QString& kind, const QString& number);

} // namespace quendral
