#pragma once

#include "devices/frames/frame_reader.h"
#include "devices/lines/device_line.h"

namespace quendral {

/// A card or batch reader on the port `ms_commbatch`: initialises it, sets its clock, and collects and acknowledges
/// the six-character codes that it offers.
class BatchTerminal final : public DeviceLine {
public:
    enum class State { Initialising = 0, OnLine = 1, ReadingMemory = 3 };

    /// The first check follows after two seconds. Also tries again after the terminal was given up.
    void start();
    /// Lets go of the port and saves the log.
    void stop();
    void savelog();

    State ComStatus = State::Initialising;
    bool offLine = false;
    /// The code of the last record.
    QString Batch;
    bool logging = false;

    // For its window
    QString stateText = "Niet geïnitialiseerd";
    QString errorText;
    QString lastFrame;
    QString confirmedBatch;

    /// The terminal has confirmed an on-line record, whose code is in `Batch`.
    std::function<void()> onRecord;
    std::function<void()> onOffLine;

private:
    enum class Acknowledged { Nothing, Record, Other };

    void check();
    void send(const QByteArray& body);
    void acknowledge(const QByteArray& body, Acknowledged what);
    void timeOut();
    void receive(const QByteArray& bytes) override;
    void decode(const QByteArray& frame);
    void decodeOnLine(const QByteArray& frame);
    void decodeFromMemory(const QByteArray& frame);
    void confirm();
    void enter(State state);
    void log(char kind, const QByteArray& frame);
    bool isSuspect() const override { return offLine; }

    int Retrys = 0;
    /// What the acknowledgement was for whose confirmation is awaited.
    Acknowledged WaitACK = Acknowledged::Nothing;
    bool SetTime = false;
    QByteArray m_log;
    FrameReader m_reader{'*', '\r'};

    Timer m_check{[this] { check(); }};
    Timer m_timeOut{[this] { timeOut(); }};
    Timer m_saveLog{[this] { savelog(); }};
};

} // namespace quendral
