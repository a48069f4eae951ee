/*
 * Puts Qt containers behind the control interface, so that a form's rules for showing and editing
 * can work on whole parts of a layout. A widget is created first and its body filled afterwards. A
 * page has to be added to its frame before its caption or state is shown, because it shows them
 * through the frame's tab at its own index. The frame's list of pages runs parallel to its tabs,
 * so an index into one is valid for the other.
 */
#include "ui/layout/containers.h"

#include "ui/form/tmqform.h"
#include "ui/style/plain_label.h"
#include "ui/style/style.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

namespace quendral {

Panel::Panel(QString caption) : FluentControl(std::move(caption))
{
    always();
}

QWidget* Panel::createWidget()
{
    return new QWidget;
}

bool Panel::decideVisible(bool byRule) const
{
    return byRule && holdsVisible();
}

bool Panel::allowsEditing() const
{
    // Without an EditOnlyIf of its own, a panel holds nothing back; only with one does its own
    // state count.
    return !m_options.EditOnlyIf || isEditable();
}

QWidget* GroupPanel::createWidget()
{
    m_heading = new PlainLabel;
    setBold(m_heading);
    setTextColour(m_heading, colourOf(Tone::Accent));
    m_body = new QWidget;

    auto* group = new QWidget;
    auto* lines = new QVBoxLayout(group);
    lines->setContentsMargins(0, spacing::betweenLines, 0, 0);
    lines->setSpacing(spacing::betweenLines);
    auto* head = new QHBoxLayout;
    head->setSpacing(spacing::withinLine);
    head->addWidget(m_heading);
    head->addWidget(horizontalRule(), 1);
    // The heading and the rule have no parent until this call, which makes them children of
    // `group`.
    lines->addLayout(head);
    lines->addWidget(m_body, 1);
    return group;
}

void GroupPanel::showCaption()
{
    m_heading->setText(caption());
    m_heading->setHidden(caption().isEmpty());
}

tmqframe::tmqframe(bool tabs_show, bool scrolls) : m_showsTabs(tabs_show), m_scrolls(scrolls)
{
    m_name = "pageframe";
    m_options.status.reset();
    m_options.tabStop = false;
}

QWidget* tmqframe::createWidget()
{
    m_tabs = new QTabWidget;
    // A hidden tab bar still counts in the frame's smallest width, unless it may scroll.
    m_tabs->setUsesScrollButtons(!m_showsTabs || m_scrolls);
    m_tabs->tabBar()->setHidden(!m_showsTabs);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { pageTurned(); });
    return m_tabs;
}

QWidget* tmqframe::focusWidget() const
{
    return m_tabs->tabBar();
}

void tmqframe::addPage(tmqframepage& page)
{
    // The first tab added becomes current and signals that at once, before the page is in m_pages,
    // so currentPage() would index an empty list.
    const QSignalBlocker quiet(m_tabs);
    page.m_frame = this;
    page.m_index = m_tabs->addTab(page.widget(), {});
    m_pages.push_back(&page);
}

tmqframepage* tmqframe::currentPage() const
{
    return m_tabs->currentIndex() < 0 ? nullptr : m_pages[m_tabs->currentIndex()];
}

void tmqframe::turn(int direction)
{
    const int count = m_tabs->count();
    for (int step = 1; m_showsTabs && step < count; ++step) {
        // Adding `count` keeps the index from going negative: with 4 pages, the first in front and
        // direction -1, step 1 gives (0 - 1 + 4) % 4 = 3. The page in front is not tried again.
        const int index = (m_tabs->currentIndex() + direction * step + count) % count;
        if (m_tabs->isTabEnabled(index) && m_tabs->isTabVisible(index))
            return m_tabs->setCurrentIndex(index);
    }
}

void tmqframe::reveal(Control& page)
{
    m_tabs->setCurrentWidget(page.widget());
}

bool tmqframe::rightClicked()
{
    return currentPage() && currentPage()->rightClicked();
}

void tmqframe::pageTurned()
{
    // A turn made while the form is not open runs no action.
    if (const tmqframepage* page = currentPage(); page && form().isOpen())
        form().perform(page->m_onShown);
}

tmqframepage::tmqframepage(QString caption, Action onShown) : Panel(std::move(caption)), m_onShown(std::move(onShown))
{
}

void tmqframepage::show()
{
    // Frames may be nested, so every frame on the way out brings forward its own page that leads
    // here.
    for (Control* inner = this; inner->container(); inner = inner->container()) {
        if (auto* frame = dynamic_cast<tmqframe*>(inner->container()))
            frame->reveal(*inner);
    }
}

void tmqframepage::refuseTab()
{
    // The flag makes each later showEditable() refuse the tab again. turn() skips such a tab too,
    // as it counts as disabled.
    m_tabRefused = true;
    showEditable(true);
}

bool tmqframepage::isInFront() const
{
    return m_frame && m_frame->currentPage() == this;
}

void PageRef::show() const
{
    if (m_page)
        m_page->show();
}

bool PageRef::isInFront() const
{
    return m_page && m_page->isInFront();
}

// "Zand & Grind" becomes "Zand && Grind" and shows one ampersand, while "&Zand" keeps its access
// key.
void tmqframepage::showCaption()
{
    // Only an "&" right before a letter marks an access key.
    m_frame->m_tabs->setTabText(m_index, QString(caption()).replace("& ", "&& "));
}

void tmqframepage::showEditable(bool editable)
{
    // This enables tab and page together, so the refusal below must come after it.
    m_frame->m_tabs->setTabEnabled(m_index, editable || !m_options.EditOnlyIf);
    // Only the tab: the page itself stays enabled when the form shows it.
    if (m_tabRefused)
        m_frame->m_tabs->tabBar()->setTabEnabled(m_index, false);
}

void tmqframepage::showVisible(bool visible)
{
    // A hidden tab keeps its index, so m_index stays right for the pages behind it.
    m_frame->m_tabs->setTabVisible(m_index, visible);
}

} // namespace quendral
