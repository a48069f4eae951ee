/*
 * Fills a two-column tree with names and their captions, under a filter line. The constructor adds
 * the branches once: first the table that the data stands on, or without data the tables that the
 * definition reads, then the report's own names, then what else is within reach. Table fields also
 * go into m_fields, where fieldNamed() finds their declarations. A name leaves the list as dragged
 * text or through chosen. search() decides which branches are shown and open, so it runs after the
 * last branch is added.
 */
#include "platform/report/designer/field_list.h"

#include "platform/db/database.h"
#include "platform/report/designer/trial_data.h"
#include "platform/report/texts.h"

#include <QMimeData>
#include <QTreeWidget>

namespace quendral {
namespace {

/// What is dragged out of it is the name.
class NameTree : public QTreeWidget {
    // Only the text of the first column goes along, so what receives the drop gets a plain name
    // and not the tree's own item format.
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override
    {
        auto* data = new QMimeData;
        data->setText(items.first()->text(0));
        return data;
    }
};

void addName(QTreeWidgetItem* branch, const QString& name, const QString& caption = {})
{
    auto* leaf = new QTreeWidgetItem(branch, {name, caption});
    // search() looks in this tooltip, so it must hold both name and caption. Trimming drops the
    // line break when there is no caption.
    for (const int column : {0, 1})
        leaf->setToolTip(column, (name + '\n' + caption).trimmed());
}

} // namespace

ReportFieldList::ReportFieldList(const ReportDefinition& definition, const std::optional<ReportData>& data)
    : m_tree(new NameTree)
{
    auto* filter = new QLineEdit;
    filter->setPlaceholderText(reportText("Zoeken"));
    filter->setClearButtonEnabled(true);
    connect(filter, &QLineEdit::textChanged, this, &ReportFieldList::search);
    m_tree->setColumnCount(2);
    m_tree->setColumnWidth(0, 125);
    m_tree->setHeaderHidden(true);
    m_tree->setIndentation(10);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->setDragDropMode(QAbstractItemView::DragOnly);
    // A branch has no parent, so activating a table's heading passes nothing on.
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (item->parent())
            chosen(item->text(0));
    });
    auto* hint = new QLabel(reportText("Sleep een veld naar een band, of dubbelklik erop."));
    hint->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 2, 6);
    for (QWidget* part : std::initializer_list<QWidget*>{filter, m_tree, hint})
        column->addWidget(part);

    std::vector<const Table*> tables = data ? std::vector{&data->record.table()} : tablesReadBy(definition);
    for (const Table* table : tables)
        addTable(table->name(), *table);
    addOwnNames(definition, data ? data->variables.keys() : QStringList());
    if (data) {
        for (const auto& [alias, record] : data->records)
            addTable(alias, record.table(), alias + '.');
        for (const ReportData::Relation& relation : data->relations)
            addTable(relation.alias, relation.rows.table(), relation.alias + '.');
    } else if (hasCurrentDatabase()) {
        for (const Table* table : currentDatabase().schema().tables()) {
            // Both lists point into the same schema, so comparing pointers is enough to skip the
            // tables that were added above.
            if (std::ranges::count(tables, table) == 0)
                addTable(table->name(), *table);
        }
    }
    search({});
}

QTreeWidgetItem* ReportFieldList::addBranch(const QString& caption)
{
    auto* branch = new QTreeWidgetItem(m_tree, {caption});
    // Leaving out ItemIsDragEnabled keeps headings from being dragged. The leaves have Qt's
    // default flags, which allow it.
    branch->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    branch->setFirstColumnSpanned(true);
    QFont bold = font();
    bold.setBold(true);
    branch->setFont(0, bold);
    return branch;
}

// The prefix is part of the name: `city` under the alias `client` is listed and looked up as
// `client.city`. m_fields keeps the addresses of the declarations, so the table must outlive the
// list.
void ReportFieldList::addTable(const QString& caption, const Table& table, const QString& prefix)
{
    QTreeWidgetItem* branch = addBranch(caption);
    for (const Field& field : table.fields()) {
        addName(branch, prefix + field.name, field.caption.isEmpty() ? QString() : reportText(field.caption));
        m_fields.insert(prefix + field.name, &field);
    }
}

void ReportFieldList::addOwnNames(const ReportDefinition& definition, const QStringList& variables)
{
    QTreeWidgetItem* branch = addBranch(reportText("Rapport"));
    const std::pair<const char*, QString> own[]{
        {"report.title", reportText("Titel")},       {"report.selection", reportText("Selectie")},
        {"report.firm", reportText("Firma")},        {"report.printed", reportText("Afgedrukt op")},
        {"report.page", reportText("Bladzijde")},    {"report.pages", reportText("Aantal bladzijden")},
        {"report.count", reportText("Aantal rijen")}};
    for (const auto& [name, caption] : own)
        addName(branch, name, caption);
    // The expression takes the caption's place, so a variable can also be found by what it
    // calculates.
    for (const ReportVariable& variable : definition.variables)
        addName(branch, variable.name, variable.expression);
    for (const QString& variable : variables)
        addName(branch, variable);
}

void ReportFieldList::search(const QString& text)
{
    for (int place = 0; place < m_tree->topLevelItemCount(); ++place) {
        QTreeWidgetItem* branch = m_tree->topLevelItem(place);
        bool hasMatch = false;
        for (int child = 0; child < branch->childCount(); ++child) {
            QTreeWidgetItem* leaf = branch->child(child);
            leaf->setHidden(!leaf->toolTip(0).contains(text, Qt::CaseInsensitive));
            hasMatch |= !leaf->isHidden();
        }
        branch->setHidden(!hasMatch);
        // With a search text the branches that match are open; without one only the first is, so
        // the order in which the constructor adds them matters.
        branch->setExpanded(!text.isEmpty() || place == 0);
    }
}

} // namespace quendral
