/*
 * Turns a JSON report description into a ReportLayout and stops with a LayoutError at the first
 * thing it does not accept. loadLayoutFile reads the bytes and passes the file's own folder on,
 * loadLayout parses them, and a Loader then walks the object from the report down through its
 * bands to their elements. A sub-report element holds bands of its own, so band and element call
 * each other to whatever depth the layout nests. Settings left out get defaults, while keys that
 * are not known where they stand are refused. The report's font has to be read before the first
 * band, because elements inherit from it.
 */
#include "platform/report/layout_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace est03::report {

namespace {

// Reads one layout. The methods take a "where" text that grows on the way down, such as: report
// band "detail" element 'total', so that an error says which part of the layout is at fault.
class Loader {
public:
    Loader(const QString &source, const QString &baseDir) : source_(source), baseDir_(baseDir) {}

    ReportLayout report(const QJsonObject &o);

private:
    // Being noreturn, it lets the readers below go on after a failed check as if the value were
    // good, and lets stringList end without a return. Any change that made it return would break
    // them.
    [[noreturn]] void fail(const QString &where, const QString &what) const
    {
        const QString prefix = source_.isEmpty() ? QString() : source_ + QStringLiteral(": ");
        throw LayoutError(prefix + where + QStringLiteral(": ") + what);
    }
    void allowOnly(const QJsonObject &o, const QString &where, std::initializer_list<const char *> keys) const;
    double number(const QJsonObject &o, const char *k, const QString &where, double fallback) const;
    bool boolean(const QJsonObject &o, const char *k, const QString &where, bool fallback) const;
    QString string(const QJsonObject &o, const char *k, const QString &where, const QString &fallback = {}) const;
    QStringList stringList(const QJsonObject &o, const char *k, const QString &where) const;
    QColor color(const QJsonObject &o, const char *k, const QString &where, const QColor &fallback) const;
    FontSpec font(const QJsonValue &v, const QString &where, const FontSpec &base) const;
    Band band(const QJsonObject &parent, const char *k, BandKind kind, const QString &where);
    Element element(const QJsonObject &o, const QString &where);
    Margins margins(const QJsonValue &v, const QString &where) const;

    // Put in front of error messages; when empty, messages start with the location instead.
    QString source_;
    // Folder that relative picture names start from; when empty they are used as written.
    QString baseDir_;
    // Filled in by report() before it reads any band; element() uses it as the base of each
    // element's font.
    FontSpec defaultFont_;
};

// Refuses keys outside the list, so a misspelt setting is reported instead of silently leaving its
// default in place. A key newly read by one of the callers must be added to that caller's list
// too.
void Loader::allowOnly(const QJsonObject &o, const QString &where, std::initializer_list<const char *> keys) const
{
    QSet<QString> allowed;
    for (const char *k : keys)
        allowed.insert(QString::fromLatin1(k));
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!allowed.contains(it.key()))
            fail(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
}

// A missing key and an explicit null both give the fallback, but a number in quotes is an error.
// Ranges are not checked here; callers that have a limit test the result themselves.
double Loader::number(const QJsonObject &o, const char *k, const QString &where, double fallback) const
{
    const QJsonValue v = o.value(QLatin1String(k));
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isDouble())
        fail(where, QStringLiteral("\"%1\" must be a number").arg(QLatin1String(k)));
    return v.toDouble();
}

// Takes only JSON true or false: 0 and 1 are numbers and fail. Missing and null give the fallback.
bool Loader::boolean(const QJsonObject &o, const char *k, const QString &where, bool fallback) const
{
    const QJsonValue v = o.value(QLatin1String(k));
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isBool())
        fail(where, QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(k)));
    return v.toBool();
}

// The fallback stands in for a missing or null key only. An empty text is returned as it is, so
// "orientation": "" is refused by report() and does not become portrait.
QString Loader::string(const QJsonObject &o, const char *k, const QString &where, const QString &fallback) const
{
    const QJsonValue v = o.value(QLatin1String(k));
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isString())
        fail(where, QStringLiteral("\"%1\" must be a text").arg(QLatin1String(k)));
    return v.toString();
}

