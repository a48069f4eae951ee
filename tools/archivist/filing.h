#pragma once

#include <QString>

namespace quendral {

/// What the stand-in for the outside archive service works with.
struct Archivist {
    QString connectionString;
    /// Where the print dialogs drop their PDFs.
    QString inputFolder;
    /// The dossier that the filed documents belong to, as their index value "Maatschappij".
    QString company;
};

/// Files each PDF of the input folder in the archive database, with its text and the index values indexkey (its
/// name), Datum and Maatschappij, and removes it from the folder. A file that cannot be read yet stays for the next
/// round. Returns how many were filed.
int fileDroppedDocuments(const Archivist& archivist);

} // namespace quendral
