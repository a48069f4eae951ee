#pragma once

#include "platform/report/definition/definition.h"
#include "platform/report/layout/report_data.h"

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace quendral {

/// The names that a report can read, to be searched and dragged into a band.
class ReportFieldList : public QWidget {
public:
    /// Without data it offers all the dossier's tables, those that the definition reads first.
    ReportFieldList(const ReportDefinition& definition, const std::optional<ReportData>& data);

    /// The declaration behind a name of the list, or null.
    const Field* fieldNamed(const QString& name) const { return m_fields.value(name); }

    /// Called for a name that was double-clicked or entered.
    std::function<void(const QString& name)> chosen;

private:
    QTreeWidgetItem* addBranch(const QString& caption);
    void addTable(const QString& caption, const Table& table, const QString& prefix = {});
    void addOwnNames(const ReportDefinition& definition, const QStringList& variables);
    void search(const QString& text);

    QTreeWidget* m_tree;
    QHash<QString, const Field*> m_fields;
};

} // namespace quendral
