#pragma once

#include "platform/base/date.h"
#include "platform/io/odbc/odbc.h"

#include <optional>
#include <vector>

namespace quendral {

/// A file as the archive database holds it. The database is filled by the outside archive service from the PDFs
/// that the print dialogs drop into its input folder.
struct ArchivedFile {
    QString id;
    /// The name under which it was dropped, cut to 80 characters.
    QString fileName;
    DateTime created;
    /// When the row last changed; of two versions of a document, the later is the one that counts.
    DateTime changed;
    QByteArray data;
    QString extension;
};

/// The archive's client (digitaal archief): each call connects, runs and disconnects. Values that users type or that
/// come from other rows are always bound. The calls that the Parts of the system answer with false answer nullopt.
class tmqdigitaal_archief {
public:
    /// The client on `sql_connectionstringpelidor`, else `sql_connectionstring` of tmq.ini; none, after a message,
    /// when both are empty.
    static std::optional<tmqdigitaal_archief> create();

    explicit tmqdigitaal_archief(QString connectionString) : m_connectionString(std::move(connectionString)) {}

    const QString& pelidorconnectionstring() const { return m_connectionString; }

    /// Any statement. A failure of the connection or the statement is said.
    std::optional<std::vector<OdbcValues>> sqlexec(const QString& statement, const OdbcValues& parameters = {}) const;

    /// The files whose text holds the term, of one company when one is given.
    std::optional<std::vector<ArchivedFile>> getfilenames(const QString& term, const QString& company = {},
                                                          bool withContents = false) const;

    /// The index values of a file: name, data and utctimestamp.
    std::optional<std::vector<OdbcValues>> getfilenamesindexkeys(const QString& fileId) const;

    /// The archive ids (the stem of indexkey) of the files whose text holds the term, upper-cased.
    std::optional<QStringList> archiveIdsByText(const QString& term) const;

    /// The newest version of the document filed under the archive id; an empty optional inside when there is none.
    std::optional<std::optional<ArchivedFile>> newestVersion(const QString& archiveId) const;

    /// The file with its contents.
    std::optional<std::optional<ArchivedFile>> fileById(const QString& id) const;

    /// Removes the files of that name with their index values, together. Raises OdbcError when it could not.
    void removeFilesNamed(const QString& fileName) const;

    /// Writes the contents to the file, replacing it, and opens it with the desktop's program for it.
    static bool opendoc(const QByteArray& contents, const QString& path);

private:
    /// Runs in the background, keeping the screen alive; raises what failed.
    std::vector<OdbcValues> run(const QString& statement, const OdbcValues& parameters = {}) const;
    std::optional<ArchivedFile> file(const QString& id) const;

    QString m_connectionString;
};

/// The part of a name before its first ".", upper-cased: the archive id of an archived print.
QString archiveIdOf(const QString& fileName);

} // namespace quendral
