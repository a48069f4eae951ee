/*
 * Shows the message check's icon through Qt's QSystemTrayIcon and passes Qt's signals on to the
 * callbacks of the base class. These are looked up at the moment of the click, so the owner may
 * set them after the tray is made, and an unset one is skipped.
 */
#include "office/messages/message_tray.h"

#include "lib/translation/translation.h"
#include "ui/style/style.h"

#include <QSystemTrayIcon>

namespace quendral {
namespace {

class DesktopTray final : public MessageTray {
public:
    DesktopTray() : m_icon(themeIcon("mail-message"))
    {
        m_icon.setToolTip(translated("Dubbel klik hier om het berichtenbeheer te openen"));
        QObject::connect(&m_icon, &QSystemTrayIcon::messageClicked, [this] {
            if (balloonClicked)
                balloonClicked();
        });
        // Other reasons, such as a single click, are dropped here.
        QObject::connect(&m_icon, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason why) {
            if (clicked && why == QSystemTrayIcon::DoubleClick)
                clicked(Click::Double);
            else if (clicked && why == QSystemTrayIcon::Context)
                clicked(Click::Context);
        });
        m_icon.show();
    }

    void showBalloon(const QString& title, const QString& text, bool urgent) override
    {
        m_icon.showMessage(title, text, urgent ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information, 30000);
    }

private:
    QSystemTrayIcon m_icon;
};

} // namespace

std::function<std::unique_ptr<MessageTray>()> makeMessageTray = []() -> std::unique_ptr<MessageTray> {
    // Callers must check for null before they set callbacks or show a balloon.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return nullptr;
    return std::make_unique<DesktopTray>();
};

} // namespace quendral
