/*
 * Builds the panel for working one weighbridge and passes what is clicked or typed straight on to
 * its indicator. The controls change only the device; the scene, the display and the tickets
 * follow when the refresh of Panel calls present(). Whether m_modbus is null decides both which
 * widgets the constructor makes and which ones present() touches, so the two must agree.
 */
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "sim/devices/modbus_indicator.h"
#include "sim/window/bridge_scene.h"
#include "sim/window/panel.h"
#include "sim/window/panels.h"
#include "ui/style/style.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace quendral::sim {
namespace {

class BridgePanel final : public Panel {
public:
    explicit BridgePanel(Indicator& indicator) : m_indicator(indicator), m_scene(new BridgeScene(indicator))
    {
        // The layout makes this panel the parent of the scene, which is then deleted with it.
        addWide(m_scene);
        addTruck();
        if (m_modbus) {
            addKeypad();
            addLane();
        }
        addLine(translated("Storing"),
                {toggle(translated("Gewicht blijft bewegen"), [this](bool on) { m_indicator.scale.restless = on; }),
                 toggle(translated("Kabel los"), [this](bool on) { m_indicator.faults.silent = on; })});
    }

private:
    void addTruck()
    {
        // The value is read when the button is pressed, so a new number here does not change the
        // load of a truck that already stands on the bridge.
        auto* load = new QSpinBox;
        load->setRange(0, 99980);
        load->setSingleStep(500);
        load->setSuffix(" kg");
        load->setValue(38420);
        load->setAlignment(Qt::AlignRight);
        auto* driveOn = button(translated("Oprijden"), [this, load] { m_indicator.scale.driveOn(load->value()); });
        paintAsPrimary(driveOn);
        addLine(translated("Vrachtwagen"),
                {load, driveOn, button(translated("Afrijden"), [this] { m_indicator.scale.driveOff(); })});
    }

    void addKeypad()
    {
        m_display = displayOf(4);
        m_paper = new QPlainTextEdit;
        m_paper->setReadOnly(true);
        m_paper->setFont(QFont("Liberation Mono", 8));
        m_paper->setPlaceholderText(translated("Printer"));
        // Takes its height from m_display, which must have been made by now.
        m_paper->setFixedHeight(m_display->height());
        addLine(translated("Aanduider"), {m_display, m_paper});

        m_keys = new QLineEdit;
        // Enter and the button share this. The typed text is offered first; only when keyIn()
        // returns false is OK pressed instead. The field is emptied in both cases.
        const auto ok = [this] {
            if (!m_modbus->keyIn(m_keys->text()))
                m_modbus->pressOk();
            m_keys->clear();
        };
        connect(m_keys, &QLineEdit::returnPressed, ok);
        addLine(translated("Klavier"), {m_keys, button(translated("Bevestigen"), ok),
                                        button(translated("Annuleren"), [this] { m_modbus->pressCancel(); }),
                                        button("Reset", [this] { m_modbus->pressReset(); })});
    }

    void addLane()
    {
        addLine(translated("Drukknop"), {button(translated("1: inrijden"), [this] { m_modbus->pressButton(1); }),
                                         button(translated("2: uitrijden"), [this] { m_modbus->pressButton(2); })});
        QList<QWidget*> photocells;
        for (const int n : {1, 2, 3, 4})
            photocells << toggle(QString::number(n), [this, n](bool on) { m_modbus->blockPhotocell(n, on); });
        addLine(translated("Fotocel onderbroken"), photocells);
    }

    void present() override
    {
        m_scene->present();
        if (!m_modbus)
            return;
        const Scale& scale = m_indicator.scale;
        // Overload goes before stability, so an overloaded scale shows OVERLOAD whether or not it
        // has settled. The state takes 9 places and the weight 11, together 20 of the 21 that
        // displayOf() measures.
        const QString state = scale.isOverloaded() ? "OVERLOAD" : scale.isStable() ? "" : "~";
        m_display->setText(QStringList{padRight(state, 9) + padLeft(scale.reading().toString() + " kg", 11),
                                       m_modbus->displayLine(2), m_modbus->displayLine(3), m_modbus->displayLine(4)}
                               .join(u'\n'));
        // While no input is asked the field is disabled, so that Enter in it does nothing.
        m_keys->setEnabled(m_modbus->asksInput());
        // The exchange leaves the device's list empty, so that a ticket is appended once and not
        // again at the next refresh. The pattern drops the control characters below 0x20 except
        // the line feed, 0x0A, which the paper needs for its lines.
        for (const QByteArray& ticket : std::exchange(m_modbus->printed, {}))
            m_paper->appendPlainText(fromWindows1252(ticket).remove(QRegularExpression(R"([\x00-\x09\x0B-\x1F])")));
    }

    // Must stay above m_modbus, whose initialiser casts it: members are initialised in the order
    // of declaration.
    Indicator& m_indicator;
    /// Null for a stream indicator, which has nothing but its bridge.
    ModbusIndicator* m_modbus = dynamic_cast<ModbusIndicator*>(&m_indicator);
    BridgeScene* m_scene;
    // These three stay null without a Modbus indicator; present() returns before it reaches them.
    QLabel* m_display = nullptr;
    QLineEdit* m_keys = nullptr;
    QPlainTextEdit* m_paper = nullptr;
};

} // namespace

QWidget* bridgePanel(Indicator& indicator)
{
    return new BridgePanel(indicator);
}

} // namespace quendral::sim
