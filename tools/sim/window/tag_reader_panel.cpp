/*
 * Lets someone hold a tag before a simulated reader, typed by hand or picked from the demo's
 * vehicles. demoTags() reads these from two tab-separated files when the panel is made, and each
 * row with a tag becomes a button. Both ways end in TagReader::read(); present() shows the
 * connection and the last tag reported.
 */
#include "lib/translation/translation.h"
#include "platform/base/paths.h"
#include "sim/devices/tag_reader.h"
#include "sim/window/panel.h"
#include "sim/window/panels.h"
#include "ui/style/style.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quendral::sim {
namespace {

struct DemoTag {
    QString plate, tag;
};

/// The tags of the demo's vehicles and trailers, as the demo dossier has them.
std::vector<DemoTag> demoTags()
{
    std::vector<DemoTag> tags;
    // Each file comes with the names of its own plate and tag columns.
    for (const auto& [file, plateColumn, tagColumn] :
         {std::tuple{"tarra.tsv", "tar_nrplaat", "tar_tag"}, std::tuple{"tarra_oplegger.tsv", "to_code", "to_tag"}}) {
        QFile rows(shippedData(QString("demo/vehicles/") + file));
        // A file that cannot be opened gives no buttons, and the other one is still read.
        if (!rows.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        // The first line names the columns, so their order in the file is free. A name that is not
        // found gives -1, and then the test below passes over all rows.
        const QStringList columns = QString::fromUtf8(rows.readLine()).trimmed().split(u'\t');
        const qsizetype plate = columns.indexOf(plateColumn), tag = columns.indexOf(tagColumn);
        while (!rows.atEnd()) {
            // Takes off only the line feed. Trimming would also remove tabs at the end, and with
            // them the empty last cells that the count below needs.
            const QString line = QString::fromUtf8(rows.readLine()).chopped(1);
            const QStringList cells = line.split(u'\t');
            // Passes over remarks and rows that are too short: with the plate in column 0 and the
            // tag in column 3, a row needs at least four cells.
            if (line.startsWith(u'#') || plate < 0 || tag < 0 || cells.size() <= std::max(plate, tag))
                continue;
            // Vehicles without a tag are left out. The trimming is for this test only; the cell is
            // kept as it stands.
            if (!cells[tag].trimmed().isEmpty())
                tags.push_back({cells[plate], cells[tag]});
        }
    }
    return tags;
}

class TagReaderPanel final : public Panel {
public:
    explicit TagReaderPanel(TagReader& reader) : m_reader(reader)
    {
        setBold(m_state);
        addLine(translated("Status"), {m_state});
        auto* tag = new QLineEdit;
        tag->setMaxLength(6);
        tag->setFixedWidth(80);
        // Blank text is not read. The field keeps its text, so that the same tag can be read again
        // at once.
        const auto readTyped = [this, tag] {
            if (!tag->text().trimmed().isEmpty())
                m_reader.read(tag->text());
        };
        connect(tag, &QLineEdit::returnPressed, readTyped);
        addLine(translated("Tag"), {tag, button(translated("Lezen"), readTyped)});
        auto* known = new QWidget;
        auto* grid = new QGridLayout(known);
        grid->setContentsMargins({});
        constexpr int columns = 2;
        int place = 0;
        for (const DemoTag& each : demoTags()) {
            // The button's function holds its own copy of the tag, as the list is gone after the
            // loop. The buttons fill two columns row by row: place 3 comes in row 1, column 1,
            // counted from 0.
            grid->addWidget(button(each.plate + " (" + each.tag + ")", [this, each] { m_reader.read(each.tag); }),
                            place / columns, place % columns);
            ++place;
        }
        addLine(translated("Voertuigen"), {known});
        addLine(translated("Gemeld"), {m_reported});
        addLine({}, {toggle(translated("Bevestigt pas de 11e melding"),
                            [this](bool on) { m_reader.acknowledgeLate(on); })});
    }

private:
    void present() override
    {
        m_state->setText(m_reader.isConnected() ? translated("On-line") : translated("Wacht op het programma"));
        setTextColour(m_state, colourOf(m_reader.isConnected() ? Tone::Normal : Tone::Muted));
        // Only the latest report is shown, and nothing before the first.
        m_reported->setText(m_reader.reported().isEmpty() ? QString() : m_reader.reported().last());
    }

    TagReader& m_reader;
    QLabel* m_state = new QLabel;
    QLabel* m_reported = new QLabel;
};

} // namespace

QWidget* tagReaderPanel(TagReader& reader)
{
    return new TagReaderPanel(reader);
}

} // namespace quendral::sim
