#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace quendral {

/// The icon of the message check in the desktop's tray, with the balloons that announce new messages.
class MessageTray {
public:
    enum class Click { Double, Context };

    virtual ~MessageTray() = default;
    /// A balloon beside the icon, for half a minute; an urgent one has a warning sign.
    virtual void showBalloon(const QString& title, const QString& text, bool urgent) = 0;

    /// Set by the message window: a click on the icon, and one on a balloon.
    std::function<void(Click)> clicked;
    std::function<void()> balloonClicked;
};

/// Makes the tray icon, with its tool tip; null where the desktop has no tray. Tests put a recorder here.
extern std::function<std::unique_ptr<MessageTray>()> makeMessageTray;

} // namespace quendral