// Missing and null give an empty list, as does []. A single entry that is empty or not a text
// makes the whole list an error.
QStringList Loader::stringList(const QJsonObject &o, const char *k, const QString &where) const
{
    const QJsonValue v = o.value(QLatin1String(k));
    if (v.isUndefined() || v.isNull())
        return {};
    QStringList out;
    if (v.isArray()) {
        for (const QJsonValue &item : v.toArray()) {
            if (!item.isString() || item.toString().isEmpty())
                break;
            out << item.toString();
        }
        // The loop stops at the first bad entry, so a shorter result means there was one: ["a",
        // "", "b"] collects 1 name out of 3 and falls through to the error.
        if (out.size() == v.toArray().size())
            return out;
    }
    fail(where, QStringLiteral("\"%1\" must be a list of names").arg(QLatin1String(k)));
}

// Unlike the other readers, this one tells null from a missing key: missing gives the fallback,
// null gives an invalid colour, which lets a layout ask for no colour where the default is a real
// one.
QColor Loader::color(const QJsonObject &o, const char *k, const QString &where, const QColor &fallback) const
{
    const QJsonValue v = o.value(QLatin1String(k));
    if (v.isUndefined())
        return fallback;
    if (v.isNull())
        return QColor();
    QColor c;
    if (v.isString())
        c = QColor::fromString(v.toString());
    // The colour is still invalid both when the value was not a text and when the text could not
    // be read as a colour, so one test covers both.
    if (!c.isValid())
        fail(where, QStringLiteral("\"%1\" must be a colour such as \"#FFFF80\"").arg(QLatin1String(k)));
    return c;
}

// Each setting left out comes from the base font, not from FontSpec's own defaults. With a report
// font of Arial 10, an element giving only "bold": true gets Arial 10 bold.
FontSpec Loader::font(const QJsonValue &v, const QString &where, const FontSpec &base) const
{
    if (v.isUndefined() || v.isNull())
        return base;
    if (!v.isObject())
        fail(where, QStringLiteral("\"font\" must be an object"));
    const QJsonObject o = v.toObject();
    const QString w = where + QStringLiteral(" font");
    allowOnly(o, w, {"family", "size", "bold", "italic"});
    FontSpec f = base;
    f.family = string(o, "family", w, base.family);
    f.size = number(o, "size", w, base.size);
    f.bold = boolean(o, "bold", w, base.bold);
    f.italic = boolean(o, "italic", w, base.italic);
    if (f.size <= 0)
        fail(w, QStringLiteral("size must be above zero"));
    return f;
}

// A single number sets all four sides; an object changes only the sides it names, so {"left": 10}
// leaves the other three at 6.35. Whether the margins leave room to print is tested in report(),
// where paper and orientation are known.
Margins Loader::margins(const QJsonValue &v, const QString &where) const
{
    Margins m;
    if (v.isUndefined() || v.isNull())
        return m;
    if (v.isDouble()) {
        m.left = m.top = m.right = m.bottom = v.toDouble();
        return m;
    }
    if (!v.isObject())
        fail(where, QStringLiteral("\"margins\" must be a number or an object"));
    const QJsonObject o = v.toObject();
    allowOnly(o, where + QStringLiteral(" margins"), {"left", "top", "right", "bottom"});
    m.left = number(o, "left", where, m.left);
    m.top = number(o, "top", where, m.top);
    m.right = number(o, "right", where, m.right);
    m.bottom = number(o, "bottom", where, m.bottom);
    return m;
}

