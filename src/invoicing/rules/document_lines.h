#pragma once

#include "lib/numbering/document_numbering.h"

#include <QString>

namespace quendral {

/// The section (rubriek) that every document is made with: it takes the lines that name no section of their own.
inline const QString standardSection = QStringLiteral("000020");
/// Its description on a document typed in its form, and on one that a procedure or an import writes.
inline const QString standardSectionName = QStringLiteral("Standaardrubriek");
inline const QString madeSectionName = QStringLiteral("STANDAARD RUBRIEK");

/// An article is keyed by its group, padded to this width, and its code: in prices, stock and the last sales.
inline constexpr int articleGroupWidth = 3;
inline QString articleKey(const QString& group, const QString& code)
{
    return group.leftJustified(articleGroupWidth, u' ') + code;
}

} // namespace quendral
