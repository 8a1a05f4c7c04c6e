#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <map>
#include <memory>
#include <vector>

namespace est03::ui {

// The module's interface language. Windows connect to languageChanged (or react to Qt's
// LanguageChange event, which the installed translators raise) and retranslate themselves.
// Languages are numbered from 1.
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LanguageDispatcher(const QStringList &languageNames, QObject *parent = nullptr);
    ~LanguageDispatcher() override;

    int languageCount() const { return static_cast<int>(names_.size()); }
    QString languageName(int language) const;
    int activeLanguage() const { return active_; }

    // A language outside 1..languageCount() selects language 1.
    void setActiveLanguage(int language);

    // Adds a compiled translation (.qm file or resource) used while `language` is active.
    // Returns false when it cannot be loaded.
    bool addTranslation(int language, const QString &qmFile);

signals:
    void languageChanged(int language);

private:
    void installTranslators(int language);
    void removeTranslators(int language);

    QStringList names_;
    int active_ = 1;
    std::map<int, std::vector<std::unique_ptr<QTranslator>>> translators_;
};

}  // namespace est03::ui
