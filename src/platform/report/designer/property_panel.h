#pragma once

#include "platform/report/definition/options.h"
#include "platform/report/designer/design.h"

#include <QScrollArea>

class QLabel;

namespace quendral {

/// The options of what is selected in a design. With several items it shows the first, and changes all.
class PropertyPanel : public QScrollArea {
public:
    explicit PropertyPanel(ReportDesign& design);

    /// Shows the design as it is now.
    void refresh();
    /// Puts the cursor in the selected item's content.
    void editContent();

private:
    /// For each thing that is selected, its options.
    std::vector<ReportOptionList> optionsIn(ReportDefinition& definition) const;
    QString heading() const;
    void rebuild(const ReportOptionList& options);
    QWidget* editorFor(const ReportOption& option);
    QWidget* lineEditorFor(const ReportOption& option);
    void apply(const QString& caption, const QString& value);

    ReportDesign& m_design;
    QStringList m_captions;
    std::vector<std::function<void(const QString&)>> m_showValue;
    QLabel* m_heading = nullptr;
    QLabel* m_mistake = nullptr;
};

} // namespace quendral