// Works in two stages: the type decides which keys are allowed, then most settings are read the
// same way for all types. That is sound because a key the type does not allow has already failed,
// so reading it here just yields its default.
Element Loader::element(const QJsonObject &o, const QString &parentWhere)
{
    Element e;
    // Read ahead of everything else because the location text used in the error messages contains
    // it.
    e.name = o.value(QLatin1String("name")).toString();
    const QString where = parentWhere + QStringLiteral(" element '%1'").arg(e.name);
    const QString type = string(o, "type", where);
    static const QHash<QString, ElementType> types = {
        {QStringLiteral("label"), ElementType::Label},         {QStringLiteral("field"), ElementType::DataField},
        {QStringLiteral("sum"), ElementType::Sum},             {QStringLiteral("count"), ElementType::Count},
        {QStringLiteral("memo"), ElementType::Memo},           {QStringLiteral("variable"), ElementType::SystemVariable},
        {QStringLiteral("image"), ElementType::Image},         {QStringLiteral("shape"), ElementType::Shape},
        {QStringLiteral("line"), ElementType::Line},           {QStringLiteral("checkBox"), ElementType::CheckBox},
        {QStringLiteral("subReport"), ElementType::SubReport},
    };
    // This also catches a missing type, which arrives as an empty text and is not in the table.
    if (!types.contains(type))
        fail(where, QStringLiteral("unknown type \"%1\"").arg(type));
    e.type = types.value(type);

    const std::initializer_list<const char *> common = {"type", "name", "left", "top", "width", "height", "visible"};
    // Does the work of allowOnly with the common keys added, and names the element type in the
    // message, since a key may be right for one type and wrong for another.
    auto keys = [&](std::initializer_list<const char *> extra) {
        QSet<QString> allowed;
        for (const char *k : common)
            allowed.insert(QString::fromLatin1(k));
        for (const char *k : extra)
            allowed.insert(QString::fromLatin1(k));
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!allowed.contains(it.key()))
                fail(where, QStringLiteral("unknown key \"%1\" for a %2").arg(it.key(), type));
    };
    // There is no default case: a type added to the enumeration without a case here would skip the
    // key check altogether.
    switch (e.type) {
    case ElementType::Label:
        keys({"text", "font", "align", "color", "wordWrap", "stretch", "clip", "shrink"});
        break;
    case ElementType::DataField:
        keys({"field", "format", "blankWhenZero", "font", "align", "color", "wordWrap", "stretch", "clip", "shrink",
              "suppressRepeated", "reprintOnGroup", "reprintOnOverflow"});
        break;
    case ElementType::Sum:
    case ElementType::Count:
        keys({"field", "format", "blankWhenZero", "font", "align", "color", "resetGroup", "shrink"});
        break;
    case ElementType::Memo:
        // "stretch" is not offered for memos because they always grow, whatever the layout says.
        keys({"text", "lines", "field", "font", "align", "color", "wordWrap", "reprintOnOverflow"});
        break;
    case ElementType::SystemVariable:
        keys({"variable", "format", "font", "align", "color"});
        break;
    case ElementType::Image:
        keys({"picture", "stretch", "center"});
        break;
    case ElementType::Shape:
        keys({"fill", "border", "borderColor", "weight"});
        break;
    case ElementType::Line:
        keys({"orientation", "weight", "color"});
        break;
    case ElementType::CheckBox:
        keys({"checked", "color"});
        break;
    case ElementType::SubReport:
        keys({"pipeline", "columns", "columnWidth", "title", "columnHeader", "detail", "columnFooter"});
        break;
    }

    e.left = number(o, "left", where, 0);
    e.top = number(o, "top", where, 0);
    e.width = number(o, "width", where, 0);
    e.height = number(o, "height", where, 0);
    // Zero is accepted for both, and is what an element gets when it leaves them out.
    if (e.width < 0 || e.height < 0)
        fail(where, QStringLiteral("width and height cannot be negative"));
    e.visible = boolean(o, "visible", where, true);
    e.font = font(o.value(QLatin1String("font")), where, defaultFont_);
    const QString align = string(o, "align", where, QStringLiteral("left"));
    if (align == QLatin1String("left"))
        e.align = HAlign::Left;
    else if (align == QLatin1String("center"))
        e.align = HAlign::Center;
    else if (align == QLatin1String("right"))
        e.align = HAlign::Right;
    else
        fail(where, QStringLiteral("\"align\" must be left, center or right"));
    e.color = color(o, "color", where, Qt::black);
    e.text = string(o, "text", where);
    // When "text" is given as well, the lines replace it. The test is for the key being there, so
    // "lines": null is an error and not the same as leaving it out.
    if (o.contains(QLatin1String("lines"))) {
        const QJsonValue lines = o.value(QLatin1String("lines"));
        if (!lines.isArray())
            fail(where, QStringLiteral("\"lines\" must be a list of texts"));
        QStringList list;
        for (const QJsonValue &line : lines.toArray())
            list << line.toString();
        e.setLines(list);
    }
    e.field = string(o, "field", where);
    // A count may do without a field, and so may a memo, which can carry its own text.
    if ((e.type == ElementType::DataField || e.type == ElementType::Sum) && e.field.isEmpty())
        fail(where, QStringLiteral("\"field\" is required"));
    e.displayFormat = string(o, "format", where);
    e.blankWhenZero = boolean(o, "blankWhenZero", where, true);
    e.wordWrap = boolean(o, "wordWrap", where, false);
    e.stretch = e.type == ElementType::Memo || boolean(o, "stretch", where, false);
    e.clip = boolean(o, "clip", where, false);
    e.shrink = boolean(o, "shrink", where, false);
    e.suppressRepeated = boolean(o, "suppressRepeated", where, false);
    e.reprintOnGroup = string(o, "reprintOnGroup", where);
    e.reprintOnOverflow = boolean(o, "reprintOnOverflow", where, false);
    e.resetGroup = string(o, "resetGroup", where);

    if (e.type == ElementType::SystemVariable) {
        static const QHash<QString, SystemVariable> vars = {
            {QStringLiteral("dateTime"), SystemVariable::DateTime},     {QStringLiteral("date"), SystemVariable::Date},
            {QStringLiteral("time"), SystemVariable::Time},             {QStringLiteral("pageNumber"), SystemVariable::PageNumber},
            {QStringLiteral("pageCount"), SystemVariable::PageCount},   {QStringLiteral("pageNofM"), SystemVariable::PageNofM},
        };
        // A missing "variable" comes back empty and fails the lookup, so the key is in effect
        // required.
        const QString v = string(o, "variable", where);
        if (!vars.contains(v))
            fail(where, QStringLiteral("unknown variable \"%1\" (dateTime, date, time, pageNumber, pageCount, pageNofM)").arg(v));
        e.variable = vars.value(v);
    }
    if (e.type == ElementType::Image) {
        // The key "stretch" is read again with another default: for a picture, leaving it out
        // means true.
        e.stretchPicture = boolean(o, "stretch", where, true);
        e.centerPicture = boolean(o, "center", where, true);
        const QString picture = string(o, "picture", where);
        if (!picture.isEmpty()) {
            // Only a relative name is joined to the base folder: "logo.png" with the base
            // "/layouts" becomes "/layouts/logo.png". Absolute paths and Qt resource paths, which
            // start with ':', are left alone.
            const QString path = QFileInfo(picture).isRelative() && !picture.startsWith(QLatin1Char(':')) && !baseDir_.isEmpty()
                                     ? baseDir_ + QLatin1Char('/') + picture
                                     : picture;
            // The picture is loaded now, so an unreadable one stops the layout from loading and
            // does not wait for printing. The message shows the name as the layout wrote it.
            if (!e.picture.load(path))
                fail(where, QStringLiteral("cannot read picture \"%1\"").arg(picture));
        }
    }
    if (e.type == ElementType::Shape) {
        // For the fill, a missing key and null come to the same: an invalid colour, meaning no
        // fill.
        e.fill = color(o, "fill", where, QColor());
        e.border = boolean(o, "border", where, true);
        e.borderColor = color(o, "borderColor", where, Qt::black);
        e.lineWeight = number(o, "weight", where, 0.75);
    }
    if (e.type == ElementType::Line) {
        e.lineWeight = number(o, "weight", where, 0.75);
        const QString orientation = string(o, "orientation", where, QStringLiteral("horizontal"));
        if (orientation == QLatin1String("horizontal"))
            e.orientation = LineOrientation::Horizontal;
        else if (orientation == QLatin1String("vertical"))
            e.orientation = LineOrientation::Vertical;
        else
            fail(where, QStringLiteral("\"orientation\" must be horizontal or vertical"));
    }
    if (e.type == ElementType::CheckBox)
        e.checked = boolean(o, "checked", where, false);
    // The sub-report is held by a shared pointer, so copies of the element refer to the same
    // SubReportLayout, and a pipeline set through one copy is seen by the others.
    if (e.type == ElementType::SubReport) {
        auto sub = std::make_shared<SubReportLayout>();
        sub->pipelineName = string(o, "pipeline", where);
        // The fraction is dropped before the test: 2.9 gives 2 columns, while 0.5 gives 0 and is
        // refused.
        sub->columns = int(number(o, "columns", where, 1));
        if (sub->columns < 1)
            fail(where, QStringLiteral("\"columns\" must be 1 or more"));
        sub->columnWidth = number(o, "columnWidth", where, 0);
        // The four bands are keys of the element's own object, and passing the element's location
        // on makes errors inside them name the sub-report.
        sub->title = band(o, "title", BandKind::Title, where);
        sub->columnHeader = band(o, "columnHeader", BandKind::ColumnHeader, where);
        sub->detail = band(o, "detail", BandKind::Detail, where);
        sub->columnFooter = band(o, "columnFooter", BandKind::ColumnFooter, where);
        e.subReport = std::move(sub);
    }
    return e;
}

