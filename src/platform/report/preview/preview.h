#pragma once

#include "platform/report/pages/document.h"

#include <QDialog>

#include <functional>
#include <vector>

class QToolBar;

namespace quendral {

class PageView;

/// Shows a document's pages, with paging and zoom. Use exec(), or show() with Qt::WA_DeleteOnClose.
class ReportPreview : public QDialog {
public:
    explicit ReportPreview(const ReportDocument& document, QWidget* parent = nullptr);

    /// Adds a button for what can be done with the document, such as printing or saving it. `icon` is a name in the
    /// icon theme. What `action` raises is reported.
    QAction* addCommand(const QString& icon, const QString& text, std::function<void(const ReportDocument&)> action);

    /// A preview is on the screen. What would take the user away from it, such as a message window coming to the
    /// front or the program closing, waits until it is closed.
    static bool isAnyOpen();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addPaging();
    void fitCommands();
    void addZoom();

    QToolBar* m_tools;
    PageView* m_view;
    QAction* m_afterCommands = nullptr;
    QSize m_iconSize; ///< of the toolbar's style
    /// The tools that show their texts where the toolbar has room for them, and else their icons alone.
    std::vector<QAction*> m_named;
};

} // namespace quendral
