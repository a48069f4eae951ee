/*
 * Counts finished work and passes text, count and total to a view, which comes from the interface
 * in use at construction.
 */
#include "lib/interaction/progress.h"

#include "lib/interaction/user_interface.h"
#include "platform/db/transaction.h"

namespace quendral {

Progress::Progress(const QString& text, qint64 total) : m_view(userInterface().progress()), m_text(text), m_total(total)
{
}

// Defined here because unique_ptr needs the complete ProgressView to delete it.
Progress::~Progress() = default;

bool Progress::step(qint64 amount)
{
    assertNoTransaction();
    m_done += amount;
    return m_view->show(m_text, m_done, m_total);
}

} // namespace quendral