// Serves the report, its groups and sub-reports alike; the caller supplies the kind, which the
// JSON cannot set.
Band Loader::band(const QJsonObject &parent, const char *k, BandKind kind, const QString &parentWhere)
{
    Band b;
    // Set before the early return so that a band missing from the layout still carries its right
    // kind.
    b.kind = kind;
    const QJsonValue v = parent.value(QLatin1String(k));
    if (v.isUndefined() || v.isNull()) {
        b.visible = false;  // a band the layout does not have prints nothing
        return b;
    }
    const QString where = parentWhere + QStringLiteral(" band \"%1\"").arg(QLatin1String(k));
    if (!v.isObject())
        fail(where, QStringLiteral("must be an object"));
    const QJsonObject o = v.toObject();
    allowOnly(o, where, {"name", "height", "stretch", "shrink", "alignBottom", "visible", "elements"});
    b.name = string(o, "name", where);
    b.height = number(o, "height", where, 0);
    b.stretch = boolean(o, "stretch", where, false);
    b.shrink = boolean(o, "shrink", where, false);
    b.alignBottom = boolean(o, "alignBottom", where, false);
    b.visible = boolean(o, "visible", where, true);
    const QJsonValue elements = o.value(QLatin1String("elements"));
    // Leaving the list out gives a band without elements, but an explicit null is refused.
    if (!elements.isUndefined()) {
        if (!elements.isArray())
            fail(where, QStringLiteral("\"elements\" must be a list"));
        for (const QJsonValue &ev : elements.toArray()) {
            if (!ev.isObject())
                fail(where, QStringLiteral("each element must be an object"));
            // Elements keep the order they have in the layout.
            b.elements.push_back(element(ev.toObject(), where));
        }
    }
    return b;
}

