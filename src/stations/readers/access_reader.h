#pragma once

#include "stations/readers/access_check.h"
#include "stations/readers/reader_device.h"

namespace quendral {

/// The badge terminal at a gate, a load point or the badge desk: it starts no weighing, but admits or refuses the
/// holder, asks a PIN on the keypad, logs the passage and switches the reader's outputs. It has no widgets;
/// `badgeread_controle` is its window.
class AccessReader final : public ReaderDevice {
public:
    explicit AccessReader(int n);
    ~AccessReader() override;

    TerminalLink link;
    TerminalLink& terminal() override { return link; }

    /// 1 while the PIN of `badge_received` is awaited on the keypad.
    int badge_status = 0;
    /// The badge read last, six digits.
    QString badge_received;

private:
    void badgeRead(const QString& number);
    /// Decides on `badge_received` and answers the terminal.
    void badge_controle(bool pinEntered);
    /// Once the terminal has taken the acceptance: the text, the log and the outputs.
    void receivedbadge();
    /// On an idle tick: a PIN that has been typed is compared, on a worker since a hash is slow on purpose.
    void badge_controleer_paswoord();
    void pinCompared(bool matches);
    void refused(const QString& code, const QString& language);
    void signal(int output, std::optional<int> beepSeconds = {});

    AccessVerdict m_verdict;
    /// The badge read whose typed PIN is being compared; a new read makes the outcome void.
    quint64 m_read = 0;
    std::optional<quint64> m_comparing;
    /// Tells a comparison that ends after this reader that nobody is waiting for it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace quendral
