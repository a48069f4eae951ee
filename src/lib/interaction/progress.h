#pragma once

#include <QString>

#include <memory>

namespace quendral {

class ProgressView;

/// Shows how far long work has come, for as long as it lives.
///
///     Progress progress(translated("Facturen boeken"), invoices.size());
///     for (const auto& invoice : invoices) {
///         if (!progress.step())
///             break;
///         post(invoice);
///     }
class Progress {
public:
    /// A `total` of 0 means that the amount of work is not known.
    explicit Progress(const QString& text, qint64 total = 0);
    ~Progress();

    /// Counts work as done and lets the lanes and the screen run, so call it between transactions.
    /// False once the user has cancelled.
    [[nodiscard]] bool step(qint64 amount = 1);

    /// Changes the text; it shows at the next step.
    void setText(const QString& text) { m_text = text; }

private:
    std::unique_ptr<ProgressView> m_view;
    QString m_text;
    qint64 m_total;
    qint64 m_done = 0;
};

} // namespace quendral
