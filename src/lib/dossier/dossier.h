#pragma once

#include "platform/base/secrets.h"
#include "platform/db/database.h"

#include <QStringList>

namespace quendral {

// A dossier is one company's folder NAME.DOS in the program folder. A name may be given in any letter case, with or
// without its ".DOS"; one that is no plain folder name raises Error.

/// The folder names of all dossiers, sorted.
QStringList dossierNames();

/// The full path of a dossier's folder, whether or not it exists.
QString dossierFolder(const QString& name);

/// The language that a dossier's settings give the program (*Taal pakket*), before it is opened; empty when they give
/// none or cannot be read, which opening the dossier then reports.
QString dossierLanguage(const QString& name);

/// Makes the dossier's folder and its sub-folders, as far as they are missing. Open it and prepare() it next.
void makeDossierFolders(const QString& name);

/// Where the dossier's data are: on the server that setDossierServer() named, or else in DATA/velton.db.
DatabaseLocation dossierLocation(const QString& name);

/// Whether the dossier has a database file of its own and names no server.
bool hasEmbeddedData(const QString& name);

/// False for a dossier without a server and without a database file, which opening it would make.
bool hasDatabase(const QString& name);
bool hasDatabase(const DatabaseLocation& location);
/// Starts connecting to the dossier's embedded database while the program goes on starting (openDatabaseAhead()), and
/// reading its workstation settings (readMsSysAhead()).
void openDossierAhead(const QString& name);
/// From now on the dossier's data are in this PostgreSQL database. Both texts are stored protected.
void setDossierServer(const QString& name, const QString& connection, const QString& password);

/// Protects the secrets of the open dossier.
SecretBox dossierSecrets();

/// The open dossier: while it lives its database is the current one, and `appl.dossier` and `appl.progdir` name it.
class Dossier {
public:
    /// Connects for shared use. Raises FileError when there is no such folder, and what Database raises.
    explicit Dossier(const QString& name);
    /// The same with a database of the caller's choice.
    Dossier(const QString& name, const DatabaseLocation& location);
    Dossier(const Dossier&) = delete;
    Dossier& operator=(const Dossier&) = delete;
    ~Dossier();

    Database& database() { return m_database; }

    /// Brings the tables up to date. A new database gets the starter rows.
    void prepare();

private:
    QString m_folder;
    Database m_database;
    UseDatabase m_use{m_database};
    QString m_previousName;
    QString m_previousFolder;
};

/// Takes the interface languages from the open dossier's table, if that has any.
void loadLanguages();

/// Opens a dossier with its languages and settings, without a log-in. Raises Error when it is of another version.
std::unique_ptr<Dossier> setdossier(const QString& name);

} // namespace quendral
