#pragma once

#include "platform/report/layout/report_data.h"

#include <QDialog>

namespace quendral {

/// The window in which an installer changes a definition with the mouse. Use exec().
class ReportDesigner : public QDialog {
public:
    /// Opens the definition at `path`, or makes a new one there when there is none. `folders` is where its includes and
    /// pictures are. The field list and the preview work on `data`; without it, on the dossier's tables that have the
    /// report's fields. Raises ReportError or FileError.
    ReportDesigner(const QString& path, const QStringList& folders, std::optional<ReportData> data = {},
                   QWidget* parent = nullptr);
    ~ReportDesigner() override;

    /// Asks first what to do with changes that were not saved.
    void reject() override;

private:
    class Workbench;
    std::unique_ptr<Workbench> m_workbench;
};

} // namespace quendral
