#pragma once

#include "platform/base/clock.h"

#include <QWidget>

class QCheckBox;
class QFormLayout;
class QLabel;
class QPushButton;

namespace quendral::sim {

/// Lines of labelled controls that show a device, and follow it while they are on screen.
class Panel : public QWidget {
protected:
    Panel();

    /// Shows the device as it is now.
    virtual void present() = 0;

    void addLine(const QString& label, const QList<QWidget*>& widgets);
    void addWide(QWidget* widget);

    static QPushButton* button(const QString& caption, std::function<void()> pressed);
    static QCheckBox* toggle(const QString& caption, std::function<void(bool)> changed);
    /// A character display.
    static QLabel* displayOf(int lines);

private:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override { m_refresh.stop(); }

    QFormLayout* m_lines;
    Timer m_refresh{[this] { present(); }};
};

} // namespace quendral::sim
