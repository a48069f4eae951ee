/*
 * Turns index rows into one document per file and finds where their numbers skip. missingNumbers()
 * compares neighbours, so it needs the order that numberedDocuments() gives.
 */
#include "archive/lists/numbering.h"

#include <algorithm>

namespace quendral {

std::vector<NumberedDocument> numberedDocuments(const std::vector<OdbcValues>& indexRows)
{
    std::vector<NumberedDocument> documents;
    QString file;
    for (const OdbcValues& row : indexRows) {
        const QString fileId = row.value("fileid").toString().trimmed();
        // Rows of one file must be adjacent, or the file gives more than one document. The empty()
        // test covers a first row whose file id is blank, which equals the start value of file.
        if (documents.empty() || fileId != file) {
            documents.emplace_back();
            file = fileId;
        }
        NumberedDocument& document = documents.back();
        const QString name = row.value("name").toString().trimmed();
        const QString value = row.value("data").toString().trimmed();
        if (name == "Maatschappij") {
            document.maatschappij = value.left(8);
        } else if (name == "Document type") {
            document.typedoc = value.left(50);
        } else if (name == "Document") {
            QString digits;
            for (const QChar c : value) {
                if (c.isDigit())
                    digits += c;
            }
            // Ten digits fit in a qint64; what follows them is dropped.
            document.docno = digits.left(10).toLongLong();
        } else if (name == "Klant" || name == "Leverancier") {
            document.derde = value.left(50);
        }
    }
    std::ranges::stable_sort(documents, [](const NumberedDocument& a, const NumberedDocument& b) {
        return std::tie(a.maatschappij, a.typedoc, a.docno) < std::tie(b.maatschappij, b.typedoc, b.docno);
    });
    return documents;
}

std::vector<NumberedDocument> missingNumbers(const std::vector<NumberedDocument>& documents)
{
    std::vector<NumberedDocument> missing;
    const NumberedDocument* previous = nullptr;
    for (const NumberedDocument& document : documents) {
        const bool sameGroup =
            previous && previous->maatschappij == document.maatschappij && previous->typedoc == document.typedoc;
        // After 5 and 9 this reports 6 alone, not 7 and 8; 5 followed by 5 or 6 is no gap. The
        // relation stays empty, as a missing document has none.
        if (sameGroup && document.docno != previous->docno && document.docno != previous->docno + 1)
            missing.push_back({previous->maatschappij, previous->docno + 1, previous->typedoc, {}});
        previous = &document;
    }
    return missing;
}

} // namespace quendral
