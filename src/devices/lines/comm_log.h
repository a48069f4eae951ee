#pragma once

#include <QByteArray>
#include <QString>

namespace quendral {

/// "commlog.txt" in the program folder.
QString commLogPath();

/// Moves the text to the end of that file. It never raises: a log that cannot be written must not stop a line.
void appendToCommLog(QByteArray& pending);

/// Records the frames on the indicator and badge lines while `appl.log` is on.
class CommLog {
public:
    enum class Lines { Indicators = 1, Badge = 2, All = 3 };

    Lines optionLogIoType = Lines::Indicators;
    /// Write each line at once, and not when logging stops.
    bool log_directwrite = false;

    /// The type begins with "AD" for indicators or "BD" for badges, then S for sent, R for received or E for an error.
    void logcomm(const QByteArray& type, const QByteArray& text);
    /// Appends what has not been written yet.
    void savelog();

private:
    void turnOn();
    void turnOff();
    void writePending();

    QByteArray m_pending;
    bool m_wasOn = false;
    /// The file holds the beginning of this recording.
    bool m_fileBegun = false;
};

} // namespace quendral
