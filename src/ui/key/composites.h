#pragma once

#include "ui/key/key_input.h"
#include "ui/layout/layout.h"

namespace quendral {

/// The post code of an address, with the municipalities of that code to choose from. Without a post code, or where
/// any is allowed, the municipality (gemeente) is typed.
struct tmqpostnr : Layout {
    tmqpostnr(Layout line, tmqkeyinput& post) : Layout(std::move(line)), post(post) {}

    /// Any post code is accepted.
    tmqpostnr& allowinvalidinput(bool on = true) { return post.allowinvalidinput(on), *this; }

    tmqkeyinput& post;
};

/// The last number that a counter has handed out, with a button that stores another. It is loaded anew whenever
/// the counter's code (bestandscode) has changed, and when the form's status has.
class tmqlastnumber : public FluentText<tmqlastnumber> {
public:
    tmqlastnumber(QString caption, std::function<QString()> bestandscode);

protected:
    QWidget* createWidget() override;
    void display() override;
    bool showsOnlyItsValue() const override { return false; } // also the counter's number
    ShowsLater showsLater() const override { return ShowsLater::Never; }
    bool validate(LeftBy how) override;

private:
    /// Loads the number of a counter (aanpassen: to adjust).
    void bestandscode_aanpassen(const QString& counter);
    void save();

    std::function<QString()> m_bestandscode;
    std::optional<std::pair<QString, FormStatus>> m_loadedFor;
    qint64 m_laatstenummer = 0;
    QToolButton* m_saveButton = nullptr;
};

} // namespace quendral
