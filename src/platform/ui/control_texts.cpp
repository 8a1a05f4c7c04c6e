/*
 * Reads the ini content into a list of sections, one per language, and looks texts up in the
 * selected one. load() replaces all sections but leaves the selected language and the active flag
 * alone, so text() checks the index at every lookup. A missing entry falls back to the caller's
 * built-in text.
 */
#include "platform/ui/control_texts.h"

#include <QFile>
#include <QStringDecoder>

namespace est03::ui {

namespace {

// Translation files are often written by Windows editors in the ANSI code page.
QString decode(const QByteArray &content) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(content);
    // The error state is known only after the conversion above has run. UTF-8 is tried first
    // because Latin-1 accepts any byte and would never report a failure.
    if (!utf8.hasError())
        return text;
    QStringDecoder latin1(QStringDecoder::Latin1);
    return latin1(content);
}

QString unquote(QString value) {
    value = value.trimmed();
    // The size check keeps a single quotation mark from counting as both the opening and the
    // closing one.
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        value = value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

bool ControlTexts::loadFromFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    load(file.readAll());
    return true;
}

void ControlTexts::load(const QByteArray &content) {
    sections_.clear();
    QString text = decode(content);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            sections_.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Skips lines without "=", with nothing before it, or ahead of the first section.
        if (equals <= 0 || sections_.empty())
            continue;
        // Only the first "=" separates, so "a=b=c" stores "b=c" under "a"; a repeated identifier
        // keeps its last text.
        sections_.back().texts[line.left(equals).trimmed()] = unquote(line.mid(equals + 1));
    }
}

QStringList ControlTexts::languages() const {
    QStringList names;
    for (const Section &section : sections_)
        names << section.name;
    return names;
}

QString ControlTexts::text(const QString &identifier, const QString &builtIn) const {
    if (!active_ || language_ < 1 || language_ > static_cast<int>(sections_.size()))
        return builtIn;
    const auto &texts = sections_[language_ - 1].texts;
    auto it = texts.find(identifier);
    return it == texts.end() ? builtIn : it->second;
}

ControlTexts &controlTexts() {
    static ControlTexts texts;
    return texts;
}

}  // namespace est03::ui
