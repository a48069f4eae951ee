#include "lib/translation/translation.h"
#include "sim/devices/touch_panel.h"
#include "sim/window/panel.h"
#include "sim/window/panels.h"
#include "ui/style/style.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quendral::sim {
namespace {

/// The touch display as a driver meets it: the screen it shows, its message, its fields and its buttons.
class TouchPanelView final : public Panel {
public:
    explicit TouchPanelView(TouchPanel& panel) : m_panel(panel)
    {
        const Touchscreen map = TouchPanel::standardMap();
        setBold(m_screen);
        addLine(translated("Scherm"), {m_screen});
        addLine(translated("Melding"), {m_message});
        for (const auto& [caption, first, isText] :
             {std::tuple{"Nummerplaat", map.ts_adnrplaat, true}, std::tuple{"Produkt", map.ts_adprod, false},
              std::tuple{"Transporteur", map.ts_adtrsp, true}, std::tuple{"Weegnr", map.ts_adweegnr, false},
              std::tuple{"Klantnummer", map.ts_adkltnr, false}, std::tuple{"Klantnaam", map.ts_adkltnaam, true},
              std::tuple{"Bestemming", map.ts_adbstnr, false}, std::tuple{"Naam bestemming", map.ts_adbstnaam, true}}) {
            auto* field = new QLineEdit;
            field->setMaxLength(20);
            const int width = first == map.ts_adweegnr ? 2 : 1;
            connect(field, &QLineEdit::textEdited, [this, first, isText, width](const QString& typed) {
                isText ? m_panel.type(first, typed) : m_panel.typeNumber(first, typed.toUInt(), width);
            });
            m_fields.push_back({field, first, isText, width});
            addLine(translated(caption), {field});
        }
        auto* keys = new QWidget;
        auto* grid = new QGridLayout(keys);
        grid->setContentsMargins({});
        int place = 0;
        for (const auto& [caption, coil] :
             {std::pair{"Start", map.ts_clstartman}, std::pair{"Annuleren", map.ts_clcancel},
              std::pair{"1ste weging", map.ts_clkeuzewg1}, std::pair{"2de weging", map.ts_clkeuzewg2},
              std::pair{"Weegnr OK", map.ts_clweegnr}, std::pair{"Nummerplaat OK", map.ts_clnrplaat},
              std::pair{"Produkt OK", map.ts_clprod}, std::pair{"Transporteur OK", map.ts_cltrsp},
              std::pair{"Klant uit lijst", map.ts_clkltlst}, std::pair{"Klant getypt", map.ts_clklt},
              std::pair{"Bestemming uit lijst", map.ts_clbstlst}, std::pair{"Bestemming getypt", map.ts_clbst},
              std::pair{"Melding gelezen", map.ts_clmelding}}) {
            grid->addWidget(button(translated(caption), [this, coil] { m_panel.press(coil); }), place / 2, place % 2);
            ++place;
        }
        addLine(translated("Knoppen"), {keys});
    }

private:
    struct Field {
        QLineEdit* edit;
        int first;
        bool isText;
        int width;
    };

    void present() override
    {
        m_screen->setText(QString::number(m_panel.screen()));
        const Touchscreen map = TouchPanel::standardMap();
        QStringList lines{m_panel.text(map.ts_admeld1), m_panel.text(map.ts_admeld2), m_panel.text(map.ts_admeld3)};
        while (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        m_message->setText(lines.join(u'\n'));
        // What the host wrote shows, unless the driver is typing there.
        for (const Field& field : m_fields) {
            if (field.edit->hasFocus())
                continue;
            const QString shown =
                field.isText ? m_panel.text(field.first) : QString::number(m_panel.number(field.first, field.width));
            if (field.edit->text() != shown)
                field.edit->setText(shown);
        }
    }

    TouchPanel& m_panel;
    QLabel* m_screen = new QLabel;
    QLabel* m_message = new QLabel;
    std::vector<Field> m_fields;
};

} // namespace

QWidget* touchPanel(TouchPanel& panel)
{
    return new TouchPanelView(panel);
}

} // namespace quendral::sim
