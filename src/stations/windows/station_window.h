#pragma once

#include "devices/forms/device_window.h"

#include <QColor>

namespace quendral {

class PolledStation;
class TcpIndicatorLine;
class Station;

/// The window of an indicator ("aanduider"), whose number is its argument. It owns the station and shows it, and from
/// it the operator zeroes the scale and starts a weighing.
class StationWindow : public DeviceWindow {
public:
    StationWindow();
    ~StationWindow() override;

protected:
    bool Init() override;
    Layout layout() override;
    bool initvar() override;
    void refreshed() override;
    bool keyPressed(const QKeyEvent& key) override;
    void unload() override;

private:
    enum class Weighing { First = 1, Second = 2, Preparatory = 3 };

    Layout buttons();
    Layout serviceArea();
    Layout connectionPanel();
    /// Null unless the indicator is reached over TCP and the centre is open.
    TcpIndicatorLine* tcpLine() const;
    /// ">>" shows the service area, and on TCP "<<" shows it with the connection's status lines.
    void foldServiceArea(bool withStatus);
    void switchServiceCoil(bool on);
    QString queueText() const;

    void zero();
    void weigh(Weighing weighing);
    void weighInEdition(Weighing weighing);
    void showOutputs();
    /// Puts a weighing screen ("weegscherm") beside this window, or else below it, if it fits.
    void weegscherm_position(const tmqform& screen) const;

    bool isStream() const;
    /// Null for a stream indicator.
    PolledStation* polled() const;

    int Aanduider = 0;
    std::unique_ptr<Station> m_station;
    QColor backcolor_default;
    bool m_showsService = false;
    bool m_showsStatus = false;
    /// Which of the notices below the display were shown, so that the window grows or shrinks when that changes.
    std::pair<bool, bool> m_notices;
    Control* m_serviceArea = nullptr;
    int m_serviceCoil = 0;
};

} // namespace quendral
