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

/// One condition of a key search: an index row of the file whose name is `name` and whose value, in capitals, is LIKE
/// the pattern ("!" escapes). With `orPattern` a value LIKE that one meets it too.
struct KeyCondition {
    QString name;
    QString pattern;
    QString orPattern = {};
    bool nameInLowerCase = false; ///< the name is compared in lower case
};

/// A file that a key search found, with its "Datum" index row.
struct KeyFound {
    ArchivedFile file;
    QString datum;
    QString indexId;
    DateTime indexChanged;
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

    /// The files that have a "Datum" index and as many index rows that meet a condition as there are conditions, and
    /// whose text holds `text` when that is given; by file name, descending.
    std::optional<std::vector<KeyFound>> keysearch(const std::vector<KeyCondition>& conditions,
                                                   const QString& text = {}) const;

    /// Sets an index value of a file. Raises OdbcConnectionError or OdbcError.
    void changeIndex(const QString& fileId, const QString& name, const QString& value) const;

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

/// A LIKE pattern ("!" escapes) that matches text holding `text` as it stands, from the start, at the end or whole.
enum class Match { Contains = 1, BeginsWith = 2, EndsWith = 3, Exact = 4 };
QString likePattern(const QString& text, Match match);

/// The part of a name before its first ".", upper-cased: the archive id of an archived print.
QString archiveIdOf(const QString& fileName);

} // namespace quendral
