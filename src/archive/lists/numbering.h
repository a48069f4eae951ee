#pragma once

#include "platform/io/odbc/odbc.h"

#include <vector>

namespace quendral {

/// A document of the archive by its index values.
struct NumberedDocument {
    QString maatschappij;
    /// The digits of its index "Document" read as one number: "F 12/3" is 123; 0 without any.
    qint64 docno = 0;
    QString typedoc;
    QString derde;

    bool operator==(const NumberedDocument&) const = default;
};

/// One document per file of the index rows (fileid, name, data) in the order of their files, sorted by company,
/// type and number.
std::vector<NumberedDocument> numberedDocuments(const std::vector<OdbcValues>& indexRows);

/// For each gap in the numbers of a company and type, its first missing number. A group's first number is not
/// compared, and a number that comes twice is no gap.
std::vector<NumberedDocument> missingNumbers(const std::vector<NumberedDocument>& documents);

} // namespace quendral
