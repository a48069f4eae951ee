#pragma once

#include <QStringList>

#include <functional>
#include <vector>

namespace quendral {

/// A document of the office document manager, as its list (Documenten.xml) holds it.
struct OfficeDocument {
    QString code;         ///< upper case; a new one is "_" and nine letters and digits
    QString bestand;      ///< file name (bestand) in the data source's folder, with its extension or without
    int copies = 1;       ///< to print, 0 to 99; 0 prints one
    QString documentType; ///< upper case

    /// The file's name: `bestand` trimmed, with the extension .doc.
    QString fileName() const;
    int copiesToPrint() const { return copies > 0 ? copies : 1; }
};

/// The documents of one data source and the types they are listed under, in the order they were added.
struct DocumentLists {
    std::vector<OfficeDocument> documents;
    QStringList types;

    const OfficeDocument* find(const QString& code) const;
    bool hasType(const QString& type) const { return types.contains(type); }
};

/// The lists of a data source's folder; a missing file is an empty list. Raises Error for a damaged one.
DocumentLists readDocumentLists(const QString& folder);

/// Several workstations may share the folder, so a change reads the lists anew under a lock, makes the change and
/// writes both; nobody's change is lost. `change` may raise to leave the lists as they are. Returns the lists written.
DocumentLists changeDocumentLists(const QString& folder, const std::function<void(DocumentLists&)>& change);

/// A code that no document has yet.
QString newDocumentCode();

} // namespace quendral
