#pragma once

#include "schema/expvld.h"
#include "ui/forms.h"

#include <utility>
#include <vector>

namespace quendral {

/// One merge field of a letter form as the field definitions edit it (export field: a column of the merge data).
struct ExportField {
    bool cur_export = false; ///< its default flag, or whether the data source holds it
    QString cur_naam;
    QString cur_oms;
    QString cur_expr;
    QString cur_groep;
};

/// The data groups of the merge fields, in the order shown: caption and code.
const std::vector<std::pair<QString, QString>>& exportFieldGroups();

/// "Definitie exportvelden": the merge fields of a letter form. Arguments: the form's object name; the mode (empty to
/// define the fields, a text beginning with "select" to pick one, else the name of a data source whose fields are
/// ticked); a text that the descriptions must hold. Result: in the pick mode "[name]" of the chosen field.
class expdefvld final : public tmqform {
public:
    /// `columns` are offered for a new field's expression: a point and the name of each column of the letter's data.
    explicit expdefvld(QStringList columns = {});

private:
    enum class Mode { Define, Select, DataSource };

    Layout layout() override;
    bool initvar() override;
    void filter();
    void add();
    void removeCurrent();
    void print();
    bool save();
    ExportField* current() const;
    /// Whether the description filter lets a stored field into the list.
    bool shown(const Expvld& field) const;

    QStringList m_columns;
    Mode m_mode = Mode::Define;
    QString m_form;
    QString m_source;
    QString m_description;
    QString m_sourceCode; ///< empty for a data source that is made on saving
    QString m_group;      ///< chosen in the group list; none at first
    std::vector<ExportField> m_rows;
    std::vector<size_t> m_shown; ///< the rows of the group
    QString m_expression;
    tmqbrowse* m_grid = nullptr;
};

/// "Definitie exportveld Word": one merge field, written back on OK only.
class expdefdet final : public tmqform {
public:
    expdefdet(ExportField& field, QStringList columns);

private:
    Layout layout() override;
    bool accept();

    ExportField& m_field;
    ExportField m_edited;
    QStringList m_columns;
};

/// "Afdrukken": prints the working list of the field definitions.
std::unique_ptr<tmqform> makeExportFieldPrint(const std::vector<ExportField>& rows);

/// "Bestandsnaam": asks the name under which a letter is stored. Argument: the name proposed. Result: the accepted
/// name, empty when cancelled.
class word_filename final : public tmqform {
public:
    word_filename();

private:
    Layout layout() override;
    bool initvar() override;
    bool accept();

    QString m_name;
};

/// Asks the name of a stored letter with `word_filename`; empty when the user cancels.
QString askWordFileName(const QString& proposed);

/// Opens the field definitions of a letter form in a mode; the result of the pick mode, else empty.
QString runExportFields(const QString& form, const QString& mode, const QStringList& columns = {},
                        const QString& descriptionFilter = {});

void registerExportFields();

} // namespace quendral