// Fills the layout from the top down. Paper, orientation and margins are read in turn and tested
// together at the end; the font comes before the bands because their elements build on it.
ReportLayout Loader::report(const QJsonObject &o)
{
    const QString where = QStringLiteral("report");
    allowOnly(o, where, {"name", "paper", "orientation", "margins", "device", "pipeline", "pageDescription", "font",
                         "pageHeader", "groups", "detail", "summary", "pageFooter"});
    ReportLayout r;
    r.name = string(o, "name", where);
    const QJsonValue paper = o.value(QLatin1String("paper"));
    if (paper.isString()) {
        r.paperName = paper.toString();
        // paperSize knows nothing of the source or location, so its error is caught and thrown
        // again through fail, which adds both. The text converts back as UTF-8 because LayoutError
        // stored it with toStdString.
        try {
            r.paper = paperSize(r.paperName);
        } catch (const LayoutError &e) {
            fail(where, QString::fromUtf8(e.what()));
        }
    } else if (paper.isObject()) {
        const QJsonObject p = paper.toObject();
        allowOnly(p, where + QStringLiteral(" paper"), {"width", "height"});
        r.paperName = QStringLiteral("Custom");
        // A missing side is read as 0 and so fails the test below; both are needed.
        r.paper = QSizeF(number(p, "width", where, 0), number(p, "height", where, 0));
        if (r.paper.width() <= 0 || r.paper.height() <= 0)
            fail(where, QStringLiteral("a custom paper needs a width and a height above zero"));
    } else if (!paper.isUndefined()) {
        fail(where, QStringLiteral("\"paper\" must be A4, Letter or {\"width\", \"height\"}"));
    }
    const QString orientation = string(o, "orientation", where, QStringLiteral("portrait"));
    if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
        fail(where, QStringLiteral("\"orientation\" must be portrait or landscape"));
    // The paper itself stays as given; pageSize() swaps the sides, so A4 landscape is 297 by 210.
    r.landscape = orientation == QLatin1String("landscape");
    r.margins = margins(o.value(QLatin1String("margins")), where);
    r.device = string(o, "device", where, QStringLiteral("Screen"));
    r.pipelineName = string(o, "pipeline", where);
    r.pageDescription = string(o, "pageDescription", where, r.pageDescription);
    // Has to stay ahead of every call to band: elements read earlier would inherit an unset report
    // font.
    defaultFont_ = font(o.value(QLatin1String("font")), where, FontSpec{});
    r.defaultFont = defaultFont_;

    r.pageHeader = band(o, "pageHeader", BandKind::PageHeader, where);
    const QJsonValue groups = o.value(QLatin1String("groups"));
    if (!groups.isUndefined() && !groups.isArray())
        fail(where, QStringLiteral("\"groups\" must be a list"));
    // A missing "groups" converts to an empty array and the loop does nothing. The order of the
    // list is kept, and it matters: the outer group comes first.
    for (const QJsonValue &gv : groups.toArray()) {
        if (!gv.isObject())
            fail(where, QStringLiteral("each group must be an object"));
        const QJsonObject g = gv.toObject();
        Group group;
        group.breakField = string(g, "breakField", where);
        // The name is read before the keys are checked because the location text needs it. Without
        // one, the group goes by its break field.
        group.name = string(g, "name", where, group.breakField);
        const QString gw = where + QStringLiteral(" group '%1'").arg(group.name);
        allowOnly(g, gw, {"name", "breakField", "keepTogether", "resetPageNumber", "reprintHeader", "headerForOrphanedFooter",
                          "outline", "outlineFields", "header", "footer"});
        if (group.breakField.isEmpty())
            fail(gw, QStringLiteral("\"breakField\" is required"));
        group.keepTogether = boolean(g, "keepTogether", gw, false);
        group.resetPageNumber = boolean(g, "resetPageNumber", gw, false);
        group.reprintHeader = boolean(g, "reprintHeader", gw, true);
        group.headerForOrphanedFooter = boolean(g, "headerForOrphanedFooter", gw, true);
        group.outline = boolean(g, "outline", gw, true);
        group.outlineFields = stringList(g, "outlineFields", gw);
        group.header = band(g, "header", BandKind::GroupHeader, gw);
        group.footer = band(g, "footer", BandKind::GroupFooter, gw);
        r.groups.push_back(std::move(group));
    }
    r.detail = band(o, "detail", BandKind::Detail, where);
    r.summary = band(o, "summary", BandKind::Summary, where);
    r.pageFooter = band(o, "pageFooter", BandKind::PageFooter, where);
    // Tested last, since it needs paper, orientation and margins together. A4 portrait with the
    // default margins leaves 210 - 6.35 - 6.35 = 197.3 across and 284.3 down; a margin of 105 all
    // round leaves 0 across and is refused.
    if (r.printableWidth() <= 0 || r.pageSize().height() - r.margins.top - r.margins.bottom <= 0)
        fail(where, QStringLiteral("the margins leave no room on the paper"));
    return r;
}

}  // namespace

// The source is used only to label errors, and the base folder only to find pictures, so a layout
// held in memory can leave both empty.
ReportLayout loadLayout(const QByteArray &json, const QString &source, const QString &baseDir)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Built here in the same form as in Loader::fail, because these two errors come before there
    // is a Loader.
    const QString prefix = source.isEmpty() ? QString() : source + QStringLiteral(": ");
    if (error.error != QJsonParseError::NoError)
        throw LayoutError(prefix + QStringLiteral("invalid JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
    // Without this test a top-level array would convert to an empty object and load as a default
    // report with no visible bands.
    if (!doc.isObject())
        throw LayoutError(prefix + QStringLiteral("a layout must be a JSON object"));
    Loader loader(source, baseDir);
    return loader.report(doc.object());
}

// Pictures named in the layout are looked up from the folder of the layout file, made absolute
// here, and not from the folder the program runs in. The path also labels any error.
ReportLayout loadLayoutFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(QStringLiteral("Cannot read layout \"%1\": %2").arg(path, file.errorString()));
    return loadLayout(file.readAll(), path, QFileInfo(path).absolutePath());
}

}  // namespace est03::report
