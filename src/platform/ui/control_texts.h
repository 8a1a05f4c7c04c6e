#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace est03::ui {

// Replacement texts for the built-in texts of the grid and date-edit controls, read from an ini
// file. Each section of the file is one language, numbered from 1 in file order (0 stands for the
// controls' built-in texts); each line of a section is "identifier=text". The controls ask text()
// for every built-in string they show.
class ControlTexts {
public:
    // Reads the file; false (and nothing changed) when it cannot be read.
    bool loadFromFile(const QString &path);
    // Same, from the file's content.
    void load(const QByteArray &content);

    QStringList languages() const;
    // Selects the language used by text(); 0 or an index without a section uses the built-in texts.
    void setLanguage(int index) { language_ = index; }
    int language() const { return language_; }
    void setActive(bool active) { active_ = active; }
    bool active() const { return active_; }

    // The replacement for `identifier` in the selected language, or `builtIn` when the localizer is
    // inactive or the file has none.
    QString text(const QString &identifier, const QString &builtIn) const;

private:
    struct Section {
        QString name;
        std::map<QString, QString> texts;
    };
    std::vector<Section> sections_;
    int language_ = 0;
    bool active_ = false;
};

// The texts in force for the module's controls.
ControlTexts &controlTexts();

}  // namespace est03::ui
