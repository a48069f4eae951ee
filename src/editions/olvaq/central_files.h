#pragma once

#include <QString>
#include <QStringList>

namespace quendral {

// The six files in which the cooperative's central system delivers its customers, products, clause texts, carriage
// tariffs, silos and varieties: fixed columns, one record a line, in the edition's import folder.

/// The kinds of central file, in the order in which an import reads them.
enum class CentralFile { Customers, Products, Clauses, Tariffs, Silos, Varieties };

/// The file's name in the import folder, such as "wbklant.txt".
QString centralFileName(CentralFile kind);

/// What the products and clauses of an import take: products whose code lies between the bounds, both included; all
/// of them when either is 0. New products are made unless `updateOnly`.
struct CentralImportOptions {
    int productsFrom = 0;
    int productsTo = 0;
    bool updateOnly = false;
};

/// How the import of one file went.
struct CentralImport {
    bool found = false; ///< the file was in the folder
    int lines = 0;      ///< lines read
    QString refusal;    ///< why nothing was stored; empty when the file went in
};

/// Reads one central file from the folder into the tables, in one transaction, and deletes it after that. A missing
/// file changes nothing. When a row to be changed is in use elsewhere, or the file cannot be read, nothing is stored
/// and the file stays for the next run.
CentralImport importCentralFile(const QString& folder, CentralFile kind, const CentralImportOptions& options);

/// The customer code of the central system as the weighing program keeps it: six digits, padded with zeros on the
/// left, its rightmost six when it is longer.
QString centralCode(const QString& code);

} // namespace quendral
